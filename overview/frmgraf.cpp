#include "overview/frmgraf.h"

#include "common/names.h"
#include "common/platform.h"
#include "db/attendancedatabase.h"
#include "overview/hoursconversion.h"
#include "overview/picturecanvas.h"
#include "overview/readingwatcher.h"
#include "settings/ownsettings.h"
#include "settings/settingsstore.h"
#include "ui/uilook.h"

#include <QDir>
#include <QFileDialog>
#include <QFutureWatcher>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>

#include <utility>

namespace {

const QString pictureTitle = QStringLiteral(" Graf pracovní doby :");

// A month's records with their values only, in the listing's order: the picture needs no
// texts, and a month of many years reads several times faster so.
DatabaseResult<QList<AttendanceRecord>> monthValues(AttendanceDatabase& database,
                                                    const QString& label)
{
    DatabaseResult<QList<AttendanceRecord>> month;
    static_cast<DatabaseStatus&>(month) = database.eachValueInMonth(
        label, [&month](const AttendanceRecord& record) { month.value.append(record); });
    if (!month.ok())
        month.value.clear();
    // A damaged value (NaN) goes last, as the server orders it, and keeps the order strict.
    const auto key = [](const AttendanceRecord& r) {
        const auto number = [](Datum value) {
            return std::isnan(value.days()) ? std::numeric_limits<double>::infinity()
                                            : value.days();
        };
        return std::tuple(number(r.polDat), number(r.polPCas), number(r.polOCas), r.ID);
    };
    std::sort(
        month.value.begin(), month.value.end(),
        [&key](const AttendanceRecord& a, const AttendanceRecord& b) { return key(a) < key(b); });
    return month;
}

// Reads the label's month and then the other months of its year; hands over the month's
// figures as soon as they are made.
void readPictures(QPromise<frmGraf::Reading>& promise, AttendanceDatabase* source,
                  const QString& label, qint64 dayLength, int currentYear, int planMonth,
                  std::optional<qint64> plan)
{
    // Every operation of the database opens its own connection, so it may be read here.
    AttendanceDatabase& database = *source;
    const int month = MonthPicture::monthOfLabel(label);
    QList<AttendanceRecord> records;
    if (month != 0) {
        auto selected = monthValues(database, label);
        if (!selected.ok()) {
            promise.addResult(frmGraf::Reading{{}, {}, selected.error});
            return;
        }
        records = std::move(selected.value);
    }
    const int year = MonthPicture::drawnYear(records, currentYear);
    // The plan is for its month of this year.
    const std::optional<qint64> monthPlan =
        month == planMonth && year == currentYear ? plan : std::nullopt;
    promise.addResult(
        frmGraf::Reading{MonthPicture::of(records, month, year, dayLength, monthPlan), {}, {}});

    std::array<QList<AttendanceRecord>, 12> months;
    for (int m = 1; m <= 12; ++m) {
        if (promise.isCanceled())
            return;
        if (m == month) {
            months[m - 1] = std::move(records);
            continue;
        }
        auto selected = monthValues(database, NazvyMesicu(m));
        if (!selected.ok()) {
            promise.addResult(frmGraf::Reading{{}, {}, selected.error});
            return;
        }
        months[m - 1] = std::move(selected.value);
    }
    promise.addResult(frmGraf::Reading{
        {}, YearPicture::of(months, year, year == currentYear ? planMonth : 0, plan), {}});
}

} // namespace

frmGraf::frmGraf(const SettingsStore& store, AttendanceDatabase& database, QWidget* parent)
    : QWidget(parent, Qt::Window), m_store(store), m_database(database)
{
    setObjectName(QStringLiteral("frmGraf"));
    setWindowTitle(pictureTitle);
    setWindowIcon(UiLook::programIcon());
    setAttribute(Qt::WA_DeleteOnClose);

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(6, 6, 6, 6);
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("tabGraf"));
    m_tabs->setAccessibleName(QStringLiteral("Graf"));
    m_monthCanvas = new PictureCanvas(m_tabs);
    m_monthCanvas->setObjectName(QStringLiteral("grafMesic"));
    m_monthCanvas->setAccessibleName(QStringLiteral("Graf měsíce"));
    m_yearCanvas = new PictureCanvas(m_tabs);
    m_yearCanvas->setObjectName(QStringLiteral("grafRok"));
    m_yearCanvas->setAccessibleName(QStringLiteral("Graf roku"));
    m_tabs->addTab(m_monthCanvas, QStringLiteral("&Měsíc"));
    m_tabs->addTab(m_yearCanvas, QStringLiteral("&Rok"));
    page->addWidget(m_tabs, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_save = new QPushButton(QStringLiteral("&Uložit obrázek…"), this);
    m_save->setObjectName(QStringLiteral("cmdUlozitObrazek"));
    m_save->setAccessibleName(QStringLiteral("Uložit obrázek"));
    m_save->setAutoDefault(false);
    connect(m_save, &QPushButton::clicked, this, &frmGraf::chooseAndSave);
    buttons->addWidget(m_save);
    page->addLayout(buttons);

    resize(760, 460);
    placeBeside(parent);
}

frmGraf::~frmGraf()
{
    // The readings touch nothing of the window; waited for, they do not outlive it either.
    stopReading();
    for (auto* earlier : findChildren<QFutureWatcher<Reading>*>())
        earlier->waitForFinished();
}

void frmGraf::placeBeside(const QWidget* overview)
{
    QScreen* screen = overview ? overview->screen() : this->screen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    QSize size = this->size().boundedTo(available.size() - QSize(16, 40));
    resize(size.expandedTo(minimumSizeHint()));
    size = frameGeometry().size().expandedTo(this->size());
    int left = available.left();
    int top = available.top();
    if (overview && overview->isVisible()) {
        const QRect beside = overview->frameGeometry();
        top = beside.top();
        // Left of the overview where there is room, else right of it, else below.
        if (beside.left() - size.width() >= available.left())
            left = beside.left() - size.width();
        else if (beside.right() + 1 + size.width() <= available.right() + 1)
            left = beside.right() + 1;
        else {
            left = beside.left();
            top = beside.bottom() + 1;
        }
    }
    left = std::clamp(left, available.left(),
                      std::max(available.left(), available.right() + 1 - size.width()));
    top = std::clamp(top, available.top(),
                     std::max(available.top(), available.bottom() + 1 - size.height()));
    move(left, top);
}

void frmGraf::showMonth(const QString& label)
{
    // The earlier reading may be in the middle of a long month of its year: it is left to
    // stop on its own, so that this month need not wait for it.
    if (QFutureWatcher<Reading>* earlier = std::exchange(m_watcher, nullptr)) {
        earlier->disconnect(this);
        earlier->cancel();
        connect(earlier, &QFutureWatcherBase::finished, earlier, &QObject::deleteLater);
        if (earlier->isFinished())
            earlier->deleteLater();
    }
    m_label = label;
    m_monthReady = false;
    m_yearReady = false;
    m_monthCanvas->setWaiting(QStringLiteral("Načítám záznamy…"));
    m_yearCanvas->setWaiting(QStringLiteral("Načítám záznamy…"));

    const qint64 dayLength = readTimeSetting(m_store, Keys::DPD).wholeMinutes();
    const std::optional<qint64> plan = HoursConversion::readHoursText(m_store.get(Keys::PDC));
    const int planMonth = m_store.get(Keys::MES).toInt();
    const int currentYear = currentDatum().date().year();

    auto* watcher = new QFutureWatcher<Reading>(this);
    m_watcher = watcher;
    connect(watcher, &QFutureWatcherBase::resultsReadyAt, this,
            [this, watcher](int begin, int end) {
                for (int i = begin; i < end && watcher == m_watcher; ++i)
                    take(watcher->resultAt(i));
            });
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher] {
        if (watcher != m_watcher)
            return;
        m_watcher = nullptr;
        watcher->deleteLater();
    });
    watcher->setFuture(QtConcurrent::run(readPictures, &m_database, label, dayLength, currentYear,
                                         planMonth, plan));
}

void frmGraf::stopReading()
{
    ReadingWatcher::stop(m_watcher, this);
}

void frmGraf::take(const Reading& reading)
{
    if (!reading.error.isEmpty()) {
        const QString text = QStringLiteral("Záznamy se nepodařilo přečíst: %1").arg(reading.error);
        if (!m_monthReady)
            m_monthCanvas->setWaiting(text);
        m_yearCanvas->setWaiting(text);
        m_monthCanvas->setAccessibleDescription(text);
        return;
    }
    if (reading.month) {
        m_monthCanvas->setMonth(*reading.month);
        m_monthReady = true;
        emit monthDrawn();
    }
    if (reading.year) {
        m_yearCanvas->setYear(*reading.year);
        m_yearReady = true;
        emit yearDrawn();
    }
}

bool frmGraf::savePicture(const QString& path)
{
    auto* canvas = static_cast<PictureCanvas*>(m_tabs->currentWidget());
    if (!canvas->hasPicture() || !canvas->image().save(path, "PNG")) {
        Platform::instance().messageBox(
            canvas->hasPicture()
                ? QStringLiteral("Obrázek se nepodařilo uložit do souboru %1. Zkontrolujte "
                                 "prosím, zda do složky lze zapisovat.")
                      .arg(QDir::toNativeSeparators(path))
                : QStringLiteral("Graf se ještě kreslí; uložte ho prosím za chvíli."),
            QStringLiteral("Uložit obrázek :"), Platform::Icon::Stop);
        return false;
    }
    return true;
}

void frmGraf::chooseAndSave()
{
    QString name = QStringLiteral("graf %1").arg(m_label.trimmed());
    if (m_tabs->currentIndex() == 1)
        name += QStringLiteral(" rok");
    name.replace(QLatin1Char('/'), QLatin1Char('-'));
    QFileDialog dialog(this, QStringLiteral("Uložit obrázek"),
                       QDir::home().filePath(name + QStringLiteral(".png")),
                       QStringLiteral("Obrázky PNG (*.png);;Všechny soubory (*)"));
    dialog.setObjectName(QStringLiteral("dlgUlozitObrazek"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QStringLiteral("png"));
    dialog.setLabelText(QFileDialog::Accept, QStringLiteral("Uložit"));
    dialog.setLabelText(QFileDialog::Reject, QStringLiteral("Storno"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    savePicture(dialog.selectedFiles().first());
}
