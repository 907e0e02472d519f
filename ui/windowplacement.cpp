#include "ui/windowplacement.h"

#include "common/numbers.h"

#include <limits>

namespace WindowPlacement {

namespace {

// 420 twips at 15 twips a pixel.
constexpr int bottomGap = 28;

} // namespace

int centredOffset(double screenExtent, double windowExtent, int divisor)
{
    const std::optional<qint32> difference = Numbers::toInteger32(screenExtent - windowExtent);
    // No screen is two thousand million pixels wide; an impossible size keeps the corner.
    if (!difference || divisor == 0)
        return 0;
    return *difference / divisor; // C++ division truncates toward zero
}

QPoint centred(QSize screen, QSize window, int verticalDivisor)
{
    return {centredOffset(screen.width(), window.width(), 2),
            centredOffset(screen.height(), window.height(), verticalDivisor)};
}

QPoint miniCorner(std::optional<ScreenCorner> corner, QSize screen, QSize window, QPoint current)
{
    const int right = screen.width() - window.width();
    const int bottom = screen.height() - window.height() - bottomGap;
    if (!corner)
        return current;
    switch (*corner) {
    case ScreenCorner::BottomRight:
        return {right, bottom};
    case ScreenCorner::TopRight:
        return {right, 0};
    case ScreenCorner::BottomLeft:
        return {0, bottom};
    case ScreenCorner::TopLeft:
        break;
    }
    return {0, 0};
}

} // namespace WindowPlacement
