/*
 * Composes the Czech sentence for a failed read, write or removal from the action, the database's
 * location and the status's reason. A change in doubt gets its own wording, which asks the user to
 * check the record after reloading the month.
 */
#include "overview/databasefailure.h"

namespace DatabaseFailure {

QString text(Action action, const AttendanceDatabase& database, const DatabaseStatus& status)
{
    // A shared database is spoken of as a database, any other as a file.
    const bool server = database.shared();
    // A write whose outcome the server never told is not called a failure.
    if (status.inDoubt && action != Action::Read)
        return (action == Action::Write
                    ? QStringLiteral("Není jisté, zda se záznam zapsal do databáze %1: %2.\n"
                                     "Po novém načtení měsíce zkontrolujte, jak záznam vypadá.")
                    : QStringLiteral("Není jisté, zda se záznam vymazal z databáze %1: %2.\n"
                                     "Po novém načtení měsíce zkontrolujte, zda tam záznam je."))
            .arg(database.location(), status.error);
    QString sentence;
    switch (action) {
    case Action::Read:
        sentence = server ? QStringLiteral("Záznamy se nepodařilo načíst z databáze %1: %2")
                          : QStringLiteral("Záznamy se nepodařilo načíst ze souboru %1: %2");
        break;
    case Action::Write:
        sentence = server ? QStringLiteral("Záznam se nepodařilo zapsat do databáze %1: %2")
                          : QStringLiteral("Záznam se nepodařilo zapsat do souboru %1: %2");
        break;
    case Action::Remove:
        sentence = server ? QStringLiteral("Záznam se nepodařilo vymazat z databáze %1: %2")
                          : QStringLiteral("Záznam se nepodařilo vymazat ze souboru %1: %2");
        break;
    }
    // Both values go in with one call, so a percent sign and digit within the location are not
    // taken for a placeholder.
    return sentence.arg(database.location(), status.error);
}

} // namespace DatabaseFailure
