/*
 * Keeps the user's plan for the month and works out the day length that would still meet it.
 * mnuOptimal() asks for the plan, checks both answers and stores them with the month's number;
 * cmdOptimal() later reads them back, refuses a plan stored for another month, and spreads what is
 * left over the remaining working days. Both report a refusal in a message box and return early.
 * The arithmetic and the checks of the answers sit in functions that show no box and touch no
 * settings.
 */
#include "overview/monthlyplan.h"

#include "calendar/calendartables.h"
#include "common/boxes.h"
#include "common/clock.h"
#include "common/names.h"
#include "common/numbers.h"
#include "common/storedtext.h"
#include "overview/databasefailure.h"
#include "overview/hoursconversion.h"
#include "overview/monthsource.h"
#include "settings/ownsettings.h"
#include "settings/settingsstore.h"

#include <QRegularExpression>
#include <cmath>

namespace {

const QString planTitle = QStringLiteral("Nastavte optimalizaci v menu :");

// The month is stored and later compared as this text, so both sides must pad it alike: March is
// "03", not "3".
QString twoDigits(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// The signed sign and hours text of a number of minutes; "-" only when the rounded text is
// not zero, so that -0.2 minutes do not read as a loss.
QString signedHoursText(double minutes, const QString& positiveSign)
{
    const QString magnitude = HoursConversion::hoursText(std::fabs(minutes));
    const bool negative = minutes < 0 && magnitude != u"0:00";
    return (negative ? QStringLiteral("-") : positiveSign) + magnitude;
}

} // namespace

namespace MonthlyPlan {

QString defaultAnswer(double dayHours, int workingDays, int weekdayHolidays)
{
    const double total = dayHours * workingDays + dayHours * weekdayHolidays;
    // The total becomes whole hundredths of an hour before it is split, so hours and minutes come
    // from one rounded number.
    const qint64 hundredths = std::llround(std::fabs(Numbers::roundHalfAway(total, 2)) * 100.0);
    // 7.75 hours over 21 days are 162.75, so 16275 hundredths: 162 hours, and 75 * 60 / 100 = 45
    // minutes, "162:45". The largest remainder, 99, gives 59.4 and rounds to 59, so the minutes
    // cannot reach 60.
    const qint64 minutes = std::llround(double(hundredths % 100) * 60.0 / 100.0);
    return QStringLiteral("%1:%2").arg(hundredths / 100).arg(minutes, 2, 10, QLatin1Char('0'));
}

std::optional<QString> storedAnswer(QStringView answer)
{
    // An index below 1 covers both a missing colon (-1) and a leading one (0). Six characters
    // leave room for "195:30" but not for "1000:00".
    if (Numbers::isCzechNumber(answer) || answer.indexOf(u':') < 1 || answer.size() > 6)
        return std::nullopt;
    QString stored = answer.toString();
    // An answer that does not read as a clock time goes on to the pattern as typed. The pattern
    // sets no upper bound on the hours, because a month's total goes well past 24.
    if (const auto time = StoredText::readTime(answer))
        stored = time->toHourMinuteText();
    static const QRegularExpression hoursAndMinutes(QStringLiteral(R"(^\d+:[0-5]\d$)"));
    if (!hoursAndMinutes.match(stored).hasMatch())
        return std::nullopt;
    return stored;
}

// Weekday numbers run from 1 for Sunday to 7 for Saturday. A public holiday on a weekday still
// counts as remaining; only weekends and the listed absences are left out. From Friday the 28th of
// a 30-day month the result is 1, and from the 29th it is 0.
int remainingWorkingDays(const QDate& today, const QList<QDate>& absent)
{
    const int days = CalendarTables::TabulkaMesicu(today.year(), today.month()).days;
    int remaining = 0;
    for (int d = today.day(); d <= days; ++d) {
        const int weekday = CalendarTables::weekdayNumber(QDate(today.year(), today.month(), d));
        if (weekday != 1 && weekday != 7 && !absent.contains(QDate(today.year(), today.month(), d)))
            ++remaining;
    }
    return remaining;
}

Optimum optimum(qint64 plan, qint64 worked, qint64 plannedOvertime, qint64 overtime, int days)
{
    // The cast comes before the division so that fractions of a minute survive until the text is
    // rounded. A plan of 9600 minutes with 4800 worked and 10 days left gives 480 a day; 300
    // planned overtime against 420 done gives -12 a day.
    const double D = double(plan - worked) / days;
    const double E = double(plannedOvertime - overtime) / days;
    return {signedHoursText(D, QString()), signedHoursText(E, QStringLiteral("+"))};
}

bool mnuOptimal(SettingsStore& store, const Clock& clock, Boxes& boxes,
                const std::function<void()>& showPlan)
{
    const QDate today = clock.currentDatum().date();
    const int m = today.month();
    const CalendarTables::MonthRow row = CalendarTables::TabulkaMesicu(today.year(), m);
    const int N = row.workingDays;
    const int H = row.weekdayHolidays;
    // The setting is read as a fraction of a day: 7:30 is 0.3125, times 24 gives 7.5 hours.
    const double hours = readTimeSetting(store, Keys::DPD).days() * 24.0;

    const QString A1 = boxes.inputBox(
        QStringLiteral("Tento měsíc má %1 pracovních dnů a %2 svátek (-tky,-ů). Zadejte vlastní "
                       "nastavení hodin v měsíci celkem. Dodržujte stejný formát (hh:mm) !")
            .arg(N)
            .arg(H),
        QStringLiteral("Nastavte vlastní parametry (plán.počet hodin v měsíci):"),
        defaultAnswer(hours, N, H));
    const QString A2 = boxes.inputBox(
        QStringLiteral("Zadejte Počet přesčas.hodin v měsíci. Dodržujte stejný formát (hh:mm) !"),
        QStringLiteral("Nastavte vlastní parametry (plán.počet přesčasů v měsíci):"),
        QStringLiteral("05:00"));

    // Both boxes have been shown by now, and nothing is written unless both answers pass. One
    // message covers either failure, so the second answer need not be checked once the first is
    // refused.
    const auto plan = storedAnswer(A1);
    const auto plannedOvertime = plan ? storedAnswer(A2) : std::nullopt;
    if (!plan || !plannedOvertime) {
        boxes.messageBox(
            QStringLiteral("Zadané údaje obsahují chybu. Zkontrolujte je prosím znovu a opravte."),
            QStringLiteral("Chybné vstupní údaje :"), Boxes::Icon::Stop);
        return false;
    }

    // The four values describe one plan, so they are saved in one batch whose commit() tells
    // whether they were stored. The plan is shown and success reported only after that.
    SettingsStore::Batch batch(store);
    store.save(Keys::PDC, *plan);
    store.save(Keys::SVC, twoDigits(H));
    store.save(Keys::PRC, *plannedOvertime);
    store.save(Keys::MES, twoDigits(m));
    if (!batch.commit()) {
        boxes.messageBox(
            QStringLiteral("Nastavení optimalizace se nepodařilo uložit do souboru %1. "
                           "Zkontrolujte prosím, zda do něj lze zapisovat, a nastavte ji znovu.")
                .arg(store.filePath(Keys::currentApplication)),
            QStringLiteral("Nastavení optimalizace PD :"), Boxes::Icon::Stop);
        return false;
    }
    showPlan();
    boxes.messageBox(QStringLiteral("Vaše nastavení proběhlo úspěšně !"),
                     QStringLiteral("Nastavení optimalizace PD :"), Boxes::Icon::Information);
    return true;
}

std::optional<Optimum> cmdOptimal(const MonthSource& source)
{
    const SettingsStore& store = source.settings();
    Boxes& boxes = source.boxes();
    const QString PDC = store.get(Keys::PDC);
    const QString PRC = store.get(Keys::PRC);
    const QString MES = store.get(Keys::MES);
    const QDate today = source.clock().currentDatum().date();

    // A plan edited by hand so that it no longer reads counts as one never set.
    const auto P = HoursConversion::readHoursText(PDC);
    const auto Q = HoursConversion::readHoursText(PRC);
    // An empty plan is refused by a test of its own, whatever readHoursText() makes of empty text.
    if (PDC.isEmpty() || !P || !Q) {
        boxes.messageBox(
            QStringLiteral("Nastavení optimalizace nebylo ještě provedeno. Prosím nastavte."),
            planTitle, Boxes::Icon::Stop);
        return std::nullopt;
    }
    // A plan holds only for the month it was set in: one stored with "03" is refused in April
    // until a new one is set.
    if (MES != twoDigits(today.month())) {
        boxes.messageBox(QStringLiteral("Nastavení optimalizace v novém měsíci nebylo ještě "
                                        "provedeno. Prosím nastavte."),
                         planTitle, Boxes::Icon::Stop);
        return std::nullopt;
    }

    // This month of this year, whatever month the window lists; no running balance.
    const MonthSelection thisMonth(today.month(), today.year());
    MonthRules rules = source.rules();
    // Only this local copy of the rules loses its balance start.
    rules.balanceStart.reset();
    const MonthSource::Month read = source.readMonth(thisMonth, rules);
    if (!read.status.ok()) {
        boxes.messageBox(
            DatabaseFailure::text(DatabaseFailure::Action::Read, source.database(), read.status),
            QStringLiteral("Optimální délka PD :"), Boxes::Icon::Stop);
        return std::nullopt;
    }
    // The plan counts each absence as stored, as the month's listing shows it.
    QList<QDate> absentDays;
    qint64 absentMinutes = 0;
    for (const Absence& absence : read.absences) {
        // A whole-day absence works on both sides: its day leaves the remaining days and its hours
        // count as worked. Eight hours off today lower the rest of the plan by 480 minutes and the
        // days by one. A partial absence adds its hours but keeps its day, and an unreadable
        // length adds nothing.
        if (absence.wholeDay)
            absentDays.append(absence.polDat.date());
        absentMinutes += MonthSums::readable(absence.polHod) ? absence.polHod.wholeMinutes() : 0;
    }

    const int R = remainingWorkingDays(today, absentDays);
    // optimum() divides by this count, so zero must be answered here. The zeros are returned as a
    // real result, unlike the refusals above, so the caller receives values to show.
    if (R == 0) {
        boxes.messageBox(QStringLiteral("Do konce měsíce už nezbývá žádný pracovní den, "
                                        "optimální délku dne proto nelze spočítat."),
                         QStringLiteral("Optimální délka PD :"), Boxes::Icon::Information);
        return Optimum{QStringLiteral("0:00"), QStringLiteral("0:00")};
    }
    const MonthFigures& figures = read.figures;
    return optimum(*P, figures.workedMinutes + absentMinutes, *Q, figures.overtimeMinutes, R);
}

} // namespace MonthlyPlan
