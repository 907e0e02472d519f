#pragma once

#include <QPixmap>

// The calendar's pictures, compiled in at 1x and 2x; each is returned at the density of
// the screen so that it stays crisp on a high-density one.
namespace CalendarPictures {

// Bitmaps 101 to 116: the day bars and the month names; a null pixmap for other numbers.
QPixmap bitmap(int number);
// The day-number picture of day 1-31.
QPixmap dayNumber(int day);
// The window's background with its heading naming `year`.
QPixmap background(int year);

} // namespace CalendarPictures
