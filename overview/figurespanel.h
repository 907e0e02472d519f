#pragma once

#include "overview/monthfigures.h"

#include <QWidget>
#include <array>
#include <optional>

class QLabel;
struct RunningFigure;

// The month for the employer under the totals: absences, night work, rest days, the fund, the
// month's balance and the running balance, each value read with its caption.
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
        Absences,
        Night,
        RestDays,
        Fund,
        Balance,
        Running,
        figureCount
    };
    std::array<QLabel*, figureCount> m_captions{};
    std::array<QLabel*, figureCount> m_values{};
};
