#pragma once

#include <QRectF>
#include <QWidget>

#include <array>
#include <vector>

class Clock;
class QLabel;

// The month calendar: one row per day of the current month with its day number, weekday,
// and name day, on a bar that marks Saturdays, Sundays and today.
class frmKalend : public QWidget
{
    Q_OBJECT
public:
    // `mainWindow` is the window the calendar is placed beside.
    frmKalend(const Clock& clock, QWidget& mainWindow);
    ~frmKalend() override;

    // Places the window and fills it with today's month; runs once, when it is loaded.
    void Form_Load();

    // The design drawn smaller so that the window fits the screen's free area; 1 where it fits.
    double scale() const { return m_scale; }

    QLabel* Image1 = nullptr;
    QLabel* imgMesic = nullptr;
    std::array<QLabel*, 31> imgPole{};
    // Indexed as the design numbers them: 0 to 28 are days 1 to 29, 29 holds no picture,
    // 30 and 31 are days 30 and 31.
    std::array<QLabel*, 32> Image2{};
    std::array<QLabel*, 31> Label1{};

private:
    struct Placed
    {
        QLabel* label;
        QRectF twips;
    };

    void buildControls();
    QLabel* picture(const QString& name, QRectF twips, const QPixmap& pixmap);
    // Lays the design out at `scale`.
    void applyScale(double scale);
    void setLabel(int row, const QString& text);
    // Twips of the design in pixels at the drawn scale.
    int scaledPixels(double twips) const;
    QFont rowFont() const;

    const Clock& m_clock;
    QWidget& m_mainWindow;
    double m_scale = 1.0;
    std::vector<Placed> m_pictures;
};
