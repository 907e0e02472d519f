#include "app/daystate.h"

#include "common/names.h"
#include "common/storedtext.h"

DayState DayState::startedAt(Datum now, Datum arrival)
{
    return {NazvyMesicu(now.date().month()), now.datePart(), weekdayAbbreviation(now.weekday()),
            arrival.toMinute()};
}

std::optional<DayState> DayState::fromTexts(const QString& NMe, const QString& Dat,
                                            const QString& Den, const QString& Pri)
{
    const auto day = StoredText::readStoredDateTime(Dat);
    if (!day || !StoredText::readArrival(Pri, *day))
        return std::nullopt;
    const auto arrival = StoredText::readStoredDateTime(Pri);
    return DayState{NMe, day->datePart(), Den, arrival ? *arrival : *StoredText::readTime(Pri)};
}
