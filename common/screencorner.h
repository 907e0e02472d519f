#pragma once

// A corner of the screen, as the mini strip's setting names them.
enum class ScreenCorner
{
    BottomRight,
    TopRight,
    BottomLeft,
    TopLeft
};
