/*
 * Lays out and paints a month's or a year's picture: bars of hours on the left scale, overtime on
 * the right one and, for a month with a plan, a lower panel of running totals. frame() works out
 * the areas and scales from the widget's size, font and data. Nothing of it is kept, so drawing,
 * barRect() and barAt() agree as long as they all take their geometry from it. setMonth() and
 * setYear() displace each other, so at most one picture is held. draw() serves both the screen and
 * image(), and leaves out whatever belongs to the screen alone.
 */
#include "overview/picturecanvas.h"

#include <QHelpEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>
#include <algorithm>
#include <cmath>

namespace {

const QColor barColours[] = {QColor(0x3A, 0x6F, 0xD8), QColor(0x86, 0xA8, 0xEC)};
const QColor saturdayColour(0x00, 0xC1, 0x0D);
const QColor sundayColour(0xDB, 0x00, 0x24);
const QColor holidayColour(0xF0, 0x9A, 0x00);
const QColor dayLengthColour(0x40, 0x40, 0x40);
const QColor overtimeColour(0xA0, 0x00, 0xB0);
const QColor planColour(0x00, 0x70, 0x20);
const QColor axisColour(0x60, 0x60, 0x60);

QColor shade(const QColor& colour)
{
    QColor c = colour;
    c.setAlpha(48);
    return c;
}

// A step between scale marks, in minutes, that leaves at least `spacing` pixels between them.
qint64 tickStep(qint64 range, double pixels, double spacing)
{
    // Ascending order matters, as the first step wide enough wins. A range of 600 minutes on 300
    // pixels with a spacing of 25 passes over 15 and 30 (7.5 and 15 pixels) and takes 60 (30
    // pixels).
    static const qint64 steps[] = {15,  30,   60,   120,  180,   240,   300,
                                   600, 1200, 3000, 6000, 12000, 30000, 60000};
    for (qint64 step : steps)
        if (pixels * double(step) / double(std::max<qint64>(range, 1)) >= spacing)
            return step;
    // Beyond the table the last step is multiplied by the whole 60000s in the range, so the number
    // of marks stays small: 300000 minutes give a step of 300000.
    return steps[std::size(steps) - 1] * std::max<qint64>(1, range / 60000);
}

// Needs minutes of zero or more, because integer division cuts towards zero. 61 with a step of 60
// gives 120, and 60 stays 60.
qint64 roundUp(qint64 minutes, qint64 step)
{
    return (minutes + step - 1) / step * step;
}

// Rounds towards minus infinity, which plain division would not do below zero: -61 with a step of
// 60 becomes -roundUp(61) = -120.
qint64 roundDown(qint64 minutes, qint64 step)
{
    return minutes >= 0 ? minutes / step * step : -roundUp(-minutes, step);
}

// Maps minutes to a vertical pixel position: `low` lies at `bottom` and `high` at `top`, since y
// grows downwards. `high` must differ from `low`, or y() divides by zero; scaleFor() sees to that.
struct Scale
{
    qint64 low = 0;
    qint64 high = 60;
    qint64 step = 60;
    double top = 0;
    double bottom = 0;
    double y(qint64 minutes) const
    {
        // With 0 to 600 minutes between bottom 300 and top 100, 150 minutes are a quarter of the
        // way up: 300 - 0.25 * 200 = 250.
        return bottom - double(minutes - low) / double(high - low) * (bottom - top);
    }
};

// Makes a scale that contains zero and spans at least an hour. Its ends are multiples of the step,
// so zero itself gets a mark. For -50 to 130 on 200 pixels with a spacing of 25 the step is 30 and
// the ends are -60 and 150.
Scale scaleFor(qint64 low, qint64 high, double top, double bottom, double spacing)
{
    Scale s;
    s.top = top;
    s.bottom = bottom;
    low = std::min<qint64>(low, 0);
    high = std::max<qint64>(high, low + 60);
    // The step is chosen from the range before rounding, so the marks can end up a little closer
    // than `spacing` once the ends have moved outwards.
    s.step = tickStep(high - low, bottom - top, spacing);
    s.low = roundDown(low, s.step);
    // At least one step above the low end, which keeps the divisor in y() above zero.
    s.high = std::max(roundUp(high, s.step), s.low + s.step);
    return s;
}

// Marks the scale from `low` to `high`; both are multiples of the step, so the loop meets both
// ends exactly. With `right` the labels start 5 pixels beyond the plot, otherwise they end 5
// pixels before it.
void drawScale(QPainter& painter, const Scale& scale, const QRectF& plot, bool right,
               const QColor& colour, bool grid)
{
    const QFontMetricsF metrics(painter.font());
    for (qint64 m = scale.low; m <= scale.high; m += scale.step) {
        const double y = scale.y(m);
        if (grid) {
            // A pen of width 0 is cosmetic: one pixel wide whatever the painter's scaling.
            painter.setPen(QPen(QColor(0xE0, 0xE0, 0xE0), 0));
            painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        }
        painter.setPen(colour);
        const QString text = pictureHours(m);
        const double width = metrics.horizontalAdvance(text);
        // drawText() takes the baseline, so half the ascent below the mark centres the digits on
        // it.
        const QPointF at(right ? plot.right() + 5 : plot.left() - 5 - width,
                         y + metrics.ascent() / 2 - 1);
        painter.drawText(at, text);
    }
}

struct LegendItem
{
    QColor colour;
    QString text;
    bool line = false;
};

// Sets the items in a row and wraps when the next one would pass the right edge. Each takes a
// swatch of 14 pixels, 4 of gap, its text and 14 before the next item.
void drawLegend(QPainter& painter, const QList<LegendItem>& items, const QRectF& area)
{
    const QFontMetricsF metrics(painter.font());
    double x = area.left();
    double y = area.top() + metrics.height() / 2;
    for (const LegendItem& item : items) {
        const double width = 18 + metrics.horizontalAdvance(item.text) + 14;
        // An item wider than the whole area stays at the start of its row; without the second
        // condition it would leave an empty row before it.
        if (x + width > area.right() && x > area.left()) {
            x = area.left();
            y += metrics.height() + 2;
        }
        if (item.line) {
            painter.setPen(QPen(item.colour, 2));
            painter.drawLine(QPointF(x, y), QPointF(x + 14, y));
        } else {
            painter.setPen(Qt::NoPen);
            painter.setBrush(item.colour);
            painter.drawRect(QRectF(x, y - 5, 14, 10));
        }
        painter.setPen(Qt::black);
        painter.drawText(QPointF(x + 18, y + metrics.ascent() / 2 - 1), item.text);
        x += width;
    }
}

} // namespace

// The geometry of one moment, valid only for the size, font and picture it was made from; fetch it
// anew from frame() and do not store it.
struct PictureCanvas::Frame
{
    QRectF title;
    QRectF plot;
    QRectF planPlot; // the cumulative hours against the plan; empty without a plan
    QRectF legend;
    int count = 0;
    Scale hours;
    Scale overtime;
    Scale cumulative;

    // A month without days would divide by zero, hence at least one slot.
    double slot() const { return plot.width() / std::max(count, 1); }
    QRectF column(int index) const // index from 0
    {
        return QRectF(plot.left() + index * slot(), plot.top(), slot(), plot.height());
    }
};

PictureCanvas::PictureCanvas(QWidget* parent) : QWidget(parent)
{
    setMinimumSize(420, 260);
    // Qt then does not clear the background before painting, so draw() has to fill the whole
    // widget itself, and does so first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Tab brings a screen reader to the picture's description.
    setFocusPolicy(Qt::StrongFocus);
}

// Dropping the year matters: the code tests the month first in some places and the year alone in
// barRect(), so both must not be held together. The accessible description changes with the
// picture, as a screen reader has nothing else to read from it.
void PictureCanvas::setMonth(const MonthPicture& picture)
{
    m_month = picture;
    m_year.reset();
    m_waiting.clear();
    setAccessibleDescription(picture.description());
    update();
}

void PictureCanvas::setYear(const YearPicture& picture)
{
    m_year = picture;
    m_month.reset();
    m_waiting.clear();
    setAccessibleDescription(picture.description());
    update();
}

// Does not drop a picture already held, and the text shows only while there is none. Setting a
// month or a year clears it.
void PictureCanvas::setWaiting(const QString& text)
{
    m_waiting = text;
    update();
}

// Gives the title the top, the legend the bottom and the scale labels both sides, then what is
// left to the plot. Only after the areas are settled are the scales made, as they need the final
// top and bottom. Without a picture the count stays 0.
PictureCanvas::Frame PictureCanvas::frame() const
{
    Frame f;
    const QFontMetricsF metrics(font());
    const double line = metrics.height();
    const QRectF all = QRectF(rect()).adjusted(8, 6, -8, -6);
    // Room for a label as wide as the sample, plus the 5 pixels drawScale() leaves between label
    // and plot and as much again outside.
    const double side = metrics.horizontalAdvance(QStringLiteral("-000:00")) + 10;
    f.title = QRectF(all.left(), all.top(), all.width(), line * 1.6);
    f.legend = QRectF(all.left() + side, all.bottom() - line * 2 - 4, all.width() - 2 * side,
                      line * 2 + 4);
    const double top = f.title.bottom() + 4;
    const double bottom = f.legend.top() - line - 8; // the day or month numbers below
    // The plot keeps 40 pixels even when title and legend leave less between them.
    QRectF plot(all.left() + side, top, all.width() - 2 * side, std::max(bottom - top, 40.0));
    const bool withPlan = m_month && m_month->plan;
    if (withPlan) {
        const double gap = 2 * line + 12; // the day numbers and the panel's heading
        // The upper plot takes 62 percent of what the gap leaves. With a text line of 16 the gap
        // is 44, so a height of 344 splits into 186 above and 114 below.
        const double upper = (plot.height() - gap) * 0.62;
        f.planPlot = QRectF(plot.left(), plot.top() + upper + gap, plot.width(),
                            plot.height() - upper - gap);
        // Shortened only now, because the plan's panel was measured from the full height.
        plot.setHeight(upper);
    }
    f.plot = plot;
    const double spacing = line * 1.6;

    qint64 hoursHigh = 60;
    qint64 low = 0;
    qint64 high = 0;
    if (m_month) {
        f.count = int(m_month->days.size());
        // The day's length counts too, so that its dashed line falls inside the scale even in a
        // month of short days.
        hoursHigh = std::max<qint64>(m_month->dayLength, 60);
        for (const MonthPicture::Day& day : m_month->days) {
            hoursHigh = std::max(hoursHigh, day.minutes);
            // `low` and `high` start from 0, so zero stays within them when the overtime never
            // changes sign.
            low = std::min(low, day.runningOvertime);
            high = std::max(high, day.runningOvertime);
        }
        if (withPlan) {
            // The scale reaches the larger of the plan and the last day's total. last() needs a
            // day to exist, hence the test.
            qint64 cumulativeHigh = std::max<qint64>(*m_month->plan, 60);
            if (!m_month->days.isEmpty())
                cumulativeHigh = std::max(cumulativeHigh, m_month->days.last().workedSoFar);
            f.cumulative =
                scaleFor(0, cumulativeHigh, f.planPlot.top(), f.planPlot.bottom(), spacing);
        }
    } else if (m_year) {
        f.count = 12;
        for (const YearPicture::Month& month : m_year->months) {
            // Bars and plan marks share the left scale, so the higher of the two decides; a month
            // without a plan counts as 0.
            hoursHigh = std::max({hoursHigh, month.minutes, month.plan.value_or(0)});
            low = std::min(low, month.overtime);
            high = std::max(high, month.overtime);
        }
    }
    // A twelfth of headroom above the highest bar: 480 minutes ask for 520, which a step of 60
    // rounds up to 540.
    f.hours = scaleFor(0, hoursHigh + hoursHigh / 12, plot.top(), plot.bottom(), spacing);
    // Room above and below the overtime's line, so that it does not run along the frame.
    const qint64 pad = std::max<qint64>((high - low) / 10, 10);
    // The lower end is padded only when the overtime fell below zero; otherwise zero remains the
    // bottom edge. From -100 to 200 the pad is 30, and the scale is asked for -130 to 230.
    f.overtime =
        scaleFor(low < 0 ? low - pad : low, high + pad, plot.top(), plot.bottom(), spacing);
    return f;
}

void PictureCanvas::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    draw(painter);
    // The keyboard's place, on the screen only, a thin frame that leaves the picture as it is;
    // a saved picture has none.
    if (hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
}

// paintEvent() draws the focus frame by hasFocus(), so a change of focus has to bring a repaint.
void PictureCanvas::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    update();
}

void PictureCanvas::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    update();
}

QImage PictureCanvas::image() const
{
    const qreal ratio = devicePixelRatioF();
    // The size is in device pixels, while the ratio set below lets draw() go on in the widget's
    // coordinates: 420 x 260 at a ratio of 2 becomes 840 x 520 pixels. It must be set before the
    // painter begins. The image's memory starts uninitialised, and draw() begins by filling it.
    QImage image(size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    QPainter painter(&image);
    draw(painter);
    return image;
}

void PictureCanvas::draw(QPainter& painter) const
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // frame() measures with the widget's font, and a painter on an image does not take that font
    // by itself.
    painter.setFont(font());
    painter.fillRect(rect(), Qt::white);
    const Frame f = frame();
    if (!hasPicture()) {
        painter.setPen(axisColour);
        painter.drawText(rect(), Qt::AlignCenter,
                         m_waiting.isEmpty() ? QStringLiteral("Načítám záznamy…") : m_waiting);
        return;
    }
    QFont titleFont = font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.3);
    titleFont.setBold(true);
    painter.setFont(titleFont);
    painter.setPen(Qt::black);
    painter.drawText(f.title, Qt::AlignHCenter | Qt::AlignVCenter,
                     m_month ? m_month->title() : m_year->title());
    // Back from the title's font: the drawing below measures its texts by the painter's current
    // font.
    painter.setFont(font());
    if (m_month)
        drawMonth(painter, f);
    else
        drawYear(painter, f);
}

// Needs a month to be held and `f` made from it, as f.count indexes its days. The order is that of
// layers: day colours, grid, bars, lines and the border last.
void PictureCanvas::drawMonth(QPainter& painter, const Frame& f) const
{
    const MonthPicture& picture = *m_month;
    const QFontMetricsF metrics(painter.font());
    // The calendar's colours behind the days, down through the plan's panel.
    for (int i = 0; i < f.count; ++i) {
        const MonthPicture::DayKind kind = picture.days[i].kind;
        if (kind == MonthPicture::DayKind::Working)
            continue;
        const QColor colour = kind == MonthPicture::DayKind::Saturday ? saturdayColour
                              : kind == MonthPicture::DayKind::Sunday ? sundayColour
                                                                      : holidayColour;
        // The column covers the upper plot only; with a plan it is stretched over the gap and the
        // lower panel, so one strip marks the day in both.
        QRectF column = f.column(i);
        if (!f.planPlot.isEmpty())
            column.setBottom(f.planPlot.bottom());
        painter.fillRect(column, shade(colour));
    }
    drawScale(painter, f.hours, f.plot, false, Qt::black, true);
    drawScale(painter, f.overtime, f.plot, true, overtimeColour, false);

    // The bars, one record on another.
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < f.count; ++i) {
        qint64 base = 0;
        int n = 0;
        for (const MonthPicture::Piece& piece : picture.days[i].pieces) {
            // Pieces of zero or negative length are passed over and do not use up a colour, so
            // neighbours in the bar still alternate. barRect() adds up lengths by the same rule;
            // change both together.
            const qint64 length = std::max<qint64>(piece.minutes, 0);
            if (length == 0)
                continue;
            const QRectF column = f.column(i);
            const double inset = column.width() * 0.15;
            // Each piece stands on the sum of those before it: 120 and then 180 minutes give bars
            // from 0 to 120 and from 120 to 300.
            const QRectF bar(QPointF(column.left() + inset, f.hours.y(base + length)),
                             QPointF(column.right() - inset, f.hours.y(base)));
            painter.setBrush(barColours[n++ % 2]);
            painter.drawRect(bar);
            base += length;
        }
    }
    // Day numbers under the bars, as many as fit.
    const double numberWidth = metrics.horizontalAdvance(QStringLiteral("00")) + 4;
    // A number 18 pixels wide over slots of 7 gives ceil(2.57) = 3, so days 1, 3, 6, 9 and so on
    // are numbered; day 1 is kept in any case.
    const int every = std::max(1, int(std::ceil(numberWidth / f.slot())));
    for (int i = 0; i < f.count; ++i) {
        if ((i + 1) % every && i != 0)
            continue;
        const QRectF column = f.column(i);
        painter.setPen(Qt::black);
        painter.drawText(
            QRectF(column.left() - 10, f.plot.bottom() + 2, column.width() + 20, metrics.height()),
            Qt::AlignHCenter | Qt::AlignTop, QString::number(i + 1));
    }

    // The working day's length.
    painter.setPen(QPen(dayLengthColour, 1.5, Qt::DashLine));
    const double dayY = f.hours.y(picture.dayLength);
    painter.drawLine(QPointF(f.plot.left(), dayY), QPointF(f.plot.right(), dayY));

    // The running overtime on its scale at the right, zero marked.
    painter.setPen(QPen(overtimeColour, 0.8, Qt::DotLine));
    // Zero of the right scale, which lies above the plot's bottom once the overtime has gone
    // negative, and so differs from the zero of the bars.
    const double zero = f.overtime.y(0);
    painter.drawLine(QPointF(f.plot.left(), zero), QPointF(f.plot.right(), zero));
    QPainterPath path;
    // The line starts from zero at the left edge, before the first day, and then passes through
    // the middle of each day's column.
    path.moveTo(f.plot.left(), zero);
    for (int i = 0; i < f.count; ++i)
        path.lineTo(f.column(i).center().x(), f.overtime.y(picture.days[i].runningOvertime));
    painter.setPen(QPen(overtimeColour, 2));
    // Without this the path and the border's rectangle below would be filled with the last bar's
    // colour.
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);

    painter.setPen(QPen(axisColour, 1));
    painter.drawRect(f.plot);

    QList<LegendItem> legend = {
        {barColours[0], QStringLiteral("Práce dne")},
        {dayLengthColour, QStringLiteral("Směna %1").arg(pictureHours(picture.dayLength)), true},
        {overtimeColour, QStringLiteral("Přesčas průběžně (pravá osa)"), true},
        {shade(saturdayColour), QStringLiteral("Sobota")},
        {shade(sundayColour), QStringLiteral("Neděle")},
        {shade(holidayColour), QStringLiteral("Svátek")}};

    // frame() gives this panel an area only when the month has a plan, so the plan can be read
    // below without another test.
    if (!f.planPlot.isEmpty()) {
        drawScale(painter, f.cumulative, f.planPlot, false, Qt::black, true);
        QPainterPath worked;
        QPainterPath planned;
        worked.moveTo(f.planPlot.left(), f.cumulative.y(0));
        planned.moveTo(f.planPlot.left(), f.cumulative.y(0));
        for (int i = 0; i < f.count; ++i) {
            // Totals hold at the end of a day, so both lines reach them at the column's right
            // edge, not at its middle as the overtime does.
            const double right = f.column(i).right();
            worked.lineTo(right, f.cumulative.y(picture.days[i].workedSoFar));
            planned.lineTo(right, f.cumulative.y(picture.days[i].plannedSoFar));
        }
        painter.setBrush(Qt::NoBrush);
        // The plan goes first, so that the worked line lies over it where they meet.
        painter.setPen(QPen(planColour, 2, Qt::DashLine));
        painter.drawPath(planned);
        painter.setPen(QPen(barColours[0], 2.5));
        painter.drawPath(worked);
        painter.setPen(QPen(axisColour, 1));
        painter.drawRect(f.planPlot);
        painter.setPen(Qt::black);
        painter.drawText(
            QRectF(f.planPlot.left(), f.planPlot.top() - metrics.height() - 4, f.planPlot.width(),
                   metrics.height()),
            Qt::AlignLeft | Qt::AlignBottom,
            QStringLiteral("Hodiny celkem proti plánu %1").arg(pictureHours(*picture.plan)));
        legend << LegendItem{barColours[0], QStringLiteral("Odpracováno celkem"), true}
               << LegendItem{planColour, QStringLiteral("Plán"), true};
    }
    drawLegend(painter, legend, f.legend);
}

// Needs a year to be held, with twelve months in it. Each month gets a bar of hours, a narrow one
// of overtime beside it and a plan mark across both.
void PictureCanvas::drawYear(QPainter& painter, const Frame& f) const
{
    const YearPicture& picture = *m_year;
    const QFontMetricsF metrics(painter.font());
    drawScale(painter, f.hours, f.plot, false, Qt::black, true);
    drawScale(painter, f.overtime, f.plot, true, overtimeColour, false);
    static const char* shortNames[] = {"led", "úno", "bře", "dub", "kvě", "čvn",
                                       "čvc", "srp", "zář", "říj", "lis", "pro"};
    for (int m = 0; m < 12; ++m) {
        const YearPicture::Month& month = picture.months[m];
        const QRectF column = f.column(m);
        // Taken from barRect(), so the drawn bar is the same rectangle that callers are told; it
        // counts from 1.
        const QRectF bar = barRect(m + 1);
        if (!bar.isEmpty()) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(barColours[0]);
            painter.drawRect(bar);
        }
        // The overtime as a narrow bar from zero on the right scale.
        const double inset = column.width() * 0.15;
        // In a column 50 pixels wide this bar runs from 35.5 to 42.5, and the hours' bar ends at
        // 34.5. The larger of overtime and zero is the top and the smaller the bottom, so negative
        // overtime hangs below the zero line.
        const QRectF over(
            QPointF(column.right() - inset - column.width() * 0.14,
                    f.overtime.y(std::max<qint64>(month.overtime, 0))),
            QPointF(column.right() - inset, f.overtime.y(std::min<qint64>(month.overtime, 0))));
        painter.setPen(Qt::NoPen);
        painter.setBrush(overtimeColour);
        painter.drawRect(over);
        if (month.plan) {
            painter.setPen(QPen(planColour, 3));
            const double y = f.hours.y(*month.plan);
            painter.drawLine(QPointF(column.left() + 2, y), QPointF(column.right() - 2, y));
        }
        painter.setPen(Qt::black);
        painter.drawText(
            QRectF(column.left(), f.plot.bottom() + 2, column.width(), metrics.height()),
            Qt::AlignHCenter | Qt::AlignTop, QString::fromUtf8(shortNames[m]));
    }
    painter.setPen(QPen(overtimeColour, 0.8, Qt::DotLine));
    const double zero = f.overtime.y(0);
    painter.drawLine(QPointF(f.plot.left(), zero), QPointF(f.plot.right(), zero));
    painter.setPen(QPen(axisColour, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(f.plot);
    drawLegend(painter,
               {{barColours[0], QStringLiteral("Odpracováno")},
                {overtimeColour, QStringLiteral("Přesčas (pravá osa)")},
                {planColour, QStringLiteral("Plán měsíce"), true}},
               f.legend);
}

// Builds its own frame, so the answer follows the widget's present size. Without a picture the
// count is 0 and any index gives an empty rectangle. A month's bar is the whole stack of the day's
// pieces, a year's only the hours without the overtime.
QRectF PictureCanvas::barRect(int index) const
{
    const Frame f = frame();
    if (index < 1 || index > f.count)
        return {};
    qint64 length = 0;
    if (m_month)
        for (const MonthPicture::Piece& piece : m_month->days[index - 1].pieces)
            length += std::max<qint64>(piece.minutes, 0);
    else if (m_year)
        length = std::max<qint64>(m_year->months[index - 1].minutes, 0);
    if (length == 0)
        return {};
    const QRectF column = f.column(index - 1);
    const double inset = column.width() * 0.15;
    double right = column.right() - inset;
    if (m_year)
        right -= column.width() * 0.16; // room for the overtime beside it
    return QRectF(QPointF(column.left() + inset, f.hours.y(length)), QPointF(right, f.hours.y(0)));
}

// Gives the bar's number from 1, or 0 for none. Only the column counts, not the bar's height: a
// point above a short bar, or in the plan's panel below it, still belongs to that day.
int PictureCanvas::barAt(const QPoint& position) const
{
    const Frame f = frame();
    QRectF area = f.plot;
    if (!f.planPlot.isEmpty())
        area.setBottom(f.planPlot.bottom());
    if (!area.contains(position) || f.count == 0)
        return 0;
    // With the plot's left at 60 and slots of 20, x = 105 gives int(2.25) + 1 = 3. The right edge
    // counts as inside and would give one too many, hence the clamp.
    return std::clamp(int((position.x() - f.plot.left()) / f.slot()) + 1, 1, f.count);
}

QString PictureCanvas::toolTipAt(const QPoint& position) const
{
    const int index = hasPicture() ? barAt(position) : 0;
    if (index == 0)
        return QString();
    return m_month ? m_month->tooltip(m_month->days[index - 1]) : m_year->tooltip(index);
}

bool PictureCanvas::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const int index = barAt(help->pos());
        // Hides a tooltip left from another bar. Returning true ends the handling here, so QWidget
        // does not go on to show one of its own.
        if (index == 0) {
            QToolTip::hideText();
            event->ignore();
            return true;
        }
        // An index above 0 means that frame() counted bars, so one of the two pictures is held.
        const QString text =
            m_month ? m_month->tooltip(m_month->days[index - 1]) : m_year->tooltip(index);
        QToolTip::showText(help->globalPos(), text, this);
        return true;
    }
    // The rest must reach QWidget, which passes paint and focus events on to the handlers above.
    return QWidget::event(event);
}
