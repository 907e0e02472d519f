/*
 * Lays the monthly sheet out on A4 pages and paints them on a printer, into a PDF or onto a device
 * that only collects text. PageWriter goes through the whole sheet on each run and paints the one
 * page asked for, so counting and painting share the same page breaks. render() counts the pages
 * and then runs the writer once for each, text() does the same on a TextPage and joins the pieces
 * into lines, and writePdf() wraps render() in a file that replaces its target only on success.
 */
#include "overview/timesheetpage.h"

#include <QDir>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <optional>

namespace {

// The sheet's A4 page in the units it is laid out in: 300 to the inch, as the PDF has them.
constexpr double unitsPerInch = 300;
// 300 / 25.4 is about 11.81 units to the millimetre, so the page is about 2480 by 3508 units.
constexpr double unitsPerMillimetre = unitsPerInch / 25.4;
const QSizeF pageSize(210 * unitsPerMillimetre, 297 * unitsPerMillimetre);

// Lays the sheet out a page at a time and paints one of the pages, or none when only the
// pages are counted: every page is laid out the same way either way.
class PageWriter
{
public:
    // shownPage counts from 0 and is kept from 1 to compare with m_page. The sheet is held by
    // reference and must outlive the writer.
    PageWriter(const Timesheet& sheet, QPainter* painter = nullptr, int shownPage = 0)
        : m_painter(painter), m_sheet(sheet), m_shownPage(shownPage + 1)
    {
        const QRectF page(QPointF(0, 0), pageSize);
        // Side margins of 15 mm leave a width of 180 mm for the table.
        m_area = page.adjusted(mm(15), mm(12), -mm(15), -mm(14));
        m_plain = font(9, false);
        m_bold = font(9, true);
        m_line = QFontMetricsF(m_plain).height() * 1.25;
        // Date, weekday, arrival, departure, breaks, work, overtime, night; the rest for the
        // absence or the holiday.
        const std::array<double, 8> widths{12, 8, 16, 26, 21, 25, 15, 12};
        // Turns the widths into left edges. They add up to 135 mm, so the edge pushed after the
        // loop opens a ninth column with the remaining 45 mm.
        double x = m_area.left();
        for (double width : widths) {
            m_columns.push_back(x);
            x += mm(width);
        }
        m_columns.push_back(x);
    }

    int pages() const { return m_page; }

    // Each part starts at the m_y the one before it left, so the order is the order on the page.
    // Run it once for each writer, as m_page is not reset. The footer here is the last page's;
    // room() draws the earlier ones.
    void write()
    {
        heading();
        tableHeader();
        for (const Timesheet::Day& day : m_sheet.days)
            dayRows(day);
        summary();
        warnings();
        signatures();
        footer();
    }

private:
    static double mm(double millimetres) { return millimetres * unitsPerMillimetre; }

    static QFont font(double points, bool bold)
    {
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setStyleHint(QFont::SansSerif);
        // Sized in pixels, which are layout units here, so the breaks do not depend on the
        // device's resolution. 9 points give 37.5, cut to 37.
        f.setPixelSize(int(points * unitsPerInch / 72.0));
        f.setBold(bold);
        return f;
    }

    // Guards the drawing only. Positions must advance whether this holds or not, or the pages
    // counted and the pages painted would differ.
    bool painting() const { return m_painter && m_page == m_shownPage; }

    void drawText(const QRectF& box, int flags, const QString& value, const QFont& font)
    {
        if (!painting())
            return;
        m_painter->setFont(font);
        m_painter->setPen(Qt::black);
        m_painter->drawText(box, flags, value);
    }

    void drawLine(double left, double right, const QPen& pen)
    {
        if (!painting())
            return;
        m_painter->setPen(pen);
        m_painter->drawLine(QPointF(left, m_y), QPointF(right, m_y));
    }

    // One line in its box: a text too wide for it is drawn smaller, down to three quarters of
    // its size, and only then cut short with "…", so that a holiday's long name still reads.
    void text(double x, double width, const QString& value, bool bold = false,
              Qt::Alignment align = Qt::AlignLeft)
    {
        QRectF box(x + mm(1), m_y, width - mm(2), m_line);
        const QFont& normal = bold ? m_bold : m_plain;
        QFont shown = normal;
        const QFontMetricsF metrics(normal);
        const double natural = metrics.horizontalAdvance(value);
        if (natural > box.width()) {
            const int size = shown.pixelSize();
            // With a box of 300 units and a size of 36, a text 360 wide shrinks to 30 and fits.
            // One 600 wide would need 18, stops at 27 and is cut short below.
            shown.setPixelSize(std::max(int(size * 0.75), int(size * box.width() / natural)));
            // On the line's baseline, as the text beside it: centred, a smaller face sits lower.
            const QFontMetricsF smaller(shown);
            // Text centred in a box has its baseline half of ascent less descent below the middle.
            // The box moves down by the difference of the two faces: 36 and 9 against 27 and 7
            // give 3.5 units.
            box.translate(0, ((metrics.ascent() - metrics.descent()) -
                              (smaller.ascent() - smaller.descent())) /
                                 2);
        }
        const QString fitted = QFontMetricsF(shown).elidedText(value, Qt::ElideRight, box.width());
        drawText(box, align | Qt::AlignVCenter | Qt::TextSingleLine, fitted, shown);
    }

    void rule(double weight = 0.2)
    {
        drawLine(m_area.left(), m_area.right(), QPen(Qt::black, mm(weight)));
    }

    // A new page when `lines` more do not fit above the footer.
    void room(double lines, bool withHeader)
    {
        // Of the two lines held back at the bottom, the footer takes the lower one and the other
        // keeps it apart from the content.
        if (m_y + lines * m_line <= m_area.bottom() - 2 * m_line)
            return;
        // The footer must come before the page number goes up, since both its text and the
        // painting test use m_page.
        footer();
        ++m_page;
        m_y = m_area.top();
        if (withHeader)
            tableHeader();
    }

    void heading()
    {
        m_y = m_area.top();
        const QFont titleFont = font(16, true);
        const double title = QFontMetricsF(titleFont).height();
        drawText(QRectF(m_area.left(), m_y, m_area.width(), title),
                 Qt::AlignLeft | Qt::AlignVCenter, Timesheet::title(), titleFont);
        m_y += title * 1.3;
        const double half = m_area.width() / 2;
        const Timesheet::Header& header = m_sheet.header;
        text(m_area.left(), mm(30), QStringLiteral("Zaměstnanec:"), true);
        text(m_area.left() + mm(30), half - mm(30),
             header.person.isEmpty() ? QStringLiteral("________________________________")
                                     : header.person);
        text(m_area.left() + half, mm(28), QStringLiteral("Období:"), true);
        text(m_area.left() + half + mm(28), half - mm(28), m_sheet.period, true);
        // The employer and the personal number only where they are set.
        if (!header.employer.isEmpty() || !header.personalNumber.isEmpty()) {
            // The second line takes space only when it has something to show; otherwise the table
            // moves up.
            m_y += m_line;
            if (!header.employer.isEmpty()) {
                text(m_area.left(), mm(30), QStringLiteral("Zaměstnavatel:"), true);
                text(m_area.left() + mm(30), half - mm(30), header.employer);
            }
            if (!header.personalNumber.isEmpty()) {
                text(m_area.left() + half, mm(28), QStringLiteral("Osobní číslo:"), true);
                text(m_area.left() + half + mm(28), half - mm(28), header.personalNumber);
            }
        }
        m_y += m_line * 1.6;
    }

    void tableHeader()
    {
        static const std::array<const char*, 9> captions{
            "Den",     "",          "Příchod",
            "Odchod",  "Přestávky", "Odpracováno",
            "Přesčas", "Noční",     "Nepřítomnost, svátek"};
        rule(0.4);
        // Columns 2 to 7 are aligned to the right like the values dayRows() puts under them.
        for (std::size_t i = 0; i < captions.size(); ++i)
            text(m_columns[i], columnWidth(i), QString::fromUtf8(captions[i]), true,
                 i >= 2 && i <= 7 ? Qt::AlignRight : Qt::AlignLeft);
        m_y += m_line;
        rule(0.4);
    }

    double columnWidth(std::size_t column) const
    {
        // The last column has no next edge to measure to and ends at the right margin.
        return column + 1 < m_columns.size() ? m_columns[column + 1] - m_columns[column]
                                             : m_area.right() - m_columns[column];
    }

    void dayRows(const Timesheet::Day& day)
    {
        const qsizetype lines = day.lineCount();
        // Asks for the whole day at once, so that its records are not split between pages. A new
        // page repeats the table's header. The shading follows before the texts, which it would
        // otherwise cover.
        room(double(lines), true);
        // Rest days are shaded: they read apart in black and white too.
        if (day.restDay && painting())
            m_painter->fillRect(QRectF(m_area.left(), m_y, m_area.width(), m_line * lines),
                                QColor(0xe6, 0xe6, 0xe6));
        for (qsizetype i = 0; i < lines; ++i) {
            const Timesheet::Line line =
                i < day.records.size() ? day.records[i] : Timesheet::Line{};
            // The day's work stands on its first line; further lines are its other records.
            std::array<QString, 6> values{line.arrival, line.departure};
            if (i == 0) {
                text(m_columns[0], columnWidth(0), day.date.toString(u"dd.MM."));
                text(m_columns[1], columnWidth(1), day.weekday);
                values = {line.arrival, line.departure, day.breaks,
                          day.work,     day.overtime,   day.night};
            }
            // Values start at column 2, after the date and the weekday. On a further line only the
            // first two are set and the rest are empty.
            for (std::size_t c = 0; c < values.size(); ++c)
                text(m_columns[c + 2], columnWidth(c + 2), values[c], false, Qt::AlignRight);
            if (i == 0) {
                QStringList notes = day.absences;
                if (!day.holiday.isEmpty())
                    notes.prepend(day.holiday);
                // A day without work lends its empty columns to a holiday's long name that the
                // last column cannot hold.
                const QString note = notes.join(QStringLiteral(" · "));
                const bool empty = std::all_of(values.begin(), values.end(),
                                               [](const QString& v) { return v.isEmpty(); });
                // Measured at full size and less the padding text() takes, so a note that would
                // only need shrinking also counts as not fitting.
                const bool fits =
                    QFontMetricsF(m_plain).horizontalAdvance(note) <= columnWidth(8) - mm(2);
                // Column 2 starts 20 mm from the margin, which gives the note 160 mm instead of
                // 45. If the day has a clock time or a sum, the note stays in column 8 and text()
                // shrinks or cuts it.
                const std::size_t from = empty && !fits ? 2 : 8;
                text(m_columns[from], m_area.right() - m_columns[from], note);
            }
            m_y += m_line;
        }
        drawLine(m_area.left(), m_area.right(), QPen(QColor(0x99, 0x99, 0x99), mm(0.1)));
    }

    void summary()
    {
        const auto rows = m_sheet.summary();
        // Rounded up, so that an odd row goes to the left: 9 rows make 5 and 4.
        const qsizetype perColumn = (rows.size() + 1) / 2;
        room(double(perColumn) + 1.5, false);
        rule(0.4);
        m_y += m_line * 0.5;
        const double top = m_y;
        const double half = m_area.width() / 2;
        for (qsizetype i = 0; i < rows.size(); ++i) {
            // m_y jumps back to the top for the right half, which is why the top is kept and m_y
            // is set below the longer half after the loop.
            m_y = top + double(i % perColumn) * m_line;
            const double x = m_area.left() + (i < perColumn ? 0 : half);
            text(x, mm(50), rows[i].first + QLatin1Char(':'));
            text(x + mm(50), mm(32), rows[i].second, true, Qt::AlignRight);
        }
        m_y = top + double(perColumn) * m_line;
    }

    // The law's check: its findings a line each, or that there is none.
    void warnings()
    {
        const QStringList lines = m_sheet.warnings();
        // Keeps the heading together with up to three findings. With ten findings 5 lines are
        // asked for, and from there each finding may move to a new page by itself.
        room(double(std::min<qsizetype>(lines.size(), 3)) + 2, false);
        m_y += m_line * 0.8;
        text(m_area.left(), m_area.width(), m_sheet.warningsTitle(), true);
        m_y += m_line;
        for (const QString& line : lines) {
            room(1, false);
            text(m_area.left(), m_area.width(), line);
            m_y += m_line;
        }
    }

    void signatures()
    {
        // Covers the 3, 2.5 and 1 lines used below, 6.5 in all, so that the signature lines and
        // their captions stay on one page.
        room(7, false);
        m_y += m_line * 3;
        const double half = m_area.width() / 2;
        for (int i = 0; i < 2; ++i) {
            const double x = m_area.left() + i * half;
            drawLine(x, x + half - mm(10), QPen(Qt::black, mm(0.2)));
        }
        text(m_area.left(), half - mm(10), QStringLiteral("Podpis zaměstnance"));
        text(m_area.left() + half, half - mm(10), QStringLiteral("Podpis vedoucího"));
        m_y += m_line * 2.5;
        for (int i = 0; i < 2; ++i)
            text(m_area.left() + i * half, half - mm(10),
                 QStringLiteral("Datum: ____________________"));
        m_y += m_line;
    }

    void footer()
    {
        // Placed from the bottom margin and not from m_y, which stays unchanged.
        const QRectF line(m_area.left(), m_area.bottom() - m_line, m_area.width(), m_line);
        const QFont small = font(7.5, false);
        drawText(line, Qt::AlignLeft | Qt::AlignVCenter,
                 QStringLiteral("Vytištěno %1 programem Tikovec 2.0")
                     .arg(m_sheet.printedOn.toString(u"dd.MM.yyyy")),
                 small);
        drawText(line, Qt::AlignRight | Qt::AlignVCenter,
                 QStringLiteral("%1 · strana %2").arg(m_sheet.period).arg(m_page), small);
    }

    QPainter* m_painter;
    const Timesheet& m_sheet;
    int m_shownPage; // from 1, as m_page counts
    QRectF m_area;
    QFont m_plain;
    QFont m_bold;
    double m_line = 0;
    double m_y = 0;
    int m_page = 1;
    std::vector<double> m_columns;
};

// A page that keeps the texts painted on it with their places, and nothing else.
class TextPage : public QPaintDevice
{
public:
    struct Piece
    {
        QPointF at; // the start of the text's baseline on the page
        QString text;
    };

    TextPage() : m_engine(*this) {}
    QPaintEngine* paintEngine() const override { return &m_engine; }
    QList<Piece> pieces;

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        // A painter takes the size and resolution of its device from here. The values match the
        // layout page, so that paintPage() scales by 1 for it.
        switch (metric) {
        case PdmWidth:
            return int(pageSize.width());
        case PdmHeight:
            return int(pageSize.height());
        case PdmWidthMM:
            return 210;
        case PdmHeightMM:
            return 297;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return int(unitsPerInch); // as the PDF is written
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return INT_MAX;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        }
        return 0;
    }

private:
    class Engine : public QPaintEngine
    {
    public:
        // Claims all features, so that the painter does not fall back on emulating what the engine
        // would lack. The drawing overrides below are empty because lines and shading carry no
        // text.
        explicit Engine(TextPage& page) : QPaintEngine(AllFeatures), m_page(page) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override {}
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawPath(const QPainterPath&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawTextItem(const QPointF& at, const QTextItem& item) override
        {
            // Mapped to the page, since the position comes in the coordinates set by paintPage()
            // and the pieces are compared with one another.
            m_page.pieces.append({painter()->combinedTransform().map(at), item.text()});
        }
        Type type() const override { return User; }

    private:
        TextPage& m_page;
    };

    // Mutable because paintEngine() is const but has to return a pointer that can be changed.
    mutable Engine m_engine;
};

} // namespace

namespace TimesheetPage {

QPageLayout pageLayout()
{
    // No margins here, as PageWriter keeps its own inside the full page.
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
}

int pageCount(const Timesheet& sheet)
{
    PageWriter writer(sheet);
    writer.write();
    return writer.pages();
}

void paintPage(QPainter& painter, const QRectF& paper, const Timesheet& sheet, int page)
{
    // The A4 page as large as the paper holds it, centred across it.
    const double scale =
        std::min(paper.width() / pageSize.width(), paper.height() / pageSize.height());
    painter.save();
    // Moved before scaling, so the offset is in the paper's units. On paper of 2550 by 3300 units
    // the height decides: the scale is about 0.941 and the page starts about 108 units from the
    // left.
    painter.translate(paper.left() + (paper.width() - pageSize.width() * scale) / 2, paper.top());
    painter.scale(scale, scale);
    PageWriter(sheet, &painter, page).write();
    painter.restore();
}

bool render(QPagedPaintDevice& device, const Timesheet& sheet)
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    const QRectF paper(0, 0, device.width(), device.height());
    const int pages = pageCount(sheet);
    for (int page = 0; page < pages; ++page) {
        // The device already stands on its first page, so a new one is asked for only between
        // pages; asking after the last would add an empty page.
        if (page > 0 && !device.newPage())
            return false;
        paintPage(painter, paper, sheet, page);
    }
    return painter.end();
}

QString text(const Timesheet& sheet)
{
    QStringList lines;
    const int pages = pageCount(sheet);
    for (int page = 0; page < pages; ++page) {
        TextPage drawn;
        {
            // The inner block ends the painter before the pieces are sorted and read.
            QPainter painter(&drawn);
            paintPage(painter, QRectF(QPointF(0, 0), pageSize), sheet, page);
        }
        // Pieces come in painting order, in which the summary's left half precedes its right.
        // Sorting by rounded baseline and then from left to right restores the reading order.
        std::stable_sort(drawn.pieces.begin(), drawn.pieces.end(),
                         [](const TextPage::Piece& a, const TextPage::Piece& b) {
                             return std::pair(std::lround(a.at.y()), a.at.x()) <
                                    std::pair(std::lround(b.at.y()), b.at.x());
                         });
        // Pieces on one baseline are one line; a tenth of a millimetre apart is the same line.
        // Each page begins a line of its own.
        std::optional<long> lineAt;
        for (const TextPage::Piece& piece : drawn.pieces) {
            const QString shown = piece.text.trimmed();
            if (shown.isEmpty())
                continue;
            // Compared with the line's first piece, not the one before, so small steps do not add
            // up: after 500, a piece at 501 joins the line and one at 502 starts another.
            if (!lineAt || std::abs(std::lround(piece.at.y()) - *lineAt) > 1) {
                lines << shown;
                lineAt = std::lround(piece.at.y());
            } else {
                lines.last() += u' ' + shown;
            }
        }
    }
    return lines.join(u'\n');
}

// Returns nothing on success, otherwise the message to show.
std::optional<QString> writePdf(const QString& path, const Timesheet& sheet)
{
    const QString shown = QDir::toNativeSeparators(path);
    // QSaveFile writes to a temporary file and puts it in place at commit(), so a failure leaves
    // an existing file at the path as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QStringLiteral("Soubor %1 nelze zapsat (%2).").arg(shown, file.errorString());
    {
        // The block destroys the PDF writer before commit(), while the file it writes to is still
        // open.
        QPdfWriter pdf(&file);
        // The same 300 to the inch as unitsPerInch, so the layout goes into the PDF almost
        // unscaled.
        pdf.setResolution(300);
        pdf.setPageLayout(pageLayout());
        pdf.setTitle(QStringLiteral("%1 – %2").arg(Timesheet::title(), sheet.period));
        pdf.setCreator(QStringLiteral("Tikovec 2.0"));
        if (!render(pdf, sheet)) {
            file.cancelWriting();
            return QStringLiteral("Výkaz se nepodařilo vykreslit do souboru %1.").arg(shown);
        }
    }
    if (!file.commit())
        return QStringLiteral("Soubor %1 nelze zapsat (%2).").arg(shown, file.errorString());
    return std::nullopt;
}

QString fileName(const Timesheet& sheet)
{
    // The month is padded to two digits, so that names sort by date: March 2026 gives
    // "vykaz-2026-03.pdf".
    return QStringLiteral("vykaz-%1-%2.pdf")
        .arg(sheet.year)
        .arg(sheet.month, 2, 10, QLatin1Char('0'));
}

} // namespace TimesheetPage
