#pragma once

#include "overview/monthfigures.h"

#include <QWidget>
#include <array>
#include <optional>

class QLabel;
class QListWidget;
struct RunningFigure;

// The month for the employer under the totals: the work, its overtime, night work, Saturdays
// and Sundays, holidays, absences, the fund, the month's balance, the running balance and the
// law's check with its findings, each value read with its caption.
class FiguresPanel : public QWidget
{
    Q_OBJECT

public:
    explicit FiguresPanel(QWidget* parent = nullptr);

    // "…" for each while the month's figures are still being read.
    void showFigures(const std::optional<MonthFigures>& figures);
    void showRunning(const RunningFigure& running);

private:
    enum Figure
    {
        Work,
        Overtime,
        Night,
        Weekend,
        Holidays,
        Fund,
        Absences,
        Balance,
        Running,
        figureCount
    };
    void showCheck(const std::optional<QList<LawFinding>>& findings, bool read);

    std::array<QLabel*, figureCount> m_captions{};
    std::array<QLabel*, figureCount> m_values{};
    QLabel* m_check = nullptr;
    QListWidget* m_findings = nullptr;
};
