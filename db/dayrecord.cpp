#include "db/dayrecord.h"

#include "common/names.h"
#include "common/platform.h"
#include "settings/settingsstore.h"

void VlozStart(Datum firstDate)
{
    const Datum now = currentDatum();
    const QString st = QStringLiteral("St");
    SettingsStore::save(currentApplication, st, QStringLiteral("NMe"), NazvyMesicu(now.date().month()));
    SettingsStore::save(currentApplication, st, QStringLiteral("Dat"), now.toDateText());
    SettingsStore::save(currentApplication, st, QStringLiteral("Den"), weekdayAbbreviation(now.weekday()));
    SettingsStore::save(currentApplication, st, QStringLiteral("Pri"), firstDate.toDateTimeText());
    SettingsStore::save(currentApplication, st, QStringLiteral("PriZaz"), QStringLiteral("N"));
}

bool VlozEnd(Datum)
{
    // The database append comes with the attendance database.
    return false;
}

Datum overtime(Datum, Datum, Datum, Datum)
{
    return Datum();
}
