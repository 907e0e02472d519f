/*
 * Turns what was typed into the absence window into one absence per working day, or into a Czech
 * sentence saying why not. absences checks the fields in turn and stops at the first that fails,
 * so its outcome holds either absences or a refusal. clash then weighs such a list against the
 * absences already stored. Neither writes anything; storing is left to the caller, once both have
 * raised no objection.
 */
#include "overview/absenceentry.h"

#include "common/names.h"
#include "overview/hoursconversion.h"
#include "overview/monthfigures.h"
#include "overview/monthpicture.h"
#include "overview/recordeditor.h"

#include <QHash>
#include <QRegularExpression>

namespace AbsenceEntry {

namespace {

constexpr qint64 wholeDayMinutes = 24 * 60;

QString unreadableDate(const QString& text, const QString& caption)
{
    return QStringLiteral("Datum „%1“ v poli %2 nelze přečíst. Zadejte ho ve tvaru dd.mm.rrrr "
                          "(např. 05.03.2026).")
        .arg(text, caption);
}

} // namespace

std::optional<qint64> hoursMinutes(QStringView text)
{
    const QString trimmed = text.trimmed().toString();
    std::optional<qint64> minutes = HoursConversion::readHoursText(trimmed);
    if (!minutes) {
        static const QRegularExpression number(QStringLiteral(R"(^(\d{1,2})(?:[,.](\d{1,2}))?$)"));
        const auto match = number.match(trimmed);
        if (!match.hasMatch())
            return std::nullopt;
        const QString fraction = match.captured(2);
        // One decimal digit counts tenths, two count hundredths: "2,5" is 2 + 5/10 hours, 150
        // minutes, while "2,05" is 2 + 5/100 hours, 123 minutes.
        const double hours =
            match.captured(1).toDouble() +
            (fraction.isEmpty() ? 0.0 : fraction.toDouble() / (fraction.size() == 1 ? 10 : 100));
        minutes = qint64(std::llround(hours * 60));
    }
    // Holds for both ways of reading: zero is refused, and exactly 24 hours, 1440 minutes, still
    // passes.
    if (*minutes <= 0 || *minutes > wholeDayMinutes)
        return std::nullopt;
    return minutes;
}

Outcome absences(const Typed& typed, qint64 dayLength)
{
    Outcome outcome;
    const auto from = RecordEditor::typedDate(typed.from.trimmed());
    if (!from) {
        outcome.refusal = unreadableDate(typed.from, QStringLiteral("Od"));
        return outcome;
    }
    const QString toText = typed.to.trimmed();
    const auto to = toText.isEmpty() ? from : RecordEditor::typedDate(toText);
    if (!to) {
        outcome.refusal = unreadableDate(typed.to, QStringLiteral("Do"));
        return outcome;
    }
    if (*to < *from) {
        outcome.refusal = QStringLiteral("Datum Do (%1) je před datem Od (%2). Prosím opravte.")
                              .arg(toText, typed.from.trimmed());
        return outcome;
    }
    // The day a year later is already too far: from 05.03.2026 the last day accepted is
    // 04.03.2027. This also bounds the loop below.
    if (*to >= from->addYears(1)) {
        outcome.refusal = QStringLiteral("Rozsah od %1 do %2 je delší než rok. Zadejte "
                                         "nepřítomnost nejvýš na rok.")
                              .arg(typed.from.trimmed(), toText);
        return outcome;
    }
    if (!Absence::kinds().contains(typed.kind)) {
        outcome.refusal = QStringLiteral("Vyberte prosím druh nepřítomnosti ze seznamu.");
        return outcome;
    }
    // Kept apart from the minutes, because hours typed to the same length as dayLength are still a
    // part of a day, and clash lets other absences join those.
    const bool wholeDay = typed.hours.trimmed().isEmpty();
    const auto minutes = wholeDay ? std::optional<qint64>(dayLength) : hoursMinutes(typed.hours);
    if (!minutes) {
        outcome.refusal = QStringLiteral("Hodiny „%1“ nelze použít. Zadejte víc než 0 a nejvýš "
                                         "24 hodin (např. 4:30 nebo 2,5), nebo pole nechte "
                                         "prázdné pro celý den.")
                              .arg(typed.hours.trimmed());
        return outcome;
    }
    for (QDate day = *from; day <= *to; day = day.addDays(1)) {
        if (MonthFigures::isRestDay(day))
            continue;
        Absence absence;
        absence.polDat = Datum::fromDate(day);
        absence.polMes = NazvyMesicu(day.month());
        absence.polDruh = typed.kind;
        absence.polHod = Datum::fromMinutes(double(*minutes));
        absence.wholeDay = wholeDay;
        absence.polPoz = typed.note.trimmed();
        outcome.absences.append(absence);
    }
    // A range such as a Saturday and the Sunday after it passes every check above and still yields
    // no day.
    if (outcome.absences.isEmpty())
        outcome.refusal = QStringLiteral("Od %1 do %2 není žádný pracovní den: soboty, neděle a "
                                         "svátky se vynechávají. Nic se neuložilo.")
                              .arg(from->toString(u"dd.MM.yyyy"), to->toString(u"dd.MM.yyyy"));
    return outcome;
}

std::optional<QString> clash(const QList<Absence>& added, const QList<Absence>& stored)
{
    struct DayLoad
    {
        bool whole = false;
        qint64 minutes = 0;
        int count = 0;
    };
    QHash<QDate, DayLoad> days;
    // Adds one absence to its day's sum; a day not met before starts from the zeros of DayLoad.
    const auto load = [&days](const Absence& absence) {
        DayLoad& day = days[absence.polDat.date()];
        day.whole = day.whole || absence.wholeDay;
        day.minutes += absence.polHod.wholeMinutes();
        ++day.count;
    };
    for (const Absence& absence : stored)
        load(absence);
    // The new absences join the sums one by one, so they are checked against each other as well as
    // against the stored ones. Only days that gain an absence are judged. With 16:00 stored,
    // another 8:00 makes 1440 minutes and passes, while 8:30 makes 1470 and is refused.
    for (const Absence& absence : added) {
        load(absence);
        const DayLoad& day = days[absence.polDat.date()];
        if ((day.whole && day.count > 1) || day.minutes > wholeDayMinutes)
            return QStringLiteral("Na den %1 už je zapsána nepřítomnost, se kterou se tato "
                                  "nesnese (celý den, nebo víc než 24 hodin za den). Nic se "
                                  "neuložilo.")
                .arg(absence.polDat.toDateText());
    }
    return std::nullopt;
}

} // namespace AbsenceEntry
