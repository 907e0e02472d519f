/*
 * Draws one stroke in a child widget just large enough for it. The constructor derives the
 * widget's place from the line, and paintEvent moves the line from the parent's coordinates into
 * the widget's own.
 */
#include "ui/checkline.h"

#include "ui/screenreader.h"

#include <QPainter>

namespace {

constexpr double penWidth = 3.0;

} // namespace

CheckLine::CheckLine(QWidget* parent, const char* name, QLineF line, const QColor& colour)
    : QWidget(parent), m_line(line), m_colour(colour)
{
    // A drawn mark, read as a picture.
    ScreenReader::setRole(*this, QAccessible::Graphic);
    setObjectName(QLatin1String(name));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // A line that runs upwards gives a negative height, which normalized() turns round. The margin
    // of 3 leaves room for half the pen, 1.5 pixels, and the round ends.
    const QRectF bounds = QRectF(line.p1(), line.p2()).normalized().adjusted(-3, -3, 3, 3);
    setGeometry(bounds.toAlignedRect());
}

void CheckLine::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(m_colour, penWidth, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(m_line.translated(-pos()));
}
