#include "overview/timesheetpage.h"

#include <QDir>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include <array>

namespace {

// Lays the sheet out in device units, a page at a time.
class PageWriter
{
public:
    PageWriter(QPainter& painter, QPagedPaintDevice& device, const Timesheet& sheet)
        : m_painter(painter), m_device(device), m_sheet(sheet),
          m_unit(double(device.logicalDpiY()) / 25.4)
    {
        const QRectF page(0, 0, device.width(), device.height());
        m_area = page.adjusted(mm(15), mm(12), -mm(15), -mm(14));
        m_plain = font(9, false);
        m_bold = font(9, true);
        m_line = QFontMetricsF(m_plain, &device).height() * 1.25;
        // Date, weekday, arrival, departure, length, overtime, night; the rest for the note.
        const std::array<double, 7> widths{17, 9, 17, 17, 17, 17, 17};
        double x = m_area.left();
        for (double width : widths) {
            m_columns.push_back(x);
            x += mm(width);
        }
        m_columns.push_back(x);
    }

    void write()
    {
        heading();
        tableHeader();
        for (const Timesheet::Day& day : m_sheet.days)
            dayRows(day);
        summary();
        signatures();
        footer();
    }

private:
    double mm(double millimetres) const { return millimetres * m_unit; }

    QFont font(double points, bool bold) const
    {
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setStyleHint(QFont::SansSerif);
        f.setPixelSize(int(points * m_device.logicalDpiY() / 72.0));
        f.setBold(bold);
        return f;
    }

    void text(double x, double width, const QString& value, bool bold = false,
              Qt::Alignment align = Qt::AlignLeft)
    {
        m_painter.setFont(bold ? m_bold : m_plain);
        m_painter.drawText(QRectF(x + mm(1), m_y, width - mm(2), m_line),
                           align | Qt::AlignVCenter | Qt::TextSingleLine, value);
    }

    void rule(double weight = 0.2)
    {
        m_painter.setPen(QPen(Qt::black, mm(weight)));
        m_painter.drawLine(QPointF(m_area.left(), m_y), QPointF(m_area.right(), m_y));
    }

    // A new page when `lines` more do not fit above the footer.
    void room(double lines, bool withHeader)
    {
        if (m_y + lines * m_line <= m_area.bottom() - 2 * m_line)
            return;
        footer();
        m_device.newPage();
        ++m_page;
        m_y = m_area.top();
        if (withHeader)
            tableHeader();
    }

    void heading()
    {
        m_y = m_area.top();
        m_painter.setPen(Qt::black);
        m_painter.setFont(font(16, true));
        const double title = QFontMetricsF(m_painter.font(), &m_device).height();
        m_painter.drawText(QRectF(m_area.left(), m_y, m_area.width(), title),
                           Qt::AlignLeft | Qt::AlignVCenter, Timesheet::title());
        m_y += title * 1.3;
        const double half = m_area.width() / 2;
        text(m_area.left(), mm(28), QStringLiteral("Zaměstnanec:"), true);
        text(m_area.left() + mm(28), half - mm(28),
             m_sheet.person.isEmpty() ? QStringLiteral("________________________________")
                                      : m_sheet.person);
        text(m_area.left() + half, mm(20), QStringLiteral("Období:"), true);
        text(m_area.left() + half + mm(20), half - mm(20), m_sheet.period, true);
        m_y += m_line * 1.6;
    }

    void tableHeader()
    {
        static const std::array<const char*, 8> captions{
            "Den", "", "Příchod", "Odchod", "Délka", "Přesčas", "Noční", "Nepřítomnost, svátek"};
        rule(0.4);
        for (std::size_t i = 0; i < captions.size(); ++i)
            text(m_columns[i], columnWidth(i), QString::fromUtf8(captions[i]), true,
                 i >= 2 && i <= 6 ? Qt::AlignRight : Qt::AlignLeft);
        m_y += m_line;
        rule(0.4);
    }

    double columnWidth(std::size_t column) const
    {
        return column + 1 < m_columns.size() ? m_columns[column + 1] - m_columns[column]
                                             : m_area.right() - m_columns[column];
    }

    void dayRows(const Timesheet::Day& day)
    {
        const qsizetype lines = std::max<qsizetype>(1, day.lines.size());
        room(double(lines), true);
        // Rest days are shaded: they read apart in black and white too.
        if (day.restDay)
            m_painter.fillRect(QRectF(m_area.left(), m_y, m_area.width(), m_line * lines),
                               QColor(0xe6, 0xe6, 0xe6));
        m_painter.setPen(Qt::black);
        for (qsizetype i = 0; i < lines; ++i) {
            const Timesheet::Line line = i < day.lines.size() ? day.lines[i] : Timesheet::Line{};
            if (i == 0) {
                text(m_columns[0], columnWidth(0), day.date.toString(u"dd.MM."));
                text(m_columns[1], columnWidth(1), day.weekday);
            }
            const std::array<QString, 5> values{line.arrival, line.departure, line.length,
                                                line.overtime, line.night};
            for (std::size_t c = 0; c < values.size(); ++c)
                text(m_columns[c + 2], columnWidth(c + 2), values[c], false, Qt::AlignRight);
            QString note = line.absence;
            if (i == 0 && !day.holiday.isEmpty())
                note = note.isEmpty() ? day.holiday : day.holiday + QStringLiteral(" · ") + note;
            text(m_columns[7], columnWidth(7), note);
            m_y += m_line;
        }
        m_painter.setPen(QPen(QColor(0x99, 0x99, 0x99), mm(0.1)));
        m_painter.drawLine(QPointF(m_area.left(), m_y), QPointF(m_area.right(), m_y));
        m_painter.setPen(Qt::black);
    }

    void summary()
    {
        const auto rows = m_sheet.summary();
        const qsizetype perColumn = (rows.size() + 1) / 2;
        room(double(perColumn) + 1.5, false);
        rule(0.4);
        m_y += m_line * 0.5;
        const double top = m_y;
        const double half = m_area.width() / 2;
        for (qsizetype i = 0; i < rows.size(); ++i) {
            m_y = top + double(i % perColumn) * m_line;
            const double x = m_area.left() + (i < perColumn ? 0 : half);
            text(x, mm(52), rows[i].first + QLatin1Char(':'));
            text(x + mm(52), mm(25), rows[i].second, true, Qt::AlignRight);
        }
        m_y = top + double(perColumn) * m_line;
    }

    void signatures()
    {
        room(7, false);
        m_y += m_line * 3;
        const double half = m_area.width() / 2;
        for (int i = 0; i < 2; ++i) {
            const double x = m_area.left() + i * half;
            m_painter.setPen(QPen(Qt::black, mm(0.2)));
            m_painter.drawLine(QPointF(x, m_y), QPointF(x + half - mm(10), m_y));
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
        const double y = m_area.bottom() - m_line;
        m_painter.setFont(font(7.5, false));
        m_painter.setPen(Qt::black);
        m_painter.drawText(QRectF(m_area.left(), y, m_area.width(), m_line),
                           Qt::AlignLeft | Qt::AlignVCenter,
                           QStringLiteral("Vytištěno %1 programem Tikovec 2.0")
                               .arg(m_sheet.printedOn.toString(u"dd.MM.yyyy")));
        m_painter.drawText(QRectF(m_area.left(), y, m_area.width(), m_line),
                           Qt::AlignRight | Qt::AlignVCenter,
                           QStringLiteral("%1 · strana %2").arg(m_sheet.period).arg(m_page));
    }

    QPainter& m_painter;
    QPagedPaintDevice& m_device;
    const Timesheet& m_sheet;
    double m_unit; // device units a millimetre
    QRectF m_area;
    QFont m_plain;
    QFont m_bold;
    double m_line = 0;
    double m_y = 0;
    int m_page = 1;
    std::vector<double> m_columns;
};

} // namespace

namespace TimesheetPage {

QPageLayout pageLayout()
{
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
}

bool render(QPagedPaintDevice& device, const Timesheet& sheet)
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    PageWriter(painter, device, sheet).write();
    return painter.end();
}

std::optional<QString> writePdf(const QString& path, const Timesheet& sheet)
{
    const QString shown = QDir::toNativeSeparators(path);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QStringLiteral("Soubor %1 nelze zapsat (%2).").arg(shown, file.errorString());
    {
        QPdfWriter pdf(&file);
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
    return QStringLiteral("výkaz %1-%2.pdf")
        .arg(sheet.year)
        .arg(sheet.month, 2, 10, QLatin1Char('0'));
}

} // namespace TimesheetPage
