/*
 * Loads the calendar window at chosen dates and reads back what its labels, bars and pictures
 * show. The clock is set first, because the window takes its month and its today from it when
 * Form_Load fills it. Most tests build the window directly through one helper and never show it;
 * the last two reach it as the program does, through its companion and through the main window's
 * start-up. Each test, and each row of a data table, gets a fresh environment and main window,
 * which must outlive the calendar built on them.
 */
#include "app/form1.h"
#include "app/programwindows.h"
#include "calendar/calendarcompanion.h"
#include "calendar/calendarpictures.h"
#include "calendar/frmkalend.h"
#include "common/names.h"
#include "testenvironment.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QTest>

#include <memory>

namespace {

// Pictures are compared pixel by pixel as images, since two pixmaps cannot be compared for equal
// content.
bool shows(const QLabel* label, const QPixmap& expected)
{
    return label->pixmap().toImage() == expected.toImage();
}

// Finds the colour by comparing the bar with the four bar pictures in turn. The result is a word,
// so a failed comparison can be read; a bar with none of these pictures gives "other".
QString colourOf(const QLabel* bar)
{
    for (const auto& [number, name] : {std::pair{101, "blue"}, std::pair{102, "green"},
                                       std::pair{115, "red"}, std::pair{116, "orange"}}) {
        if (shows(bar, CalendarPictures::bitmap(number)))
            return QLatin1String(name);
    }
    return QStringLiteral("other");
}

} // namespace

class TestCalendarWindow : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls init and cleanup around every test and every data row, so a clock set in one
    // row does not reach the next.
    void init();
    void cleanup();

    void monthRows_data();
    void monthRows();
    void february2002LeavesThreeRowsBare();
    void leapFebruaryShowsDay29();
    void everyRowOf2002FitsItsLabel();
    void placedLeftOfTheMainWindow();
    void secondOpenBringsTheSameWindowForward();
    void startUpOpensTheCalendarWithoutABox();

private:
    // The caller owns the window and must let go of it before cleanup destroys the main window and
    // the environment it refers to.
    std::unique_ptr<frmKalend> loadAt(const QString& now);

    std::unique_ptr<TestEnvironment> m_env;
    std::unique_ptr<QWidget> m_mainWindow;
};

void TestCalendarWindow::init()
{
    m_env = std::make_unique<TestEnvironment>();
    m_mainWindow = std::make_unique<QWidget>();
    // The calendar is placed by the width of the main window, so that size is fixed here.
    m_mainWindow->resize(184, 145);
}

void TestCalendarWindow::cleanup()
{
    // Destroyed in the reverse order of creation, the environment last.
    m_mainWindow.reset();
    m_env.reset();
}

std::unique_ptr<frmKalend> TestCalendarWindow::loadAt(const QString& now)
{
    // Must come before Form_Load, which fills the window for the date the platform gives at that
    // moment.
    m_env->platform.setNow(now);
    auto window = std::make_unique<frmKalend>(m_env->platform, *m_mainWindow);
    // The unique_ptr owns the window. Deletion on close as well would free it twice.
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->Form_Load();
    return window;
}

void TestCalendarWindow::monthRows_data()
{
    QTest::addColumn<QString>("now");
    QTest::addColumn<QString>("caption");
    // The picture of a month has the number 102 plus the month: 103 is January and 114 December.
    QTest::addColumn<int>("monthPicture");
    // Rows count from 0, so a day stands in the row one below its number: 5 January is row 4.
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("text");
    // Blue is a weekday, green a Saturday, red a Sunday and orange today.
    QTest::addColumn<QString>("colour");

    const QString jan = QStringLiteral("15.01.2002 09:00:00");
    QTest::newRow("1.1.2002 Tuesday") << jan << " Kalendář 2002 :" << 103 << 0 << "ÚT Nový rok"
                                      << "blue";
    QTest::newRow("5.1.2002 Saturday") << jan << " Kalendář 2002 :" << 103 << 4 << "SO Dalimil"
                                       << "green";
    QTest::newRow("6.1.2002 Sunday") << jan << " Kalendář 2002 :" << 103 << 5 << "NE Tři králové"
                                     << "red";
    QTest::newRow("15.1.2002 today") << jan << " Kalendář 2002 :" << 103 << 14 << "ÚT Alice"
                                     << "orange";
    // Today's orange wins over the green of a Saturday, and in the next row over the red of a
    // Sunday.
    QTest::newRow("today a Saturday") << "05.01.2002 10:00:00"
                                      << " Kalendář 2002 :" << 103 << 4 << "SO Dalimil"
                                      << "orange";
    QTest::newRow("today a Sunday") << "06.01.2002 23:59:59"
                                    << " Kalendář 2002 :" << 103 << 5 << "NE Tři králové"
                                    << "orange";
    // The name is cut to thirty characters before the weekday is put in front, so the whole row is
    // 33 long.
    QTest::newRow("28.10.2002 the cut name")
        << "28.10.2002 08:00:00"
        << " Kalendář 2002 :" << 112 << 27 << "PO Den vzniku samostaného ČS stát"
        << "orange";
    QTest::newRow("31.12.2002 the last row") << "31.12.2002 16:00:00"
                                             << " Kalendář 2002 :" << 114 << 30 << "ÚT Silvestr"
                                             << "orange";
    QTest::newRow("30.12.2002 not today") << "31.12.2002 16:00:00"
                                          << " Kalendář 2002 :" << 114 << 29 << "PO David"
                                          << "blue";
    // The holidays that move with Easter have no name-day text of their own.
    QTest::newRow("2026 Good Friday today") << "03.04.2026 12:00:00"
                                            << " Kalendář 2026 :" << 106 << 2 << "PÁ Velký pátek"
                                            << "orange";
    QTest::newRow("2026 Saturday") << "03.04.2026 12:00:00"
                                   << " Kalendář 2026 :" << 106 << 3 << "SO Ivana"
                                   << "green";
    QTest::newRow("2026 Easter Sunday") << "03.04.2026 12:00:00"
                                        << " Kalendář 2026 :" << 106 << 4 << "NE Miroslava"
                                        << "red";
    // A holiday on a weekday keeps the blue bar. Only its text tells it from a working day.
    QTest::newRow("2026 Easter Monday")
        << "03.04.2026 12:00:00"
        << " Kalendář 2026 :" << 106 << 5 << "PO Velikonoční pondělí"
        << "blue";
    QTest::newRow("2026 fixed holiday keeps its text")
        << "01.05.2026 12:00:00"
        << " Kalendář 2026 :" << 107 << 0 << "PÁ Svátek práce"
        << "orange";
    // Good Friday counts as a holiday only from 2016, so in 2015 the row shows the name day.
    QTest::newRow("2015 Good Friday not yet a holiday")
        << "03.04.2015 12:00:00"
        << " Kalendář 2015 :" << 106 << 2 << "PÁ Richard"
        << "orange";
    QTest::newRow("2015 Easter Monday")
        << "03.04.2015 12:00:00"
        << " Kalendář 2015 :" << 106 << 5 << "PO Velikonoční pondělí"
        << "blue";
    QTest::newRow("2024 Good Friday in March")
        << "29.03.2024 12:00:00"
        << " Kalendář 2024 :" << 105 << 28 << "PÁ Velký pátek"
        << "orange";
    // 2002 is kept as given: its Easter Monday, 1 April, reads as the name day.
    QTest::newRow("2002 Easter Monday as given") << "01.04.2002 12:00:00"
                                                 << " Kalendář 2002 :" << 106 << 0 << "PO Hugo"
                                                 << "orange";
    // April has no day for the last row, which stays without text and keeps a blue bar.
    QTest::newRow("2026 30-day month: row 30 bare") << "03.04.2026 12:00:00"
                                                    << " Kalendář 2026 :" << 106 << 30 << ""
                                                    << "blue";
}

void TestCalendarWindow::monthRows()
{
    QFETCH(QString, now);
    // The year for the heading is cut from this text. The caption starts with a space, so in "
    // Kalendář 2002 :" the year is the four characters from index 10.
    QFETCH(QString, caption);
    QFETCH(int, monthPicture);
    QFETCH(int, row);
    QFETCH(QString, text);
    QFETCH(QString, colour);

    const auto window = loadAt(now);
    QCOMPARE(window->windowTitle(), caption);
    QVERIFY(shows(window->imgMesic, CalendarPictures::bitmap(monthPicture)));
    // The heading is read as the month and year it shows.
    QCOMPARE(window->imgMesic->accessibleName(),
             NazvyMesicu(monthPicture - 102).mid(3) + u' ' + caption.mid(10, 4));
    QCOMPARE(window->Label1[row]->text(), text);
    // A row is read as one object: its day's number, weekday and name ("1 ÚT Nový rok").
    QCOMPARE(window->Label1[row]->accessibleName(),
             text.isEmpty() ? QString() : QString::number(row + 1) + u' ' + text);
    QCOMPARE(colourOf(window->imgPole[row]), colour);
    QCOMPARE(window->Label1[row]->accessibleDescription(),
             colour == u"orange" ? QStringLiteral("dnes") : QString());
    QVERIFY(m_env->platform.boxes.isEmpty());

    // The length of the month comes from the date itself, so a new data row needs no column for
    // it.
    const int days = QDate::fromString(now.left(10), QStringLiteral("dd.MM.yyyy")).daysInMonth();
    QCOMPARE(window->Image2[31]->isVisibleTo(window.get()), days == 31);
    // Holds for months of 30 or 31 days. A February row added to the table would fail here;
    // February has its own tests.
    QVERIFY(window->Image2[30]->isVisibleTo(window.get()));
    // Index 28 holds the number of day 29, while 30 and 31 hold their own days. Index 29 is left
    // over and has no picture.
    QVERIFY(window->Image2[29]->pixmap().isNull());
    QVERIFY(shows(window->Image2[30], CalendarPictures::dayNumber(30)));
    QVERIFY(shows(window->Image2[31], CalendarPictures::dayNumber(31)));
}

void TestCalendarWindow::february2002LeavesThreeRowsBare()
{
    // The window is never shown, so the checks below use isVisibleTo, which tells whether a child
    // would appear if the window did.
    const auto window = loadAt(QStringLiteral("14.02.2002 09:00:00"));
    QVERIFY(shows(window->imgMesic, CalendarPictures::bitmap(104)));
    QCOMPARE(window->Label1[0]->text(), QStringLiteral("PÁ Hynek"));
    QCOMPARE(window->Label1[27]->text(), QStringLiteral("ČT Lumír"));
    QCOMPARE(colourOf(window->imgPole[13]), QStringLiteral("orange"));
    // Rows after the end of the month are blue whatever weekday they would have been.
    for (int row = 28; row <= 30; ++row) {
        QVERIFY(window->Label1[row]->text().isEmpty());
        QCOMPARE(colourOf(window->imgPole[row]), QStringLiteral("blue"));
    }
    QVERIFY(window->Image2[27]->isVisibleTo(window.get()));
    // Index 29 is left out because it carries no picture in any month.
    for (int hidden : {28, 30, 31})
        QVERIFY2(!window->Image2[hidden]->isVisibleTo(window.get()),
                 qPrintable(QString::number(hidden)));

    // A screen reader finds the heading, then one object a day: no pictures, no empty rows.
    QAccessibleInterface* read = QAccessible::queryAccessibleInterface(window.get());
    QCOMPARE(read->role(), QAccessible::Window);
    QStringList names;
    for (int i = 0; i < read->childCount(); ++i)
        names << read->child(i)->text(QAccessible::Name);
    // One heading and 28 days make 29 objects. The three bare rows and the pictures must not be
    // among them.
    QCOMPARE(names.size(), 1 + 28);
    QCOMPARE(names.first(), QStringLiteral("Únor 2002"));
    QCOMPARE(names.at(1), QStringLiteral("1 PÁ Hynek"));
    QCOMPARE(names.last(), QStringLiteral("28 ČT Lumír"));
}

void TestCalendarWindow::leapFebruaryShowsDay29()
{
    const auto window = loadAt(QStringLiteral("29.02.2024 09:00:00"));
    QCOMPARE(window->windowTitle(), QStringLiteral(" Kalendář 2024 :"));
    QCOMPARE(window->Label1[27]->text(), QStringLiteral("ST Lumír"));
    // The leap day has no name-day text, so the row is just the weekday with its trailing space.
    QCOMPARE(window->Label1[28]->text(), QStringLiteral("ČT "));
    QCOMPARE(colourOf(window->imgPole[28]), QStringLiteral("orange"));
    // Index 28 is the number of day 29, shown in February only in a leap year.
    QVERIFY(window->Image2[28]->isVisibleTo(window.get()));
    QVERIFY(!window->Image2[30]->isVisibleTo(window.get()));
    QVERIFY(!window->Image2[31]->isVisibleTo(window.get()));
    QVERIFY(window->Label1[29]->text().isEmpty());
}

// A name is never clipped mid-letter: every row of the year fits its label.
void TestCalendarWindow::everyRowOf2002FitsItsLabel()
{
    // A window is loaded for each month, so all 365 texts are measured with the font the label
    // really uses. The month is padded to two digits, as the clock's text needs it.
    for (int month = 1; month <= 12; ++month) {
        const auto window =
            loadAt(QStringLiteral("01.%1.2002 09:00:00").arg(month, 2, 10, QChar(u'0')));
        for (QLabel* label : window->Label1) {
            const int needed = label->fontMetrics().horizontalAdvance(label->text());
            QVERIFY2(needed <= label->width(), qPrintable(label->text()));
            // The right edge of a QRect is its last pixel, so it must stay below the width. The
            // same holds for the bottom edges below.
            QVERIFY(label->geometry().right() < window->width());
            QVERIFY(label->fontMetrics().height() <= label->height());
        }
        QVERIFY(window->imgPole[30]->geometry().bottom() < window->height());
        QVERIFY(window->Image2[31]->geometry().bottom() < window->height());
    }
}

// The calendar's left edge lies the main window's frame width plus 208 pixels in from the right of
// the screen. With a screen 800 wide and a frame of 184 that is 800 - 184 - 208 = 408. The
// calendar is 199 wide, which leaves 9 pixels between it and a main window at the right edge.
void TestCalendarWindow::placedLeftOfTheMainWindow()
{
    const QRect screen = m_mainWindow->screen()->geometry();
    const auto window = loadAt(QStringLiteral("05.03.2002 07:32:00"));
    QCOMPARE(window->size(), QSize(199, 530));
    QCOMPARE(window->frameGeometry().left(),
             screen.x() + screen.width() - m_mainWindow->frameGeometry().width() - 208);
    QCOMPARE(window->frameGeometry().top(), screen.y() + 1);

    // A main window wider than the screen cannot push the calendar off it.
    m_mainWindow->resize(screen.width() + 400, 145);
    // The same sum would now put the calendar at least 608 pixels to the left of the screen, so
    // the screen's own edge is used instead.
    const auto pushed = loadAt(QStringLiteral("05.03.2002 07:32:00"));
    QCOMPARE(pushed->frameGeometry().left(), screen.x());
}

void TestCalendarWindow::secondOpenBringsTheSameWindowForward()
{
    // The companion creates the window itself here, so deletion on close stays as the window sets
    // it, and the end of this test depends on it.
    CalendarCompanion companion(m_env->platform, *m_mainWindow);
    m_env->platform.setNow(QStringLiteral("28.10.2002 23:59:00"));
    companion.open();
    frmKalend* first = companion.window();
    QVERIFY(first && first->isVisible());

    // Across midnight the open window is neither refilled nor replaced.
    m_env->platform.setNow(QStringLiteral("29.10.2002 00:01:00"));
    companion.open();
    // Opening again must return the same object, and the bars below must still mark 28 October,
    // row 27, although the clock has moved on to the 29th.
    QCOMPARE(companion.window(), first);
    QCOMPARE(colourOf(first->imgPole[27]), QStringLiteral("orange"));
    QCOMPARE(colourOf(first->imgPole[28]), QStringLiteral("blue"));

    // Closed by the user, it is loaded and filled anew.
    first->close();
    // Closing deletes the window only when the event loop gets to it, so the check is repeated
    // until the companion no longer has one.
    QTRY_VERIFY(!companion.window());
    m_env->platform.setNow(QStringLiteral("01.11.2002 08:00:00"));
    companion.open();
    QVERIFY(companion.window());
    // 113 is 102 + 11, the picture of November: the new window is filled from the clock as it is
    // now.
    QVERIFY(shows(companion.window()->imgMesic, CalendarPictures::bitmap(113)));
    QCOMPARE(colourOf(companion.window()->imgPole[0]), QStringLiteral("orange"));
}

void TestCalendarWindow::startUpOpensTheCalendarWithoutABox()
{
    // The settings and the clock must be in place before the form loads, since the start-up goes
    // by them.
    m_env->writeSettings(QStringLiteral(
        "[Ns]\nP\\V=Ano\nDPD=08:30:00\nPOP=3\nDOP=5\nPRED=15\nOBED=11:30:00\nSVAC=09:30:00\n"
        "VECE=17:00:00\nZAC=2\nJMN=Ano\nVNS=09:15\nPOH=09:30\nPOH1=00:30\n"
        "WIN=05.03.2026 06:50\nPRG=05.03.2026 06:50\nVLS=05.03.2026 07:00\n[Mi]\nMi=0\nReg=Ano\n"));
    m_env->platform.setNow(QStringLiteral("05.03.2026 07:32:00"));
    // The calendar opens through the main window's start-up with the calendar setting on.
    Form1 form(testDay());
    // Built on the form before Form_Load runs, because it is the start-up in there that opens the
    // calendar.
    ProgramWindows windows(form, testDay(), testStore(), testDatabase(), m_env->platform,
                           m_env->platform, m_env->platform, QString());
    form.Form_Load();

    // The window belongs to the program's windows. The pointer is only borrowed and is null if the
    // start-up opened no calendar.
    frmKalend* calendar = windows.calendar().window();
    QVERIFY(calendar && calendar->isVisible());
    QCOMPARE(calendar->windowTitle(), QStringLiteral(" Kalendář 2026 :"));
    // 5 March 2026 is a Thursday and stands in row 4, so this text and the orange bar show that
    // the calendar took the set date.
    QCOMPARE(calendar->Label1[4]->text(), QStringLiteral("ČT Kazimír"));
    QCOMPARE(colourOf(calendar->imgPole[4]), QStringLiteral("orange"));
    QVERIFY(m_env->platform.boxes.isEmpty());
}

int main(int argc, char* argv[])
{
    // Written out instead of QTEST_MAIN so that the process is pinned before QApplication is
    // constructed.
    TestEnvironment::pinProcess();
    QApplication app(argc, argv);
    TestCalendarWindow test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_calendarwindow.moc"
