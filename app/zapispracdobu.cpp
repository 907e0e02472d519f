#include "app/zapispracdobu.h"

#include "common/modfce.h"
#include "db/dayrecord.h"

bool ZapisPracDobu(quint8 Radek, const Workday& workday)
{
    modFce::ZjistiStartWin();
    if (Radek == 1) {
        VlozStart(workday.FirstDate);
        return true;
    }
    return VlozEnd(workday.settings.DPD_v);
}
