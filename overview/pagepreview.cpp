/*
 * Shows the pages of a print one below another in a scroll area, where they can be zoomed and
 * dragged with the left button. PagePreview keeps the zoom and works out where each sheet lies;
 * the inner Sheets widget paints the exposed pages through the caller's function and turns a drag
 * into scroll bar values. Every change of zoom goes through setZoom(), which resizes Sheets and
 * then scrolls. While m_fitting is set, each resize fits the width again, until zoomIn() or
 * zoomOut() clears it.
 */
#include "overview/pagepreview.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRadialGradient>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace {

constexpr double zoomStep = 1.1;
// From a sheet a fifth of its printed size to ten times it, on a screen of 96 dpi.
constexpr double naturalZoom = 96 / 25.4;
// A zoom is in pixels per millimetre of paper. The natural one is about 3.78, so the limits are
// about 0.76 and 37.8.
constexpr double smallestZoom = naturalZoom / 5;
constexpr double largestZoom = naturalZoom * 10;
// Shared by the viewport and the sheets' background, so the edge between the two does not show.
const QColor grey(0xa0, 0xa0, 0xa4);

} // namespace

// The sheets themselves, as large as the zoom makes them, inside the scroll area.
class PagePreview::Sheets : public QWidget
{
public:
    explicit Sheets(PagePreview& preview) : QWidget(nullptr), m_preview(preview)
    {
        // Qt then clears nothing before painting, so paintEvent() must fill the whole exposed area
        // itself.
        setAttribute(Qt::WA_OpaquePaintEvent);
        setCursor(Qt::OpenHandCursor);
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter painter(this);
        painter.fillRect(event->rect(), grey);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        for (int page = 0; page < m_preview.m_pageCount; ++page) {
            const QRectF paper = m_preview.paperRect(page);
            const double shadow = paper.width() / 100;
            // The shadow, a hundredth of the paper's width, belongs to the test too; otherwise a
            // repaint that touches the shadow alone would leave it out.
            if (!event->rect().intersects(paper.adjusted(0, 0, shadow, shadow).toAlignedRect()))
                continue;
            drawShadow(painter, paper, shadow);
            painter.save();
            // The clip keeps a page's drawing on its own paper and within the exposed area. save()
            // and restore() keep it, and painter settings changed by the page, from reaching the
            // next sheet.
            painter.setClipRect(paper & QRectF(event->rect()));
            painter.fillRect(paper, Qt::white);
            m_preview.m_paintPage(painter, page, paper);
            painter.restore();
        }
    }

    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() != Qt::LeftButton)
            return QWidget::mousePressEvent(event);
        // Taken in screen coordinates, because scrolling moves this widget under the pointer and
        // its own coordinates would shift during the drag.
        m_dragFrom = event->globalPosition().toPoint();
        m_scrollFrom = {m_preview.horizontalScrollBar()->value(),
                        m_preview.verticalScrollBar()->value()};
        m_dragging = true;
        setCursor(Qt::ClosedHandCursor);
    }

    void mouseMoveEvent(QMouseEvent* event) override
    {
        if (!m_dragging)
            return QWidget::mouseMoveEvent(event);
        const QPoint moved = event->globalPosition().toPoint() - m_dragFrom;
        // Subtracted so that the paper follows the hand: a move of 30 pixels to the right lowers
        // the horizontal value by 30. Counting from the drag's start avoids adding up errors.
        m_preview.horizontalScrollBar()->setValue(m_scrollFrom.x() - moved.x());
        m_preview.verticalScrollBar()->setValue(m_scrollFrom.y() - moved.y());
    }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() != Qt::LeftButton)
            return QWidget::mouseReleaseEvent(event);
        m_dragging = false;
        setCursor(Qt::OpenHandCursor);
    }

private:
    // A shadow to the right and below, fading into the grey.
    static void drawShadow(QPainter& painter, const QRectF& paper, double width)
    {
        const QColor dark(0, 0, 0, 255);
        const QColor clear(0, 0, 0, 0);
        // Both strips start one shadow width in from the paper's corner, which sets the shadow off
        // to the right and below.
        const QRectF right(paper.right(), paper.top() + width, width, paper.height() - width);
        QLinearGradient across(right.topLeft(), right.topRight());
        across.setColorAt(0, dark);
        across.setColorAt(1, clear);
        painter.fillRect(right, across);
        const QRectF below(paper.left() + width, paper.bottom(), paper.width() - width, width);
        QLinearGradient down(below.topLeft(), below.bottomLeft());
        down.setColorAt(0, dark);
        down.setColorAt(1, clear);
        painter.fillRect(below, down);
        const QRectF corner(paper.bottomRight(), QSizeF(width, width));
        // Centred on the paper's corner with the strips' width as its radius, so its fade meets
        // theirs without a seam.
        QRadialGradient round(corner.topLeft(), width);
        round.setColorAt(0, dark);
        round.setColorAt(1, clear);
        painter.fillRect(corner, round);
    }

    PagePreview& m_preview;
    bool m_dragging = false;
    QPoint m_dragFrom;
    QPoint m_scrollFrom;
};

PagePreview::PagePreview(const QSizeF& paperSize, int pageCount, PaintPage paintPage,
                         QWidget* parent)
    : QScrollArea(parent), m_paperSize(paperSize), m_pageCount(std::max(pageCount, 0)),
      m_paintPage(std::move(paintPage)), m_sheets(new Sheets(*this))
{
    setFocusPolicy(Qt::StrongFocus);
    setAlignment(Qt::AlignCenter);
    QPalette desk = viewport()->palette();
    desk.setColor(QPalette::Window, grey);
    viewport()->setPalette(desk);
    viewport()->setBackgroundRole(QPalette::Window);
    viewport()->setAutoFillBackground(true);
    // The scroll area takes ownership of the sheets here and deletes them with itself.
    setWidget(m_sheets);
    fitToWidth();
}

void PagePreview::zoomIn()
{
    // Cleared before setZoom(), which reads it to choose the anchor and whether the limits apply.
    m_fitting = false;
    setZoom(m_zoom * zoomStep);
}

void PagePreview::zoomOut()
{
    m_fitting = false;
    setZoom(m_zoom / zoomStep);
}

void PagePreview::fitToWidth()
{
    m_fitting = true;
    setZoom(viewport()->width() / place().width());
}

void PagePreview::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    if (m_fitting)
        fitToWidth();
}

QSizeF PagePreview::place() const
{
    // The border is a twenty-fifth of the longer side: a sheet of 210 by 297 gets 11.88 on each
    // side and a place of 233.76 by 320.76.
    const double border = std::max(m_paperSize.width(), m_paperSize.height()) / 25;
    return m_paperSize + QSizeF(2 * border, 2 * border);
}

QRectF PagePreview::paperRect(int page) const
{
    const QSizeF around = (place() - m_paperSize) / 2;
    // Each page lies one place lower than the one before. For that sheet page 1, the second, has
    // its top at 320.76 + 11.88 = 332.64, times the zoom.
    return QRectF(QPointF(around.width(), page * place().height() + around.height()) * m_zoom,
                  m_paperSize * m_zoom);
}

void PagePreview::setZoom(double zoom)
{
    QScrollBar* across = horizontalScrollBar();
    QScrollBar* down = verticalScrollBar();
    // The point of the paper that stays where it is in the view: the middle of the view when
    // zooming, its top left corner when fitting.
    const QPointF anchor =
        m_fitting ? QPointF() : QPointF(viewport()->width(), viewport()->height()) / 2;
    // Must be computed with the old zoom. In a view 800 wide scrolled to 200 at zoom 2, the held
    // point is (200 + 400) / 2 = 300; at zoom 2.2 it lies at 660, so the new scroll value is 260.
    const QPointF held = (QPointF(across->value(), down->value()) + anchor) / m_zoom;
    // Fitting ignores the limits, so the width is filled in a very small or very large view too.
    m_zoom = m_fitting ? zoom : std::clamp(zoom, smallestZoom, largestZoom);
    // Resized before scrolling, because the scroll bars' ranges follow the widget's size. The
    // width is rounded down so that a fitted sheet does not exceed the view and call up a
    // horizontal bar; the height is rounded up so that nothing is cut off below.
    m_sheets->resize(int(std::floor(place().width() * m_zoom)),
                     int(std::ceil(place().height() * m_zoom * m_pageCount)));
    const QPointF moved = held * m_zoom - anchor;
    across->setValue(int(std::lround(moved.x())));
    down->setValue(int(std::lround(moved.y())));
    m_sheets->update();
}
