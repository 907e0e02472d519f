/*
 * Recolours one palette role of a widget and turns a control's caption into plain words for a
 * screen reader.
 */
#include "overview/overviewlook.h"

#include <QWidget>

namespace OverviewLook {

void setTextColour(QWidget* widget, QPalette::ColorRole role, const QColor& colour)
{
    QPalette palette = widget->palette();
    palette.setColor(role, colour);
    widget->setPalette(palette);
}

QString spokenName(QString caption)
{
    caption.remove(u'&');
    // Trimmed before the colon is sought and again after it is cut: "&Plan : " gives "Plan".
    caption = caption.trimmed();
    if (caption.endsWith(u':'))
        caption.chop(1);
    return caption.trimmed();
}

} // namespace OverviewLook
