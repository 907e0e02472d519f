#include "app/singleinstance.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <memory>
#include <sys/wait.h>
#include <unistd.h>

namespace {

volatile sig_atomic_t broughtForward = 0;

void countBringForward(int)
{
    broughtForward = broughtForward + 1;
}

} // namespace

// The one running copy: a second start finds the lock held and asks the first to come
// forward; a lock whose owner is gone, however it went, is free again.
class TestSingleInstance : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { std::signal(SIGUSR1, countBringForward); }
    void init()
    {
        m_root = std::make_unique<QTemporaryDir>();
        QVERIFY(m_root->isValid());
        m_lock = m_root->filePath(QStringLiteral("config/Tikovec/tikovec.lock"));
        broughtForward = 0;
    }
    void cleanup() { m_root.reset(); }

    void secondStartBringsTheFirstForward();
    void ownerReplacesALongerText();
    void lockOfAnEndedRunIsFree_data();
    void lockOfAnEndedRunIsFree();
    void nameThatIsNoPlainFileKeepsNoLock();

private:
    std::unique_ptr<QTemporaryDir> m_root;
    QString m_lock;
};

void TestSingleInstance::secondStartBringsTheFirstForward()
{
    {
        SingleInstance first(m_lock);
        QVERIFY(first.acquire()); // the folder is made for it
        QCOMPARE(QFile(m_lock).exists(), true);
        QFile file(m_lock);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readLine().trimmed().toLongLong(), QCoreApplication::applicationPid());

        SingleInstance second(m_lock);
        QVERIFY(!second.acquire());
        QTRY_COMPARE(int(broughtForward), 1);
    }
    // The first copy ended: the next start runs.
    SingleInstance next(m_lock);
    QVERIFY(next.acquire());
    QCOMPARE(int(broughtForward), 1);
}

void TestSingleInstance::ownerReplacesALongerText()
{
    // An earlier owner's lines, longer than any owner's text: none of them may stay behind.
    QVERIFY(QDir().mkpath(QFileInfo(m_lock).absolutePath()));
    const QByteArray earlier = "999999\n" + QByteArray(5000, '#') + '\n';
    {
        QFile file(m_lock);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(earlier) == earlier.size());
    }
    SingleInstance owner(m_lock);
    QVERIFY(owner.acquire());
    QFile file(m_lock);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    QCOMPARE(text.split('\n').constFirst().toLongLong(), QCoreApplication::applicationPid());
    QVERIFY(!text.contains('#'));
    QVERIFY(text.endsWith('\n'));
}

void TestSingleInstance::lockOfAnEndedRunIsFree_data()
{
    QTest::addColumn<QByteArray>("leftBehind");
    // A run killed before it wrote its lock, one killed after, and an earlier version's lock
    // of a process that is gone.
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("killed run") << QByteArray("999999\ntikovec\nhost\n");
    QTest::newRow("not a number") << QByteArray("x\n");
    // The id of a live process (a number used again after a reboot) is no owner by itself.
    QTest::newRow("id of a live process")
        << QByteArray::number(QCoreApplication::applicationPid()) + "\ntikovec\nhost\n";
}

void TestSingleInstance::lockOfAnEndedRunIsFree()
{
    QFETCH(QByteArray, leftBehind);
    QVERIFY(QDir().mkpath(QFileInfo(m_lock).absolutePath()));
    // A child holds the lock and is killed, as a crash or SIGKILL ends a run.
    const pid_t child = fork();
    if (child == 0) {
        SingleInstance owner(m_lock);
        if (!owner.acquire())
            _exit(1);
        QFile file(m_lock);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(leftBehind) != leftBehind.size())
            _exit(1);
        file.close();
        pause();
        _exit(0);
    }
    QVERIFY(child > 0);
    // Written once the child holds the lock; an empty text is there from the start.
    QTRY_VERIFY([&] {
        QFile file(m_lock);
        return file.open(QIODevice::ReadOnly) && file.readAll() == leftBehind;
    }());
    QTest::qWait(50);
    kill(child, SIGKILL);
    int status = 0;
    QCOMPARE(waitpid(child, &status, 0), child);

    SingleInstance next(m_lock);
    QVERIFY(next.acquire());
    QCOMPARE(int(broughtForward), 0); // nobody to bring forward, nobody signalled
}

void TestSingleInstance::nameThatIsNoPlainFileKeepsNoLock()
{
    QVERIFY(QDir().mkpath(m_lock)); // a folder where the lock goes
    SingleInstance first(m_lock);
    QVERIFY(first.acquire());
    SingleInstance second(m_lock);
    QVERIFY(second.acquire()); // without a lock every start runs
    QVERIFY(QFileInfo(m_lock).isDir());
}

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"
