#pragma once

#include <QPoint>
#include <QSize>
#include <QString>

// Where the companion windows stand. Sizes are outer sizes, border and caption included.
namespace WindowPlacement {

// (screen - window) converted to a whole number, halves to the even neighbour, then divided
// with the quotient truncated toward zero: the offset of a window centred (divisor 2) or a
// third of the way along (divisor 3).
int centredOffset(double screenExtent, double windowExtent, int divisor);

// The top-left corner of a window centred on a screen of the given size; the end window
// stands a third of the way down.
QPoint centred(QSize screen, QSize window, int verticalDivisor = 2);

// The mini strip's corner by the text of setting Mi, relative to the screen's top-left;
// any other text keeps `current`. The bottom corners stay 28 pixels above the edge.
QPoint miniCorner(const QString& corner, QSize screen, QSize window, QPoint current);

} // namespace WindowPlacement
