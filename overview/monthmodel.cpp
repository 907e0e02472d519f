#include "overview/monthmodel.h"

#include "common/boxes.h"
#include "db/attendancedatabase.h"
#include "overview/hoursconversion.h"
#include "overview/readingwatcher.h"
#include "settings/settingsstore.h"

#include <QFutureWatcher>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include <utility>

MonthModel::MonthModel(AttendanceDatabase& database, SettingsStore& store, const Clock& clock,
                       Boxes& boxes, QObject* parent)
    : QObject(parent), m_store(store), m_boxes(boxes), m_source(database, store, clock, boxes)
{
}

MonthModel::~MonthModel()
{
    stop();
    for (QFuture<SharedPart>& dropped : m_dropped)
        dropped.waitForFinished();
    m_places.waitForFinished();
    saveTotals();
}

void MonthModel::list(const MonthSelection& month)
{
    m_month = month;
    const MonthRules rules = m_source.rules();
    emit listingStarted(month);
    dropReading();
    m_reading = true;
    auto* watcher = new QFutureWatcher<SharedPart>(this);
    m_watcher = watcher;
    connect(watcher, &QFutureWatcherBase::resultsReadyAt, this,
            [this, watcher, rules](int begin, int end) {
                // A message box over the first part may let a later list() drop this reading.
                for (int i = begin; i < end && watcher == m_watcher; ++i)
                    takePart(*watcher->resultAt(i), i == 0, rules);
            });
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher] {
        if (watcher != m_watcher)
            return;
        m_reading = false;
        // The parts go with the watcher; what was told of them is kept where it was told.
        m_watcher = nullptr;
        watcher->deleteLater();
    });
    // A month of many years takes a fifth of a second to read and as long again to put into
    // a text box: it is read and its lines made away from the window, which takes the lines
    // in steps and answers meanwhile. The reading gets values only.
    watcher->setFuture(
        QtConcurrent::run([source = m_source, month, rules](QPromise<SharedPart>& promise) {
            source.readListing(
                month, rules,
                [&promise](MonthReading&& part) {
                    promise.addResult(std::make_shared<MonthReading>(std::move(part)));
                },
                [&promise] { return promise.isCanceled(); });
        }));
}

// An earlier month's reading is told to stop and left to end on its own: waiting for it here
// would hold the window for as long as its database takes.
void MonthModel::dropReading()
{
    m_reading = false;
    m_dropped.removeIf([](const QFuture<SharedPart>& future) { return future.isFinished(); });
    if (m_watcher)
        m_dropped.append(ReadingWatcher::drop(m_watcher, this));
}

void MonthModel::stop()
{
    ReadingWatcher::stop(m_watcher, this);
    m_reading = false;
}

void MonthModel::takePart(MonthReading& part, bool first, const MonthRules& rules)
{
    if (first)
        emit listingArrived();
    if (!part.status.ok()) {
        // What the window and the stored totals show stays as it was; after the first part,
        // the lines listed stay and the user hears that the rest could not be read.
        emit failed(part.status, DatabaseFailure::Action::Read);
        return;
    }
    // The totals before the lines, so the window never shows this month's lines with the
    // totals of another.
    if (part.hasTotals)
        takeTotals(part.totals);
    if (first || part.figures)
        emit figuresRead(part.figures);
    if (!part.more)
        emit runningRead({rules.balanceStart, part.running, part.runningStatus.ok()});
    takeLines(part);
}

void MonthModel::takeTotals(const MonthSums& totals)
{
    m_workedText = HoursConversion::hoursText(double(totals.workedMinutes));
    m_overtimeText = HoursConversion::hoursText(double(totals.overtimeMinutes));
    emit totalsRead(totals, m_workedText, m_overtimeText);
    // The durable write takes tens of milliseconds: it is a step of its own, after the window
    // has shown the totals.
    m_totalsUnsaved = true;
    schedule();
}

void MonthModel::takeLines(MonthReading& part)
{
    if (part.fresh) {
        // What an earlier month, or an earlier state of this one, still had to come goes.
        m_pending.clear();
        m_listed = std::exchange(part.listed, {});
        emit linesReset(std::exchange(part.lines, {}));
        return;
    }
    if (part.lines.isEmpty())
        return;
    m_listed.append(std::exchange(part.listed, {}));
    m_pending.append(std::exchange(part.lines, {}));
    schedule();
}

void MonthModel::schedule()
{
    if (!std::exchange(m_scheduled, true))
        QTimer::singleShot(0, this, &MonthModel::nextStep);
}

// One step at each turn of the event loop, the totals' write or a part of the lines, so that
// the window answers between them. Each step is a timer of its own: one started before this
// turn's timers ran would run in this turn too.
void MonthModel::nextStep()
{
    m_scheduled = false;
    if (m_totalsUnsaved)
        saveTotals();
    else if (!m_pending.isEmpty())
        emit linesAppended(m_pending.takeFirst());
    if (m_totalsUnsaved || !m_pending.isEmpty())
        schedule();
}

// The totals told into the settings, as the month listed last; unchanged ones are not
// written again.
void MonthModel::saveTotals()
{
    if (!std::exchange(m_totalsUnsaved, false))
        return;
    if (m_store.get(Keys::DPDC) == m_workedText && m_store.get(Keys::DPRC) == m_overtimeText)
        return;
    SettingsStore::Batch batch(m_store);
    m_store.save(Keys::DPDC, m_workedText);
    m_store.save(Keys::DPRC, m_overtimeText);
}

std::optional<ListedLine> MonthModel::line(qsizetype index) const
{
    if (index < 0 || index >= m_listed.size())
        return std::nullopt;
    return m_listed[index];
}

QString MonthModel::removalCommand(const ListedLine& line)
{
    switch (line.kind) {
    case ListedLine::Kind::Record:
        // A record is removed in the editor, by its number.
        return {};
    case ListedLine::Kind::Absence:
        return QStringLiteral("Odstranit nepřítomnost %1…")
            .arg(MonthReading::absenceNumber(line.id));
    case ListedLine::Kind::Break:
        return QStringLiteral("Odstranit přestávku %1…").arg(MonthReading::breakNumber(line.id));
    }
    return {};
}

QStringList MonthModel::kindChoices(const ListedLine& line)
{
    return line.kind == ListedLine::Kind::Break ? WorkBreak::kinds() : QStringList();
}

bool MonthModel::changeKind(const ListedLine& line, const QString& kind)
{
    if (line.kind != ListedLine::Kind::Break || !WorkBreak::kindOf(kind))
        return false;
    // The break as it is stored now, its other values kept.
    AttendanceDatabase& database = m_source.database();
    const DatabaseResult<QList<WorkBreak>> breaks = database.breaksInMonth(m_month);
    if (!breaks.ok()) {
        emit failed(breaks, DatabaseFailure::Action::Read);
        return false;
    }
    const auto found = std::find_if(breaks.value.cbegin(), breaks.value.cend(),
                                    [&line](const WorkBreak& b) { return b.ID == line.id; });
    if (found == breaks.value.cend()) {
        m_boxes.messageBox(QStringLiteral("Tato přestávka už v databázi není."),
                           QStringLiteral("Změnit druh přestávky :"), Boxes::Icon::Information);
        listAgain();
        return false;
    }
    WorkBreak changed = *found;
    changed.polDruh = kind;
    const DatabaseStatus rewritten = database.rewriteBreak(changed);
    if (!rewritten.ok() && !rewritten.missing()) {
        emit failed(rewritten, DatabaseFailure::Action::Write);
        return false;
    }
    listAgain();
    return rewritten.ok();
}

bool MonthModel::remove(const ListedLine& line)
{
    switch (line.kind) {
    case ListedLine::Kind::Record:
        return false;
    case ListedLine::Kind::Absence:
        return removeAbsence(line.id);
    case ListedLine::Kind::Break:
        return removeBreak(line.id);
    }
    return false;
}

bool MonthModel::removeBreak(qint64 id)
{
    return removeAfterAsking(
        QStringLiteral("Odstranit přestávku :"),
        QStringLiteral("Skutečně odstranit přestávku %1 ? Její čas se pak počítá jako práce.")
            .arg(MonthReading::breakNumber(id)),
        QStringLiteral("Tato přestávka už v databázi není."),
        [this, id] { return m_source.database().removeBreak(id); });
}

bool MonthModel::removeAbsence(qint64 id)
{
    return removeAfterAsking(
        QStringLiteral("Odstranit nepřítomnost :"),
        QStringLiteral("Skutečně odstranit nepřítomnost %1 ?").arg(MonthReading::absenceNumber(id)),
        QStringLiteral("Tato nepřítomnost už v databázi není."),
        [this, id] { return m_source.database().removeAbsence(id); });
}

bool MonthModel::removeAfterAsking(const QString& title, const QString& question,
                                   const QString& gone,
                                   const std::function<DatabaseResult<bool>()>& remove)
{
    if (m_boxes.messageBox(question, title, Boxes::Icon::Question, Boxes::Buttons::OkCancel) !=
        Boxes::Answer::Ok)
        return false;
    const DatabaseResult<bool> removed = remove();
    if (!removed.ok()) {
        emit failed(removed, DatabaseFailure::Action::Remove);
        return false;
    }
    if (!removed.value)
        m_boxes.messageBox(gone, title, Boxes::Icon::Information);
    listAgain();
    return removed.value;
}

void MonthModel::readYears()
{
    auto* watcher = new QFutureWatcher<Places>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher] {
        watcher->deleteLater();
        const Places read = watcher->result();
        emit yearsRead(read.years);
        if (read.localRecords > 0)
            emit localRecordsFound(m_source.database().localFileLeftBehind(), read.localRecords);
    });
    m_places = QtConcurrent::run([source = m_source] {
        return Places{source.years().value, source.database().recordsLeftBehind().value};
    });
    watcher->setFuture(m_places);
}
