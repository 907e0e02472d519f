/*
 * Checks the settings store at the level of the file: which text each key is written as, how typed
 * keys turn texts back into flags, start modes and corners, and what happens when the file cannot
 * be written. Values go in either through the typed keys or as raw text through a key's .key,
 * which is how malformed input is planted. Batches hold saves back until the outermost one ends or
 * commits. Further tests load the whole of OwnSettings to see defaults replace unusable values,
 * and check that links, devices and folders in place of the file survive. Messages to the user are
 * collected in the fake platform's boxes.
 */
#include "common/storedtext.h"
#include "settings/arrivalcandidates.h"
#include "settings/ownsettings.h"
#include "settings/settingsstore.h"
#include "testenvironment.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <memory>
#include <sys/stat.h>

// Lets StartMode be held in a QVariant, which a column of a Qt Test data table needs.
Q_DECLARE_METATYPE(StartMode)

class TestSettings : public QObject
{
    Q_OBJECT
private slots:
    // Runs before each row of a data table too, so a value saved by one row cannot satisfy the
    // next.
    void init() { m_env = std::make_unique<TestEnvironment>(); }
    void cleanup() { m_env.reset(); }

    void absentKeyReadsEmpty();
    void valuesRoundTripAsPlainText_data();
    void valuesRoundTripAsPlainText();
    void handWrittenCommaStaysOneText();
    void slashKeyIsStoredUnderItsSection();
    void deleteRemovesTheWholeApplication();
    void legacySettingsRemovedOnlyWithMarker();
    void flagsReadTheirTexts_data();
    void flagsReadTheirTexts();
    void typedValuesSaveTheStoredTexts_data();
    void typedValuesSaveTheStoredTexts();
    void startModeReadsTheNumber_data();
    void startModeReadsTheNumber();
    void cornerReadsTheDigitAlone_data();
    void cornerReadsTheDigitAlone();
    void unconvertibleValuesFallBackToDefaults_data();
    void unconvertibleValuesFallBackToDefaults();
    void dialogAndFirstRunTimesReadAlike();
    void batchWritesOnceAtItsEnd();
    void unwritableFileIsReportedOnce();
    void noBoxWhileTheSystemCloses();
    void failedBatchLeavesTheStoreAsItWas();
    void nonRegularFilesAreNeverTouched_data();
    void nonRegularFilesAreNeverTouched();
    void symlinkedFileIsFollowed();
    void symlinkedLegacyFileKeepsItsTarget();
    void byteOrderMarkIsRead();

private:
    std::unique_ptr<TestEnvironment> m_env;
};

// Covers both ways for a key to be missing: no file at all, and a file that holds a different key.
// A missing flag reads as no.
void TestSettings::absentKeyReadsEmpty()
{
    QCOMPARE(testStore().get(Keys::DPD), QString());
    testStore().save(Keys::DPD, "08:30:00");
    QCOMPARE(testStore().get(Keys::POP), QString());
    QCOMPARE(testStore().get(Keys::PDC), QString());
    QVERIFY(!testStore().get(Keys::legacyPV));
}

// Texts to which Qt's ini format gives a meaning of its own: a comma separates list entries, a
// leading @ marks a typed value, and quotes and semicolons are syntax. Each has to come back
// character for character.
void TestSettings::valuesRoundTripAsPlainText_data()
{
    QTest::addColumn<QString>("value");
    QTest::newRow("custom reminder")
        << QStringLiteral("Pozor ! Po 9:30 ztrácíte 0:30 min ze své PD !");
    QTest::newRow("comma in the text") << QStringLiteral("Oběd, pak porada, pak domů");
    QTest::newRow("leading at sign") << QStringLiteral("@schůzka");
    QTest::newRow("quotes and semicolon") << QStringLiteral("\"pozor\"; ihned");
    QTest::newRow("month label") << QStringLiteral("03 Březen");
    QTest::newRow("empty") << QString();
}

void TestSettings::valuesRoundTripAsPlainText()
{
    QFETCH(QString, value);
    QVERIFY(testStore().save(Keys::VNST, value));
    QCOMPARE(testStore().get(Keys::VNST), value);
}

// The line is unquoted, as a person would type it in an editor. Qt's ini reader takes such a value
// for a list of two entries, so the store has to give back one text with the blank after the comma
// intact.
void TestSettings::handWrittenCommaStaysOneText()
{
    m_env->writeSettings(QStringLiteral("[Ns]\nVNST=Pozor, konec\n"));
    QCOMPARE(testStore().get(Keys::VNST), QStringLiteral("Pozor, konec"));
}

// A slash separates groups in Qt's settings keys, so an unescaped P/V would land in a group called
// P. It must be written as P\V inside [Ns].
void TestSettings::slashKeyIsStoredUnderItsSection()
{
    testStore().save(Keys::PV, true);
    QVERIFY(testStore().get(Keys::PV));
    QVERIFY(m_env->readSettings().contains(QStringLiteral("[Ns]\nP\\V=Ano")));
    // The same key name under another section stays empty, so the section is part of a value's
    // address.
    QCOMPARE(testStore().get(SettingKey{Keys::currentApplication, "St", "P/V"}), QString());
}

// Fills two sections of the old application and one key of the current one. Deleting must take the
// old file away whole, and the current application's file must be left alone.
void TestSettings::deleteRemovesTheWholeApplication()
{
    testStore().save(Keys::legacyPV, true);
    testStore().save(SettingKey{Keys::legacyApplication, "St", "Pri"}, "05.03.2002 07:32");
    testStore().save(Keys::PV, true);
    testStore().deleteApplication(Keys::legacyApplication);
    QVERIFY(!QFile::exists(testStore().filePath(Keys::legacyApplication)));
    QCOMPARE(testStore().get(SettingKey{Keys::legacyApplication, "St", "Pri"}), QString());
    QVERIFY(testStore().get(Keys::PV));
}

// First without the marker, when the old settings must survive the call, then with it. The marker
// is written as raw text because saving the flag itself could only give the yes or no text.
void TestSettings::legacySettingsRemovedOnlyWithMarker()
{
    testStore().save(SettingKey{Keys::legacyApplication, "Ns", "DPD"}, "08:00:00");
    removeLegacySettings(testStore());
    QCOMPARE(testStore().get(SettingKey{Keys::legacyApplication, "Ns", "DPD"}),
             QStringLiteral("08:00:00"));
    testStore().save(Keys::legacyPV.key, "x"); // any text is the marker
    removeLegacySettings(testStore());
    QVERIFY(!QFile::exists(testStore().filePath(Keys::legacyApplication)));
}

// Yes and no as the file has held them all along, hand-edited texts included.
void TestSettings::flagsReadTheirTexts_data()
{
    // The remaining columns are the flags JMN, PV, Reg and PriZaz in that order. JMN and Reg are
    // yes for exactly "Ano" and PriZaz for exactly "A", while PV is yes for any text that is not
    // empty, even "ne".
    QTest::addColumn<QString>("ini");
    QTest::addColumn<bool>("calendar");
    QTest::addColumn<bool>("marker");
    QTest::addColumn<bool>("recorded");
    QTest::addColumn<bool>("corrected");
    QTest::newRow("as written") << "[Ns]\nJMN=Ano\nP\\V=Ano\n[Mi]\nReg=Ano\n[St]\nPriZaz=A\n"
                                << true << true << true << true;
    QTest::newRow("the no texts") << "[Ns]\nJMN=Ne\n[Mi]\nReg=\n[St]\nPriZaz=N\n"
                                  << false << false << false << false;
    QTest::newRow("other case is no, a marker of any text is yes")
        << "[Ns]\nJMN=ano\nP\\V=ne\n[Mi]\nReg=ANO\n[St]\nPriZaz=a\n"
        << false << true << false << false;
    QTest::newRow("absent") << "" << false << false << false << false;
}

void TestSettings::flagsReadTheirTexts()
{
    QFETCH(QString, ini);
    m_env->writeSettings(ini);
    // QTEST compares with the column of that name in the current row.
    QTEST(testStore().get(Keys::JMN), "calendar");
    QTEST(testStore().get(Keys::PV), "marker");
    QTEST(testStore().get(Keys::Reg), "recorded");
    QTEST(testStore().get(Keys::PriZaz), "corrected");
}

void TestSettings::typedValuesSaveTheStoredTexts_data()
{
    QTest::addColumn<bool>("yes");
    // The whole expected file. Sections and keys stand in alphabetical order whatever the order of
    // the saves, and a no for Reg or P/V leaves the key in place with an empty text.
    QTest::addColumn<QString>("lines");
    QTest::newRow("yes") << true
                         << "[Mi]\nMi=3\nReg=Ano\n\n[Ns]\nJMN=Ano\nP\\V=Ano\nZAC=0\n\n"
                            "[St]\nPriZaz=A\n";
    QTest::newRow("no") << false
                        << "[Mi]\nMi=-1\nReg=\n\n[Ns]\nJMN=Ne\nP\\V=\nZAC=2\n\n[St]\nPriZaz=N\n";
}

// An older copy of the program reads the same file: every value keeps its text.
void TestSettings::typedValuesSaveTheStoredTexts()
{
    QFETCH(bool, yes);
    // The saves are collected and written together, and commit() reports whether that worked
    // before the file is read back.
    SettingsStore::Batch batch(testStore());
    for (const FlagKey& key : {Keys::JMN, Keys::PV, Keys::Reg, Keys::PriZaz})
        testStore().save(key, yes);
    testStore().save(Keys::ZAC, yes ? StartMode::SystemStart : StartMode::OwnTime);
    testStore().save(Keys::Mi, yes ? std::optional(ScreenCorner::TopLeft) : std::nullopt);
    QVERIFY(batch.commit());
    QTEST(m_env->readSettings(), "lines");
}

// A number outside 0 to 2 is kept apart as Other, whereas a text that is no number falls back to
// ProgramStart. Blanks around the number are tolerated.
void TestSettings::startModeReadsTheNumber_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<StartMode>("mode");
    QTest::newRow("0 the system start") << "0" << StartMode::SystemStart;
    QTest::newRow("1 the program start") << "1" << StartMode::ProgramStart;
    QTest::newRow("2 own time") << "2" << StartMode::OwnTime;
    QTest::newRow("a number with a blank") << " 2" << StartMode::OwnTime;
    QTest::newRow("3 is none of them") << "3" << StartMode::Other;
    QTest::newRow("255 is none of them") << "255" << StartMode::Other;
    QTest::newRow("no number is the default") << "dva" << StartMode::ProgramStart;
    QTest::newRow("empty is the default") << "" << StartMode::ProgramStart;
}

void TestSettings::startModeReadsTheNumber()
{
    QFETCH(QString, stored);
    // Saved through .key as raw text, since the typed save could not produce values such as "dva".
    testStore().save(Keys::ZAC.key, stored);
    QTEST(testStore().get(Keys::ZAC), "mode");
}

// Stricter than the start mode: "0 " with a trailing blank counts as no corner, although " 2" is
// accepted there.
void TestSettings::cornerReadsTheDigitAlone_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("corner"); // -1 for none
    QTest::newRow("0 bottom right") << "0" << int(ScreenCorner::BottomRight);
    QTest::newRow("3 top left") << "3" << int(ScreenCorner::TopLeft);
    QTest::newRow("-1 none chosen") << "-1" << -1;
    QTest::newRow("4 none") << "4" << -1;
    QTest::newRow("a blank beside the digit is none") << "0 " << -1;
    QTest::newRow("absent") << "" << -1;
}

void TestSettings::cornerReadsTheDigitAlone()
{
    QFETCH(QString, stored);
    QFETCH(int, corner);
    testStore().save(Keys::Mi.key, stored);
    const auto read = testStore().get(Keys::Mi);
    // Folds the optional into an int, with -1 for an empty one, so a single comparison serves both
    // cases.
    QCOMPARE(read ? int(*read) : -1, corner);
}

// Each row plants one unusable text and names the value that has to replace it. Texts that parse
// but lie out of range count as unusable as well: hour 25, a tick of 300, a warning time of -5.
// The last row makes sure that a good value is not replaced along with them.
void TestSettings::unconvertibleValuesFallBackToDefaults_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("expected");
    QTest::newRow("empty working time") << "DPD"
                                        << ""
                                        << "08:30:00";
    QTest::newRow("malformed working time") << "DPD"
                                            << "osm"
                                            << "08:30:00";
    QTest::newRow("hour 25") << "OBED"
                             << "25:00:00"
                             << "11:30:00";
    QTest::newRow("warnings not a number") << "POP"
                                           << "tři"
                                           << "3";
    QTest::newRow("tick above a byte") << "DOP"
                                       << "300"
                                       << "5";
    QTest::newRow("negative warning time") << "PRED"
                                           << "-5"
                                           << "15";
    QTest::newRow("mode empty") << "ZAC"
                                << ""
                                << "1";
    QTest::newRow("own time malformed") << "VLS"
                                        << "včera"
                                        << "05.03.2002 06:00";
    QTest::newRow("program start cut short") << "PRG"
                                             << "05.03.20"
                                             << "05.03.2002 07:32";
    QTest::newRow("a good value stays") << "DOP"
                                        << "12"
                                        << "12";
}

void TestSettings::unconvertibleValuesFallBackToDefaults()
{
    QFETCH(QString, key);
    QFETCH(QString, stored);
    QFETCH(QString, expected);
    // Two defaults depend on this clock. A malformed VLS becomes today at 06:00, and a truncated
    // PRG becomes the current time, shown as 07:32 because the text form drops the 40 seconds.
    m_env->platform.setNow("05.03.2002 07:32:40");
    // The key is built from a pointer into these bytes, so they are held in a variable that
    // outlives the save.
    const QByteArray name = key.toLatin1();
    testStore().save(SettingKey{Keys::currentApplication, "Ns", name.constData()}, stored);
    // The loading chain: systemStart() works from the platform and the current time,
    // ZjistiStartWin() combines its result with the store, and that in turn is handed to
    // NactiVastniNastaveni(). The same fake clock is passed at each stage, so the result does not
    // depend on when the test runs.
    const OwnSettings s = NactiVastniNastaveni(
        testStore(),
        ZjistiStartWin(testStore(), systemStart(m_env->platform, m_env->platform.currentDatum()),
                       m_env->platform.currentDatum()),
        m_env->platform.currentDatum());
    // Everything is turned into text so that one string column can hold the expectation for times,
    // numbers and the start mode alike.
    const QMap<QString, QString> read = {
        {"DPD", s.DPD_v.toTimeText()},       {"OBED", s.OBED_v.toTimeText()},
        {"POP", QString::number(s.POP_v)},   {"DOP", QString::number(s.DOP_v)},
        {"PRED", QString::number(s.PRED_v)}, {"ZAC", QString::number(int(s.ZAC_v))},
        {"VLS", s.VLS_v.toDateTimeText()},   {"PRG", s.PRG_v.toDateTimeText()}};
    QCOMPARE(read.value(key), expected);
}

// The file may hold an hour with or without its leading zero. Both "8:30:00" and "08:30:00" must
// load as the same time, or a value would change its meaning with the place that wrote it.
void TestSettings::dialogAndFirstRunTimesReadAlike()
{
    testStore().save(Keys::DPD, "8:30:00");
    const Datum fromDialog =
        NactiVastniNastaveni(
            testStore(),
            ZjistiStartWin(testStore(),
                           systemStart(m_env->platform, m_env->platform.currentDatum()),
                           m_env->platform.currentDatum()),
            m_env->platform.currentDatum())
            .DPD_v;
    testStore().save(Keys::DPD, "08:30:00");
    QCOMPARE(NactiVastniNastaveni(
                 testStore(),
                 ZjistiStartWin(testStore(),
                                systemStart(m_env->platform, m_env->platform.currentDatum()),
                                m_env->platform.currentDatum()),
                 m_env->platform.currentDatum())
                 .DPD_v,
             fromDialog);
    // VNS is not stored here, so this reads its default of 9:15.
    QCOMPARE(readTimeSetting(testStore(), Keys::VNS), *StoredText::readTime(u"9:15:00"));
}

void TestSettings::batchWritesOnceAtItsEnd()
{
    {
        SettingsStore::Batch outer(testStore());
        {
            // The end of a nested batch must not write anything; the file is still missing after
            // it and appears when the outer one goes out of scope, with no commit() called. Until
            // then get() already returns the pending values.
            SettingsStore::Batch inner(testStore());
            testStore().save(Keys::PV, true);
        }
        testStore().save(Keys::Pri, "05.03.2002 07:32");
        QVERIFY(testStore().get(Keys::PV));
        QVERIFY(!QFile::exists(m_env->settingsFile()));
    }
    QVERIFY(m_env->readSettings().contains(QStringLiteral("Pri=05.03.2002 07:32")));
    QVERIFY(testStore().get(Keys::PV));
    // Only the files that changed are written: reading the old version's leaves none.
    QVERIFY(!QFile::exists(testStore().filePath(Keys::legacyApplication)));
    QVERIFY(m_env->platform.boxes.isEmpty());
}

void TestSettings::unwritableFileIsReportedOnce()
{
    // A folder where the file should be cannot be written, not even by root.
    QDir().mkpath(m_env->settingsFile());
    // Both saves report failure to the caller, but the user is told just once. Without that, a run
    // of saves would put up a box for each key.
    QVERIFY(!testStore().save(Keys::DPD, "08:30:00"));
    QVERIFY(!testStore().save(Keys::POP, "3"));
    QCOMPARE(m_env->platform.boxes.size(), 1);
    QVERIFY(m_env->platform.boxes[0].text.startsWith(QStringLiteral("Nastavení nelze uložit")));
    QCOMPARE(m_env->platform.boxes[0].style, 48);
    // A value that did not reach the disk is not kept in memory either, so the store and the file
    // agree.
    QCOMPARE(testStore().get(Keys::DPD), QString());
}

// The save still returns false, so the caller learns of the failure; just the message is held back
// while the system is closing.
void TestSettings::noBoxWhileTheSystemCloses()
{
    QDir().mkpath(m_env->settingsFile());
    m_env->platform.setSystemClosing(true);
    QVERIFY(!testStore().save(Keys::Reg, true));
    QVERIFY(m_env->platform.boxes.isEmpty());
}

void TestSettings::failedBatchLeavesTheStoreAsItWas()
{
    QVERIFY(testStore().save(Keys::DPD, QStringLiteral("08:30:00")));
    const QString before = m_env->readSettings();
    QVERIFY(QFile::setPermissions(m_env->settingsFile(), QFile::ReadOwner));
    // Root writes anything; a lock that is a folder stops even root.
    QDir().mkpath(m_env->settingsFile() + QStringLiteral(".lock"));
    {
        // The checks on the store follow after this scope, so they also cover the batch's
        // destructor: after a failed commit it must not try the write again or put up a box. DPD
        // must be back at 08:30:00 and POP, new in this batch, must be absent.
        SettingsStore::Batch batch(testStore());
        testStore().save(Keys::DPD, QStringLiteral("07:00:00"));
        testStore().save(Keys::POP, QStringLiteral("4"));
        QVERIFY(!batch.commit());
    }
    QVERIFY(m_env->platform.boxes.isEmpty()); // the caller tells the user
    QCOMPARE(testStore().get(Keys::DPD), QStringLiteral("08:30:00"));
    QCOMPARE(testStore().get(Keys::POP), QString());
    QCOMPARE(m_env->readSettings(), before);
}

// Things that may stand where the store expects a regular file or its lock. In each case the store
// has to refuse to write and leave the thing as it is.
void TestSettings::nonRegularFilesAreNeverTouched_data()
{
    QTest::addColumn<QString>("what");
    QTest::newRow("FIFO in place of the file") << "fifo";
    QTest::newRow("folder in place of the file") << "folder";
    QTest::newRow("symlink to a device") << "device";
    QTest::newRow("folder in place of the lock") << "lock";
}

void TestSettings::nonRegularFilesAreNeverTouched()
{
    QFETCH(QString, what);
    const QString file = m_env->settingsFile();
    // Neither mkfifo() nor QFile::link() creates missing parent folders.
    QDir().mkpath(QFileInfo(file).absolutePath());
    if (what == u"fifo")
        QCOMPARE(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
    else if (what == u"folder")
        QVERIFY(QDir().mkpath(file));
    else if (what == u"device")
        QVERIFY(QFile::link(QStringLiteral("/dev/null"), file));
    else
        QVERIFY(QDir().mkpath(file + QStringLiteral(".lock")));
    const QFileInfo thing(what == u"lock" ? file + QStringLiteral(".lock") : file);
    // Read now because QFileInfo looks at the disk when asked and then remembers the answer. For
    // the same reason a new object is made for the check afterwards.
    const bool wasSymLink = thing.isSymLink();

    // Reads and writes come back at once (a FIFO would block them for ever).
    QCOMPARE(testStore().get(Keys::DPD), QString());
    QVERIFY(!testStore().save(Keys::DPD, QStringLiteral("08:30:00")));
    QVERIFY(!testStore().save(Keys::POP, QStringLiteral("3")));
    QCOMPARE(m_env->platform.boxes.size(), 1);
    // Deleting the application is the third operation that must leave the thing in place, after
    // reading and saving.
    testStore().deleteApplication(Keys::currentApplication);

    const QFileInfo after(thing.filePath());
    // exists() follows a link to its target, so isSymLink() is asked as well.
    QVERIFY(after.exists() || after.isSymLink());
    QCOMPARE(after.isSymLink(), wasSymLink);
    QVERIFY(!after.isFile() || what == u"lock");
    // A store that replaced the link's target with a new file could, when run as root, turn the
    // device into a regular file.
    QCOMPARE(QFileInfo(QStringLiteral("/dev/null")).isFile(), false);
}

// Settings kept elsewhere and linked into place. A save that replaced the path itself would turn
// the link into a regular file and leave the target empty, so both the link and the target's
// content are checked.
void TestSettings::symlinkedFileIsFollowed()
{
    const QString target = m_env->path(QStringLiteral("dotfiles/TK20.ini"));
    QDir().mkpath(QFileInfo(target).absolutePath());
    // Writing the file and removing it again leaves its folder behind, which the link needs.
    m_env->writeSettings(QString());
    QFile::remove(m_env->settingsFile());
    QFile(target).open(QIODevice::WriteOnly);
    QVERIFY(QFile::link(target, m_env->settingsFile()));
    QVERIFY(testStore().save(Keys::DPD, QStringLiteral("07:45:00")));
    QVERIFY(QFileInfo(m_env->settingsFile()).isSymLink());
    QFile stored(target);
    QVERIFY(stored.open(QIODevice::ReadOnly));
    QVERIFY(stored.readAll().contains("DPD=07:45:00"));
    QVERIFY(m_env->platform.boxes.isEmpty());
}

// The opposite case to saving: removing the old settings takes away the link but must not follow
// it, so the user's own file keeps its content.
void TestSettings::symlinkedLegacyFileKeepsItsTarget()
{
    const QString target = m_env->path(QStringLiteral("dotfiles/TK.ini"));
    QDir().mkpath(QFileInfo(target).absolutePath());
    {
        QFile file(target);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[Ns]\nP\\V=Ano\nDPD=07:00:00\n");
    }
    const QString legacy = testStore().filePath(Keys::legacyApplication);
    QDir().mkpath(QFileInfo(legacy).absolutePath());
    QVERIFY(QFile::link(target, legacy));
    removeLegacySettings(testStore());
    QVERIFY(!QFileInfo(legacy).isSymLink());
    QFile file(target);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().contains("DPD=07:00:00"));
}

// Some editors put a byte order mark at the start of a file. Taken as part of the first line, it
// would hide the [Ns] header and with it the keys below. The second reading of DPD makes sure that
// rewriting the file for POP does not lose them.
void TestSettings::byteOrderMarkIsRead()
{
    m_env->writeSettings(QStringLiteral("\uFEFF[Ns]\nDPD=07:00:00\n"));
    QCOMPARE(testStore().get(Keys::DPD), QStringLiteral("07:00:00"));
    QVERIFY(testStore().save(Keys::POP, QStringLiteral("4")));
    QCOMPARE(testStore().get(Keys::DPD), QStringLiteral("07:00:00"));
    QVERIFY(m_env->platform.boxes.isEmpty());
}

// Runs with a QCoreApplication and needs no display, since the store's messages go to the fake
// platform and not to real windows.
QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
