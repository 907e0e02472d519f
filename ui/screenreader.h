#pragma once

#include <QAccessible>

class QString;
class QWidget;

// What a screen reader learns of the program's own windows beyond their names: what kind of
// window each is (a dialog, a window, an alert rather than a filler), what it leaves out, and
// a page that it reads as text.
namespace ScreenReader {

// The widget is read as `role`. A window of the program's own class is otherwise a filler.
void setRole(QWidget& widget, QAccessible::Role role);
// Left out of what the reader finds in its window: a shadow that doubles a text, a picture
// under a row that tells it all.
void hide(QWidget& widget);
// The widget's content as read-only text, which the reader reads line by line.
void setText(QWidget& widget, const QString& text);
// Tells the reader that an alert has come, also when it comes again.
void announce(QWidget& alert);

} // namespace ScreenReader
