#include "overview/databasefailure.h"

#include <QDir>

namespace DatabaseFailure {

QString text(Action action, const QString& databasePath, const DatabaseStatus& status)
{
    QString sentence;
    switch (action) {
    case Action::Read:
        sentence = QStringLiteral("Záznamy se nepodařilo načíst ze souboru %1: %2");
        break;
    case Action::Write:
        sentence = QStringLiteral("Záznam se nepodařilo zapsat do souboru %1: %2");
        break;
    case Action::Remove:
        sentence = QStringLiteral("Záznam se nepodařilo vymazat ze souboru %1: %2");
        break;
    }
    return sentence.arg(QDir::toNativeSeparators(databasePath), status.error);
}

} // namespace DatabaseFailure
