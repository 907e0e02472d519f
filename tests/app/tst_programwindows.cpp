/*
 * Checks that an overview window already open shows a record the day writes later. The real form,
 * the day and ProgramWindows run on TestEnvironment's platform, whose clock and sleep the test
 * sets. The overview is opened through the form's signal and found empty, then a long sleep ends
 * the day, and the new record must turn up in the listing without the window being reopened.
 */
#include "app/form1.h"
#include "app/programwindows.h"
#include "overview/frmhodinydtb.h"
#include "testenvironment.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>
#include <memory>

// The windows around the day follow it: an open overview lists a record as soon as the day
// writes it.
class TestProgramWindows : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void overviewListsTheRecordWritten_data();
    void overviewListsTheRecordWritten();

private:
    std::unique_ptr<TestEnvironment> m_env;
    std::unique_ptr<Form1> m_form;
    std::unique_ptr<ProgramWindows> m_windows;
};

void TestProgramWindows::init()
{
    // The environment comes first, since its platform and files are passed to the windows.
    m_env = std::make_unique<TestEnvironment>();
    m_form = std::make_unique<Form1>(testDay());
    m_windows = std::make_unique<ProgramWindows>(*m_form, testDay(), testStore(), testDatabase(),
                                                 m_env->platform, m_env->platform, m_env->platform,
                                                 m_env->files().helpDocument);
}

void TestProgramWindows::cleanup()
{
    // Reverse order of init: ProgramWindows was given the form and the platform, so it goes before
    // both.
    m_windows.reset();
    m_form.reset();
    m_env.reset();
}

void TestProgramWindows::overviewListsTheRecordWritten_data()
{
    QTest::addColumn<bool>("byF3");
    QTest::newRow("the tick after a long sleep") << false;
    QTest::newRow("F3 after a long sleep") << true;
}

void TestProgramWindows::overviewListsTheRecordWritten()
{
    QFETCH(bool, byF3);
    // First run: mode P, arrival 07:32 on 5 March 2002.
    m_form->Form_Load();
    emit m_form->overviewRequested();
    // The test holds no pointer to the overview, so it is picked by type from the top-level
    // windows.
    frmHodinyDTB* overview = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<frmHodinyDTB*>(window))
            overview = found;
    QVERIFY(overview);
    // Turns the event loop until the listing is done; an empty text before that would prove
    // nothing.
    QTRY_VERIFY(overview->listingComplete());
    auto* listing = overview->findChild<QPlainTextEdit*>(QStringLiteral("txtHlavni"));
    QVERIFY(listing->toPlainText().isEmpty());

    // The lid closed at 12:00 for five hours: the day ends at the sleep.
    m_env->platform.setNow(QStringLiteral("05.03.2002 12:00:00"));
    testDay().Timer1_Timer();
    // The tick just before leaves 12:00 as the last moment awake. The first refresh or tick after
    // the 18000 seconds has to end the day at that time and not at waking, hence "Od: 12:00"
    // below.
    m_env->platform.sleep(5 * 3600);
    if (byF3)
        testDay().refresh();
    else
        testDay().Timer1_Timer();
    QTRY_VERIFY2(listing->toPlainText().contains(QStringLiteral("05.03.2002")),
                 qPrintable(listing->toPlainText()));
    QVERIFY(listing->toPlainText().contains(QStringLiteral("Od: 12:00")));
}

int main(int argc, char* argv[])
{
    // Has to come before the QApplication is built, which QTEST_MAIN would leave no place for.
    TestEnvironment::pinProcess();
    QApplication app(argc, argv);
    TestProgramWindows test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_programwindows.moc"
