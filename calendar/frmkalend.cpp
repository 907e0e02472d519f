#include "calendar/frmkalend.h"

#include "calendar/calendarpictures.h"
#include "calendar/calendartables.h"
#include "common/clock.h"
#include "common/names.h"
#include "ui/screenreader.h"
#include "ui/uilook.h"

#include <QLabel>
#include <QScreen>

#include <algorithm>

namespace {

using UiLook::px;

QString arrayName(const char* control, int index)
{
    return QStringLiteral("%1_%2").arg(QLatin1String(control)).arg(index);
}

constexpr int kRows = 31;
constexpr double kBarLeft = 150;
constexpr double kBarWidth = 2640;
constexpr double kWidth = 2985;
constexpr double kHeight = 7950;
// Below this the rows would be too small to read; such a screen gets the window cut.
constexpr double kSmallestScale = 0.5;

double rowTop(int row)
{
    return 1350 + 210 * row;
}

} // namespace

frmKalend::frmKalend(const Clock& clock, QWidget& mainWindow)
    : QWidget(nullptr), m_clock(clock), m_mainWindow(mainWindow)
{
    ScreenReader::setRole(*this, QAccessible::Window);
    setObjectName(QStringLiteral("frmKalend"));
    setWindowTitle(QStringLiteral(" Kalendář 2002 :"));
    // No maximise button; the close button unloads the window.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowIcon(UiLook::programIcon());
    UiLook::closeOnEscape(*this);
    buildControls();
    applyScale(1.0);
}

frmKalend::~frmKalend() = default;

int frmKalend::scaledPixels(double twips) const
{
    return px(twips * m_scale);
}

QFont frmKalend::rowFont() const
{
    return UiLook::font(QStringLiteral("Tahoma"), 6.75 * m_scale);
}

QLabel* frmKalend::picture(const QString& name, QRectF twips, const QPixmap& pixmap)
{
    auto* label = new QLabel(this);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Every picture is drawn at its design size, so it follows the window's scale unbent.
    label->setScaledContents(true);
    if (!pixmap.isNull())
        label->setPixmap(pixmap);
    m_pictures.push_back({label, twips});
    return label;
}

void frmKalend::buildControls()
{
    // Created back to front: background, bars, day numbers, texts, month heading.
    Image1 = picture(QStringLiteral("Image1"), {0, 0, 3000, kHeight},
                     CalendarPictures::background(2002));

    for (int k = 0; k < kRows; ++k) {
        imgPole[k] = picture(arrayName("imgPole", k), {kBarLeft, rowTop(k), kBarWidth, 195},
                             CalendarPictures::bitmap(101));
    }

    for (int k = 0; k <= 28; ++k) {
        Image2[k] = picture(arrayName("Image2", k), {210, 1320.0 + 210 * k, 375, 225},
                            CalendarPictures::dayNumber(k + 1));
    }
    Image2[29] = picture(arrayName("Image2", 29), {210, 7440, 315, 225}, {});
    Image2[30] =
        picture(arrayName("Image2", 30), {210, 7410, 375, 225}, CalendarPictures::dayNumber(30));
    Image2[31] =
        picture(arrayName("Image2", 31), {210, 7620, 375, 225}, CalendarPictures::dayNumber(31));

    QPalette palette;
    palette.setColor(QPalette::WindowText, Qt::white);
    for (int k = 0; k < kRows; ++k) {
        auto* label = new QLabel(this);
        label->setObjectName(arrayName("Label1", k));
        label->setTextFormat(Qt::PlainText);
        label->setAutoFillBackground(false);
        label->setPalette(palette);
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        Label1[k] = label;
    }

    imgMesic =
        picture(QStringLiteral("imgMesic"), {1440, 1050, 1335, 210}, CalendarPictures::bitmap(103));
    imgMesic->setAccessibleName(NazvyMesicu(1).mid(3));
    // A row is read as one object, its text with its day's number: the pictures under it are
    // left out. The heading stays.
    for (const Placed& placed : m_pictures)
        if (placed.label != imgMesic)
            ScreenReader::hide(*placed.label);
    for (int k = 0; k < 27; ++k)
        Label1[k]->setText(QString::number(k + 1));
}

void frmKalend::applyScale(double scale)
{
    m_scale = scale;
    setFixedSize(scaledPixels(kWidth), scaledPixels(kHeight));
    for (const Placed& placed : m_pictures) {
        const QRectF& r = placed.twips;
        placed.label->setGeometry(scaledPixels(r.x()), scaledPixels(r.y()), scaledPixels(r.width()),
                                  scaledPixels(r.height()));
    }
    // Each bar ends a pixel above the next row, however the rows round: no two bars merge.
    for (int k = 0; k < kRows; ++k) {
        const int top = scaledPixels(rowTop(k));
        imgPole[k]->setGeometry(scaledPixels(kBarLeft), top,
                                scaledPixels(kBarLeft + kBarWidth) - scaledPixels(kBarLeft),
                                std::max(1, scaledPixels(rowTop(k + 1)) - top - 1));
    }
    const QFontMetrics metrics(rowFont());
    for (int k = 0; k < kRows; ++k) {
        // From its design left to the end of the bar, so a full 30-character name has room;
        // as tall as the font needs, centred on the bar.
        const int left = scaledPixels(k <= 18 ? 720 : 750);
        const int width = scaledPixels(kBarLeft + kBarWidth) - left;
        const int height = std::max(scaledPixels(165), metrics.height());
        const QRect bar = imgPole[k]->geometry();
        const int barMiddle = bar.top() + bar.height() / 2;
        Label1[k]->setGeometry(left, barMiddle - height / 2, width, height);
        setLabel(k, Label1[k]->text());
    }
}

void frmKalend::setLabel(int row, const QString& text)
{
    QLabel* label = Label1[row];
    label->setText(text);
    label->setAccessibleName(text.isEmpty() ? text : QString::number(row + 1) + u' ' + text);
    // A font without Tahoma's narrow letters may need a little less width; never cut a letter.
    QFont font = rowFont();
    const int room = label->width();
    const int needed = QFontMetrics(font).horizontalAdvance(text);
    if (needed > room) {
        font.setStretch(std::max(50, room * 100 / needed));
        while (font.stretch() > 50 && QFontMetrics(font).horizontalAdvance(text) > room)
            font.setStretch(font.stretch() - 1);
    }
    label->setFont(font);
}

void frmKalend::Form_Load()
{
    // Just left of the main window, at the top of its screen; kept within the screen's free
    // area, the task bar's excluded, drawn smaller where the whole design would not fit.
    const QScreen* where = m_mainWindow.screen();
    if (where) {
        const QRect area = where->geometry();
        const QRect free = where->availableGeometry();
        // Not yet shown, the window has no frame: the main window's frame stands for it.
        const QSize frame = m_mainWindow.frameGeometry().size() - m_mainWindow.size();
        const double fit =
            std::min((free.height() - frame.height()) / (kHeight / UiLook::twipsPerPixel),
                     (free.width() - frame.width()) / (kWidth / UiLook::twipsPerPixel));
        applyScale(std::clamp(fit, kSmallestScale, 1.0));
        const int frameWidth = width() + frame.width();
        const int frameHeight = height() + frame.height();
        const int left = area.x() + area.width() - m_mainWindow.frameGeometry().width() - px(3120);
        const int top = std::max(area.y() + px(20), free.y());
        move(std::clamp(left, free.x(), std::max(free.x(), free.right() + 1 - frameWidth)),
             std::clamp(top, free.y(), std::max(free.y(), free.bottom() + 1 - frameHeight)));
    }

    const QDate today = m_clock.now().date();
    const int year = today.year();
    const int month = today.month();
    setWindowTitle(QStringLiteral(" Kalendář %1 :").arg(year));
    Image1->setPixmap(CalendarPictures::background(year));

    imgMesic->setPixmap(CalendarPictures::bitmap(102 + month));
    // The heading pictures the month; the year is drawn on the background.
    imgMesic->setAccessibleName(NazvyMesicu(month).mid(3) + u' ' + QString::number(year));

    const int days = CalendarTables::TabulkaMesicu(year, month).days;
    for (int row = 0; row < days; ++row) {
        // By date, which in 2002 is name-day text PrvniDenMesice + row; a leap day has none.
        const QDate date(year, month, row + 1);
        const int weekday = CalendarTables::weekdayNumber(date);
        setLabel(row, CalendarTables::ZkratkyDnu(weekday) + CalendarTables::shownNameOf(date));
        if (weekday == 7)
            imgPole[row]->setPixmap(CalendarPictures::bitmap(102));
        else if (weekday == 1)
            imgPole[row]->setPixmap(CalendarPictures::bitmap(115));
        if (date == today) {
            imgPole[row]->setPixmap(CalendarPictures::bitmap(116));
            // The orange bar alone would not reach a screen reader.
            Label1[row]->setAccessibleDescription(QStringLiteral("dnes"));
        }
    }

    // A row without a day has nothing to read.
    for (int row = days; row < kRows; ++row)
        ScreenReader::hide(*Label1[row]);

    // The day numbers the month lacks.
    if (days <= 28)
        Image2[28]->setVisible(false);
    if (days <= 29)
        Image2[30]->setVisible(false);
    if (days <= 30)
        Image2[31]->setVisible(false);
}
