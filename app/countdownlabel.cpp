/*
 * Paints the label's text from cached pictures, one for each character, drawn on first use with
 * the current font, text colour and screen scale. A change of any of these empties the cache, and
 * the next paint fills it again.
 */
#include "app/countdownlabel.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>

const CountdownLabel::Glyph& CountdownLabel::glyph(QChar c)
{
    const qreal ratio = devicePixelRatioF();
    // Pictures made for another scale would look blurred, for instance after a move to another
    // screen.
    if (ratio != m_ratio) {
        m_glyphs.clear();
        m_ratio = ratio;
    }
    auto found = m_glyphs.find(c);
    if (found != m_glyphs.end())
        return *found;
    const QFontMetrics metrics(font());
    Glyph g;
    g.advance = metrics.horizontalAdvance(c);
    // Wide enough for a glyph that reaches past its advance.
    const QSize size(std::max(1, g.advance + metrics.height()), std::max(1, metrics.height()));
    // Sized in device pixels: an advance of 10 and a height of 20 at ratio 2 give 30 x 20 logical,
    // 60 x 40 real.
    g.picture = QPixmap(size * ratio);
    g.picture.setDevicePixelRatio(ratio);
    g.picture.fill(Qt::transparent);
    QPainter painter(&g.picture);
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(QPointF(0, metrics.ascent()), QString(c));
    return *m_glyphs.insert(c, g);
}

void CountdownLabel::setBackdrop(const QPixmap& backdrop)
{
    m_backdrop = backdrop;
    // With a backdrop Qt need not erase the label first, so the backdrop must cover it all.
    setAttribute(Qt::WA_OpaquePaintEvent, !backdrop.isNull());
    update();
}

void CountdownLabel::paintEvent(QPaintEvent*)
{
    const QString shown = text();
    int width = 0;
    for (const QChar c : shown)
        width += glyph(c).advance;
    const QFontMetrics metrics(font());
    const QRect area = contentsRect();
    // Text 60 wide in an area of 100 starts 20 in.
    int x = area.x() + (area.width() - width) / 2;
    const int y = area.y() + (area.height() - metrics.height()) / 2;
    QPainter painter(this);
    if (!m_backdrop.isNull())
        painter.drawPixmap(0, 0, m_backdrop);
    for (const QChar c : shown) {
        // The reference holds only until the next insertion into the hash, so it is used at once.
        const Glyph& g = glyph(c);
        painter.drawPixmap(x, y, g.picture);
        x += g.advance;
    }
}

void CountdownLabel::changeEvent(QEvent* event)
{
    // A new colour or font draws every character anew.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::FontChange)
        m_glyphs.clear();
    QLabel::changeEvent(event);
}
