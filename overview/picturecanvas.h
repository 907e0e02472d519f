#pragma once

#include "overview/monthpicture.h"

#include <QImage>
#include <QWidget>
#include <optional>

class QPainter;

// Draws a month's or a year's picture at the widget's size and screen scale; the same drawing
// goes into a saved image. Each bar's tooltip tells its figures.
class PictureCanvas : public QWidget
{
    Q_OBJECT

public:
    explicit PictureCanvas(QWidget* parent = nullptr);

    void setMonth(const MonthPicture& picture);
    void setYear(const YearPicture& picture);
    void setWaiting(const QString& text);
    bool hasPicture() const { return m_month || m_year; }

    // The picture as the widget shows it, at the screen's scale.
    QImage image() const;
    // Where bar `index` (a day 1-31 or a month 1-12) stands, in the widget's coordinates; an
    // empty rectangle when there is no such bar or its length is zero.
    QRectF barRect(int index) const;
    // The tooltip of the bar at a point, empty outside the bars.
    QString toolTipAt(const QPoint& position) const;
    QSize sizeHint() const override { return {720, 400}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool event(QEvent* event) override;

private:
    struct Frame; // the plot areas and scales of the current size
    Frame frame() const;
    void draw(QPainter& painter) const;
    void drawMonth(QPainter& painter, const Frame& frame) const;
    void drawYear(QPainter& painter, const Frame& frame) const;
    int barAt(const QPoint& position) const;

    std::optional<MonthPicture> m_month;
    std::optional<YearPicture> m_year;
    QString m_waiting;
};
