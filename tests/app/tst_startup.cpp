#include "app/form1.h"
#include "laterrun.h"
#include "mealword.h"
#include "settings/settingsstore.h"
#include "testenvironment.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <memory>

namespace {

// Records what the day and the main window say to the windows around them.
class Recorder
{
public:
    Recorder(Form1& form, DayKeeper& day)
    {
        QObject::connect(&form, &Form1::faceShown, &form, [this](const DayFace& face) {
            calls << QStringLiteral("face");
            if (face.openCalendar)
                calls << QStringLiteral("calendar");
            mini = face.countdown;
            miniOvertime = false;
        });
        QObject::connect(&day, &DayKeeper::countdownChanged, &form,
                         [this](const QString& text) { mini = text; });
        QObject::connect(&day, &DayKeeper::goingOnPastTheEnd, &form,
                         [this] { miniOvertime = true; });
        QObject::connect(&day, &DayKeeper::warningDue, &form,
                         [this] { calls << QStringLiteral("warning"); });
        QObject::connect(&day, &DayKeeper::mealDue, &form,
                         [this](Meal meal) { calls << QStringLiteral("meal:") + mealWord(meal); });
        QObject::connect(&day, &DayKeeper::customDue, &form,
                         [this] { calls << QStringLiteral("custom"); });
        QObject::connect(&day, &DayKeeper::endQuestionAsked, &form,
                         [this] { calls << QStringLiteral("end"); });
        QObject::connect(&day, &DayKeeper::endQuestionClosed, &form,
                         [this] { calls << QStringLiteral("closeEnd"); });
        QObject::connect(&day, &DayKeeper::finished, &form,
                         [this] { calls << QStringLiteral("finished"); });
    }

    QStringList calls;
    QString mini;
    bool miniOvertime = false;
};

QLabel* label(const Form1& form, const char* name)
{
    return form.findChild<QLabel*>(QLatin1String(name));
}

QString text(const Form1& form, const char* name)
{
    return label(form, name)->text();
}

QString ns(const char* key)
{
    return testStore().get(SettingKey{Keys::currentApplication, "Ns", key});
}

QString st(const char* key)
{
    return testStore().get(SettingKey{Keys::currentApplication, "St", key});
}

// Every key of the file as "Section/key".
QStringList storedKeys(const QString& file)
{
    QSettings settings(file, QSettings::IniFormat);
    QStringList keys = settings.allKeys();
    keys.sort();
    return keys;
}

} // namespace

class TestStartup : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void firstRunWritesTheDefaults();
    void legacySettingsRemovedFirst();
    void laterRunRefreshesTheCandidates();
    void startModes_data();
    void startModes();
    void longUptimeKeepsTheArrival();
    void handEditedSettingsFallBack();
    void unwritableSettingsToldOnceAndRunOn();
    void tickPeriod_data();
    void tickPeriod();
    void companionsAfterTheFirstPaint_data();
    void companionsAfterTheFirstPaint();

    void arrivalCorrection_data();
    void arrivalCorrection();
    void arrivalCorrectionPrompt();
    void correctionThenStartUpInWindowsMode();

    void tickAtTheEndAsksNothing();
    void goingOnTurnsBothCountdownsYellow();
    void startUpAfterGoingOnAsksAgain();
    void endQuestionAskedOnceWhileItStands();
    void answerNoEndsTheProgram();
    void startedAfterTheEnd_data();
    void startedAfterTheEnd();
    void warningsCatchUpOnePerTick();
    void remindersInTheirOrder();

private:
    void start(const QString& settings = QString());
    void tickAt(const QString& moment);

    std::unique_ptr<TestEnvironment> m_env;
    std::unique_ptr<Recorder> m_recorder;
    std::unique_ptr<Form1> m_form;
};

void TestStartup::init()
{
    m_env = std::make_unique<TestEnvironment>();
    m_env->platform.setNow("05.03.2002 07:32:40");
    m_env->platform.bootMilliseconds = 42 * 60 * 1000; // the system started at 06:50:40
    m_form = std::make_unique<Form1>(testDay());
    m_recorder = std::make_unique<Recorder>(*m_form, testDay());
}

void TestStartup::cleanup()
{
    m_recorder.reset();
    m_form.reset();
    m_env.reset();
}

void TestStartup::start(const QString& settings)
{
    if (!settings.isEmpty())
        m_env->writeSettings(settings);
    m_form->Form_Load();
}

void TestStartup::tickAt(const QString& moment)
{
    m_env->platform.setNow(moment);
    testDay().Timer1_Timer();
}

void TestStartup::firstRunWritesTheDefaults()
{
    start();
    QStringList expected = {"Mi/Mi"};
    for (const char* key :
         {"P/V", "DPD",  "DPRES", "POP", "DOP", "PRED", "OBED", "SVAC",  "VECE", "ZAC", "JMN",
          "VNS", "VNST", "WIN",   "PRG", "VLS", "POH",  "POH1", "WNSTD", "PRE",  "PRY"})
        expected << QStringLiteral("Ns/") + QLatin1String(key);
    for (const char* key : {"NMe", "Dat", "Den", "Pri", "PriUtc", "PriZaz"})
        expected << QStringLiteral("St/") + QLatin1String(key);
    expected.sort();
    QCOMPARE(storedKeys(m_env->settingsFile()), expected);

    QCOMPARE(ns("ZAC"), QStringLiteral("1"));
    QCOMPARE(ns("WIN"), QStringLiteral("05.03.2002 06:50"));
    QCOMPARE(ns("PRG"), QStringLiteral("05.03.2002 07:32"));
    QCOMPARE(ns("VLS"), QStringLiteral("05.03.2002 06:00"));
    QCOMPARE(ns("VNST"), QStringLiteral("Pozor ! Po 9:30 ztrácíte 0:30 min ze své PD !"));
    QCOMPARE(st("NMe"), QStringLiteral("03 Březen"));
    QCOMPARE(st("Dat"), QStringLiteral("05.03.2002"));
    QCOMPARE(st("Den"), QStringLiteral("Út"));
    QCOMPARE(st("Pri"), QStringLiteral("05.03.2002 07:32"));
    QCOMPARE(st("PriZaz"), QStringLiteral("N"));

    QCOMPARE(text(*m_form, "lblWin"), QStringLiteral("P"));
    QCOMPARE(text(*m_form, "lblNastPD0"), QStringLiteral("08:30:00  "));
    QCOMPARE(text(*m_form, "lblNastPD2"), QStringLiteral("07:32:00  "));
    QCOMPARE(text(*m_form, "lblNastPD1"), QStringLiteral("16:02:00  "));
    QCOMPARE(text(*m_form, "lblNastPD3"), QStringLiteral("00:00:00  "));
    QCOMPARE(text(*m_form, "lblTimer"), QStringLiteral("08:29:20"));
    QCOMPARE(m_recorder->mini, QStringLiteral("08:29:20"));
    QCOMPARE(m_recorder->calls, (QStringList{"face", "calendar"}));
    QVERIFY(testDay().timer()->isActive());
    QCOMPARE(testDay().timer()->interval(), 5000);
    QVERIFY(m_env->platform.boxes.isEmpty());
}

void TestStartup::companionsAfterTheFirstPaint_data()
{
    QTest::addColumn<bool>("closedBeforePaint");
    QTest::newRow("painted") << false;
    // A SIGTERM while the rest of the start-up waits: one record, nothing more built.
    QTest::newRow("system close before the paint") << true;
}

void TestStartup::companionsAfterTheFirstPaint()
{
    QFETCH(bool, closedBeforePaint);
    QApplication::setWindowIcon(QIcon()); // as a new process starts
    m_form->finishStartUpAfterFirstPaint();
    start();
    // The day is written before the window is up; its companions are not built yet.
    QCOMPARE(st("Pri"), QStringLiteral("05.03.2002 07:32"));
    QVERIFY(m_recorder->calls.isEmpty());
    QVERIFY(m_recorder->mini.isEmpty());
    QVERIFY(QApplication::windowIcon().isNull());

    m_form->show();
    if (closedBeforePaint)
        testDay().closeBySystem();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    if (closedBeforePaint) {
        QTest::qWait(50);
        QCOMPARE(m_recorder->calls, QStringList{"finished"});
        QVERIFY(m_recorder->mini.isEmpty());
        QCOMPARE(testDatabase().selectMonth(MonthSelection(3)).value.size(), 1);
        return;
    }
    QTRY_COMPARE(m_recorder->calls, (QStringList{"face", "calendar"}));
    QCOMPARE(m_recorder->mini, QStringLiteral("08:29:20"));
    QVERIFY(!QApplication::windowIcon().isNull()); // every window's, the main window's too
    QVERIFY(!m_form->windowIcon().isNull());
    // An F3 on the window that is up does it all at once again.
    m_form->mnuAktual_Click();
    QCOMPARE(m_recorder->calls, (QStringList{"face", "calendar", "face", "calendar"}));
}

void TestStartup::legacySettingsRemovedFirst()
{
    testStore().save(Keys::legacyPV.key, "Ano");
    testStore().save(SettingKey{Keys::legacyApplication, "Ns", "DPD"}, "07:00:00");
    start();
    QVERIFY(!QFile::exists(testStore().filePath(Keys::legacyApplication)));
    QCOMPARE(ns("DPD"), QStringLiteral("08:30:00"));
}

void TestStartup::laterRunRefreshesTheCandidates()
{
    start(laterRun(1));
    QCOMPARE(ns("WIN"), QStringLiteral("05.03.2002 06:50"));
    QCOMPARE(ns("PRG"), QStringLiteral("05.03.2002 07:32"));
    QCOMPARE(ns("VLS"), QStringLiteral("04.03.2002 07:00"));
    QCOMPARE(testStore().get(Keys::Reg.key), QString());
    QCOMPARE(st("PriZaz"), QStringLiteral("N"));
    QCOMPARE(ns("DPRES"), QString()); // not a first run: no defaults written
    QVERIFY(!m_recorder->calls.contains("calendar"));
}

void TestStartup::startModes_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("letter");
    QTest::addColumn<QString>("arrival");
    QTest::newRow("W: the system start") << "0"
                                         << "W"
                                         << "05.03.2002 06:50";
    QTest::newRow("P: this start") << "1"
                                   << "P"
                                   << "05.03.2002 07:32";
    // Set on an earlier day, the own time is today's.
    QTest::newRow("V: own time on today's date") << "2"
                                                 << "V"
                                                 << "05.03.2002 07:00";
    QTest::newRow("other: arrival untouched") << "7"
                                              << "W"
                                              << "30.12.1899 00:00";
}

void TestStartup::startModes()
{
    QFETCH(QString, mode);
    start(laterRun(mode));
    QTEST(text(*m_form, "lblWin"), "letter");
    QTEST(testDay().workday().arrival().toDateTimeText(), "arrival");
    QTEST(st("Pri"), "arrival");
}

void TestStartup::longUptimeKeepsTheArrival()
{
    // 30 days up: more than a signed 32-bit millisecond counter holds.
    m_env->platform.bootMilliseconds = qint64(30) * 24 * 3600 * 1000 + 30 * 60 * 1000;
    start(laterRun(0));
    QCOMPARE(ns("WIN"), QStringLiteral("03.02.2002 07:02"));
    QCOMPARE(testDay().workday().arrival().toDateTimeText(), QStringLiteral("03.02.2002 07:02"));
}

void TestStartup::handEditedSettingsFallBack()
{
    start(QStringLiteral("[Ns]\nP\\V=Ano\nDPD=dlouho\nPOP=x\nDOP=\nPRED=999\nOBED=12\nZAC=1\n"
                         "VNS=nikdy\n"));
    QCOMPARE(text(*m_form, "lblNastPD0"), QStringLiteral("08:30:00  "));
    QCOMPARE(testDay().workday().warningInterval(), 5.0);
    QCOMPARE(testDay().timer()->interval(), 5000);
    QCOMPARE(testDay().workday().mealTime(Meal::Lunch).toTimeText(), QStringLiteral("11:30:00"));
    QCOMPARE(testDay().workday().customReminder().toLocal().toTimeText(),
             QStringLiteral("16:47:00"));
    QVERIFY(m_env->platform.boxes.isEmpty());
}

void TestStartup::unwritableSettingsToldOnceAndRunOn()
{
    QDir().mkpath(m_env->settingsFile());
    start();
    QCOMPARE(m_env->platform.boxes.size(), 1);
    QVERIFY(m_env->platform.boxes[0].text.startsWith(QStringLiteral("Nastavení nelze uložit")));
    QCOMPARE(text(*m_form, "lblNastPD1"), QStringLiteral("16:02:00  "));
    QVERIFY(testDay().timer()->isActive());
    tickAt("05.03.2002 08:00:00");
    QCOMPARE(text(*m_form, "lblTimer"), QStringLiteral("08:02:00"));
}

void TestStartup::tickPeriod_data()
{
    QTest::addColumn<QString>("dop");
    QTest::addColumn<bool>("active");
    QTest::addColumn<int>("interval");
    QTest::newRow("default") << "5" << true << 5000;
    QTest::newRow("0 means no tick") << "0" << false << 0;
    QTest::newRow("40 s does not overflow") << "40" << true << 40000;
}

void TestStartup::tickPeriod()
{
    QFETCH(QString, dop);
    QFETCH(bool, active);
    start(QString(laterRun(1)).replace("DOP=5", "DOP=" + dop));
    QCOMPARE(testDay().timer()->isActive(), active);
    if (active)
        QTEST(testDay().timer()->interval(), "interval");
}

void TestStartup::arrivalCorrection_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("stored"); // empty: refused
    QTest::newRow("date and time") << "05.03.2002 07:10"
                                   << "05.03.2002 07:10";
    QTest::newRow("time only on the zero date") << "7:30"
                                                << "30.12.1899 07:30";
    QTest::newRow("date only at midnight") << "04.03.2002"
                                           << "04.03.2002 00:00";
    QTest::newRow("cancel") << ""
                            << "";
    QTest::newRow("not a date") << "ráno"
                                << "";
}

void TestStartup::arrivalCorrection()
{
    QFETCH(QString, answer);
    QFETCH(QString, stored);
    start(laterRun(1));
    const QString winBefore = ns("WIN");
    m_form->mnuPrichod_Click();
    QVERIFY(m_env->platform.answerBox(answer.isEmpty() ? Boxes::Answer::Cancel : Boxes::Answer::Ok,
                                      answer));
    if (stored.isEmpty()) {
        QCOMPARE(m_env->platform.boxes.last().text,
                 QStringLiteral("Pozor ! Špatný formát dat. Opravte prosím."));
        QCOMPARE(m_env->platform.boxes.last().title, QStringLiteral("Oprava dat :"));
        QCOMPARE(m_env->platform.boxes.last().style, 16);
        QCOMPARE(st("PriZaz"), QStringLiteral("N"));
        QCOMPARE(st("Pri"), QStringLiteral("05.03.2002 07:32"));
        QCOMPARE(ns("WIN"), winBefore);
    } else {
        QCOMPARE(st("Pri"), stored);
        QCOMPARE(st("PriZaz"), QStringLiteral("A"));
        QCOMPARE(ns("WIN"), stored);
    }
    // The running countdown keeps its arrival until the next start-up.
    QCOMPARE(text(*m_form, "lblNastPD2"), QStringLiteral("07:32:00  "));
}

void TestStartup::arrivalCorrectionPrompt()
{
    start(laterRun(1));
    m_form->mnuPrichod_Click();
    const FakePlatform::Box box = m_env->platform.boxes.first();
    QVERIFY(box.standing);
    QCOMPARE(box.kind, QStringLiteral("input"));
    QCOMPARE(box.text,
             QStringLiteral("Podle Windows jste přišel v(e) 06:50 hod. Nyní je 07:32 hod.  "
                            "Jste tedy již 00:42 hodin(y) v práci. Opravit dnešní příchod ?"));
    QCOMPARE(box.title, QStringLiteral(" Opravit dnešní začátek PD :"));
    QCOMPARE(box.defaultText, QStringLiteral("05.03.2002 07:32"));
}

void TestStartup::correctionThenStartUpInWindowsMode()
{
    start(laterRun(0));
    m_form->mnuPrichod_Click();
    QVERIFY(m_env->platform.answerBox(Boxes::Answer::Ok, "05.03.2002 06:15"));
    m_env->platform.setNow("05.03.2002 08:00:00");
    m_form->mnuAktual_Click();
    QCOMPARE(text(*m_form, "lblNastPD2"), QStringLiteral("06:15:00  "));
    QCOMPARE(st("PriZaz"), QStringLiteral("N"));
    QCOMPARE(st("Pri"), QStringLiteral("05.03.2002 06:15"));
    // The next start-up counts from the counter again: 08:00 less 42 minutes.
    m_form->mnuAktual_Click();
    QCOMPARE(text(*m_form, "lblNastPD2"), QStringLiteral("07:18:00  "));
    QCOMPARE(m_recorder->calls.count("face"), 3);
}

void TestStartup::tickAtTheEndAsksNothing()
{
    start(laterRun(1)); // arrival 07:32, end 16:02
    tickAt("05.03.2002 16:02:00");
    QCOMPARE(text(*m_form, "lblTimer"), QStringLiteral("00:00:00"));
    QVERIFY(m_env->platform.standingBoxes().isEmpty());
    tickAt("05.03.2002 16:02:05");
    const QList<FakePlatform::Box> standing = m_env->platform.standingBoxes();
    QCOMPARE(standing.size(), 1);
    QCOMPARE(standing[0].text, QStringLiteral("Chcete snad ještě pokračovat ?"));
    QCOMPARE(standing[0].title, QStringLiteral("Pokračování :"));
    QCOMPARE(standing[0].style, 36);
}

void TestStartup::goingOnTurnsBothCountdownsYellow()
{
    start(laterRun(1));
    tickAt("05.03.2002 16:02:05");
    QVERIFY(m_env->platform.answerBox(Boxes::Answer::Yes));
    QVERIFY(testDay().workday().overtime());
    QVERIFY(m_recorder->miniOvertime);
    QCOMPARE(label(*m_form, "lblTimer")->palette().color(QPalette::WindowText),
             QColor(0xFF, 0xFF, 0x00));
    QCOMPARE(m_recorder->calls.mid(1), (QStringList{"end", "closeEnd"}));

    tickAt("05.03.2002 16:40:10");
    QCOMPARE(text(*m_form, "lblTimer"), QStringLiteral("00:38:10"));
    QCOMPARE(m_recorder->mini, QStringLiteral("00:38:10"));
    QCOMPARE(text(*m_form, "lblNastPD3"), QStringLiteral("00:38:10  "));
    QCOMPARE(m_env->platform.boxes.size(), 1);
    QVERIFY(!m_recorder->calls.contains("warning"));
}

void TestStartup::startUpAfterGoingOnAsksAgain()
{
    m_env->platform.setNow("05.03.2002 17:00:00");
    start(laterRun(2)); // own time 07:00 today: the end passed at 15:30
    tickAt("05.03.2002 17:00:05");
    QVERIFY(m_env->platform.answerBox(Boxes::Answer::Yes));
    QVERIFY(m_recorder->miniOvertime);
    m_form->mnuAktual_Click();
    QVERIFY(!testDay().workday().overtime());
    QCOMPARE(label(*m_form, "lblTimer")->palette().color(QPalette::WindowText),
             QColor(0xBA, 0xEF, 0x9C));
    QVERIFY(!m_recorder->miniOvertime);
    tickAt("05.03.2002 17:00:10");
    QCOMPARE(m_env->platform.messageTexts().count("Chcete snad ještě pokračovat ?"), 2);
}

void TestStartup::endQuestionAskedOnceWhileItStands()
{
    start(laterRun(1));
    tickAt("05.03.2002 16:02:05");
    // The question stands without an event loop of its own: the ticks behind it count on.
    for (int i = 1; i <= 3; ++i)
        tickAt(QStringLiteral("05.03.2002 16:02:%1").arg(5 + 5 * i, 2, 10, QLatin1Char('0')));
    QCOMPARE(m_env->platform.messageTexts().count("Chcete snad ještě pokračovat ?"), 1);
    QCOMPARE(text(*m_form, "lblTimer"), QStringLiteral("00:00:20"));
    QCOMPARE(m_recorder->mini, QStringLiteral("00:00:20"));
    QVERIFY(m_env->platform.answerBox(Boxes::Answer::Yes));
    tickAt("05.03.2002 16:02:25");
    QCOMPARE(m_env->platform.messageTexts().count("Chcete snad ještě pokračovat ?"), 1);
}

void TestStartup::answerNoEndsTheProgram()
{
    start(laterRun(1));
    tickAt("05.03.2002 16:02:05");
    m_env->platform.setNow("05.03.2002 16:03:40");
    QVERIFY(m_env->platform.answerBox(Boxes::Answer::No));
    QCOMPARE(m_env->platform.messageTexts(),
             (QStringList{"Chcete snad ještě pokračovat ?",
                          "Tak jste se konečně dočkali ! Konec PD je tady ... Pěkný den !!!"}));
    QCOMPARE(m_env->platform.boxes.last().title, QStringLiteral("Konec pracovní doby :"));
    QCOMPARE(m_env->platform.boxes.last().style, 48);
    // The day ends at the answer, however long the farewell stands.
    const auto month = testDatabase().selectMonth(MonthSelection(3));
    QCOMPARE(month.value.size(), 1);
    QCOMPARE(month.value[0].polOCas.toDateTimeText(), QStringLiteral("05.03.2002 16:03"));
    QVERIFY(!m_form->hasEnded());
    m_env->platform.setNow("05.03.2002 18:00:00");
    QVERIFY(m_env->platform.answerBox(Boxes::Answer::Ok));
    QVERIFY(m_form->hasEnded());
    QVERIFY(!testDay().timer()->isActive());
    QCOMPARE(m_recorder->calls.last(), QStringLiteral("finished"));
    // Nothing more happens after the end, whatever comes later.
    const int boxes = m_env->platform.boxes.size();
    tickAt("05.03.2002 18:00:10");
    m_form->mnuKonec_Click();
    testDay().closeBySystem();
    QCOMPARE(m_env->platform.boxes.size(), boxes);
    QCOMPARE(m_recorder->calls.count("finished"), 1);
    QCOMPARE(testDatabase().selectMonth(MonthSelection(3)).value.size(), 1);
}

void TestStartup::startedAfterTheEnd_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("yes") << int(Boxes::Answer::Yes);
    QTest::newRow("no") << int(Boxes::Answer::No);
}

void TestStartup::startedAfterTheEnd()
{
    QFETCH(int, answer);
    m_env->platform.setNow("05.03.2002 17:00:00");
    start(laterRun(0)); // system start 16:18 is now's minus 42 min; end 00:48 next day
    m_form->mnuAktual_Click();
    testStore().save(Keys::ZAC, StartMode::OwnTime); // own time 07:00: long past
    m_form->mnuAktual_Click();
    tickAt("05.03.2002 17:00:05");
    QVERIFY(m_env->platform.answerBox(Boxes::Answer(answer)));
    m_env->platform.answerBox(Boxes::Answer::Ok); // the farewell, after "Ne"
    QCOMPARE(m_env->platform.messageTexts().first(),
             QStringLiteral("Chcete snad ještě pokračovat ?"));
    QVERIFY(!m_recorder->calls.contains("warning"));
    QCOMPARE(m_env->platform.beeps, 0);
    QCOMPARE(m_form->hasEnded(), Boxes::Answer(answer) != Boxes::Answer::Yes);
}

void TestStartup::warningsCatchUpOnePerTick()
{
    m_env->platform.setNow("05.03.2002 15:55:00");
    start(QString(laterRun(2)).replace("VLS=04.03.2002 07:00", "VLS=05.03.2002 07:32"));
    for (const char* moment : {"15:55:05", "15:55:10", "15:55:15", "15:57:05"})
        tickAt(QStringLiteral("05.03.2002 ") + QLatin1String(moment));
    QCOMPARE(m_recorder->calls.count("warning"), 3);
    QCOMPARE(m_env->platform.beeps, 3);
    QCOMPARE(testDay().workday().warningsLeft(), 0);
}

void TestStartup::remindersInTheirOrder()
{
    start(QString(laterRun(2))
              .replace("VLS=04.03.2002 07:00", "VLS=05.03.2002 05:00")
              .replace("SVAC=09:30:00", "SVAC=11:31:00")
              .replace("VNS=09:15", "VNS=06:30"));
    tickAt("05.03.2002 11:31:05");
    QCOMPARE(m_recorder->calls.mid(1), (QStringList{"meal:OBED", "meal:Svac1", "custom"}));
    tickAt("05.03.2002 11:35:00");
    QCOMPARE(m_recorder->calls.size(), 4);
}

int main(int argc, char* argv[])
{
    TestEnvironment::pinProcess();
    QApplication app(argc, argv);
    TestStartup test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_startup.moc"
