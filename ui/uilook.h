#pragma once

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QString>

class QLabel;
class QWidget;

// Shared looks and window handling of the companion windows.
namespace UiLook {

inline constexpr double twipsPerPixel = 15.0;
int px(double twips);

// The design's fonts are often missing; an installed sans face of the same size stands in.
QFont font(const QString& family, double points, bool bold = false);

// A palette rather than a style sheet: the mini countdown is coloured all day.
void setTextColour(QLabel* label, const QColor& colour);

// A label that shows its text as it stands, never as markup, named for a screen reader.
QLabel* plainLabel(QWidget* parent, const char* name, const QString& text, const QFont& font,
                   const QColor& colour);

// A label that shows a value is read by a screen reader as its caption and the value as shown
// ("Opt.hod: 7:53"): valueLabel names its caption (again, when it changes), setValue writes the
// value and the name.
void valueLabel(QLabel* label, const QString& caption);
void setValue(QLabel* label, const QString& value);
// A countdown's caption for a screen reader; past the end of the working time also the
// description that its yellow alone would not give.
void nameCountdown(QLabel* label, bool overtime);

// Escape closes the window, as it closes a dialog, unless a control in it takes the key (a list
// that is open).
void closeOnEscape(QWidget& window);

// Shows a window normally, brings it to the top and keeps it above other windows.
void bringToTop(QWidget& window);
// The window's outer size with the window manager's frame. Before the first show Qt knows no
// frame, and the frame of `shown`, a window of the program on the screen, stands for it.
QSize frameSize(const QWidget& window, const QWidget* shown);

// One of this folder's pictures by its base name ("bar"): the twice-as-dense drawing on a
// high-density screen, at the same logical size.
QPixmap picture(const QString& name);
// A PNG of the resources read as PNG outright: Qt's guess at a picture's format loads every
// image plugin (JPEG, GIF, ICO), which the program has no use for.
QPixmap pngPicture(const QString& path);

// The program's icon in every size it comes in.
QIcon programIcon();

} // namespace UiLook
