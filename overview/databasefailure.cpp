#include "overview/databasefailure.h"

namespace DatabaseFailure {

QString text(Action action, const AttendanceDatabase& database, const DatabaseStatus& status)
{
    const bool server = database.shared();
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
    return sentence.arg(database.location(), status.error);
}

} // namespace DatabaseFailure
