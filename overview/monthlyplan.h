#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringView>
#include <functional>
#include <optional>

class Boxes;
class Clock;
class MonthSource;
class SettingsStore;

// The month's plan of hours and overtime, and the day length that meets it: the two
// commands of the overview's plan, without the window.
namespace MonthlyPlan {

// The first box's default: hours of a working day times the working days and the weekday
// holidays, as "h:mm" (8.5 hours over 22 + 1 days give "195:30").
QString defaultAnswer(double dayHours, int workingDays, int weekdayHolidays);

// The text an answer is stored as, or nothing when it is refused: a plain number, no ":" or
// ":" first, more than 6 characters, or anything but hours, ":" and two minute digits once a
// clock time has been written with two-digit hours and minutes.
std::optional<QString> storedAnswer(QStringView answer);

// Monday to Friday from `today` to the month's end, both included, less the days in
// `absent` (whole days of absence).
int remainingWorkingDays(const QDate& today, const QList<QDate>& absent = {});

struct Optimum
{
    QString dayLength; // "-" or nothing, then the hours text
    QString overtime;  // "-" or "+", then the hours text
};
// What is left of the plan spread over the remaining days; all values in minutes, days > 0.
Optimum optimum(qint64 plan, qint64 worked, qint64 plannedOvertime, qint64 overtime, int days);

// Asks for the plan with the two boxes and stores it. `showPlan` runs once the plan is
// stored, before the message that says so. False when nothing was stored.
bool mnuOptimal(SettingsStore& store, const Clock& clock, Boxes& boxes,
                const std::function<void()>& showPlan);

// Works out the optimum from the stored plan and this month's figures as the month's source
// reads them: the absence hours count as worked, and a day of whole-day absence is no
// remaining day. Nothing when a message was shown instead and the labels stay as they are.
std::optional<Optimum> cmdOptimal(const MonthSource& source);

} // namespace MonthlyPlan
