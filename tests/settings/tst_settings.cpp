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

class TestSettings : public QObject
{
    Q_OBJECT
private slots:
    void init() { m_env = std::make_unique<TestEnvironment>(); }
    void cleanup() { m_env.reset(); }

    void absentKeyReadsEmpty();
    void valuesRoundTripAsPlainText_data();
    void valuesRoundTripAsPlainText();
    void handWrittenCommaStaysOneText();
    void slashKeyIsStoredUnderItsSection();
    void deleteRemovesTheWholeApplication();
    void legacySettingsRemovedOnlyWithMarker();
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

void TestSettings::absentKeyReadsEmpty()
{
    QCOMPARE(testStore().get(Keys::DPD), QString());
    testStore().save(Keys::DPD, "08:30:00");
    QCOMPARE(testStore().get(Keys::POP), QString());
    QCOMPARE(testStore().get(Keys::PDC), QString());
    QCOMPARE(testStore().get(Keys::legacyPV), QString());
}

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

void TestSettings::handWrittenCommaStaysOneText()
{
    m_env->writeSettings(QStringLiteral("[Ns]\nVNST=Pozor, konec\n"));
    QCOMPARE(testStore().get(Keys::VNST), QStringLiteral("Pozor, konec"));
}

void TestSettings::slashKeyIsStoredUnderItsSection()
{
    testStore().save(Keys::PV, "Ano");
    QCOMPARE(testStore().get(Keys::PV), QStringLiteral("Ano"));
    QVERIFY(m_env->readSettings().contains(QStringLiteral("[Ns]\nP\\V=Ano")));
    QCOMPARE(testStore().get(SettingKey{Keys::currentApplication, "St", "P/V"}), QString());
}

void TestSettings::deleteRemovesTheWholeApplication()
{
    testStore().save(Keys::legacyPV, "Ano");
    testStore().save(SettingKey{Keys::legacyApplication, "St", "Pri"}, "05.03.2002 07:32");
    testStore().save(Keys::PV, "Ano");
    testStore().deleteApplication(Keys::legacyApplication);
    QVERIFY(!QFile::exists(testStore().filePath(Keys::legacyApplication)));
    QCOMPARE(testStore().get(SettingKey{Keys::legacyApplication, "St", "Pri"}), QString());
    QCOMPARE(testStore().get(Keys::PV), QStringLiteral("Ano"));
}

void TestSettings::legacySettingsRemovedOnlyWithMarker()
{
    testStore().save(SettingKey{Keys::legacyApplication, "Ns", "DPD"}, "08:00:00");
    removeLegacySettings(testStore());
    QCOMPARE(testStore().get(SettingKey{Keys::legacyApplication, "Ns", "DPD"}),
             QStringLiteral("08:00:00"));
    testStore().save(Keys::legacyPV, "Ano");
    removeLegacySettings(testStore());
    QVERIFY(!QFile::exists(testStore().filePath(Keys::legacyApplication)));
}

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
    m_env->platform.setNow("05.03.2002 07:32:40");
    const QByteArray name = key.toLatin1();
    testStore().save(SettingKey{Keys::currentApplication, "Ns", name.constData()}, stored);
    const OwnSettings s = NactiVastniNastaveni(
        testStore(),
        ZjistiStartWin(testStore(), systemStart(m_env->platform, currentDatum()), currentDatum()),
        currentDatum());
    const QMap<QString, QString> read = {
        {"DPD", s.DPD_v.toTimeText()},       {"OBED", s.OBED_v.toTimeText()},
        {"POP", QString::number(s.POP_v)},   {"DOP", QString::number(s.DOP_v)},
        {"PRED", QString::number(s.PRED_v)}, {"ZAC", QString::number(s.ZAC_v)},
        {"VLS", s.VLS_v.toDateTimeText()},   {"PRG", s.PRG_v.toDateTimeText()}};
    QCOMPARE(read.value(key), expected);
}

void TestSettings::dialogAndFirstRunTimesReadAlike()
{
    testStore().save(Keys::DPD, "8:30:00");
    const Datum fromDialog =
        NactiVastniNastaveni(testStore(),
                             ZjistiStartWin(testStore(),
                                            systemStart(m_env->platform, currentDatum()),
                                            currentDatum()),
                             currentDatum())
            .DPD_v;
    testStore().save(Keys::DPD, "08:30:00");
    QCOMPARE(NactiVastniNastaveni(testStore(),
                                  ZjistiStartWin(testStore(),
                                                 systemStart(m_env->platform, currentDatum()),
                                                 currentDatum()),
                                  currentDatum())
                 .DPD_v,
             fromDialog);
    QCOMPARE(readTimeSetting(testStore(), Keys::VNS), *StoredText::readTime(u"9:15:00"));
}

void TestSettings::batchWritesOnceAtItsEnd()
{
    {
        SettingsStore::Batch outer(testStore());
        {
            SettingsStore::Batch inner(testStore());
            testStore().save(Keys::PV, "Ano");
        }
        testStore().save(Keys::Pri, "05.03.2002 07:32");
        QCOMPARE(testStore().get(Keys::PV), QStringLiteral("Ano"));
        QVERIFY(!QFile::exists(m_env->settingsFile()));
    }
    QVERIFY(m_env->readSettings().contains(QStringLiteral("Pri=05.03.2002 07:32")));
    QCOMPARE(testStore().get(Keys::PV), QStringLiteral("Ano"));
    // Only the files that changed are written: reading the old version's leaves none.
    QVERIFY(!QFile::exists(testStore().filePath(Keys::legacyApplication)));
    QVERIFY(m_env->platform.boxes.isEmpty());
}

void TestSettings::unwritableFileIsReportedOnce()
{
    // A folder where the file should be cannot be written, not even by root.
    QDir().mkpath(m_env->settingsFile());
    QVERIFY(!testStore().save(Keys::DPD, "08:30:00"));
    QVERIFY(!testStore().save(Keys::POP, "3"));
    QCOMPARE(m_env->platform.boxes.size(), 1);
    QVERIFY(m_env->platform.boxes[0].text.startsWith(QStringLiteral("Nastavení nelze uložit")));
    QCOMPARE(m_env->platform.boxes[0].style, 48);
    QCOMPARE(testStore().get(Keys::DPD), QString());
}

void TestSettings::noBoxWhileTheSystemCloses()
{
    QDir().mkpath(m_env->settingsFile());
    m_env->platform.setSystemClosing(true);
    QVERIFY(!testStore().save(Keys::Reg, "Ano"));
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
    const bool wasSymLink = thing.isSymLink();

    // Reads and writes come back at once (a FIFO would block them for ever).
    QCOMPARE(testStore().get(Keys::DPD), QString());
    QVERIFY(!testStore().save(Keys::DPD, QStringLiteral("08:30:00")));
    QVERIFY(!testStore().save(Keys::POP, QStringLiteral("3")));
    QCOMPARE(m_env->platform.boxes.size(), 1);
    testStore().deleteApplication(Keys::currentApplication);

    const QFileInfo after(thing.filePath());
    QVERIFY(after.exists() || after.isSymLink());
    QCOMPARE(after.isSymLink(), wasSymLink);
    QVERIFY(!after.isFile() || what == u"lock");
    QCOMPARE(QFileInfo(QStringLiteral("/dev/null")).isFile(), false);
}

void TestSettings::symlinkedFileIsFollowed()
{
    const QString target = m_env->path(QStringLiteral("dotfiles/TK20.ini"));
    QDir().mkpath(QFileInfo(target).absolutePath());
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

void TestSettings::byteOrderMarkIsRead()
{
    m_env->writeSettings(QStringLiteral("\uFEFF[Ns]\nDPD=07:00:00\n"));
    QCOMPARE(testStore().get(Keys::DPD), QStringLiteral("07:00:00"));
    QVERIFY(testStore().save(Keys::POP, QStringLiteral("4")));
    QCOMPARE(testStore().get(Keys::DPD), QStringLiteral("07:00:00"));
    QVERIFY(m_env->platform.boxes.isEmpty());
}

QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
