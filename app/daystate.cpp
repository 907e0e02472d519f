/*
 * Builds the day state from a start-up's clock or from stored texts, and turns its arrival into a
 * wall-clock time or a moment. A stored moment counts only while it still reads as the arrival on
 * the wall clock.
 */
#include "app/daystate.h"

#include "common/names.h"
#include "common/storedtext.h"

DayState DayState::startedAt(Datum now, Datum arrival, std::optional<Moment> arrivalMoment)
{
    return {NazvyMesicu(now.date().month()), now.datePart(), weekdayAbbreviation(now.weekday()),
            arrival.toMinute(), arrivalMoment};
}

std::optional<DayState> DayState::fromTexts(const QString& NMe, const QString& Dat,
                                            const QString& Den, const QString& Pri,
                                            const QString& PriUtc)
{
    const auto day = StoredText::readStoredDateTime(Dat);
    if (!day || !StoredText::readArrival(Pri, *day))
        return std::nullopt;
    const auto arrival = StoredText::readStoredDateTime(Pri);
    // A Pri such as "07:45" has no date and stays a time alone; the check by readArrival above is
    // what lets readTime be dereferenced here.
    DayState state{NMe, day->datePart(), Den, arrival ? *arrival : *StoredText::readTime(Pri),
                   std::nullopt};
    const QDateTime moment = QDateTime::fromString(PriUtc, Qt::ISODate);
    // A hand edit of Pri leaves the moment behind: then the wall clock holds.
    if (moment.isValid() && Moment::of(moment).toLocal() == state.arrivalOnTheDay())
        state.arrivalMoment = Moment::of(moment);
    return state;
}

QString DayState::arrivalMomentText() const
{
    if (!arrivalMoment)
        return QString();
    return arrivalMoment->toDateTime().toUTC().toString(Qt::ISODate);
}

Datum DayState::arrivalOnTheDay() const
{
    return arrival.date() == Datum::zeroDate() ? date.datePart() + arrival : arrival;
}

Moment DayState::arrivalAt(Moment notAfter) const
{
    // Compared again here, since arrival and arrivalMoment are separate fields: once they differ,
    // the wall clock wins.
    if (arrivalMoment && arrivalMoment->toLocal() == arrivalOnTheDay())
        return *arrivalMoment;
    return Moment::ofLocal(arrivalOnTheDay().toMinute(), notAfter);
}
