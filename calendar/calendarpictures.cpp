/*
 * Loads the calendar's pictures from compiled-in resources and paints the heading onto the
 * background. The public functions build a path without its extension, and load adds the one that
 * suits the screen's density.
 */
#include "calendar/calendarpictures.h"

#include "ui/uilook.h"

#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QPainter>

namespace CalendarPictures {

namespace {

// The 2x file where the screen is dense enough to show it.
QPixmap load(const QString& base)
{
    const qreal ratio = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
    const QString dense = base + QStringLiteral("@2x.png");
    if (ratio > 1.0 && QFile::exists(dense)) {
        QPixmap pixmap = UiLook::pngPicture(dense);
        // A 400-pixel-wide file now counts as 200 wide, so the coordinates used in background()
        // fit both densities.
        pixmap.setDevicePixelRatio(2.0);
        return pixmap;
    }
    return UiLook::pngPicture(base + QStringLiteral(".png"));
}

QFont headingFont(int pixels)
{
    QFont font = UiLook::font(QStringLiteral("Tahoma"), 10, true);
    // Replaces the point size 10 given above, so the heading fits its fixed rectangles whatever
    // the screen's DPI.
    font.setPixelSize(pixels);
    return font;
}

} // namespace

QPixmap bitmap(int number)
{
    if (number < 101 || number > 116)
        return {};
    return load(QStringLiteral(":/calendar/bitmaps/%1").arg(number));
}

QPixmap dayNumber(int day)
{
    if (day < 1 || day > 31)
        return {};
    return load(QStringLiteral(":/calendar/days/%1").arg(day));
}

QPixmap background(int year)
{
    QPixmap pixmap = load(QStringLiteral(":/calendar/background"));
    // A painter cannot draw on a null pixmap, so a failed load is returned as it is.
    if (pixmap.isNull())
        return pixmap;
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // Right of the globe, above the month's name.
    const QRect word(66, 12, 128, 24);
    const QRect number(66, 36, 128, 24);
    painter.setFont(headingFont(19));
    painter.setPen(QColor(0x0A, 0x1A, 0x4A));
    // The dark copy, one pixel right and down, goes first so that the light text covers it and
    // leaves a shadow; the year is drawn likewise.
    painter.drawText(word.translated(1, 1), Qt::AlignCenter, QStringLiteral("Kalendář"));
    painter.setPen(Qt::white);
    painter.drawText(word, Qt::AlignCenter, QStringLiteral("Kalendář"));
    painter.setFont(headingFont(17));
    painter.setPen(QColor(0x0A, 0x1A, 0x4A));
    painter.drawText(number.translated(1, 1), Qt::AlignCenter, QString::number(year));
    painter.setPen(QColor(0xFF, 0xE0, 0x6A));
    painter.drawText(number, Qt::AlignCenter, QString::number(year));
    return pixmap;
}

} // namespace CalendarPictures
