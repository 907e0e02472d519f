/*
 * Shows a month's picture and its year's in two tabs and saves the current one as PNG. Each
 * listing the month model starts leads to showMonth, which sets aside the reading in progress and
 * starts a new one on a worker thread with its own copy of the source. The parts come back through
 * a future watcher to take, which draws them on the window's thread. m_watcher names the one
 * reading whose results still count, and the ready flags tell which pictures of it are drawn. The
 * constructor reads nothing, so whoever opens the window calls showMonth for the first month.
 */
#include "overview/frmgraf.h"

#include "common/boxes.h"
#include "common/names.h"
#include "db/attendancedatabase.h"
#include "overview/hoursconversion.h"
#include "overview/monthmodel.h"
#include "overview/picturecanvas.h"
#include "overview/readingwatcher.h"
#include "settings/ownsettings.h"
#include "settings/settingsstore.h"
#include "ui/screenreader.h"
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

} // namespace

frmGraf::frmGraf(const MonthModel& month, QWidget* parent)
    : QWidget(parent, Qt::Window), m_source(month.source())
{
    ScreenReader::setRole(*this, QAccessible::Window);
    // From here on the window follows the model by itself; a new listing replaces both pictures.
    connect(&month, &MonthModel::listingStarted, this, &frmGraf::showMonth);
    setObjectName(QStringLiteral("frmGraf"));
    setWindowTitle(pictureTitle);
    setWindowIcon(UiLook::programIcon());
    setAttribute(Qt::WA_DeleteOnClose);
    UiLook::closeOnEscape(*this);

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(6, 6, 6, 6);
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("tabGraf"));
    m_tabs->setAccessibleName(QStringLiteral("Graf"));
    m_monthCanvas = new PictureCanvas(m_tabs);
    m_monthCanvas->setObjectName(QStringLiteral("grafMesic"));
    m_monthCanvas->setAccessibleName(QStringLiteral("Graf měsíce"));
    ScreenReader::setRole(*m_monthCanvas, QAccessible::Chart);
    m_yearCanvas = new PictureCanvas(m_tabs);
    m_yearCanvas->setObjectName(QStringLiteral("grafRok"));
    m_yearCanvas->setAccessibleName(QStringLiteral("Graf roku"));
    ScreenReader::setRole(*m_yearCanvas, QAccessible::Chart);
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
    // Comes after resize, because placeBeside starts from the present size and only adjusts it to
    // the screen.
    placeBeside(parent);
}

frmGraf::~frmGraf()
{
    // The readings touch nothing of the window; waited for, they do not outlive it either.
    stopReading();
    // showMonth leaves the replaced watchers as children of the window until their readings end,
    // so they are found here and waited for as well.
    for (auto* earlier : findChildren<QFutureWatcher<Reading>*>())
        earlier->waitForFinished();
}

// Without a visible overview the window goes to the top left of the available area. Else it tries
// left, right and below: on a screen 1920 wide with a frame of 776, an overview from 1300 gives
// left 524, one from 400 to 899 gives 900, and one from 700 to 1199 leaves only the place below.
void frmGraf::placeBeside(const QWidget* overview)
{
    QScreen* screen = overview ? overview->screen() : this->screen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    // Leaves room for the frame and the title bar. The minimum size applied next wins over this
    // limit on a very small screen.
    QSize size = this->size().boundedTo(available.size() - QSize(16, 40));
    resize(size.expandedTo(minimumSizeHint()));
    size = UiLook::frameSize(*this, overview);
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
    // std::clamp must not get an upper bound below the lower one, which a window wider than the
    // screen would give; std::max prevents that, and such a window starts at the left edge.
    left = std::clamp(left, available.left(),
                      std::max(available.left(), available.right() + 1 - size.width()));
    top = std::clamp(top, available.top(),
                     std::max(available.top(), available.bottom() + 1 - size.height()));
    move(left, top);
}

void frmGraf::showMonth(const MonthSelection& month)
{
    // The earlier reading may be in the middle of a long month of its year: it is left to
    // stop on its own, so that this month need not wait for it.
    if (QFutureWatcher<Reading>* earlier = std::exchange(m_watcher, nullptr)) {
        // Cuts the old watcher's signals to this window before cancelling, so no late part reaches
        // take.
        earlier->disconnect(this);
        earlier->cancel();
        connect(earlier, &QFutureWatcherBase::finished, earlier, &QObject::deleteLater);
        // A reading that ended before the connection was made may have no signal left to send.
        // Calling deleteLater twice does no harm.
        if (earlier->isFinished())
            earlier->deleteLater();
    }
    m_label = MonthSource::caption(month);
    m_monthReady = false;
    m_yearReady = false;
    m_monthCanvas->setWaiting(QStringLiteral("Načítám záznamy…"));
    m_yearCanvas->setWaiting(QStringLiteral("Načítám záznamy…"));

    // Worked out here and copied into the task, so the worker does not ask the window for it.
    const MonthSource::PicturePlan plan = m_source.picturePlan();

    auto* watcher = new QFutureWatcher<Reading>(this);
    m_watcher = watcher;
    // Both connections are made before setFuture, so that no result of a fast reading is missed.
    connect(watcher, &QFutureWatcherBase::resultsReadyAt, this,
            [this, watcher](int begin, int end) {
                // The range excludes end. The watcher is compared for each part because take emits
                // signals, and a receiver that calls showMonth makes the remaining parts stale.
                for (int i = begin; i < end && watcher == m_watcher; ++i)
                    take(watcher->resultAt(i));
            });
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher] {
        if (watcher != m_watcher)
            return;
        m_watcher = nullptr;
        watcher->deleteLater();
    });
    watcher->setFuture(
        QtConcurrent::run([source = m_source, month, plan](QPromise<Reading>& promise) {
            // Cancelling does not interrupt the worker; it only makes the second callback return
            // true, and the reading has to ask for it.
            source.readPictures(
                month, plan, [&promise](Reading&& part) { promise.addResult(std::move(part)); },
                [&promise] { return promise.isCanceled(); });
        }));
}

void frmGraf::stopReading()
{
    ReadingWatcher::stop(m_watcher, this);
}

// A part carries an error, the month, the year or both pictures. An error ends the handling: a
// month already drawn stays in view, and the year's canvas shows the text.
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
    // The cast relies on every tab being a PictureCanvas; a tab of another kind would need a check
    // here. The format is given outright, so the file is a PNG whatever suffix the path has.
    auto* canvas = static_cast<PictureCanvas*>(m_tabs->currentWidget());
    if (!canvas->hasPicture() || !canvas->image().save(path, "PNG")) {
        m_source.boxes().messageBox(
            canvas->hasPicture()
                ? QStringLiteral("Obrázek se nepodařilo uložit do souboru %1. Zkontrolujte "
                                 "prosím, zda do složky lze zapisovat.")
                      .arg(QDir::toNativeSeparators(path))
                : QStringLiteral("Graf se ještě kreslí; uložte ho prosím za chvíli."),
            QStringLiteral("Uložit obrázek :"), Boxes::Icon::Stop);
        return false;
    }
    return true;
}

void frmGraf::chooseAndSave()
{
    QString name = QStringLiteral("graf %1").arg(m_label.trimmed());
    // Index 1 is the year's tab, by the order of the addTab calls.
    if (m_tabs->currentIndex() == 1)
        name += QStringLiteral(" rok");
    // A slash in the name would be taken for a folder: "graf 3/2024" becomes "graf 3-2024".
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
    // The result is not needed, as savePicture has already told the user about a failure.
    savePicture(dialog.selectedFiles().first());
}
