#include "overview/frmhodinydtb.h"

#include "common/boxes.h"
#include "common/clock.h"
#include "common/names.h"
#include "db/attendancedatabase.h"
#include "db/sqlitedatabase.h"
#include "overview/frmgraf.h"
#include "overview/frmnepritomnost.h"
#include "overview/frmvykaz.h"
#include "overview/limitedlineedit.h"
#include "overview/listingbox.h"
#include "overview/monthlyplan.h"
#include "overview/readingwatcher.h"
#include "settings/settingsstore.h"
#include "ui/singlewindow.h"
#include "ui/uilook.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFontMetrics>
#include <QFutureWatcher>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

#include <memory>
#include <utility>

namespace {

using UiLook::twipsPerPixel;

void setTextColour(QWidget* widget, QPalette::ColorRole role, const QColor& colour)
{
    QPalette palette = widget->palette();
    palette.setColor(role, colour);
    widget->setPalette(palette);
}

const QColor grey(0x80, 0x80, 0x80);

// The screen reader's name of a control: its caption without the access key and the colon.
QString spokenName(QString caption)
{
    caption.remove(u'&');
    caption = caption.trimmed();
    if (caption.endsWith(u':'))
        caption.chop(1);
    return caption.trimmed();
}

QFrame* indicator(QWidget* parent, const char* name, const QColor& fill, const QColor& border)
{
    auto* box = new QFrame(parent);
    box->setObjectName(QLatin1String(name));
    box->setFixedSize(int(195 / twipsPerPixel), int(75 / twipsPerPixel));
    box->setAutoFillBackground(true);
    box->setStyleSheet(QStringLiteral("QFrame { background: %1; border: 1px solid %2; }")
                           .arg(fill.name(), border.name()));
    // Showing an indicator must not move the buttons above it.
    QSizePolicy policy = box->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    box->setSizePolicy(policy);
    box->hide();
    return box;
}

} // namespace

frmHodinyDTB::frmHodinyDTB(SettingsStore& store, AttendanceDatabase& database, const Clock& clock,
                           Boxes& boxes, QWidget* parent)
    : QMainWindow(parent, Qt::Window), m_store(store), m_database(database), m_clock(clock),
      m_boxes(boxes), m_source(database, store, clock, boxes)
{
    setObjectName(QStringLiteral("frmHodinyDTB"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    setWindowTitle(QStringLiteral(" Přehled pracovní doby :"));
    setFont(UiLook::font(QStringLiteral("Tahoma"), 8.25));
    buildWindow();
    Form_Load();
}

frmHodinyDTB::~frmHodinyDTB()
{
    // The reading touches nothing of the window; waited for, it does not outlive it either.
    stopReading();
    for (QFuture<SharedPart>& dropped : m_dropped)
        dropped.waitForFinished();
    m_places.waitForFinished();
    saveTotals();
}

void frmHodinyDTB::closeEvent(QCloseEvent* event)
{
    // A closed window takes no more of its reading: the month it was listing neither fills it
    // nor reaches the stored totals while the window waits for its deletion.
    stopReading();
    QMainWindow::closeEvent(event);
}

void frmHodinyDTB::buildWindow()
{
    mnuNastavOpt = menuBar()->addMenu(QStringLiteral("Na&stavení"));
    mnuNastavOpt->setObjectName(QStringLiteral("mnuNastavOpt"));
    mnuOptimal = mnuNastavOpt->addAction(QStringLiteral("Optimalizace"));
    mnuOptimal->setObjectName(QStringLiteral("mnuOptimal"));
    connect(mnuOptimal, &QAction::triggered, this, &frmHodinyDTB::mnuOptimal_Click);
    mnuNepritomnost = mnuNastavOpt->addAction(QStringLiteral("Nepřítomnost…"));
    mnuNepritomnost->setObjectName(QStringLiteral("mnuNepritomnost"));
    connect(mnuNepritomnost, &QAction::triggered, this, &frmHodinyDTB::mnuNepritomnost_Click);
    mnuVykaz = mnuNastavOpt->addAction(QStringLiteral("Výkaz…"));
    mnuVykaz->setObjectName(QStringLiteral("mnuVykaz"));
    mnuVykaz->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    connect(mnuVykaz, &QAction::triggered, this, &frmHodinyDTB::mnuVykaz_Click);
    mnuSaldo = mnuNastavOpt->addAction(QStringLiteral("Saldo od…"));
    mnuSaldo->setObjectName(QStringLiteral("mnuSaldo"));
    connect(mnuSaldo, &QAction::triggered, this, &frmHodinyDTB::mnuSaldo_Click);
    mnuJmeno = mnuNastavOpt->addAction(QStringLiteral("Jméno na výkazu…"));
    mnuJmeno->setObjectName(QStringLiteral("mnuJmeno"));
    connect(mnuJmeno, &QAction::triggered, this, &frmHodinyDTB::mnuJmeno_Click);
    mnuGraf = mnuNastavOpt->addAction(QStringLiteral("Graf…"));
    mnuGraf->setObjectName(QStringLiteral("mnuGraf"));
    mnuGraf->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
    // One picture window, following the listed month; it goes with the overview.
    auto picture = std::make_shared<SingleWindow<frmGraf>>();
    connect(mnuGraf, &QAction::triggered, this, [this, picture] {
        const bool open = picture->window() && picture->window()->isVisible();
        frmGraf& window = picture->open([this] {
            auto* made = new frmGraf(m_source, this);
            connect(this, &frmHodinyDTB::monthListed, made, &frmGraf::showMonth);
            return made;
        });
        if (!open)
            window.showMonth(listedSelection());
    });

    auto* central = new QWidget(this);
    auto* page = new QVBoxLayout(central);
    page->setContentsMargins(6, 4, 6, 6);
    page->setSpacing(4);
    setCentralWidget(central);

    Frame1 = new QGroupBox(QStringLiteral("Docházka za :"), central);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* frame = new QHBoxLayout(Frame1);
    Label1 = new QLabel(QStringLiteral("Měsíc : "), Frame1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(UiLook::font(QStringLiteral("Tahoma"), 14.25));
    cboMesice = new QComboBox(Frame1);
    cboMesice->setObjectName(QStringLiteral("cboMesice"));
    cboMesice->setEditable(true);
    // A typed label is listed, never added to the twelve.
    cboMesice->setInsertPolicy(QComboBox::NoInsert);
    cboMesice->setAccessibleName(QStringLiteral("Měsíc"));
    cboMesice->setMinimumContentsLength(11);
    Label1->setBuddy(cboMesice);
    connect(cboMesice, &QComboBox::activated, this, &frmHodinyDTB::cboMesice_Click);
    lblRok = new QLabel(QStringLiteral("&Rok : "), Frame1);
    lblRok->setObjectName(QStringLiteral("lblRok"));
    cboRok = new QComboBox(Frame1);
    cboRok->setObjectName(QStringLiteral("cboRok"));
    cboRok->setAccessibleName(QStringLiteral("Rok"));
    cboRok->setMinimumContentsLength(12);
    lblRok->setBuddy(cboRok);
    connect(cboRok, &QComboBox::activated, this, [this] { Nacti(cboMesice->currentText()); });
    frame->addWidget(Label1);
    frame->addWidget(cboMesice);
    frame->addSpacing(8);
    frame->addWidget(lblRok);
    frame->addWidget(cboRok);
    frame->addSpacing(12);

    auto* plan = new QGridLayout;
    plan->setHorizontalSpacing(6);
    plan->setVerticalSpacing(2);
    const char* planCaptions[] = {" Hodiny    :", " Přesčasy :", " Opt.hod  :", " Opt.přes.:"};
    for (int i = 0; i < 4; ++i) {
        lblNastHod[i] = new QLabel(QString::fromUtf8(planCaptions[i]), Frame1);
        lblNastHod[i]->setObjectName(QStringLiteral("lblNastHod_%1").arg(i));
        setTextColour(lblNastHod[i], QPalette::WindowText, grey);
        Label2[i] = new QLabel(QStringLiteral("00:00"), Frame1);
        Label2[i]->setObjectName(QStringLiteral("Label2_%1").arg(i));
        Label2[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        Label2[i]->setMinimumWidth(
            QFontMetrics(font()).horizontalAdvance(QStringLiteral("-0000:00")) + 4);
        UiLook::valueLabel(Label2[i], spokenName(lblNastHod[i]->text()));
        setTextColour(Label2[i], QPalette::WindowText, grey);
        plan->addWidget(lblNastHod[i], i % 2, (i / 2) * 2);
        plan->addWidget(Label2[i], i % 2, (i / 2) * 2 + 1);
    }
    plan->setColumnMinimumWidth(2, 0);
    frame->addLayout(plan);
    frame->addStretch(1);
    page->addWidget(Frame1);

    txtHlavni = new ListingBox(central);
    txtHlavni->setObjectName(QStringLiteral("txtHlavni"));
    txtHlavni->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    txtHlavni->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtHlavni->setAccessibleName(QStringLiteral("Záznamy měsíce"));
    setTextColour(txtHlavni, QPalette::Text, QColor(0, 0, 0xff));
    // An absence's line is removed from its own menu.
    txtHlavni->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(txtHlavni, &QWidget::customContextMenuRequested, this, &frmHodinyDTB::listingMenu);
    page->addWidget(txtHlavni, 1);

    const char* captions[] = {"Řádek :",    "Datum :",  "Den :",          "Př :",         "Od :",
                              "Délka PD :", "Přesčas:", "Celk.délka PD:", "Celk.přesčas:"};
    const int limits[] = {4, 10, 2, 5, 5, 5, 5, 6, 6};
    const char* samples[] = {"0000",  "00.00.0000", "Út",     "00:00", "00:00",
                             "00:00", "00:00",      "000:00", "000:00"};
    for (int i = 0; i < 9; ++i) {
        lblPop[i] = new QLabel(QString::fromUtf8(captions[i]), central);
        lblPop[i]->setObjectName(QStringLiteral("lblPop_%1").arg(i));
        Text2[i] = new LimitedLineEdit(limits[i], central);
        Text2[i]->setObjectName(QStringLiteral("Text2_%1").arg(i));
        Text2[i]->setAlignment(Qt::AlignCenter);
        Text2[i]->setAccessibleName(spokenName(lblPop[i]->text()));
        Text2[i]->setBaseWidth(
            QFontMetrics(font()).horizontalAdvance(QString::fromUtf8(samples[i])) + 14);
        lblPop[i]->setBuddy(Text2[i]);
    }
    auto* editor = new QGridLayout;
    editor->setHorizontalSpacing(4);
    editor->setVerticalSpacing(1);
    for (int i = 0; i < 7; ++i) {
        editor->addWidget(lblPop[i], 0, i, Qt::AlignHCenter | Qt::AlignBottom);
        editor->addWidget(Text2[i], 1, i);
    }
    page->addLayout(editor);

    auto* bottom = new QHBoxLayout;
    auto* buttons = new QGridLayout;
    buttons->setHorizontalSpacing(4);
    buttons->setVerticalSpacing(2);
    const char* buttonCaptions[] = {"&Načtení",  "&Editace",    "&Vložení",
                                    "Vym&azání", "&Po editaci", "Po vl&ožení"};
    const QFont buttonFont = UiLook::font(QStringLiteral("MS Sans Serif"), 8.25);
    for (int i = 0; i < 6; ++i) {
        cmdT[i] = new QPushButton(QString::fromUtf8(buttonCaptions[i]), central);
        cmdT[i]->setObjectName(QStringLiteral("cmdT_%1").arg(i));
        cmdT[i]->setFont(buttonFont);
        cmdT[i]->setAccessibleName(spokenName(cmdT[i]->text()));
        cmdT[i]->setAutoDefault(false);
        connect(cmdT[i], &QPushButton::clicked, this, [this, i] { cmdT_Click(i); });
        buttons->addWidget(cmdT[i], i < 3 ? 0 : 1, i % 3);
    }
    cmdOptimal = new QPushButton(QStringLiteral("Op&timal"), central);
    cmdOptimal->setObjectName(QStringLiteral("cmdOptimal"));
    cmdOptimal->setFont(buttonFont);
    cmdOptimal->setAccessibleName(QStringLiteral("Optimal"));
    cmdOptimal->setAutoDefault(false);
    connect(cmdOptimal, &QPushButton::clicked, this, &frmHodinyDTB::cmdOptimal_Click);
    buttons->addWidget(cmdOptimal, 0, 3);

    boxVymaz = indicator(central, "boxVymaz", QColor(0x00, 0xC0, 0xC0), QColor(0xFF, 0xFF, 0xC0));
    boxEdit = indicator(central, "boxEdit", QColor(0xFF, 0x00, 0x00), QColor(0xFF, 0xC0, 0xC0));
    boxVloz = indicator(central, "boxVloz", QColor(0xFF, 0x00, 0x00), QColor(0xFF, 0xC0, 0xC0));
    buttons->addWidget(boxVymaz, 2, 0, Qt::AlignHCenter);
    buttons->addWidget(boxEdit, 2, 1, Qt::AlignHCenter);
    buttons->addWidget(boxVloz, 2, 2, Qt::AlignHCenter);
    bottom->addLayout(buttons);
    bottom->addStretch(1);

    auto* totals = new QGridLayout;
    totals->setHorizontalSpacing(4);
    totals->setVerticalSpacing(2);
    for (int i = 7; i < 9; ++i) {
        setTextColour(Text2[i], QPalette::Text, QColor(0xff, 0, 0));
        totals->addWidget(lblPop[i], i - 7, 0, Qt::AlignRight);
        totals->addWidget(Text2[i], i - 7, 1);
    }
    // Records no day can have are left out of the totals; the totals say how many.
    m_unreadable = new QLabel(central);
    m_unreadable->setObjectName(QStringLiteral("lblUnreadable"));
    setTextColour(m_unreadable, QPalette::WindowText, QColor(0xff, 0, 0));
    m_unreadable->hide();
    totals->addWidget(m_unreadable, 2, 0, 1, 2, Qt::AlignRight);
    bottom->addLayout(totals);
    bottom->setAlignment(totals, Qt::AlignTop);
    page->addLayout(bottom);

    // The month for the employer, beside the totals.
    auto* figures = new QGridLayout;
    figures->setHorizontalSpacing(6);
    figures->setVerticalSpacing(1);
    const char* figureCaptions[] = {"Nepřítomnost :", "Noční práce :",  "So, Ne, svátky :",
                                    "Fond :",         "Saldo měsíce :", "Saldo od :"};
    const char* figureNames[] = {"lblNepritomnost", "lblNocni", "lblVolneDny",
                                 "lblFond",         "lblSaldo", "lblSaldoOd"};
    const char* figureTips[] = {
        "Hodiny nepřítomnosti měsíce podle druhu",
        "Hodiny mezi 22:00 a 06:00 podle příchodu a odchodu",
        "Hodiny odpracované v sobotu, v neděli a ve svátek",
        "Délka pracovní doby krát pracovní dny měsíce (bez svátků)",
        "Odpracováno a nepřítomnost bez fondu; v běžném měsíci fond do dneška",
        "Salda měsíců od zvoleného měsíce (menu Nastavení, Saldo od…) do tohoto"};
    for (int i = 0; i < figureCount; ++i) {
        m_figureCaptions[i] = new QLabel(QString::fromUtf8(figureCaptions[i]), central);
        m_figureCaptions[i]->setObjectName(QLatin1String(figureNames[i]) + QStringLiteral("_c"));
        m_figures[i] = new QLabel(central);
        m_figures[i]->setObjectName(QLatin1String(figureNames[i]));
        m_figures[i]->setToolTip(QString::fromUtf8(figureTips[i]));
        m_figures[i]->setTextInteractionFlags(Qt::TextSelectableByMouse);
        UiLook::valueLabel(m_figures[i], spokenName(m_figureCaptions[i]->text()));
        const int row = i % 3;
        const int column = (i / 3) * 2;
        figures->addWidget(m_figureCaptions[i], row, column, Qt::AlignRight);
        figures->addWidget(m_figures[i], row, column + 1);
    }
    figures->setColumnStretch(1, 1);
    figures->setColumnStretch(3, 1);
    page->addLayout(figures);

    m_place = new QLabel(central);
    m_place->setObjectName(QStringLiteral("lblDatabaze"));
    m_place->setWordWrap(true);
    m_place->setTextInteractionFlags(Qt::TextSelectableByMouse);
    setTextColour(m_place, QPalette::WindowText, grey);
    page->addWidget(m_place);
    m_localNote = new QLabel(central);
    m_localNote->setObjectName(QStringLiteral("lblMistniZaznamy"));
    m_localNote->setWordWrap(true);
    m_localNote->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_localNote->hide();
    page->addWidget(m_localNote);

    // Wide enough for a whole listing line and every control, never below the design size.
    ensurePolished();
    for (QWidget* child : findChildren<QWidget*>())
        child->ensurePolished();
    layout()->activate();
    const QFontMetrics metrics(txtHlavni->font());
    const int lineWidth =
        metrics.horizontalAdvance(QStringLiteral(
            "0000  |  00.00.0000  |  Út  |  Př: 00:00  |  Od: 00:00  |  DPD: 00:00  |  "
            "Přes: -00:00")) +
        txtHlavni->verticalScrollBar()->sizeHint().width() + 30;
    const QSize needed = sizeHint().expandedTo(minimumSizeHint());
    resize(std::max({int(6750 / twipsPerPixel), lineWidth, needed.width()}),
           std::max(int(6435 / twipsPerPixel), needed.height()));
}

void frmHodinyDTB::placeOnScreen()
{
    QScreen* screen = this->screen();
    if (!screen)
        return;
    const QRect full = screen->geometry();
    const QRect available = screen->availableGeometry();
    const QSize frame = UiLook::frameSize(*this, parentWidget());
    int left = full.x() + full.width() - frame.width() - int(2500 / twipsPerPixel);
    int top = full.y() + int(1200 / twipsPerPixel);
    // Beside the main window in the corner, not over it.
    if (const QWidget* main = parentWidget(); main && main->isVisible()) {
        const QRect beside = main->frameGeometry();
        if (QRect(left, top, frame.width(), frame.height()).intersects(beside))
            left = beside.left() - frame.width();
    }
    // Wholly on the screen, whatever its size.
    left = std::clamp(left, available.left(),
                      std::max(available.left(), available.right() + 1 - frame.width()));
    top = std::clamp(top, available.top(),
                     std::max(available.top(), available.bottom() + 1 - frame.height()));
    move(left, top);
}

void frmHodinyDTB::Form_Load()
{
    placeOnScreen();
    for (int month = 1; month <= 12; ++month)
        cboMesice->addItem(NazvyMesicu(month));
    const QDate today = m_clock.currentDatum().date();
    const QString current = NazvyMesicu(today.month());
    cboMesice->setCurrentIndex(cboMesice->findText(current));
    cboRok->addItem(QString::number(today.year()), today.year());
    cboRok->addItem(QStringLiteral("Všechny roky"));
    cboRok->setCurrentIndex(0);
    clearFigures();
    showPlace();
    fillYears();
    Nacti(current);
}

void frmHodinyDTB::cboMesice_Click()
{
    Nacti(cboMesice->currentText());
}

void frmHodinyDTB::Nacti(const QString& Mesic1)
{
    const MonthSelection month(Mesic1, chosenYear());
    const MonthRules rules = m_source.rules();
    emit monthListed(month);
    dropReading();
    m_reading = true;
    auto* watcher = new QFutureWatcher<SharedPart>(this);
    m_watcher = watcher;
    connect(watcher, &QFutureWatcherBase::resultsReadyAt, this,
            [this, watcher](int begin, int end) {
                // A message box over the first part may let a later Nacti drop this reading.
                for (int i = begin; i < end && watcher == m_watcher; ++i)
                    takeReading(*watcher->resultAt(i), i == 0);
            });
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher] {
        if (watcher != m_watcher)
            return;
        m_reading = false;
        // The parts go with the watcher; the text box has its own copy.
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
void frmHodinyDTB::dropReading()
{
    m_reading = false;
    m_dropped.removeIf([](const QFuture<SharedPart>& future) { return future.isFinished(); });
    if (m_watcher)
        m_dropped.append(ReadingWatcher::drop(m_watcher, this));
}

void frmHodinyDTB::stopReading()
{
    ReadingWatcher::stop(m_watcher, this);
}

void frmHodinyDTB::takeReading(MonthReading& part, bool first)
{
    if (first)
        m_editor.readingEnded(*this);
    if (!part.status.ok()) {
        // What the window and the stored totals show stays as it was; after the first part,
        // the lines listed stay and the box says the rest could not be read.
        showDatabaseError(part.status, DatabaseFailure::Action::Read);
        return;
    }
    // The totals before the lines, so the window never shows this month's lines with the
    // totals of another.
    if (part.hasTotals)
        showTotals(part.totals);
    if (first)
        clearFigures();
    if (part.figures)
        showFigures(*part.figures);
    if (!part.more)
        showRunning(part);
    if (!part.fresh) {
        if (part.lines.isEmpty())
            return;
        m_chunks.append(std::move(part.lines));
        step();
        return;
    }
    m_chunks.clear(); // what an earlier month, or an earlier state of this one, still had to come
    txtHlavni->setListing(std::exchange(part.lines, {}));
}

void frmHodinyDTB::showTotals(const MonthListing& totals)
{
    m_hours.PrevedDblNaHodiny(double(totals.workedMinutes));
    m_workedText = m_hours.hoursText();
    Text2[7]->setText(m_workedText);
    m_hours.PrevedDblNaHodiny(double(totals.overtimeMinutes));
    m_overtimeText = m_hours.hoursText();
    Text2[8]->setText(m_overtimeText);
    m_unreadable->setText(
        QStringLiteral("Nečitelné záznamy: %1 (v součtech nejsou)").arg(totals.unreadableRecords));
    m_unreadable->setAccessibleName(m_unreadable->text());
    m_unreadable->setVisible(totals.unreadableRecords > 0);
    ZobrazOptimal();
    // The durable write takes tens of milliseconds: it is a step of its own, after the window
    // has shown the totals.
    m_totalsUnsaved = true;
    step();
}

void frmHodinyDTB::step()
{
    if (!std::exchange(m_stepping, true))
        QTimer::singleShot(0, this, &frmHodinyDTB::appendPendingLines);
}

// The totals shown into the settings, where the monthly plan takes them; unchanged ones are
// not written again.
void frmHodinyDTB::saveTotals()
{
    if (!std::exchange(m_totalsUnsaved, false))
        return;
    if (m_store.get(Keys::DPDC) == m_workedText && m_store.get(Keys::DPRC) == m_overtimeText)
        return;
    SettingsStore::Batch batch(m_store);
    m_store.save(Keys::DPDC, m_workedText);
    m_store.save(Keys::DPRC, m_overtimeText);
}

// One step at each turn of the event loop, the totals' save or a chunk of lines, so that the
// window answers between them. Each step is a new timer: one started before this turn's
// timers ran would run in this turn too.
void frmHodinyDTB::appendPendingLines()
{
    if (m_totalsUnsaved) {
        saveTotals();
    } else if (!m_chunks.isEmpty()) {
        txtHlavni->appendListing(m_chunks.takeFirst());
    }
    if (!m_totalsUnsaved && m_chunks.isEmpty()) {
        m_stepping = false;
        return;
    }
    QTimer::singleShot(0, this, &frmHodinyDTB::appendPendingLines);
}

void frmHodinyDTB::ZobrazOptimal()
{
    UiLook::setValue(Label2[0], m_store.get(Keys::PDC));
    UiLook::setValue(Label2[1], m_store.get(Keys::PRC));
}

void frmHodinyDTB::mnuOptimal_Click()
{
    MonthlyPlan::mnuOptimal(m_store, m_clock, m_boxes, [this] { ZobrazOptimal(); });
}

void frmHodinyDTB::cmdOptimal_Click()
{
    if (const auto optimum = MonthlyPlan::cmdOptimal(m_store, m_database, m_clock, m_boxes)) {
        UiLook::setValue(Label2[2], optimum->dayLength);
        UiLook::setValue(Label2[3], optimum->overtime);
    }
}

QString frmHodinyDTB::listedMonth() const
{
    return cboMesice->currentText();
}

std::optional<int> frmHodinyDTB::chosenYear() const
{
    const QVariant year = cboRok->currentData();
    if (!year.isValid())
        return std::nullopt;
    return year.toInt();
}

MonthSelection frmHodinyDTB::listedSelection() const
{
    return MonthSelection(listedMonth(), chosenYear());
}

void frmHodinyDTB::clearFigures()
{
    for (QLabel* figure : m_figures)
        UiLook::setValue(figure, QStringLiteral("…"));
}

void frmHodinyDTB::showFigures(const MonthFigures& figures)
{
    QStringList kinds;
    for (const auto& [kind, minutes] : figures.absenceByKind)
        kinds.append(QStringLiteral("%1 %2").arg(kind, pictureHours(minutes)));
    UiLook::setValue(m_figures[Absences],
                     kinds.isEmpty() ? QStringLiteral("0:00") : kinds.join(QStringLiteral(", ")));
    UiLook::setValue(m_figures[Night], pictureHours(figures.nightMinutes));
    UiLook::setValue(m_figures[RestDays], pictureHours(figures.restDayMinutes));
    const QString none = QStringLiteral("– (vyberte rok)");
    UiLook::setValue(m_figures[Fund],
                     figures.fundMinutes ? pictureHours(*figures.fundMinutes) : none);
    UiLook::setValue(m_figures[Balance],
                     figures.balanceMinutes ? balanceText(*figures.balanceMinutes) : none);
    emit figuresShown();
}

void frmHodinyDTB::showRunning(const MonthReading& part)
{
    const auto start = BalanceStart::read(m_store.get(Keys::SAL));
    const QString caption = part.running ? part.running->start.caption()
                            : start      ? start->caption()
                                         : QStringLiteral("Saldo od");
    m_figureCaptions[Running]->setText(caption + QStringLiteral(" :"));
    m_figures[Running]->setProperty("spokenCaption", caption);
    QString value;
    if (!part.runningStatus.ok())
        value = QStringLiteral("nelze načíst");
    else if (part.running)
        value = balanceText(part.running->minutes);
    else if (start)
        value = QStringLiteral("– (měsíc je před počátkem salda)");
    else
        value = QStringLiteral("nenastaveno (menu Nastavení, Saldo od…)");
    UiLook::setValue(m_figures[Running], value);
}

// Which records the overview shows, and, on a server, what stays in the local file.
void frmHodinyDTB::showPlace()
{
    m_place->setText(QStringLiteral("Databáze: %1").arg(m_database.place()));
    m_place->setAccessibleName(m_place->text());
}

void frmHodinyDTB::fillYears()
{
    auto* watcher = new QFutureWatcher<PlaceReading>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher] {
        watcher->deleteLater();
        const PlaceReading read = watcher->result();
        for (const int year : read.years.value) {
            if (cboRok->findData(year) >= 0)
                continue;
            // Years in order, "Všechny roky" last.
            int at = 0;
            while (at < cboRok->count() && cboRok->itemData(at).isValid() &&
                   cboRok->itemData(at).toInt() < year)
                ++at;
            cboRok->insertItem(at, QString::number(year), year);
        }
        if (read.localRecords > 0) {
            m_localNote->setText(
                QStringLiteral("V místním souboru %1 je záznamů: %2. Tento přehled ukazuje "
                               "záznamy na serveru; místní záznamy na server převede příkaz "
                               "tikovec --import-local (ty, které tam už jsou, přeskočí).")
                    .arg(QDir::toNativeSeparators(m_database.localFileLeftBehind()))
                    .arg(read.localRecords));
            m_localNote->setAccessibleName(m_localNote->text());
            m_localNote->show();
        }
    });
    m_places = QtConcurrent::run([source = m_source] {
        PlaceReading read;
        read.years = source.years();
        const QString local = source.database().localFileLeftBehind();
        if (!local.isEmpty())
            read.localRecords = SqliteDatabase(local).recordCount().value;
        return read;
    });
    watcher->setFuture(m_places);
}

void frmHodinyDTB::listingMenu(const QPoint& position)
{
    std::unique_ptr<QMenu> menu(txtHlavni->createStandardContextMenu(position));
    const QTextCursor cursor = txtHlavni->cursorForPosition(position);
    const QString block = cursor.block().text();
    const qsizetype at = cursor.positionInBlock();
    const qsizetype start = block.lastIndexOf(QChar::LineSeparator, at - 1) + 1;
    qsizetype end = block.indexOf(QChar::LineSeparator, at);
    if (end < 0)
        end = block.size();
    const QString line = block.mid(start, end - start);
    if (const auto absence = MonthReading::absenceOfLine(line)) {
        menu->addSeparator();
        QAction* remove = menu->addAction(QStringLiteral("Odstranit nepřítomnost %1…")
                                              .arg(line.section(QStringLiteral("  |  "), 0, 0)));
        remove->setObjectName(QStringLiteral("mnuOdstranitNepritomnost"));
        connect(remove, &QAction::triggered, this, [this, id = *absence] { removeAbsence(id); });
    }
    menu->exec(txtHlavni->viewport()->mapToGlobal(position));
}

bool frmHodinyDTB::removeAbsence(qint64 id)
{
    const QString title = QStringLiteral("Odstranit nepřítomnost :");
    if (message(QStringLiteral("Skutečně odstranit nepřítomnost N%1 ?")
                    .arg(id, 4, 10, QLatin1Char('0')),
                title, Boxes::Icon::Question, Boxes::Buttons::OkCancel) != Boxes::Answer::Ok)
        return false;
    const auto removed = m_database.removeAbsence(id);
    if (!removed.ok()) {
        showDatabaseError(removed, DatabaseFailure::Action::Remove);
        return false;
    }
    if (!removed.value)
        message(QStringLiteral("Tato nepřítomnost už v databázi není."), title,
                Boxes::Icon::Information, Boxes::Buttons::Ok);
    Nacti(cboMesice->currentText());
    return removed.value;
}

void frmHodinyDTB::mnuNepritomnost_Click()
{
    auto* window = new frmNepritomnost(m_source, this);
    connect(window, &frmNepritomnost::stored, this, [this] { Nacti(cboMesice->currentText()); });
    window->show();
}

void frmHodinyDTB::mnuSaldo_Click()
{
    const auto stored = BalanceStart::read(m_store.get(Keys::SAL));
    const int listed = MonthPicture::monthOfLabel(listedMonth());
    const BalanceStart suggested =
        stored ? *stored
               : BalanceStart{listed ? listed : m_clock.currentDatum().date().month(),
                              chosenYear().value_or(m_source.currentYear())};
    const QString answer =
        m_boxes
            .inputBox(QStringLiteral("Zadejte měsíc, od kterého se počítá průběžné saldo, ve "
                                     "tvaru MM.RRRR (např. 01.2026)."),
                      QStringLiteral("Saldo od :"), suggested.stored())
            .trimmed();
    if (answer.isEmpty())
        return;
    const auto start = BalanceStart::read(answer);
    if (!start) {
        message(QStringLiteral("Měsíc „%1“ nelze použít. Zadejte ho ve tvaru MM.RRRR (např. "
                               "01.2026); nic se nezměnilo.")
                    .arg(answer),
                QStringLiteral("Saldo od :"), Boxes::Icon::Stop, Boxes::Buttons::Ok);
        return;
    }
    if (!m_store.save(Keys::SAL, start->stored())) {
        message(QStringLiteral("Počátek salda se nepodařilo uložit do souboru %1.")
                    .arg(m_store.filePath(Keys::currentApplication)),
                QStringLiteral("Saldo od :"), Boxes::Icon::Stop, Boxes::Buttons::Ok);
        return;
    }
    Nacti(cboMesice->currentText());
}

bool frmHodinyDTB::mnuJmeno_Click()
{
    const QString name =
        m_boxes
            .inputBox(QStringLiteral("Zadejte jméno a příjmení, které se tiskne na výkaz "
                                     "pracovní doby."),
                      QStringLiteral("Výkaz pracovní doby :"), m_store.get(Keys::ZAM))
            .simplified();
    if (name.isEmpty())
        return !m_store.get(Keys::ZAM).isEmpty();
    if (!m_store.save(Keys::ZAM, name))
        message(QStringLiteral("Jméno se nepodařilo uložit do souboru %1; výkaz ho přesto "
                               "vytiskne.")
                    .arg(m_store.filePath(Keys::currentApplication)),
                QStringLiteral("Výkaz pracovní doby :"), Boxes::Icon::Exclamation,
                Boxes::Buttons::Ok);
    m_printName = name;
    return true;
}

void frmHodinyDTB::mnuVykaz_Click()
{
    const QString title = QStringLiteral("Výkaz pracovní doby :");
    const MonthSelection month = listedSelection();
    if (month.month() == 0 || !month.year) {
        message(month.month() == 0
                    ? QStringLiteral("Vyberte prosím měsíc ze seznamu; výkaz se tiskne za jeden "
                                     "měsíc jednoho roku.")
                    : QStringLiteral("Výkaz se tiskne za měsíc jednoho roku; vyberte prosím rok "
                                     "místo „Všechny roky“."),
                title, Boxes::Icon::Exclamation, Boxes::Buttons::Ok);
        return;
    }
    m_printName = m_store.get(Keys::ZAM);
    // Asked once: the name is kept for every later sheet.
    if (m_printName.isEmpty())
        mnuJmeno_Click();
    const auto sheet = m_source.timesheet(month, m_source.rules(), m_printName);
    if (!sheet.ok()) {
        showDatabaseError(sheet, DatabaseFailure::Action::Read);
        return;
    }
    auto* preview = new frmVykaz(sheet.value, m_boxes, m_printModule, this);
    preview->show();
}

void frmHodinyDTB::cmdT_Click(int Index)
{
    m_editor.press(Index, *this);
}

bool frmHodinyDTB::Edituj(qint16 Radek)
{
    return m_editor.read(Radek, *this);
}

void frmHodinyDTB::PoEdituj(qint16 Radek)
{
    m_editor.rewrite(Radek, *this);
}

void frmHodinyDTB::Vlozit()
{
    m_editor.append(*this);
}

void frmHodinyDTB::Vymazat(qint16 Radek)
{
    m_editor.remove(Radek, *this);
}

void frmHodinyDTB::render(const RecordEditorState& state)
{
    for (int i = 0; i < RecordEditorState::buttonCount; ++i)
        cmdT[i]->setEnabled(state.buttonEnabled(i));
    for (int i = 0; i < RecordEditorState::boxCount; ++i)
        Text2[i]->setEnabled(state.boxEnabled(i));
    boxVymaz->setVisible(state.deleteShown());
    boxEdit->setVisible(state.editShown());
    boxVloz->setVisible(state.insertShown());
}

QString frmHodinyDTB::boxText(int box) const
{
    return Text2[box]->text();
}

void frmHodinyDTB::setBoxText(int box, const QString& text)
{
    Text2[box]->setText(text);
}

void frmHodinyDTB::focusDate()
{
    Text2[RecordEditorState::Date]->setFocus();
}

Boxes::Answer frmHodinyDTB::message(const QString& text, const QString& title, Boxes::Icon icon,
                                    Boxes::Buttons buttons)
{
    return m_boxes.messageBox(text, title, icon, buttons);
}

QString frmHodinyDTB::askNumber(const QString& prompt)
{
    return m_boxes.inputBox(prompt, QStringLiteral("Číslo řádku:"), QString());
}

void frmHodinyDTB::showDatabaseError(const DatabaseStatus& status, DatabaseFailure::Action action)
{
    message(DatabaseFailure::text(action, m_database, status),
            QStringLiteral("Přehled pracovní doby :"), Boxes::Icon::Stop, Boxes::Buttons::Ok);
}

void frmHodinyDTB::listMonth()
{
    Nacti(cboMesice->currentText());
}

DatabaseResult<AttendanceRecord> frmHodinyDTB::readRecord(qint16 number)
{
    return m_database.read(number);
}

DatabaseStatus frmHodinyDTB::rewriteRecord(const AttendanceRecord& record)
{
    return m_database.rewrite(record);
}

DatabaseStatus frmHodinyDTB::appendRecord(const AttendanceRecord& record)
{
    // As one transaction of its own: on a server, an insert given up on is then never
    // carried out later behind the user's back, who would type it again.
    return m_database.appendAll({record});
}

DatabaseStatus frmHodinyDTB::removeRecord(qint16 number)
{
    return m_database.remove(number);
}
