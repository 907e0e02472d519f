/*
 * VlozEnd's result decides whether the run file is finished or kept with the current time; storing
 * the arrival returns true and calls neither.
 */
#include "app/zapispracdobu.h"

#include "app/runfile.h"
#include "common/modfce.h"
#include "common/platform.h"
#include "db/dayrecord.h"

bool ZapisPracDobu(quint8 Radek, const Workday& workday)
{
    modFce::ZjistiStartWin();
    if (Radek == 1) {
        VlozStart(workday.FirstDate);
        return true;
    }
    const bool safe = VlozEnd(workday.settings.DPD_v);
    if (safe)
        RunFile::current().finish();
    else
        RunFile::current().keepForNextStart(currentDatum());
    return safe;
}
