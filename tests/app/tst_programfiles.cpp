#include "app/programfiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// Where the records and the help are, for a portable copy and for an installed program.
class TestProgramFiles : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        m_root = std::make_unique<QTemporaryDir>();
        QVERIFY(m_root->isValid());
    }
    void cleanup() { m_root.reset(); }

    void placesByTheFolders_data();
    void placesByTheFolders();
    void databaseFolderIsPrepared();

private:
    QString at(const QString& relative) const { return m_root->filePath(relative); }
    bool touch(const QString& relative) const
    {
        QFile file(at(relative));
        return QDir().mkpath(QFileInfo(file).absolutePath()) && file.open(QIODevice::WriteOnly);
    }

    std::unique_ptr<QTemporaryDir> m_root;
};

void TestProgramFiles::placesByTheFolders_data()
{
    QTest::addColumn<bool>("writable");       // the program's folder can be written
    QTest::addColumn<QStringList>("present"); // files there before the start
    QTest::addColumn<QString>("database");
    QTest::addColumn<QString>("earlier"); // the other place's waiting file
    QTest::addColumn<QString>("help");

    const QString beside = QStringLiteral("usr/bin/pd.mdb");
    const QString inData = QStringLiteral("data/Tikovec/pd.mdb");
    const QString helpBeside = QStringLiteral("usr/bin/ridez_PD.htm");
    const QString helpInstalled = QStringLiteral("usr/share/tikovec/ridez_PD.htm");

    QTest::newRow("portable copy, nothing yet")
        << true << QStringList{} << beside << inData + ".pending" << helpBeside;
    QTest::newRow("portable copy's own help before the installed one")
        << true << QStringList{helpBeside, helpInstalled} << beside << inData + ".pending"
        << helpBeside;
    QTest::newRow("installed: the data folder and the installed help")
        << false << QStringList{helpInstalled} << inData << beside + ".pending" << helpInstalled;
    QTest::newRow("unwritable folder that already holds pd.mdb")
        << false << QStringList{beside} << beside << inData + ".pending" << helpBeside;
    QTest::newRow("a waiting file alone keeps no records beside the program")
        << false << QStringList{beside + ".pending"} << inData << beside + ".pending" << helpBeside;
    QTest::newRow("a folder under the help's name is no help")
        << false << QStringList{helpInstalled + "/x"} << inData << beside + ".pending"
        << helpBeside;
}

void TestProgramFiles::placesByTheFolders()
{
    QFETCH(bool, writable);
    QFETCH(QStringList, present);
    QFETCH(QString, database);
    QVERIFY(QDir().mkpath(at(QStringLiteral("usr/bin"))));
    for (const QString& file : present)
        QVERIFY(touch(file));

    const ProgramFiles files =
        ProgramFiles::of(at(QStringLiteral("usr/bin")), writable,
                         at(QStringLiteral("config/Tikovec")), at(QStringLiteral("data")));
    QCOMPARE(files.database, at(database));
    QCOMPARE(files.pendingRecords, at(database + QStringLiteral(".pending")));
    QCOMPARE(files.pendingFallback, at(QStringLiteral("config/Tikovec/pd.mdb.pending")));
    QFETCH(QString, earlier);
    QCOMPARE(files.earlierPending, QStringList{at(earlier)});
    QFETCH(QString, help);
    QCOMPARE(files.helpDocument, at(help));
    QCOMPARE(files.runFile, at(QStringLiteral("config/Tikovec/tikovec.run")));
    QCOMPARE(files.lock, at(QStringLiteral("config/Tikovec/tikovec.lock")));
    // Deciding makes nothing: --paths may ask as often as it likes.
    QVERIFY(!QFileInfo::exists(at(QStringLiteral("data"))));
}

void TestProgramFiles::databaseFolderIsPrepared()
{
    ProgramFiles files;
    files.database = at(QStringLiteral("data/Tikovec/pd.mdb"));
    QVERIFY(files.prepareDatabaseFolder());
    QVERIFY(QFileInfo(at(QStringLiteral("data/Tikovec"))).isDir());
    QVERIFY(files.prepareDatabaseFolder());

    // A file where the folder should be: no database can be made there.
    QVERIFY(touch(QStringLiteral("blocked")));
    files.database = at(QStringLiteral("blocked/Tikovec/pd.mdb"));
    QVERIFY(!files.prepareDatabaseFolder());
    QCOMPARE(files.databaseFolder(), at(QStringLiteral("blocked/Tikovec")));
    QVERIFY(!ProgramFiles::folderWritable(at(QStringLiteral("blocked"))));
    QVERIFY(ProgramFiles::folderWritable(at(QStringLiteral("data"))));
}

QTEST_GUILESS_MAIN(TestProgramFiles)
#include "tst_programfiles.moc"
