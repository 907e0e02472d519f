#pragma once

#include "common/screencorner.h"

#include <QPoint>
#include <QSize>
#include <optional>

// Where the companion windows stand. Sizes are outer sizes, border and caption included.
namespace WindowPlacement {

// (screen - window) converted to a whole number, halves to the even neighbour, then divided
// with the quotient truncated toward zero: the offset of a window centred (divisor 2) or a
// third of the way along (divisor 3).
int centredOffset(double screenExtent, double windowExtent, int divisor);

// The top-left corner of a window centred on a screen of the given size; the end window
// stands a third of the way down.
QPoint centred(QSize screen, QSize window, int verticalDivisor = 2);

// The mini strip's place in `corner`, relative to the screen's top-left; no corner keeps
// `current`. The bottom corners stay 28 pixels above the edge.
QPoint miniCorner(std::optional<ScreenCorner> corner, QSize screen, QSize window, QPoint current);

} // namespace WindowPlacement
