/*
 * Keeps the state of the running day in a small JSON file, so that a later start can pick it up.
 * start() fills m_state, and from then on tick(), dayChanged(), makeDurable() and
 * keepForNextStart() go through refresh(), which stamps the moment and hands the state to write().
 * Before start() and after finish() those four do nothing. In the other direction read() checks
 * the file and has decoded() rebuild a RunState, without touching m_state.
 */
#include "app/runfile.h"

#include "common/storedtext.h"
#include "db/durablefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUuid>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int formatVersion = 1;
// Far more than the file ever holds; anything larger is not ours.
constexpr qint64 largestFile = 64 * 1024;

QByteArray encoded(const RunState& state)
{
    QJsonObject o;
    o.insert(QStringLiteral("format"), formatVersion);
    o.insert(QStringLiteral("run"), state.run);
    o.insert(QStringLiteral("NMe"), state.day.monthLabel);
    o.insert(QStringLiteral("Dat"), state.day.dateText());
    o.insert(QStringLiteral("Den"), state.day.weekday);
    o.insert(QStringLiteral("Pri"), state.day.arrivalText());
    if (state.day.arrivalMoment)
        o.insert(QStringLiteral("PriUtc"), state.day.arrivalMomentText());
    o.insert(QStringLiteral("DPD"), state.workingTime.toTimeText());
    // With its offset from UTC, so that it reads back right across a change of summer time.
    const QDateTime alive = state.alive.toDateTime();
    o.insert(QStringLiteral("alive"),
             alive.toOffsetFromUtc(alive.offsetFromUtc()).toString(Qt::ISODate));
    return QJsonDocument(o).toJson(QJsonDocument::Indented);
}

// All or nothing: a required text field that is missing or of another type rejects the whole file,
// so no caller sees a half-filled state. PriUtc may be absent and then passes as the empty text.
std::optional<RunState> decoded(const QByteArray& text)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject o = document.object();
    const auto field = [&o](const char* name) -> std::optional<QString> {
        const QJsonValue value = o.value(QLatin1String(name));
        if (!value.isString())
            return std::nullopt;
        return value.toString();
    };
    // A missing or non-numeric format reads as 0, which differs from 1 and is rejected as well.
    if (o.value(QStringLiteral("format")).toInt() != formatVersion)
        return std::nullopt;
    const auto run = field("run"), NMe = field("NMe"), Dat = field("Dat"), Den = field("Den"),
               Pri = field("Pri"), DPD = field("DPD"), alive = field("alive");
    if (!run || run->isEmpty() || !NMe || !Dat || !Den || !Pri || !DPD || !alive)
        return std::nullopt;

    RunState state;
    state.run = *run;
    const auto day =
        DayState::fromTexts(*NMe, *Dat, *Den, *Pri, field("PriUtc").value_or(QString()));
    const auto workingTime = StoredText::readTime(*DPD);
    const QDateTime seen = QDateTime::fromString(*alive, Qt::ISODate);
    if (!day || !workingTime || !seen.isValid())
        return std::nullopt;
    state.day = *day;
    state.workingTime = *workingTime;
    // A file of an earlier version holds the local time alone.
    state.alive = Moment::of(seen);
    return state;
}

QByteArray encodedPath(const QString& path)
{
    return QFile::encodeName(path);
}

} // namespace

RunFile::RunFile(QString path, QString run) : m_path(std::move(path)), m_run(std::move(run)) {}

QString RunFile::newRun()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// A name that lstat cannot look up or that is no plain file gives Nothing; a plain file that is
// too large, cannot be opened or does not decode gives Damaged.
RunFile::Found RunFile::read(RunState* state) const
{
    struct stat st
    {
    };
    // A folder or a pipe under the name is nobody's run file, and a pipe would never answer.
    if (::lstat(encodedPath(path()).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return Found::Nothing;
    if (st.st_size > largestFile)
        return Found::Damaged;
    QFile file(path());
    if (!file.open(QIODevice::ReadOnly))
        return Found::Damaged;
    const std::optional<RunState> read = decoded(file.read(largestFile + 1));
    if (!read)
        return Found::Damaged;
    if (state)
        *state = *read;
    return Found::Readable;
}

bool RunFile::write(const RunState& state, bool durable) const
{
    // A new file renamed over the old one: a death during the write leaves the old one whole.
    const QString target = path();
    const QString written = target + QStringLiteral(".new");
    const QByteArray text = encoded(state);
    // A .new file left by an earlier death is emptied and used again, while a link under that name
    // makes the open fail.
    const int fd = ::open(encodedPath(written).constData(),
                          O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return false;
    bool good = DurableFile::writeAll(fd, text.constData(), text.size());
    // The content must reach the disk before the rename, or a power cut could leave the final name
    // on an incomplete file.
    if (durable)
        good = good && ::fsync(fd) == 0;
    // close() stands first so that it runs after a failure as well; rename() below stands last so
    // that it does not.
    good = ::close(fd) == 0 && good;
    good = good && ::rename(encodedPath(written).constData(), encodedPath(target).constData()) == 0;
    if (!good) {
        ::unlink(encodedPath(written).constData());
        return false;
    }
    if (durable)
        DurableFile::syncFolderOf(target);
    return true;
}

bool RunFile::remove() const
{
    const QString target = path();
    if (::unlink(encodedPath(target).constData()) != 0)
        return errno == ENOENT;
    DurableFile::syncFolderOf(target);
    return true;
}

QString RunFile::setAside(Datum now) const
{
    const QString base =
        path() + QStringLiteral(".damaged-") + now.toDateTime().toString(u"yyyyMMdd-hhmmss");
    QString aside = base;
    // exists() follows links and is false for a dangling one, hence the second test: rename()
    // would replace a link or file that has the name. A second file set aside within the same
    // second ends in -2, the next in -3.
    for (int n = 2; QFileInfo::exists(aside) || QFileInfo(aside).isSymLink(); ++n)
        aside = base + QLatin1Char('-') + QString::number(n);
    if (::rename(encodedPath(path()).constData(), encodedPath(aside).constData()) != 0)
        return QString();
    DurableFile::syncFolderOf(aside);
    return aside;
}

void RunFile::start(const DayState& day, Datum workingTime, Moment now, bool durable)
{
    m_state.run = m_run;
    m_state.day = day;
    m_state.workingTime = workingTime;
    m_started = true;
    QDir().mkpath(QFileInfo(path()).absolutePath());
    refresh(now, durable);
}

void RunFile::makeDurable(Moment now)
{
    if (m_started)
        refresh(now, true);
}

void RunFile::tick(Moment now)
{
    if (!m_started)
        return;
    // Minutes are counted by the clock, not from the last write: seconds 119 and 120 fall in
    // minutes 1 and 2, so the second one is due.
    const qint64 minute = now.secondsSinceEpoch() / 60;
    if (minute == m_lastMinute)
        return;
    // A clock set back counts as due, so that a changed clock never stops the durable writes.
    refresh(now, now < m_lastDurable || m_lastDurable.secondsTo(now) >= 5 * 60);
}

void RunFile::dayChanged(const DayState& day, Moment now)
{
    if (!m_started)
        return;
    m_state.day = day;
    refresh(now, true);
}

void RunFile::finish()
{
    if (!m_started)
        return;
    // Cleared first, so that no later tick() writes the file again.
    m_started = false;
    remove();
}

void RunFile::keepForNextStart(Moment now)
{
    if (m_started)
        refresh(now, true);
}

void RunFile::refresh(Moment now, bool durable)
{
    // Noted even when the write fails, so tick() tries a failing disk once a minute and not every
    // time. m_lastDurable moves only after a durable success, so a failed durable write stays due.
    m_lastMinute = now.secondsSinceEpoch() / 60;
    m_state.alive = now;
    if (write(m_state, durable) && durable)
        m_lastDurable = now;
}
