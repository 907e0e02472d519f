#pragma once

#include <QScrollArea>
#include <QSizeF>
#include <functional>

class QPainter;
class QRectF;

// Pages as they will come out of the printer: sheets of paper with a shadow on grey, one
// under another, fitted to the view's width until zoomed; zooming keeps the middle of the view
// where it is, and the pages can be dragged about with the mouse.
class PagePreview : public QScrollArea
{
    Q_OBJECT

public:
    // Paints page `page` (from 0) into `paper`, the whole sheet in the painter's coordinates.
    using PaintPage = std::function<void(QPainter& painter, int page, const QRectF& paper)>;

    // paperSize in millimetres.
    PagePreview(const QSizeF& paperSize, int pageCount, PaintPage paintPage,
                QWidget* parent = nullptr);

    int pageCount() const { return m_pageCount; }
    // Pixels a millimetre of paper takes on the screen.
    double zoom() const { return m_zoom; }
    // A tenth larger or smaller, about the middle of the view.
    void zoomIn();
    void zoomOut();
    // The paper's width across the view, now and as the view is resized, until zoomed.
    void fitToWidth();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    class Sheets;
    friend class Sheets;

    // The page's paper in the sheets' coordinates.
    QRectF paperRect(int page) const;
    // Each page's place in millimetres: the paper with a border of grey around it.
    QSizeF place() const;
    void setZoom(double zoom);

    QSizeF m_paperSize;
    int m_pageCount;
    PaintPage m_paintPage;
    Sheets* m_sheets;
    double m_zoom = 1;
    bool m_fitting = true;
};
