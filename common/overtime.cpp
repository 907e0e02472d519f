#include "common/overtime.h"

#include "common/storedtext.h"

Datum overtime(Datum presence, Datum workingTime, Datum POH, Datum POH1)
{
    if (presence.wholeMinutes() <= workingTime.wholeMinutes())
        return Datum();
    // Going through "hh:mm" keeps the time of day only: whole days of excess are lost.
    const Datum excess = *StoredText::readTime((presence - workingTime).toHourMinuteText());
    if (POH.wholeMinutes() >= presence.wholeMinutes())
        return excess;
    return excess - POH1;
}
