#pragma once

#include <QWidget>

#include <array>

class QLabel;

// The month calendar: one row per day of the current month with its day number, weekday,
// and name day, on a bar that marks Saturdays, Sundays and today.
class frmKalend : public QWidget
{
    Q_OBJECT
public:
    // `mainWindow` is the window the calendar is placed beside.
    explicit frmKalend(QWidget& mainWindow);
    ~frmKalend() override;

    // Places the window and fills it with today's month; runs once, when it is loaded.
    void Form_Load();

    QLabel* Image1 = nullptr;
    QLabel* imgMesic = nullptr;
    std::array<QLabel*, 31> imgPole{};
    // Indexed as the design numbers them: 0 to 28 are days 1 to 29, 29 holds no picture,
    // 30 and 31 are days 30 and 31.
    std::array<QLabel*, 32> Image2{};
    std::array<QLabel*, 31> Label1{};

private:
    void buildControls();
    void setLabel(int row, const QString& text);

    QWidget& m_mainWindow;
};
