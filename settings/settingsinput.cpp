#include "settings/settingsinput.h"

#include "common/clock.h"
#include "common/numbers.h"
#include "common/storedtext.h"
#include "settings/arrivalcandidates.h"
#include "settings/ownsettings.h"
#include "settings/settingsstore.h"

#include <QRegularExpression>
#include <limits>

namespace {

const QString settingsTitle = QStringLiteral("Nastavení :");
const QString missingValue = QStringLiteral("Nastavení musí být u všech položek. Opravte prosím !");

QString twoDigits(int number)
{
    return QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0'));
}

void showTime(SettingsInput& input, int hourBox, Datum time)
{
    input.Text1[hourBox] = QString::number(time.hour());
    input.Text1[hourBox + 1] = twoDigits(time.minute());
}

double typedNumber(const QString& text)
{
    return Numbers::leadingNumber(text);
}

bool onlyDigits(const QString& text)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    return digits.match(text).hasMatch();
}

// The value of a text of digits, without overflowing however many there are.
qint64 wholeNumber(const QString& digits)
{
    const QString significant = QString(digits).remove(QRegularExpression(QStringLiteral("^0+")));
    return significant.size() > 9 ? std::numeric_limits<qint64>::max() : significant.toLongLong();
}

// Time boxes beyond the ones the first checks look at, with what each time is.
struct TimeBoxes
{
    int hourBox;
    const char* what;
};
constexpr TimeBoxes laterTimes[] = {
    {5, "Čas svačiny"},
    {7, "Čas oběda"},
    {9, "Čas večeře"},
    {11, "Vlastní čas příchodu"},
    {15, "Doba, po které se snižuje délka PD,"},
    {17, "Snížení délky PD"},
    {19, "Přestávka v PD"},
};

QString timeText(const SettingsInput& input, int hourBox)
{
    return input.Text1[hourBox] + u':' + input.Text1[hourBox + 1];
}

// "Formatted 00": a number gets at least two digits, anything else stays as it is.
QString atLeastTwoDigits(const QString& text)
{
    return onlyDigits(text) ? twoDigits(text.toInt()) : text;
}

} // namespace

SettingsInput loadSettingsInput(const SettingsStore& store)
{
    SettingsInput input;
    showTime(input, 0, readTimeSetting(store, Keys::DPD));
    showTime(input, 5, readTimeSetting(store, Keys::SVAC));
    showTime(input, 7, readTimeSetting(store, Keys::OBED));
    showTime(input, 9, readTimeSetting(store, Keys::VECE));
    // As the start-up reads it: a text that is no stored date-time means 06:00.
    const auto own = StoredText::readStoredDateTime(store.get(Keys::VLS));
    showTime(input, 11, own.value_or(Datum::fromTime(6, 0)));
    showTime(input, 13, readTimeSetting(store, Keys::VNS));
    showTime(input, 15, readTimeSetting(store, Keys::POH));
    showTime(input, 17, readTimeSetting(store, Keys::POH1));
    showTime(input, 19, readTimeSetting(store, Keys::PRE));
    // Settings from before the breaks show the first-run default.
    input.Text1[21] =
        store.get(Keys::PRY).isEmpty() ? Keys::PRY.defaultText() : store.get(Keys::PRY);

    input.Text1[2] = store.get(Keys::DOP);
    input.Text1[3] = store.get(Keys::POP);
    input.Text1[4] = store.get(Keys::PRED);
    input.calendar = store.get(Keys::JMN);
    input.txtPozor = store.get(Keys::VNST);

    // A mode that is none of the three shows the program's start, the first-run default.
    const StartMode mode = store.get(Keys::ZAC);
    input.startMode = mode == StartMode::Other ? StartMode::ProgramStart : mode;

    // The stored corner stays chosen, so that saving other settings does not move the mini
    // window.
    input.corner = store.get(Keys::Mi);
    return input;
}

std::optional<SettingsRefusal> checkSettingsInput(const SettingsInput& input)
{
    const auto& t = input.Text1;
    if (typedNumber(t[0]) > 23 || typedNumber(t[1]) > 59)
        return SettingsRefusal{QStringLiteral("Není možno zadat více než 24 hodinovou pracovní "
                                              "dobu. Upravte prosím !"),
                               QStringLiteral("Kontrola pracovní doby :")};
    if (typedNumber(t[2]) > 30)
        return SettingsRefusal{
            QStringLiteral("Není možno zadat více než 30 sekund. Upravte prosím !"), settingsTitle};
    // The warning time in hours against the whole hours of the working time.
    if (Numbers::roundHalfAway(typedNumber(t[4]) / 60.0, 2) > typedNumber(t[0]))
        return SettingsRefusal{
            QStringLiteral("Chybné nastavení > Upozornění předem <. Upravte prosím !"),
            settingsTitle};
    for (int i = 0; i <= 10; ++i) {
        if (t[i].isEmpty() || !Numbers::isCzechNumber(t[i]))
            return SettingsRefusal{missingValue, settingsTitle};
    }
    if (typedNumber(t[13]) > 23 || typedNumber(t[14]) > 59)
        return SettingsRefusal{
            QStringLiteral("Není možno zadat více než 23 hodin. Upravte prosím !"), settingsTitle};

    // What the checks above let through but the start-up and the reminders cannot use.
    for (int i = 11; i < int(t.size()); ++i) {
        if (t[i].isEmpty())
            return SettingsRefusal{missingValue, settingsTitle};
    }
    for (const QString& text : t) {
        if (!onlyDigits(text))
            return SettingsRefusal{
                QStringLiteral("Do číselných položek pište jen číslice, bez znaménka, mezer a "
                               "desetinné čárky. Opravte prosím !"),
                settingsTitle};
    }
    if (wholeNumber(t[3]) == 0)
        return SettingsRefusal{
            QStringLiteral("Upozornit je třeba alespoň 1 krát. Upravte prosím !"), settingsTitle};
    // A period of 0 stops the tick: no countdown and no reminder at all.
    if (wholeNumber(t[2]) == 0)
        return SettingsRefusal{
            QStringLiteral("Opakovat je třeba nejméně po 1 sekundě. Upravte prosím !"),
            settingsTitle};
    // Only a hand-edited store brings longer numbers than the boxes take.
    if (wholeNumber(t[3]) > 255 || wholeNumber(t[4]) > 255)
        return SettingsRefusal{
            QStringLiteral("Počet upozornění a minuty předem mohou být nejvýše 255. Upravte "
                           "prosím !"),
            settingsTitle};
    for (const TimeBoxes& time : laterTimes) {
        if (!StoredText::readTime(timeText(input, time.hourBox)))
            return SettingsRefusal{QString::fromUtf8(time.what) +
                                       QStringLiteral(" musí být mezi 0:00 a 23:59. Upravte "
                                                      "prosím !"),
                                   settingsTitle};
    }
    // A planned break as long as the working time would leave no work to plan.
    const qint64 planned = StoredText::readTime(timeText(input, 19))->wholeMinutes();
    if (planned > 0 && planned >= StoredText::readTime(timeText(input, 0))->wholeMinutes())
        return SettingsRefusal{
            QStringLiteral("Přestávka v PD musí být kratší než délka PD. Upravte prosím !"),
            settingsTitle};
    if (wholeNumber(t[21]) > 255)
        return SettingsRefusal{
            QStringLiteral("Nepřítomnost u počítače může být nejvýše 255 minut. Upravte prosím !"),
            settingsTitle};
    return std::nullopt;
}

QString ownArrivalText(const SettingsInput& input, Datum day)
{
    const QString typed = timeText(input, 11);
    if (const auto time = StoredText::readTime(typed))
        return (day.datePart() + *time).toDateTimeText();
    return day.toDateText() + u' ' + typed + QStringLiteral(":00");
}

bool saveSettingsInput(SettingsStore& store, const SettingsInput& input, const Clock& clock)
{
    const auto& t = input.Text1;
    const QString seconds = QStringLiteral(":00");
    const Datum now = clock.currentDatum();

    SettingsStore::Batch batch(store);
    store.save(Keys::DPD, timeText(input, 0) + seconds);
    store.save(Keys::POP, t[3]);
    store.save(Keys::DOP, t[2]);
    store.save(Keys::PRED, t[4]);
    store.save(Keys::OBED, timeText(input, 7) + seconds);
    store.save(Keys::SVAC, timeText(input, 5) + seconds);
    store.save(Keys::VECE, timeText(input, 9) + seconds);
    store.save(Keys::ZAC, input.startMode);
    NastavDenWinPrgVls1(store, ZjistiStartWin(store, systemStart(clock, now.toMinute()), now), now);
    store.save(Keys::VLS, ownArrivalText(input, now));
    store.save(Keys::JMN, input.calendar);
    store.save(Keys::Mi, input.corner);
    store.save(Keys::VNS, timeText(input, 13) + seconds);
    store.save(Keys::VNST, input.txtPozor);
    store.save(Keys::POH, t[15] + u':' + atLeastTwoDigits(t[16]));
    store.save(Keys::POH1, t[17] + u':' + atLeastTwoDigits(t[18]));
    store.save(Keys::PRE, t[19] + u':' + atLeastTwoDigits(t[20]));
    store.save(Keys::PRY, t[21]);
    return batch.commit();
}
