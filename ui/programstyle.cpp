/*
 * Supplies the toolbar extension arrows from Qt's own PNG resources and leaves other icons to the
 * base style. standardIcon only lists file names in an engine; nothing is read until a size is
 * asked for. The engine then reads the headers to choose a file, decodes that file alone and keeps
 * the result for later draws.
 */
#include "ui/programstyle.h"

#include "ui/uilook.h"

#include <QApplication>
#include <QIconEngine>
#include <QImageReader>
#include <QPainter>
#include <QStyleOption>

namespace {

// An icon of PNG files, each read as PNG when a size of it is first drawn: the menu bar makes
// its extension arrow with the bar, on the way to the first frame, and shows it only when the
// bar is too narrow for its menus.
class PngIconEngine : public QIconEngine
{
public:
    explicit PngIconEngine(QStringList files) : m_files(std::move(files)) {}

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override
    {
        QPixmap picture = fitting(size);
        if (picture.isNull())
            return picture;
        // Pictures are only ever shrunk here. One smaller than the request is returned at its own
        // size.
        if (picture.width() > size.width() || picture.height() > size.height())
            picture = picture.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        if (mode == QIcon::Normal)
            return picture;
        QStyleOption option;
        // The style works out the disabled look with colours from the option's palette, so the
        // application's palette is filled in.
        option.palette = QGuiApplication::palette();
        return QApplication::style()->generatedIconPixmap(mode, picture, &option);
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        // The picture is chosen in device pixels, so a ratio of 2 asks for twice the size, and is
        // then drawn in logical ones. An 8x8 picture in a 20x10 rectangle is drawn 10x10 and moved
        // 5 to the right to centre it.
        const QSize size = rect.size() * painter->device()->devicePixelRatio();
        const QPixmap picture = pixmap(size, mode, state);
        const QSize shown = picture.size().scaled(rect.size(), Qt::KeepAspectRatio);
        painter->drawPixmap(QRect(rect.topLeft(), shown)
                                .translated((rect.width() - shown.width()) / 2,
                                            (rect.height() - shown.height()) / 2),
                            picture);
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        // Follows the same choice and shrinking as pixmap(), but from the sizes alone, so asking
        // does not decode a picture.
        const QSize picture = fittingSize(size);
        return picture.width() > size.width() || picture.height() > size.height()
                   ? picture.scaled(size, Qt::KeepAspectRatio)
                   : picture;
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return sizes(); }
    QIconEngine* clone() const override { return new PngIconEngine(*this); }
    QString key() const override { return QStringLiteral("ProgramStylePng"); }

private:
    // The files' sizes, from their headers alone.
    const QList<QSize>& sizes()
    {
        // The sizes stay in the order of m_files, so one index serves the file, its size and its
        // cached picture.
        if (m_sizes.isEmpty())
            for (const QString& file : m_files)
                m_sizes.append(QImageReader(file, "png").size());
        return m_sizes;
    }

    // The largest picture that fits within `size`, else the smallest.
    qsizetype fittingIndex(const QSize& size)
    {
        const QList<QSize>& all = sizes();
        const auto fits = [&](qsizetype i) {
            return all[i].width() <= size.width() && all[i].height() <= size.height();
        };
        // Widened to 64 bits before multiplying, so large sides cannot overflow an int.
        const auto area = [&](qsizetype i) { return qint64(all[i].width()) * all[i].height(); };
        qsizetype best = -1;
        for (qsizetype i = 0; i < all.size(); ++i) {
            // The first picture is taken as a start; a fitting one then replaces one that does not
            // fit, a larger one wins among those that fit, and a smaller one among those that do
            // not. With squares of 8, 16 and 32, a request for 20 gives 16, and a request for 4
            // gives 8. Only an empty list leaves -1.
            if (best < 0 || (fits(i) && (!fits(best) || area(i) > area(best))) ||
                (!fits(i) && !fits(best) && area(i) < area(best)))
                best = i;
        }
        return best;
    }

    QSize fittingSize(const QSize& size)
    {
        const qsizetype index = fittingIndex(size);
        // m_sizes can be read directly because fittingIndex has just filled it through sizes().
        return index < 0 ? QSize() : m_sizes[index];
    }

    QPixmap fitting(const QSize& size)
    {
        const qsizetype index = fittingIndex(size);
        if (index < 0)
            return {};
        // Keyed by file and not by requested size: requests for 16 and 20 that choose the same
        // file share one decoded picture.
        auto read = m_read.find(index);
        if (read == m_read.end())
            read = m_read.insert(index, UiLook::pngPicture(m_files[index]));
        return *read;
    }

    QStringList m_files;
    QList<QSize> m_sizes;
    QHash<qsizetype, QPixmap> m_read;
};

} // namespace

QIcon ProgramStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption* option,
                                 const QWidget* widget) const
{
    const auto arrow = [](const char* name, std::initializer_list<int> sizes) {
        QStringList files;
        for (int size : sizes)
            files.append(QStringLiteral(":/qt-project.org/styles/commonstyle/images/%1-%2.png")
                             .arg(QLatin1String(name))
                             .arg(size));
        // QIcon takes ownership of the engine.
        return QIcon(new PngIconEngine(files));
    };
    // The direction of the widget being drawn, given in the option, comes first; the application's
    // direction is used only without an option.
    const bool rightToLeft =
        option ? option->direction == Qt::RightToLeft : QGuiApplication::isRightToLeft();
    switch (standardIcon) {
    case SP_ToolBarHorizontalExtensionButton:
        // Only the horizontal arrow has a mirrored picture, since the vertical one does not depend
        // on the reading direction.
        return arrow(rightToLeft ? "toolbar-ext-h-rtl" : "toolbar-ext-h", {8, 16, 32});
    case SP_ToolBarVerticalExtensionButton:
        return arrow("toolbar-ext-v", {5, 10, 20});
    default:
        return QProxyStyle::standardIcon(standardIcon, option, widget);
    }
}
