#include "calendar/frmkalend.h"

#include "calendar/calendarpictures.h"
#include "calendar/calendartables.h"
#include "common/names.h"
#include "common/platform.h"
#include "ui/uilook.h"

#include <QLabel>
#include <QScreen>

#include <algorithm>

namespace {

using UiLook::px;

QFont rowFont()
{
    return UiLook::font(QStringLiteral("Tahoma"), 6.75);
}

QLabel* picture(QWidget* parent, const QString& name, double left, double top, double width,
                double height, const QPixmap& pixmap)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setGeometry(px(left), px(top), px(width), px(height));
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    if (!pixmap.isNull())
        label->setPixmap(pixmap);
    return label;
}

QString arrayName(const char* control, int index)
{
    return QStringLiteral("%1_%2").arg(QLatin1String(control)).arg(index);
}

QString dayNumberPictureName(int day)
{
    return QString::number(day);
}

constexpr int kRows = 31;
constexpr double kBarLeft = 150;
constexpr double kBarWidth = 2640;

} // namespace

frmKalend::frmKalend(QWidget& mainWindow) : QWidget(nullptr), m_mainWindow(mainWindow)
{
    setObjectName(QStringLiteral("frmKalend"));
    setWindowTitle(QStringLiteral(" Kalendář 2002 :"));
    // No maximise button; the close button unloads the window.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowIcon(UiLook::programIcon());
    setFixedSize(px(2985), px(7950));
    buildControls();
}

frmKalend::~frmKalend() = default;

void frmKalend::buildControls()
{
    // Created back to front: background, bars, day numbers, texts, month heading.
    Image1 = picture(this, QStringLiteral("Image1"), 0, 0, 3000, 7950,
                     CalendarPictures::background(2002));

    for (int k = 0; k < kRows; ++k) {
        imgPole[k] = picture(this, arrayName("imgPole", k), kBarLeft, 1350 + 210 * k, kBarWidth,
                             195, CalendarPictures::bitmap(101));
    }

    for (int k = 0; k <= 28; ++k) {
        Image2[k] = picture(this, arrayName("Image2", k), 210, 1320 + 210 * k, 375, 225,
                            CalendarPictures::dayNumber(k + 1));
        Image2[k]->setAccessibleName(dayNumberPictureName(k + 1));
    }
    Image2[29] = picture(this, arrayName("Image2", 29), 210, 7440, 315, 225, {});
    Image2[30] = picture(this, arrayName("Image2", 30), 210, 7410, 375, 225,
                         CalendarPictures::dayNumber(30));
    Image2[30]->setAccessibleName(dayNumberPictureName(30));
    Image2[31] = picture(this, arrayName("Image2", 31), 210, 7620, 375, 225,
                         CalendarPictures::dayNumber(31));
    Image2[31]->setAccessibleName(dayNumberPictureName(31));

    const QFont font = rowFont();
    const QFontMetrics metrics(font);
    QPalette palette;
    palette.setColor(QPalette::WindowText, Qt::white);
    for (int k = 0; k < kRows; ++k) {
        auto* label = new QLabel(this);
        label->setObjectName(arrayName("Label1", k));
        label->setTextFormat(Qt::PlainText);
        label->setAutoFillBackground(false);
        label->setFont(font);
        label->setPalette(palette);
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        // From its design left to the end of the bar, so a full 30-character name has room;
        // as tall as the font needs, centred on the bar.
        const int left = px(k <= 18 ? 720 : 750);
        const int width = px(kBarLeft + kBarWidth) - left;
        const int height = std::max(px(165), metrics.height());
        const int barMiddle = px(1350 + 210 * k) + px(195) / 2;
        label->setGeometry(left, barMiddle - height / 2, width, height);
        Label1[k] = label;
        if (k < 27)
            setLabel(k, QString::number(k + 1));
    }

    imgMesic = picture(this, QStringLiteral("imgMesic"), 1440, 1050, 1335, 210,
                       CalendarPictures::bitmap(103));
    imgMesic->setAccessibleName(NazvyMesicu(1).mid(3));
}

void frmKalend::setLabel(int row, const QString& text)
{
    QLabel* label = Label1[row];
    label->setText(text);
    label->setAccessibleName(text);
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
    // Just left of the main window, at the top of its screen; kept on the screen.
    const QScreen* where = m_mainWindow.screen();
    if (where) {
        const QRect area = where->geometry();
        const int frameWidth = frameGeometry().width();
        const int frameHeight = frameGeometry().height();
        const int left = area.x() + area.width() - m_mainWindow.frameGeometry().width() - px(3120);
        const int top = area.y() + px(20);
        move(std::clamp(left, area.x(), std::max(area.x(), area.right() + 1 - frameWidth)),
             std::clamp(top, area.y(), std::max(area.y(), area.bottom() + 1 - frameHeight)));
    }

    const QDate today = Platform::instance().now().date();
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
        const QString text = CalendarTables::nameDayText(date);
        const int weekday = CalendarTables::weekdayNumber(date);
        setLabel(row, CalendarTables::ZkratkyDnu(weekday) + CalendarTables::shownName(text));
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

    // The day numbers the month lacks.
    if (days <= 28)
        Image2[28]->setVisible(false);
    if (days <= 29)
        Image2[30]->setVisible(false);
    if (days <= 30)
        Image2[31]->setVisible(false);
}
