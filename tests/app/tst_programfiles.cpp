/*
 * Checks where ProgramFiles puts the database, the waiting records, the help, the print module,
 * the run file and the lock, using a small installation tree in a temporary folder. Each row
 * creates the files said to be present, asks ProgramFiles::of and printModule, and compares the
 * answers with paths under the same root. A second test covers the step that does touch the disk,
 * the making of the database folder.
 */
#include "app/programfiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// Where the records, the help and the print module are, for a portable copy and for an
// installed program.
class TestProgramFiles : public QObject
{
    Q_OBJECT
private slots:
    // QTest calls this before every data row, so files touched for one row cannot decide the
    // places in the next.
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
    // Makes the missing parent folders and an empty file, as only the file's presence matters. A
    // path such as "name/x" thus turns "name" into a folder.
    bool touch(const QString& relative) const
    {
        QFile file(at(relative));
        return QDir().mkpath(QFileInfo(file).absolutePath()) && file.open(QIODevice::WriteOnly);
    }

    std::unique_ptr<QTemporaryDir> m_root;
};

void TestProgramFiles::placesByTheFolders_data()
{
    // Handed to ProgramFiles::of as a plain value. The permissions of the temporary folder are not
    // changed, so the rows do not depend on the user who runs them.
    QTest::addColumn<bool>("writable");       // the program's folder can be written
    QTest::addColumn<QStringList>("present"); // files there before the start
    QTest::addColumn<QString>("database");
    QTest::addColumn<QString>("earlier"); // the other place's waiting file
    QTest::addColumn<QString>("help");
    QTest::addColumn<QString>("printModule");

    const QString beside = QStringLiteral("usr/bin/pd.mdb");
    const QString inData = QStringLiteral("data/Tikovec/pd.mdb");
    const QString helpBeside = QStringLiteral("usr/bin/ridez_PD.htm");
    const QString helpInstalled = QStringLiteral("usr/share/tikovec/ridez_PD.htm");
    const QString module = QStringLiteral(TIKOVEC_PRINT_MODULE_NAME);
    const QString moduleBeside = QStringLiteral("usr/bin/") + module;
    const QString moduleInstalled = QStringLiteral("usr/" TIKOVEC_PRINT_MODULE_FOLDER "/") + module;

    // With neither help nor module present, the expected paths are still those beside the program.
    QTest::newRow("portable copy, nothing yet")
        << true << QStringList{} << beside << inData + ".pending" << helpBeside << moduleBeside;
    QTest::newRow("portable copy's own help and module before the installed ones")
        << true << QStringList{helpBeside, helpInstalled, moduleBeside, moduleInstalled} << beside
        << inData + ".pending" << helpBeside << moduleBeside;
    // Here database and earlier swap places: records go to data/Tikovec/pd.mdb, and the waiting
    // file to look for besides is usr/bin/pd.mdb.pending.
    QTest::newRow("installed: the data folder, the installed help and module")
        << false << QStringList{helpInstalled, moduleInstalled} << inData << beside + ".pending"
        << helpInstalled << moduleInstalled;
    // An existing pd.mdb beside the program outweighs the unwritable folder; without it this row
    // would give the data folder, as the one above does.
    QTest::newRow("unwritable folder that already holds pd.mdb")
        << false << QStringList{beside} << beside << inData + ".pending" << helpBeside
        << moduleBeside;
    QTest::newRow("a waiting file alone keeps no records beside the program")
        << false << QStringList{beside + ".pending"} << inData << beside + ".pending" << helpBeside
        << moduleBeside;
    // The "/x" makes folders named ridez_PD.htm and like the module. A bare test for existence
    // would accept them and choose the installed paths.
    QTest::newRow("a folder under the help's or the module's name is none")
        << false << QStringList{helpInstalled + "/x", moduleInstalled + "/x"} << inData
        << beside + ".pending" << helpBeside << moduleBeside;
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
    // The waiting file goes by the chosen database: usr/bin/pd.mdb gives usr/bin/pd.mdb.pending.
    // The fallback below stays in the config folder in every row.
    QCOMPARE(files.pendingRecords, at(database + QStringLiteral(".pending")));
    QCOMPARE(files.pendingFallback, at(QStringLiteral("config/Tikovec/pd.mdb.pending")));
    QFETCH(QString, earlier);
    QCOMPARE(files.earlierPending, QStringList{at(earlier)});
    QFETCH(QString, help);
    QCOMPARE(files.helpDocument, at(help));
    QFETCH(QString, printModule);
    QCOMPARE(ProgramFiles::printModule(at(QStringLiteral("usr/bin"))), at(printModule));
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
    // The folder exists by now, and that has to count as success too.
    QVERIFY(files.prepareDatabaseFolder());

    // A file where the folder should be: no database can be made there.
    QVERIFY(touch(QStringLiteral("blocked")));
    files.database = at(QStringLiteral("blocked/Tikovec/pd.mdb"));
    QVERIFY(!files.prepareDatabaseFolder());
    QCOMPARE(files.databaseFolder(), at(QStringLiteral("blocked/Tikovec")));
    // "blocked" is a plain file, so it is no writable folder; "data" exists because the first
    // prepareDatabaseFolder made it on the way to data/Tikovec.
    QVERIFY(!ProgramFiles::folderWritable(at(QStringLiteral("blocked"))));
    QVERIFY(ProgramFiles::folderWritable(at(QStringLiteral("data"))));
}

QTEST_GUILESS_MAIN(TestProgramFiles)
#include "tst_programfiles.moc"
