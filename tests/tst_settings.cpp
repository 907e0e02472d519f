/*
 * Checks how settings travel between the program and its INI files: plain reading and writing,
 * removal of a whole application's file, defaults for values that do not convert, batched writing
 * and the report of a failed write. Each test saves or hand-writes values, then reads them back
 * through SettingsStore, through NactiVastniNastaveni() or from the raw file. The fake platform
 * supplies the clock that some defaults come from and records the message boxes that the failure
 * tests count.
 */
#include "common/modfce.h"
#include "common/storedtext.h"
#include "settings/ownsettings.h"
#include "settings/settingsstore.h"
#include "testenvironment.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <memory>

class TestSettings : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls init() and cleanup() around each data row too, so no row sees the settings of
    // another.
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

private:
    std::unique_ptr<TestEnvironment> m_env;
};

// Absence is tried at three depths: a missing key beside a stored one (POP), a missing section
// (Op) and an application with nothing saved (TK). QString() equals any empty string in QCOMPARE,
// so null and empty are not told apart here.
void TestSettings::absentKeyReadsEmpty()
{
    QCOMPARE(SettingsStore::get("TK20", "Ns", "DPD"), QString());
    SettingsStore::save("TK20", "Ns", "DPD", "08:30:00");
    QCOMPARE(SettingsStore::get("TK20", "Ns", "POP"), QString());
    QCOMPARE(SettingsStore::get("TK20", "Op", "PDC"), QString());
    QCOMPARE(SettingsStore::get("TK", "Ns", "P/V"), QString());
}

// The texts carry characters that an INI reader can take for syntax: in QSettings' format, for
// example, a bare comma makes a list and a leading @ marks a typed value. The accented letters
// check the encoding as well.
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
    QVERIFY(SettingsStore::save("TK20", "Ns", "VNST", value));
    QCOMPARE(SettingsStore::get("TK20", "Ns", "VNST"), value);
}

// The value is put in the file without quotes, as a person would type it, so save() has no chance
// to escape the comma. The reading has to give the text back whole, not just "Pozor".
void TestSettings::handWrittenCommaStaysOneText()
{
    m_env->writeSettings(QStringLiteral("[Ns]\nVNST=Pozor, konec\n"));
    QCOMPARE(SettingsStore::get("TK20", "Ns", "VNST"), QStringLiteral("Pozor, konec"));
}

void TestSettings::slashKeyIsStoredUnderItsSection()
{
    SettingsStore::save("TK20", "Ns", "P/V", "Ano");
    QCOMPARE(SettingsStore::get("TK20", "Ns", "P/V"), QStringLiteral("Ano"));
    // In the file the slash of the key appears as a backslash, under the header [Ns]. Callers keep
    // using "P/V" for both saving and reading.
    QVERIFY(m_env->readSettings().contains(QStringLiteral("[Ns]\nP\\V=Ano")));
    QCOMPARE(SettingsStore::get("TK20", "St", "P/V"), QString());
}

void TestSettings::deleteRemovesTheWholeApplication()
{
    SettingsStore::save("TK", "Ns", "P/V", "Ano");
    SettingsStore::save("TK", "St", "Pri", "05.03.2002 07:32");
    SettingsStore::save("TK20", "Ns", "P/V", "Ano");
    SettingsStore::deleteApplication("TK");
    // The file itself must be gone, not just emptied, while the neighbouring application TK20
    // keeps its value.
    QVERIFY(!QFile::exists(SettingsStore::filePath("TK")));
    QCOMPARE(SettingsStore::get("TK", "St", "Pri"), QString());
    QCOMPARE(SettingsStore::get("TK20", "Ns", "P/V"), QStringLiteral("Ano"));
}

// The marker is the key P/V in section Ns of TK. With DPD alone the first call leaves everything
// in place; once P/V is stored, the second call removes the whole file.
void TestSettings::legacySettingsRemovedOnlyWithMarker()
{
    SettingsStore::save("TK", "Ns", "DPD", "08:00:00");
    removeLegacySettings();
    QCOMPARE(SettingsStore::get("TK", "Ns", "DPD"), QStringLiteral("08:00:00"));
    SettingsStore::save("TK", "Ns", "P/V", "Ano");
    removeLegacySettings();
    QVERIFY(!QFile::exists(SettingsStore::filePath("TK")));
}

// Each row stores one text and names the value the reading must give. DOP has to fit a byte, so
// 300 gives the default 5, and PRED turns -5 into 15. The two date rows fall back to values taken
// from the clock: VLS to 06:00 of the current day, PRG to the current minute. The last row guards
// against a default replacing a good value.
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
    // The clock stands at 40 seconds past the minute; the text of PRG shows no seconds, so 07:32
    // is expected.
    m_env->platform.setNow("05.03.2002 07:32:40");
    SettingsStore::save("TK20", "Ns", key, stored);
    const OwnSettings s = NactiVastniNastaveni();
    // Every setting under test is turned into text, so one comparison serves all rows. A new row
    // with a key absent from this map would read as an empty string and fail.
    const QMap<QString, QString> read = {
        {"DPD", s.DPD_v.toTimeText()},       {"OBED", s.OBED_v.toTimeText()},
        {"POP", QString::number(s.POP_v)},   {"DOP", QString::number(s.DOP_v)},
        {"PRED", QString::number(s.PRED_v)}, {"ZAC", QString::number(s.ZAC_v)},
        {"VLS", s.VLS_v.toDateTimeText()},   {"PRG", s.PRG_v.toDateTimeText()}};
    QCOMPARE(read.value(key), expected);
}

// The hour may be stored with or without its leading zero: 8:30:00 and 08:30:00 must give equal
// values. VNS is not stored here, so its reading rests on the default "09:15", which must equal
// 9:15:00.
void TestSettings::dialogAndFirstRunTimesReadAlike()
{
    SettingsStore::save("TK20", "Ns", "DPD", "8:30:00");
    const Datum fromDialog = NactiVastniNastaveni().DPD_v;
    SettingsStore::save("TK20", "Ns", "DPD", "08:30:00");
    QCOMPARE(NactiVastniNastaveni().DPD_v, fromDialog);
    QCOMPARE(readTimeSetting("VNS", "09:15"), *StoredText::readTime(u"9:15:00"));
}

void TestSettings::batchWritesOnceAtItsEnd()
{
    {
        SettingsStore::Batch outer;
        {
            // A nested batch must not write when it ends; only the end of the outermost one does.
            SettingsStore::Batch inner;
            SettingsStore::save("TK20", "Ns", "P/V", "Ano");
        }
        SettingsStore::save("TK20", "St", "Pri", "05.03.2002 07:32");
        // Within the batch a read already sees the saved value, although the file does not exist
        // yet.
        QCOMPARE(SettingsStore::get("TK20", "Ns", "P/V"), QStringLiteral("Ano"));
        QVERIFY(!QFile::exists(m_env->settingsFile()));
    }
    QVERIFY(m_env->readSettings().contains(QStringLiteral("Pri=05.03.2002 07:32")));
    QCOMPARE(SettingsStore::get("TK20", "Ns", "P/V"), QStringLiteral("Ano"));
    // Only the files that changed are written: reading the old version's leaves none.
    QVERIFY(!QFile::exists(SettingsStore::filePath("TK")));
    QVERIFY(m_env->platform.boxes.isEmpty());
}

void TestSettings::unwritableFileIsReportedOnce()
{
    // A folder where the file should be cannot be written, not even by root.
    QDir().mkpath(m_env->settingsFile());
    // Both saves return false, but the user is told once, so a run of failing writes does not
    // bring a box for each.
    QVERIFY(!SettingsStore::save("TK20", "Ns", "DPD", "08:30:00"));
    QVERIFY(!SettingsStore::save("TK20", "Ns", "POP", "3"));
    QCOMPARE(m_env->platform.boxes.size(), 1);
    QVERIFY(m_env->platform.boxes[0].text.startsWith(QStringLiteral("Nastavení nelze uložit")));
    QCOMPARE(m_env->platform.boxes[0].style, 48);
    // A value that could not be written is not kept in memory either: it reads as absent.
    QCOMPARE(SettingsStore::get("TK20", "Ns", "DPD"), QString());
}

// The failed save still returns false while the system is closing; only the message box is left
// out, since it would wait for an answer during the shutdown.
void TestSettings::noBoxWhileTheSystemCloses()
{
    QDir().mkpath(m_env->settingsFile());
    m_env->platform.setSystemClosing(true);
    QVERIFY(!SettingsStore::save("TK20", "Mi", "Reg", "Ano"));
    QVERIFY(m_env->platform.boxes.isEmpty());
}

// No windows are made, so a QCoreApplication is enough; each TestEnvironment pins the time zone
// and locale itself.
QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
