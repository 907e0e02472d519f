#pragma once

#include <QColor>
#include <QLineF>
#include <QWidget>

// One straight line, 3 pixels wide, drawn over a picture; shown and hidden like a control.
class CheckLine : public QWidget
{
    Q_OBJECT
public:
    // line is in the parent's coordinates.
    CheckLine(QWidget* parent, const char* name, QLineF line, const QColor& colour);

    QLineF line() const { return m_line; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLineF m_line;
    QColor m_colour;
};
