#include "calendar/calendartables.h"

#include <QFile>
#include <QStringView>
#include <QTextStream>

#include <algorithm>
#include <array>

namespace CalendarTables {

namespace {

// The year whose table the program was born with; it is kept as given.
constexpr int kTableYear = 2002;

const QList<MonthRow>& table2002()
{
    static const QList<MonthRow> rows = {
        {22, 1, 31, {QStringLiteral("1.1.2002")}},
        {20, 0, 28, {}},
        {21, 0, 31, {}},
        {21, 1, 30, {QStringLiteral("1.4.2002")}},
        {21, 2, 31, {QStringLiteral("1.5.2002"), QStringLiteral("8.5.2002")}},
        {20, 0, 30, {}},
        {22, 1, 31, {QStringLiteral("5.7.2002"), QStringLiteral("6.7.2002")}},
        {22, 0, 31, {}},
        {21, 0, 30, {QStringLiteral("28.9.2002")}},
        {22, 1, 31, {QStringLiteral("28.10.2002")}},
        {21, 0, 30, {}},
        {19,
         3,
         31,
         {QStringLiteral("24.12.2002"), QStringLiteral("25.12.2002"),
          QStringLiteral("26.12.2002")}},
    };
    return rows;
}

constexpr std::array<int, 12> kFirstDays2002 = {1,   32,  60,  91,  121, 152,
                                                182, 213, 244, 274, 305, 335};

// Marks a holiday that moves with Easter: its day is counted from Easter Sunday.
constexpr int kEaster = 0;

// One public holiday of the computed years; a change of the law is one row here.
struct HolidayRule
{
    int month;           // 1-12, or kEaster
    int day;             // the day of the month, or for kEaster the days after Easter Sunday
    QStringView name;    // as the calendar shows a movable one; the fixed ones have their texts
    int since;           // the first year it is a public holiday
    QStringView lawName; // as the act names it
};

// Act No. 245/2000 Coll.; Good Friday added by Act No. 359/2015 Coll. The days that were
// holidays before the act carry 2000, the table reaching no further back.
constexpr std::array<HolidayRule, 13> kHolidays = {{
    {1, 1, u"Nový rok", 2000, u"Den obnovy samostatného českého státu"},
    {kEaster, -2, u"Velký pátek", 2016, u"Velký pátek"},
    {kEaster, 1, u"Velikonoční pondělí", 2000, u"Velikonoční pondělí"},
    {5, 1, u"Svátek práce", 2000, u"Svátek práce"},
    {5, 8, u"Státní svátek", 2000, u"Den vítězství"},
    {7, 5, u"Cyril a Metoděj", 2000, u"Den slovanských věrozvěstů Cyrila a Metoděje"},
    {7, 6, u"Den upalení mistra Jana Husa", 2000, u"Den upálení mistra Jana Husa"},
    {9, 28, u"Den české státnosti", 2000, u"Den české státnosti"},
    {10, 28, u"Den vzniku samostaného ČS státu", 2000,
     u"Den vzniku samostatného československého státu"},
    {11, 17, u"Den boje za svobodu a demokracii", 2000, u"Den boje za svobodu a demokracii"},
    {12, 24, u"Štědrý den", 2000, u"Štědrý den"},
    {12, 25, u"Boží hod vánoční", 2000, u"1. svátek vánoční"},
    {12, 26, u"Štěpán", 2000, u"2. svátek vánoční"},
}};

// The act's names that changed: 8 May was "Den osvobození" until 2003, and 17 November gained
// the students' day in 2019.
QString lawNameIn(const HolidayRule& rule, int year)
{
    if (rule.month == 5 && rule.day == 8 && year >= 2000 && year < 2004)
        return QStringLiteral("Den osvobození");
    if (rule.month == 11 && rule.day == 17 && year >= 2019)
        return rule.lawName.toString() + QStringLiteral(" a Mezinárodní den studentstva");
    return rule.lawName.toString();
}

// The first whole year under Act No. 245/2000 Coll. Earlier years are counted with every
// row, as the program always counted them.
constexpr int kFirstYearByTheTable = 2001;

bool inForce(const HolidayRule& rule, int year)
{
    return year < kFirstYearByTheTable || year >= rule.since;
}

QDate dateIn(const HolidayRule& rule, int year)
{
    if (rule.month == kEaster)
        return easterSunday(year).addDays(rule.day);
    return QDate(year, rule.month, rule.day);
}

bool isValidMonth(int month)
{
    return month >= 1 && month <= 12;
}

QString holidayText(const QDate& date)
{
    return QStringLiteral("%1.%2.%3").arg(date.day()).arg(date.month()).arg(date.year());
}

// The holidays of one month of a computed year, in date order.
QList<QDate> computedHolidays(int year, int month)
{
    QList<QDate> dates;
    for (const HolidayRule& rule : kHolidays) {
        const QDate date = dateIn(rule, year);
        if (date.month() == month && inForce(rule, year))
            dates.append(date);
    }
    std::sort(dates.begin(), dates.end());
    return dates;
}

MonthRow computedRow(int year, int month)
{
    MonthRow row;
    const QDate first(year, month, 1);
    row.days = first.daysInMonth();
    int weekdays = 0;
    for (int day = 1; day <= row.days; ++day) {
        if (QDate(year, month, day).dayOfWeek() <= 5)
            ++weekdays;
    }
    for (const QDate& holiday : computedHolidays(year, month)) {
        row.holidays.append(holidayText(holiday));
        if (holiday.dayOfWeek() <= 5)
            ++row.weekdayHolidays;
    }
    row.workingDays = weekdays - row.weekdayHolidays;
    return row;
}

// Loaded once from the compiled-in list; slot 0 stays empty so the numbers index it.
const QStringList& nameDayTexts()
{
    static const QStringList texts = [] {
        QStringList loaded(366);
        QFile file(QStringLiteral(":/calendar/namedays.txt"));
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            return loaded;
        QTextStream in(&file);
        in.setEncoding(QStringConverter::Utf8);
        while (!in.atEnd()) {
            const QString line = in.readLine();
            const qsizetype tab = line.indexOf(u'\t');
            bool ok = false;
            const int number = line.left(tab).toInt(&ok);
            if (tab > 0 && ok && number >= 1 && number <= 365)
                loaded[number] = line.mid(tab + 1);
        }
        return loaded;
    }();
    return texts;
}

} // namespace

MonthRow TabulkaMesicu(int year, int month)
{
    if (!isValidMonth(month))
        return {};
    if (year == kTableYear)
        return table2002().at(month - 1);
    return computedRow(year, month);
}

QList<MonthRow> tableFor(int year)
{
    if (year == kTableYear)
        return table2002();
    QList<MonthRow> rows;
    for (int month = 1; month <= 12; ++month)
        rows.append(computedRow(year, month));
    return rows;
}

int PrvniDenMesice(int year, int month)
{
    if (!isValidMonth(month))
        return 0;
    if (year == kTableYear)
        return kFirstDays2002[month - 1];
    return QDate(year, month, 1).dayOfYear();
}

int weekdayNumber(const QDate& date)
{
    return date.dayOfWeek() % 7 + 1;
}

QString ZkratkyDnu(int weekday)
{
    static const std::array<QString, 7> texts = {
        QStringLiteral("NE "), QStringLiteral("PO "), QStringLiteral("ÚT "), QStringLiteral("ST "),
        QStringLiteral("ČT "), QStringLiteral("PÁ "), QStringLiteral("SO "),
    };
    if (weekday < 1 || weekday > 7)
        return {};
    return texts[weekday - 1];
}

QString TabulkaJmenin(int number)
{
    if (number < 1 || number > 365)
        return {};
    return nameDayTexts().at(number);
}

int nameDayNumber(int month, int day)
{
    return PrvniDenMesice(kTableYear, month) + day - 1;
}

QDate nameDayDate(const QString& text, int year)
{
    return QDate::fromString(text.left(6) + QString::number(year), QStringLiteral("dd.MM.yyyy"));
}

QString nameDayText(const QDate& date)
{
    if (!date.isValid() || (date.month() == 2 && date.day() == 29))
        return {};
    return TabulkaJmenin(nameDayNumber(date.month(), date.day()));
}

QString shownName(const QString& text)
{
    return text.mid(7, 30);
}

QString shownNameOf(const QDate& date)
{
    if (date.isValid() && date.year() != kTableYear) {
        for (const HolidayRule& rule : kHolidays) {
            if (rule.month == kEaster && inForce(rule, date.year()) &&
                dateIn(rule, date.year()) == date)
                return rule.name.left(30).toString();
        }
    }
    return shownName(nameDayText(date));
}

bool isPublicHoliday(const QDate& date)
{
    if (!date.isValid())
        return false;
    return TabulkaMesicu(date.year(), date.month()).holidays.contains(holidayText(date));
}

QString holidayName(const QDate& date)
{
    if (!isPublicHoliday(date))
        return {};
    for (const HolidayRule& rule : kHolidays)
        if (dateIn(rule, date.year()) == date)
            return rule.name.toString();
    return {};
}

QString holidayLawName(const QDate& date)
{
    if (!isPublicHoliday(date))
        return {};
    for (const HolidayRule& rule : kHolidays)
        if (dateIn(rule, date.year()) == date)
            return lawNameIn(rule, date.year());
    return {};
}

QDate easterSunday(int year)
{
    // The anonymous Gregorian computus.
    const int a = year % 19;
    const int b = year / 100;
    const int c = year % 100;
    const int d = b / 4;
    const int e = b % 4;
    const int f = (b + 8) / 25;
    const int g = (b - f + 1) / 3;
    const int h = (19 * a + b - d - g + 15) % 30;
    const int i = c / 4;
    const int k = c % 4;
    const int l = (32 + 2 * e + 2 * i - h - k) % 7;
    const int m = (a + 11 * h + 22 * l) / 451;
    const int month = (h + l - 7 * m + 114) / 31;
    const int day = (h + l - 7 * m + 114) % 31 + 1;
    return QDate(year, month, day);
}

} // namespace CalendarTables
