#include "monthrecords.h"
#include "overview/frmhodinydtb.h"
#include "overview/limitedlineedit.h"
#include "overview/overviewcompanion.h"
#include "settings/settingsstore.h"
#include "testenvironment.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <memory>

// The window reads a month away from itself and shows it when it is ready.
#define WAIT_LISTED(window) QTRY_VERIFY((window).listingComplete())

class TestOverviewWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void opensBesideTheMainWindowWithoutBlockingIt();
    void listsTheCurrentMonthAtLoad();
    void pickingOrTypingAMonthListsIt();
    void unknownLabelListsNothing();
    void failedReadKeepsWhatWasShownAndStored();
    void totalsAreNeverCut();
    void longListingArrivesWhole();
    void planCommandsFillTheLabels();

private:
    std::unique_ptr<TestEnvironment> env;
};

void TestOverviewWindow::init()
{
    env = std::make_unique<TestEnvironment>();
    env->platform.setNow(QStringLiteral("17.06.2002 10:00:00"));
}

void TestOverviewWindow::cleanup()
{
    env.reset();
}

void TestOverviewWindow::opensBesideTheMainWindowWithoutBlockingIt()
{
    QWidget main;
    main.setGeometry(1000, 0, 180, 140);
    main.show();
    OverviewCompanion companion(main, testStore(), testDatabase());
    companion.open();
    frmHodinyDTB* window = companion.window();
    QVERIFY(window);
    WAIT_LISTED(*window);
    QVERIFY(window->isVisible());
    QVERIFY(!window->isModal());
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(window->windowTitle(), QStringLiteral(" Přehled pracovní doby :"));
    QVERIFY(!(window->windowFlags() & Qt::WindowMaximizeButtonHint));
    const QRect screen = window->screen()->availableGeometry();
    QVERIFY2(screen.contains(window->frameGeometry()), "the window stays on the screen");

    companion.open();
    QCOMPARE(companion.window(), window); // one window, brought forward
    window->close();
    QTRY_VERIFY(!companion.window());
    companion.open();
    QVERIFY(companion.window());
}

void TestOverviewWindow::listsTheCurrentMonthAtLoad()
{
    store(
        {workday(QStringLiteral("03.06.2002"), QStringLiteral("07:32"), QStringLiteral("16:10"), 8),
         workday(QStringLiteral("04.06.2002"), QStringLiteral("07:00"), QStringLiteral("16:50"),
                 -10),
         workday(QStringLiteral("05.03.2002"), QStringLiteral("07:00"), QStringLiteral("17:00"),
                 60)});
    frmHodinyDTB window(testStore(), testDatabase());
    WAIT_LISTED(window);
    QCOMPARE(window.cboMesice->count(), 12);
    QCOMPARE(window.cboMesice->itemText(0), QStringLiteral("01 Leden"));
    QCOMPARE(window.cboMesice->itemText(11), QStringLiteral("12 Prosinec"));
    QCOMPARE(window.cboMesice->currentText(), QStringLiteral("06 Červen"));
    QCOMPARE(window.txtHlavni->toPlainText(),
             QStringLiteral("0001  |  03.06.2002  |  Po  |  Př: 07:32  |  Od: 16:10  |  DPD: "
                            "08:38  |  Přes: 00:08\n"
                            "0002  |  04.06.2002  |  Út  |  Př: 07:00  |  Od: 16:50  |  DPD: "
                            "09:50  |  Přes: -00:10\n"));
    QCOMPARE(window.Text2[7]->text(), QStringLiteral("18:28"));
    QCOMPARE(window.Text2[8]->text(), QStringLiteral("-0:02"));
    QCOMPARE(testStore().get(Keys::DPDC), QStringLiteral("18:28"));
    QCOMPARE(testStore().get(Keys::DPRC), QStringLiteral("-0:02"));
    // No plan yet: the stored plan is empty, the optimum keeps its design text.
    QCOMPARE(window.Label2[0]->text(), QString());
    QCOMPARE(window.Label2[1]->text(), QString());
    QCOMPARE(window.Label2[2]->text(), QStringLiteral("00:00"));
    QVERIFY(env->platform.boxes.isEmpty());
}

void TestOverviewWindow::pickingOrTypingAMonthListsIt()
{
    store(
        {workday(QStringLiteral("05.03.2003"), QStringLiteral("07:00"), QStringLiteral("16:00")),
         workday(QStringLiteral("05.03.2002"), QStringLiteral("07:32"), QStringLiteral("16:10"), 8),
         workday(QStringLiteral("07.01.2002"), QStringLiteral("07:00"), QStringLiteral("15:00"))});
    frmHodinyDTB window(testStore(), testDatabase());
    WAIT_LISTED(window);
    QVERIFY(window.txtHlavni->toPlainText().isEmpty());

    QTest::mouseClick(window.cboMesice, Qt::LeftButton);
    window.cboMesice->setCurrentIndex(2);
    emit window.cboMesice->activated(2);
    WAIT_LISTED(window);
    // Both years, the earlier first, both in the totals.
    const QStringList lines = window.txtHlavni->toPlainText().split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 2);
    QVERIFY(lines[0].startsWith(QStringLiteral("0002  |  05.03.2002")));
    QVERIFY(lines[1].startsWith(QStringLiteral("0001  |  05.03.2003")));
    QCOMPARE(window.Text2[7]->text(), QStringLiteral("17:38"));
    QCOMPARE(testStore().get(Keys::DPDC), QStringLiteral("17:38"));

    // A typed label and "Načtení" list it; the chooser keeps its twelve labels.
    window.cboMesice->setCurrentText(QString());
    window.cboMesice->setFocus();
    QTest::keyClicks(window.cboMesice, QStringLiteral("01 Leden"));
    QTest::keyClick(window.cboMesice, Qt::Key_Return);
    QCOMPARE(window.cmdT[0]->text(), QStringLiteral("&Načtení"));
    window.cmdT[0]->click();
    QVERIFY(!window.boxEdit->isHidden() || window.listingComplete());
    WAIT_LISTED(window);
    QVERIFY(window.txtHlavni->toPlainText().startsWith(QStringLiteral("0003  |  07.01.2002")));
    QCOMPARE(window.Text2[7]->text(), QStringLiteral("8:00"));
    QCOMPARE(window.cboMesice->count(), 12);
    QVERIFY(window.boxEdit->isHidden());
}

void TestOverviewWindow::unknownLabelListsNothing()
{
    store({workday(QStringLiteral("03.06.2002"), QStringLiteral("07:32"), QStringLiteral("16:10"),
                   8)});
    frmHodinyDTB window(testStore(), testDatabase());
    WAIT_LISTED(window);
    window.Nacti(QStringLiteral("Měsíce"));
    WAIT_LISTED(window);
    QCOMPARE(window.txtHlavni->toPlainText(), QString());
    QCOMPARE(window.Text2[7]->text(), QStringLiteral("0:00"));
    QCOMPARE(window.Text2[8]->text(), QStringLiteral("0:00"));
    QCOMPARE(testStore().get(Keys::DPDC), QStringLiteral("0:00"));
    QCOMPARE(testStore().get(Keys::DPRC), QStringLiteral("0:00"));
}

void TestOverviewWindow::failedReadKeepsWhatWasShownAndStored()
{
    store({workday(QStringLiteral("03.06.2002"), QStringLiteral("07:32"), QStringLiteral("16:10"),
                   8)});
    frmHodinyDTB window(testStore(), testDatabase());
    WAIT_LISTED(window);
    const QString listed = window.txtHlavni->toPlainText();
    QVERIFY(!listed.isEmpty());

    QFile file(env->databaseFile());
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QByteArray(4096, 'x'));
    file.close();

    window.Nacti(QStringLiteral("06 Červen"));
    WAIT_LISTED(window);
    QCOMPARE(env->platform.boxes.size(), 1);
    QVERIFY(!env->platform.boxes.at(0).text.isEmpty());
    QCOMPARE(env->platform.boxes.at(0).style, 16);
    QCOMPARE(window.txtHlavni->toPlainText(), listed);
    QCOMPARE(window.Text2[7]->text(), QStringLiteral("8:38"));
    QCOMPARE(testStore().get(Keys::DPDC), QStringLiteral("8:38"));
    QCOMPARE(testStore().get(Keys::DPRC), QStringLiteral("0:08"));
}

void TestOverviewWindow::totalsAreNeverCut()
{
    frmHodinyDTB window(testStore(), testDatabase());
    WAIT_LISTED(window);
    window.show();
    LimitedLineEdit* total = window.Text2[7];
    total->setText(QStringLiteral("850000:00"));
    QCOMPARE(total->text(), QStringLiteral("850000:00"));
    QVERIFY(total->width() >= total->fontMetrics().horizontalAdvance(total->text()));

    // Typing still stops at the limit, and the long text can be shortened.
    total->setFocus();
    total->end(false);
    QTest::keyClicks(total, QStringLiteral("1"));
    QCOMPARE(total->text(), QStringLiteral("850000:00"));
    QTest::keyClick(total, Qt::Key_Backspace);
    QCOMPARE(total->text(), QStringLiteral("850000:0"));
    total->clear();
    QTest::keyClicks(total, QStringLiteral("12345678"));
    QCOMPARE(total->text(), QStringLiteral("123456"));
}

void TestOverviewWindow::longListingArrivesWhole()
{
    QList<AttendanceRecord> records;
    for (int year = 1950; year < 2002; ++year)
        for (int day = 1; day <= 30; ++day)
            for (int i = 0; i < 3; ++i)
                records << workday(
                    QStringLiteral("%1.06.%2").arg(day, 2, 10, QLatin1Char('0')).arg(year),
                    QStringLiteral("07:00"),
                    QStringLiteral("15:%1").arg(i, 2, 10, QLatin1Char('0')));
    QVERIFY(testDatabase().appendAll(records).ok());
    frmHodinyDTB window(testStore(), testDatabase());
    WAIT_LISTED(window);
    QCOMPARE(window.Text2[7]->text(), HoursConversion::hoursText(52 * 30 * (3 * 480 + 3)));
    const QString text = window.txtHlavni->toPlainText();
    QCOMPARE(text.count(u'\n'), records.size());
    QVERIFY(text.startsWith(QStringLiteral("0001  |  01.06.1950")));
    QVERIFY(text.endsWith(QStringLiteral("Od: 15:02  |  DPD: 08:02  |  Přes: 00:00\n")));

    // A month picked meanwhile replaces the lines still to come.
    window.Nacti(QStringLiteral("06 Červen"));
    window.Nacti(QStringLiteral("01 Leden"));
    QTRY_VERIFY(window.listingComplete());
    QCOMPARE(window.txtHlavni->toPlainText(), QString());
}

void TestOverviewWindow::planCommandsFillTheLabels()
{
    store(
        {workday(QStringLiteral("03.06.2002"), QStringLiteral("07:00"), QStringLiteral("15:30"))});
    frmHodinyDTB window(testStore(), testDatabase());
    WAIT_LISTED(window);
    QCOMPARE(window.mnuNastavOpt->title(), QStringLiteral("Na&stavení"));
    QCOMPARE(window.mnuOptimal->text(), QStringLiteral("Optimalizace"));
    env->platform.inputAnswers = {QStringLiteral("168:00"), QStringLiteral("10:00")};
    window.mnuOptimal->trigger();
    QCOMPARE(window.Label2[0]->text(), QStringLiteral("168:00"));
    QCOMPARE(window.Label2[1]->text(), QStringLiteral("10:00"));

    // 168:00 less 8:30 over the ten days from 17 June; 10:00 over ten days.
    window.cmdOptimal->click();
    QCOMPARE(window.Label2[2]->text(), QStringLiteral("15:57"));
    QCOMPARE(window.Label2[3]->text(), QStringLiteral("+1:00"));
}

QTEST_MAIN(TestOverviewWindow)
#include "tst_overviewwindow.moc"
