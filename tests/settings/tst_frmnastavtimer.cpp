/*
 * Drives the settings dialog the way a user would: stored settings go in, the dialog is opened,
 * boxes are typed into and buttons pressed, and then the stored values, the message boxes and the
 * life of the window are checked. The dialog is reached through a SettingsCompanion, whose
 * window() is null once the dialog is gone. Clock, message boxes and settings file come from a
 * TestEnvironment rebuilt for each test. Closing destroys the dialog by deferred deletion, so a
 * test that checks for its end has to let those events run first.
 */
#include "app/form1.h"
#include "settings/frmnastavtimer.h"
#include "settings/settingscompanion.h"
#include "settings/settingsstore.h"
#include "testenvironment.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <memory>

namespace {

// Compared in full after a successful save, so a change of wording in the dialog has to be made
// here too.
const QString confirmation =
    "Vaše nastavení proběhlo úspěšně. Nové nastavení aktualizujte pomocí F3.";

// The file shape the tests start from, changed per test with replace(). The key P/V appears as P\V
// because a slash in a key is escaped in the file. PRE and PRY are absent, so boxes 19 to 21 show
// the dialog's own fallbacks, 0:30 and 15.
const QString storedRun =
    "[Ns]\nP\\V=Ano\nDPD=08:30:00\nDPRES=00:00:00\nPOP=3\nDOP=5\nPRED=15\nOBED=11:30:00\n"
    "SVAC=09:30:00\nVECE=17:00:00\nZAC=1\nJMN=Ano\nVNS=09:15\nVNST=Pozor\nPOH=09:30\n"
    "POH1=00:30\nWNSTD=01:59:00\nWIN=04.03.2002 07:00\nPRG=04.03.2002 07:10\n"
    "VLS=04.03.2002 06:00\n[Mi]\nMi=2\n[St]\nPri=05.03.2002 07:31\nPriZaz=N\n";

// Real key events are sent so that the limits on typing apply. The old text is deleted first
// because a box that is already full would refuse the new characters.
void type(QLineEdit* box, const QString& text)
{
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
}

// deleteLater() takes effect when control returns to an event loop, and a test body runs without
// one. Sending the posted events by hand destroys a closed dialog at once, so its absence can be
// checked on the next line.
void closeDeferred()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

// Qt Test runs the private slots as tests, with init() and cleanup() around each, so no test sees
// settings or windows left by another. The helper open() stays outside the slots section, or it
// would be run as a test itself.
class TestFrmNastavTimer : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void opensFilledFromTheStore();
    void savesTheNineteenKeys();
    void untouchedCornerKeepsTheStoredOne();
    void refusedInputWritesNothing();
    void unwritableStoreIsNeverConfirmed();
    void typingLimitNeverCutsAStoredValue();
    void everyControlHasAScreenReaderName();
    void tabFollowsTheFrames();
    void usedFromTheKeyboard();
    void placedLeftOfTheMainWindow();
    void secondOpeningKeepsTheInput();
    void closeBoxDiscardsTheInput();
    void savedSettingsTakeEffectOnUpdate();

private:
    frmNastavTimer* open();

    // The three are declared in order of dependence: the companion is built from the main window
    // and the environment's platform, so it is created last and destroyed first.
    std::unique_ptr<TestEnvironment> m_env;
    std::unique_ptr<QWidget> m_main;
    std::unique_ptr<SettingsCompanion> m_companion;
};

void TestFrmNastavTimer::init()
{
    m_env = std::make_unique<TestEnvironment>();
    m_main = std::make_unique<QWidget>();
    m_main->resize(200, 120);
    // The one fake platform fills two of the companion's parameters, so clock readings and message
    // boxes can both be steered and read through m_env->platform.
    m_companion =
        std::make_unique<SettingsCompanion>(*m_main, testStore(), m_env->platform, m_env->platform);
}

// Takes the fixture down in the reverse order of init(). The Czech locale is put back here because
// savesTheNineteenKeys() switches to English, and a failing QCOMPARE would leave that test before
// any reset of its own.
void TestFrmNastavTimer::cleanup()
{
    m_companion.reset();
    m_main.reset();
    m_env.reset();
    QLocale::setDefault(QLocale(QLocale::Czech, QLocale::CzechRepublic));
}

frmNastavTimer* TestFrmNastavTimer::open()
{
    m_companion->open();
    return m_companion->window();
}

void TestFrmNastavTimer::opensFilledFromTheStore()
{
    // Lunch at 11:05 shows that the minutes keep their leading zero ("05") while hours lose
    // theirs: DPD=08:30:00 arrives as "8" and "30".
    m_env->writeSettings(QString(storedRun).replace("OBED=11:30:00", "OBED=11:05:00"));
    frmNastavTimer* form = open();
    QVERIFY(form);
    QCOMPARE(form->windowTitle(), " Nastavení vlastních parametrů :");
    QStringList boxes;
    for (QLineEdit* box : form->Text1)
        boxes << box->text();
    // The box order is not the order of the keys in the file. Box 2 holds DOP (5), box 3 POP (3)
    // and box 4 PRED (15); the pairs from 5 on are SVAC, OBED, VECE, VLS, VNS, POH, POH1 and PRE,
    // and box 21 is PRY.
    QCOMPARE(boxes, (QStringList{"8", "30", "5", "3",  "15", "9",  "30", "11", "05", "17", "00",
                                 "6", "00", "9", "15", "9",  "30", "0",  "30", "0",  "30", "15"}));
    QCOMPARE(form->txtPozor->text(), "Pozor");
    QCOMPARE(form->cboMiniPD->currentIndex(), 2);
    QCOMPARE(form->cboMiniPD->count(), 4);
    QCOMPARE(form->cboMiniPD->itemText(3), "Vlevo nahoře");
    QVERIFY(form->cbxJmeniny->isChecked());
    QVERIFY(form->Option1[1]->isChecked());
    QCOMPARE(form->lblNastPD[8]->text(),
             "odpracovaných hod. snížit délku PD o                      hodin");

    // No corner stored: the list shows its prompt.
    form->close();
    // Without this the closed dialog would still be waiting for its deletion when the next one is
    // opened.
    closeDeferred();
    m_env->writeSettings(QString(storedRun).replace("Mi=2", "Mi=-1"));
    form = open();
    QCOMPARE(form->cboMiniPD->currentIndex(), -1);
    QCOMPARE(form->cboMiniPD->placeholderText(), "Umísti Mini PD");
}

// One save with each box, option and list changed, so that a value written under the wrong key
// shows up. Box n is typed with the text at n in the table, and the expected list gives the key
// each one ends in.
void TestFrmNastavTimer::savesTheNineteenKeys()
{
    // Another locale writes the same texts.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    m_env->writeSettings(storedRun);
    m_env->platform.setNow("05.03.2002 10:15:30");
    // An uptime of 185 minutes taken from 10:15:30 gives a system start at 07:10:30, which is
    // stored without its seconds as WIN=05.03.2002 07:10.
    m_env->platform.bootMilliseconds = (3 * 60 + 5) * 60 * 1000; // started at 07:10:30
    frmNastavTimer* form = open();
    const QList<QPair<int, QString>> typed = {
        {0, "7"},  {1, "45"}, {2, "10"},  {3, "2"},  {4, "20"},  {5, "9"},  {6, "5"},   {7, "12"},
        {8, "00"}, {9, "18"}, {10, "30"}, {11, "6"}, {12, "40"}, {13, "8"}, {14, "05"}, {15, "10"},
        {16, "5"}, {17, "0"}, {18, "7"},  {19, "0"}, {20, "45"}, {21, "20"}};
    for (const auto& [box, text] : typed)
        type(form->Text1[box], text);
    form->txtPozor->selectAll();
    form->txtPozor->insert("Pozor, ztrácíte 0:30 !");
    form->Option1[0]->click();
    form->cbxJmeniny->click();
    form->cboMiniPD->setCurrentIndex(1);
    // Set up before the click, because the form may not be touched once the save has closed it.
    QSignalSpy destroyed(form, &QObject::destroyed);

    form->cmdPouzij->click();

    // Time texts differ by key. SVAC takes the minutes as typed, so 9 and 5 become "9:5:00", while
    // POH pads them, so 10 and 5 become "10:05". VLS joins today's date to boxes 11 and 12: 6 and
    // 40 give 05.03.2002 06:40. PRG is the current time, and ZAC is 0 because the first option was
    // clicked.
    const QList<QPair<SettingKey, QString>> expected = {
        {Keys::DPD, "7:45:00"},
        {Keys::POP, "2"},
        {Keys::DOP, "10"},
        {Keys::PRED, "20"},
        {Keys::OBED, "12:00:00"},
        {Keys::SVAC, "9:5:00"},
        {Keys::VECE, "18:30:00"},
        {Keys::ZAC.key, "0"},
        {Keys::WIN, "05.03.2002 07:10"},
        {Keys::PRG, "05.03.2002 10:15"},
        {Keys::VLS, "05.03.2002 06:40"},
        {Keys::JMN.key, "Ne"},
        {Keys::Mi.key, "1"},
        {Keys::VNS, "8:05:00"},
        {Keys::VNST, "Pozor, ztrácíte 0:30 !"},
        {Keys::POH, "10:05"},
        {Keys::POH1, "0:07"},
        {Keys::PRE, "0:45"},
        {Keys::PRY, "20"},
    };
    for (const auto& [key, value] : expected)
        QCOMPARE(testStore().get(key), value);
    // What the dialog does not own stays.
    QCOMPARE(testStore().get(Keys::DPRES), "00:00:00");
    QCOMPARE(testStore().get(Keys::WNSTD), "01:59:00");
    QCOMPARE(testStore().get(Keys::Pri), "05.03.2002 07:31");

    QCOMPARE(m_env->platform.boxes.size(), 1);
    QCOMPARE(m_env->platform.boxes[0].text, confirmation);
    QCOMPARE(m_env->platform.boxes[0].title, "Vlastní nastavení :");
    QCOMPARE(m_env->platform.boxes[0].style, 64);
    closeDeferred();
    QCOMPARE(destroyed.size(), 1);
    QVERIFY(!m_companion->window());
}

void TestFrmNastavTimer::untouchedCornerKeepsTheStoredOne()
{
    m_env->writeSettings(storedRun);
    frmNastavTimer* form = open();
    // Changing the lunch hour proves that the save really took place: 11:30 becomes 12:30:00 while
    // the corner stays 2.
    type(form->Text1[7], "12");
    form->cmdPouzij->click();
    QCOMPARE(testStore().get(Keys::Mi.key), "2");
    QCOMPARE(testStore().get(Keys::OBED), "12:30:00");

    // The same with no corner chosen: the list has index -1, and saving must write -1 back, not
    // the first entry.
    m_env->writeSettings(QString(storedRun).replace("Mi=2", "Mi=-1"));
    open()->cmdPouzij->click();
    QCOMPARE(testStore().get(Keys::Mi.key), "-1");
}

void TestFrmNastavTimer::refusedInputWritesNothing()
{
    m_env->writeSettings(storedRun);
    const QString before = m_env->readSettings();
    frmNastavTimer* form = open();
    // One above the limit of 30 that the message names.
    type(form->Text1[2], "31");
    form->cmdPouzij->click();
    QCOMPARE(m_env->platform.boxes.size(), 1);
    QCOMPARE(m_env->platform.boxes[0].text,
             "Není možno zadat více než 30 sekund. Upravte prosím !");
    QCOMPARE(m_env->platform.boxes[0].style, 48);
    QVERIFY(form->isVisible());
    QCOMPARE(form->Text1[2]->text(), "31");
    // The whole file is compared, so a save that wrote some keys before it met the bad box would
    // fail here.
    QCOMPARE(m_env->readSettings(), before);
}

void TestFrmNastavTimer::unwritableStoreIsNeverConfirmed()
{
    // A folder where the file should be: no write reaches the disk, not even as root.
    QVERIFY(QDir().mkpath(m_env->settingsFile()));
    frmNastavTimer* form = open();
    // Nothing is stored, so the numbers come empty.
    for (QLineEdit* box : {form->Text1[2], form->Text1[3], form->Text1[4]})
        type(box, "5");
    type(form->Text1[7], "12");
    form->cmdPouzij->click();

    QCOMPARE(m_env->platform.boxes.size(), 1);
    const FakePlatform::Box& box = m_env->platform.boxes[0];
    QVERIFY2(box.text.startsWith("Nastavení se nepodařilo uložit do souboru"),
             qPrintable(box.text));
    QCOMPARE(box.title, "Vlastní nastavení :");
    QCOMPARE(box.style, 48);
    QVERIFY(form->isVisible());
    QCOMPARE(form->Text1[7]->text(), "12");
    // Nothing of the save is left, not even in memory.
    for (const SettingKey& key : {Keys::DPD, Keys::OBED, Keys::WIN, Keys::PRG, Keys::Mi.key})
        QCOMPARE(testStore().get(key), QString());

    // Once the file can be written, the same input is saved.
    QVERIFY(QDir().rmdir(m_env->settingsFile()));
    form->cmdPouzij->click();
    QCOMPARE(m_env->platform.boxes.size(), 2);
    QCOMPARE(m_env->platform.boxes[1].text, confirmation);
    QCOMPARE(testStore().get(Keys::OBED), "12:30:00");
}

// Stored texts may be longer than what can be typed. Loading must show them whole, while typing
// into such a box can shorten it but not lengthen it.
void TestFrmNastavTimer::typingLimitNeverCutsAStoredValue()
{
    const QString longText(60, u'x');
    m_env->writeSettings("[Ns]\nPRED=1234\nVNST=" + longText + "\n");
    frmNastavTimer* form = open();
    QCOMPARE(form->Text1[4]->text(), "1234");
    QCOMPARE(form->txtPozor->text(), longText);

    QLineEdit* warning = form->Text1[4];
    warning->setFocus();
    warning->end(false);
    QTest::keyClick(warning, Qt::Key_Backspace);
    QTest::keyClicks(warning, "5");
    QCOMPARE(warning->text(), "123"); // shortened, never longer again
    // Two more deletions leave "1". The limit for new typing is two characters, so of "456" only
    // the 4 is taken, giving "14".
    QTest::keyClick(warning, Qt::Key_Backspace);
    QTest::keyClick(warning, Qt::Key_Backspace);
    QTest::keyClicks(warning, "456");
    QCOMPARE(warning->text(), "14");

    type(form->Text1[3], "25");
    QCOMPARE(form->Text1[3]->text(), "2");
    type(form->Text1[5], "123");
    QCOMPARE(form->Text1[5]->text(), "12");
    type(form->txtPozor, QString(55, u'y'));
    QCOMPARE(form->txtPozor->text(), QString(50, u'y'));
}

void TestFrmNastavTimer::everyControlHasAScreenReaderName()
{
    frmNastavTimer* form = open();
    QCOMPARE(form->Text1[0]->accessibleName(), "Délka PD (h): hodiny");
    QCOMPARE(form->Text1[1]->accessibleName(), "Délka PD (h): minuty");
    // What each box counts is in its name.
    QCOMPARE(form->Text1[2]->accessibleName(), "Opakovat po (s): sekundy");
    QCOMPARE(form->Text1[3]->accessibleName(), "Upozornit x krát");
    QCOMPARE(form->Text1[4]->accessibleName(), "Upozornit před: minuty");
    QCOMPARE(form->Text1[10]->accessibleName(), "Čas večeře (hh:mm): minuty");
    QCOMPARE(form->Text1[12]->accessibleName(), "Vlastní čas příchodu: minuty");
    QCOMPARE(form->Text1[18]->accessibleName(), "snížit délku PD o: minuty");
    QCOMPARE(form->Text1[13]->accessibleName(), "Upozornění po: hodiny");
    QCOMPARE(form->Text1[20]->accessibleName(), "Přestávka v PD: minuty");
    QCOMPARE(form->Text1[21]->accessibleName(), "Pryč od počítače déle než: minuty");
    QCOMPARE(form->cboMiniPD->accessibleName(), "Umísti Mini PD");
    // The corner list has a caption that leads to it; the start modes one that is only read.
    const auto* corner = form->findChild<QLabel*>(QStringLiteral("lblMiniPD"));
    QVERIFY(corner && corner->isVisibleTo(form));
    QCOMPARE(corner->buddy(), form->cboMiniPD);
    for (QRadioButton* option : form->Option1)
        QCOMPARE(option->parentWidget()->accessibleName(), QStringLiteral("Příchod podle"));
    QCOMPARE(QAccessible::queryAccessibleInterface(form->Option1[0]->parentWidget())->role(),
             QAccessible::Grouping);
    const QList<QWidget*> controls = form->findChildren<QWidget*>();
    int named = 0;
    for (QWidget* control : controls) {
        if (!qobject_cast<QLineEdit*>(control) && !qobject_cast<QComboBox*>(control) &&
            !qobject_cast<QAbstractButton*>(control))
            continue;
        QVERIFY2(!control->accessibleName().isEmpty(), qPrintable(control->objectName()));
        ++named;
    }
    // 22 numbered boxes, the reminder text, the corner list, the check box, three start modes and
    // the button make 29. A new control has to be added to this sum, and one that drops out of the
    // dialog is noticed too.
    QCOMPARE(named, 22 + 1 + 1 + 1 + 3 + 1);
}

void TestFrmNastavTimer::tabFollowsTheFrames()
{
    frmNastavTimer* form = open();
    QStringList visited;
    QWidget* widget = form->Text1[0];
    // The focus chain is a ring that also holds labels and frames, so widgets without the Tab
    // policy are passed over until the walk is back at the first box. The bound of 40 lies above
    // the 29 names expected.
    do {
        if (widget->focusPolicy() & Qt::TabFocus)
            visited << widget->objectName();
        widget = widget->nextInFocusChain();
    } while (widget != form->Text1[0] && visited.size() < 40);
    QCOMPARE(visited,
             (QStringList{"Text1(0)",   "Text1(1)",  "Text1(2)",   "Text1(3)",   "Text1(4)",
                          "Text1(5)",   "Text1(6)",  "Text1(7)",   "Text1(8)",   "Text1(9)",
                          "Text1(10)",  "cboMiniPD", "cbxJmeniny", "Text1(13)",  "Text1(14)",
                          "txtPozor",   "Text1(15)", "Text1(16)",  "Text1(17)",  "Text1(18)",
                          "Text1(19)",  "Text1(20)", "Text1(21)",  "Option1(0)", "Option1(1)",
                          "Option1(2)", "Text1(11)", "Text1(12)",  "cmdPouzij"}));
}

void TestFrmNastavTimer::usedFromTheKeyboard()
{
    m_env->writeSettings(storedRun);
    // A QPointer turns null when the dialog is destroyed, which the last line waits for; a plain
    // pointer would be left dangling after Enter has saved and closed it.
    QPointer<frmNastavTimer> form = open();
    // focusWidget() reports nothing while no window of the application is active, so the key
    // presses have to wait for this.
    QVERIFY(QTest::qWaitForWindowActive(form));
    // Alt+M, the corner's caption, reaches the list.
    QTest::keyClick(form, Qt::Key_M, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget(), form->cboMiniPD);
    // Tab into the start modes stops at the chosen one ("Prg start", ZAC 1).
    form->Text1[21]->setFocus();
    QTest::keyClick(form->Text1[21], Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form->Option1[1]);
    // Enter in a box presses "Použít".
    type(form->Text1[7], "12");
    QTest::keyClick(form->Text1[7], Qt::Key_Return);
    QCOMPARE(m_env->platform.messageTexts(), QStringList{confirmation});
    QCOMPARE(testStore().get(Keys::OBED), QStringLiteral("12:30:00"));
    QTRY_VERIFY(!form);
}

void TestFrmNastavTimer::placedLeftOfTheMainWindow()
{
    m_main->show();
    frmNastavTimer* form = open();
    const QRect screen = m_main->screen()->geometry();
    // Integer division makes the gap 233. On a 1920 wide screen with a main window frame of 200,
    // left is 1920 - 200 - 233 = 1487. A dialog 382 wide could start as far right as 1530, so 1487
    // wins; one 500 wide would be held at 1412.
    const int left = screen.width() - m_main->frameGeometry().width() - 3500 / 15;
    QCOMPARE(form->pos(), QPoint(std::min(left, screen.width() - form->width() - 8), 80));
    QVERIFY(form->frameGeometry().right() < screen.right());
    // Never smaller than its design size.
    QVERIFY(form->width() >= 382 && form->height() >= 195);
}

void TestFrmNastavTimer::secondOpeningKeepsTheInput()
{
    frmNastavTimer* form = open();
    type(form->Text1[7], "13");
    // Pushes the dialog behind other windows, as when the user has lost sight of it. Opening again
    // must return the same window with its unsaved 13.
    form->lower();
    QCOMPARE(open(), form);
    QCOMPARE(form->Text1[7]->text(), "13");
    QVERIFY(form->isVisible());
}

void TestFrmNastavTimer::closeBoxDiscardsTheInput()
{
    m_env->writeSettings(storedRun);
    const QString before = m_env->readSettings();
    frmNastavTimer* form = open();
    type(form->Text1[7], "13");
    form->close();
    closeDeferred();
    QVERIFY(!m_companion->window());
    QCOMPARE(m_env->readSettings(), before);
    // A new dialog reads the store again, so the discarded 13 is back to the stored 11.
    QCOMPARE(open()->Text1[7]->text(), "11");
}

void TestFrmNastavTimer::savedSettingsTakeEffectOnUpdate()
{
    m_env->writeSettings(QString(storedRun).replace("JMN=Ano", "JMN=Ne"));
    Form1 form(testDay());
    // The main window's menu reaches the settings dialog and nothing else.
    SettingsCompanion companion(form, testStore(), m_env->platform, m_env->platform);
    connect(&form, &Form1::settingsRequested, &form, [&companion] { companion.open(); });
    form.Form_Load();
    form.mnuCas_Click();
    frmNastavTimer* dialog = companion.window();
    QVERIFY(dialog);
    type(dialog->Text1[7], "12");
    type(dialog->Text1[8], "15");
    dialog->cmdPouzij->click();
    // The day runs on with the old lunch until the update.
    QCOMPARE(testDay().workday().settings().OBED_v, Datum::fromTime(11, 30));
    form.mnuAktual_Click();
    QCOMPARE(testDay().workday().settings().OBED_v, Datum::fromTime(12, 15));
}

// Written out instead of using QTEST_MAIN, which would create the application itself and leave no
// place for pinProcess() to run before it.
int main(int argc, char* argv[])
{
    TestEnvironment::pinProcess();
    QApplication app(argc, argv);
    TestFrmNastavTimer test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_frmnastavtimer.moc"
