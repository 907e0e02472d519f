/*
 * Builds the overview window and links its controls to the month model, the record editor and the
 * windows opened from its menu. The choosers' month and year go through Nacti to the model, which
 * answers by signals that fill the listing, the totals, the figures and the list of years. Presses
 * in the editor row go to m_editor, which gets this window with each call; the short methods near
 * the end pass on to the row's boxes, the message boxes and the database. The controls and
 * connections have to exist before Form_Load starts the first reading.
 */
#include "overview/frmhodinydtb.h"

#include "common/boxes.h"
#include "common/clock.h"
#include "common/names.h"
#include "db/attendancedatabase.h"
#include "overview/editorrow.h"
#include "overview/figurespanel.h"
#include "overview/frmgraf.h"
#include "overview/frmnepritomnost.h"
#include "overview/frmvykaz.h"
#include "overview/listingbox.h"
#include "overview/monthlyplan.h"
#include "overview/monthmodel.h"
#include "overview/overviewlook.h"
#include "overview/overviewsettings.h"
#include "settings/settingsstore.h"
#include "ui/singlewindow.h"
#include "ui/uilook.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>

#include <memory>

using UiLook::twipsPerPixel;

// The order of the steps counts: fitSize measures the finished controls, placeOnScreen inside
// Form_Load needs the size it sets, and connectModel must precede the first listing so that its
// signals find their receivers.
frmHodinyDTB::frmHodinyDTB(SettingsStore& store, AttendanceDatabase& database, const Clock& clock,
                           Boxes& boxes, QWidget* parent)
    : QMainWindow(parent, Qt::Window), m_store(store), m_clock(clock), m_boxes(boxes),
      m_model(new MonthModel(database, store, clock, boxes, this))
{
    setObjectName(QStringLiteral("frmHodinyDTB"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    setWindowTitle(QStringLiteral(" Přehled pracovní doby :"));
    setFont(UiLook::font(QStringLiteral("Tahoma"), 8.25));
    UiLook::closeOnEscape(*this);
    buildMenu();
    auto* central = new QWidget(this);
    auto* page = new QVBoxLayout(central);
    page->setContentsMargins(6, 4, 6, 6);
    page->setSpacing(4);
    setCentralWidget(central);
    buildPlan(*page);
    buildListing(*page);
    m_editorRow = new EditorRow(central);
    connect(m_editorRow, &EditorRow::pressed, this, &frmHodinyDTB::cmdT_Click);
    connect(m_editorRow, &EditorRow::optimalPressed, this, &frmHodinyDTB::cmdOptimal_Click);
    // The editor is told of typing only; its own press and reading calls come by other ways,
    // through cmdT_Click and the model's listingArrived.
    connect(m_editorRow, &EditorRow::dateEdited, this, [this] { m_editor.dateEdited(*this); });
    page->addWidget(m_editorRow);
    m_figures = new FiguresPanel(central);
    page->addWidget(m_figures);
    buildPlaceLines(*page);
    fitSize();
    connectModel();
    Form_Load();
}

frmHodinyDTB::~frmHodinyDTB()
{
    // The model goes after the window's controls: nothing it still has to tell reaches them.
    m_model->stop();
    // The model is a child, so the base class deletes it only after this class's members, m_editor
    // among them, are gone. Without the disconnect a late signal could still run a slot that uses
    // them.
    m_model->disconnect(this);
}

void frmHodinyDTB::closeEvent(QCloseEvent* event)
{
    // A closed window takes no more of its reading: the month it was listing neither fills it
    // nor reaches the stored totals while the window waits for its deletion.
    m_model->stop();
    QMainWindow::closeEvent(event);
}

void frmHodinyDTB::buildMenu()
{
    mnuNastavOpt = menuBar()->addMenu(QStringLiteral("Na&stavení"));
    mnuNastavOpt->setObjectName(QStringLiteral("mnuNastavOpt"));
    // Creates an entry, names it and connects it in one step. The handler may be a member function
    // or a lambda, as the picture's entry below shows.
    const auto entry = [this](const char* name, const QString& text, auto handler) {
        QAction* action = mnuNastavOpt->addAction(text);
        action->setObjectName(QLatin1String(name));
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    mnuOptimal =
        entry("mnuOptimal", QStringLiteral("Optimalizace"), &frmHodinyDTB::mnuOptimal_Click);
    mnuNepritomnost = entry("mnuNepritomnost", QStringLiteral("Nepřítomnost…"),
                            &frmHodinyDTB::mnuNepritomnost_Click);
    mnuVykaz = entry("mnuVykaz", QStringLiteral("Výkaz…"), &frmHodinyDTB::mnuVykaz_Click);
    mnuVykaz->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    mnuSaldo = entry("mnuSaldo", QStringLiteral("Saldo od…"), &frmHodinyDTB::mnuSaldo_Click);
    mnuJmeno = entry("mnuJmeno", QStringLiteral("Jméno na výkazu…"), &frmHodinyDTB::mnuJmeno_Click);
    // One picture window, following the listed month; it goes with the overview.
    auto picture = std::make_shared<SingleWindow<frmGraf>>();
    // The lambda holds the shared pointer, so the single window's keeper lives as long as this
    // connection does.
    mnuGraf = entry("mnuGraf", QStringLiteral("Graf…"), [this, picture] {
        // Asked before open, after which there is a window in any case. A window already in view
        // follows the model's listings by itself, so only one newly opened is told the month;
        // otherwise the same month would be read twice.
        const bool open = picture->window() && picture->window()->isVisible();
        frmGraf& window = picture->open([this] { return new frmGraf(*m_model, this); });
        if (!open)
            window.showMonth(m_model->listedMonth());
    });
    mnuGraf->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
}

// "Docházka za :": the month and the year chosen, and the plan beside them.
void frmHodinyDTB::buildPlan(QVBoxLayout& page)
{
    Frame1 = new QGroupBox(QStringLiteral("Docházka za :"), centralWidget());
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* frame = new QHBoxLayout(Frame1);
    Label1 = new QLabel(QStringLiteral("Měsíc : "), Frame1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(UiLook::font(QStringLiteral("Tahoma"), 14.25));
    cboMesice = new QComboBox(Frame1);
    // The box is editable, so its text need not be one of the twelve names; Nacti turns whatever
    // stands there into a month.
    cboMesice->setObjectName(QStringLiteral("cboMesice"));
    cboMesice->setEditable(true);
    // A typed label is listed, never added to the twelve.
    cboMesice->setInsertPolicy(QComboBox::NoInsert);
    cboMesice->setAccessibleName(QStringLiteral("Měsíc"));
    // The typing field is what takes the focus, and it is read by its own name.
    cboMesice->lineEdit()->setAccessibleName(cboMesice->accessibleName());
    cboMesice->setMinimumContentsLength(11);
    Label1->setBuddy(cboMesice);
    // activated comes from the user's choice, not from setCurrentIndex in code, so filling the
    // choosers in Form_Load starts no listing of its own.
    connect(cboMesice, &QComboBox::activated, this, &frmHodinyDTB::cboMesice_Click);
    lblRok = new QLabel(QStringLiteral("&Rok : "), Frame1);
    lblRok->setObjectName(QStringLiteral("lblRok"));
    cboRok = new QComboBox(Frame1);
    cboRok->setObjectName(QStringLiteral("cboRok"));
    cboRok->setAccessibleName(QStringLiteral("Rok"));
    cboRok->setMinimumContentsLength(12);
    lblRok->setBuddy(cboRok);
    // The same slot as for the month, because each listing takes both choosers anew.
    connect(cboRok, &QComboBox::activated, this, &frmHodinyDTB::cboMesice_Click);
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
    // Fills two rows by two pairs: i = 1 goes to row 1, columns 0 and 1, and i = 2 to row 0,
    // columns 2 and 3. The first two values are the plan's, written by ZobrazOptimal; the last two
    // change only in cmdOptimal_Click.
    for (int i = 0; i < 4; ++i) {
        lblNastHod[i] = new QLabel(QString::fromUtf8(planCaptions[i]), Frame1);
        lblNastHod[i]->setObjectName(QStringLiteral("lblNastHod_%1").arg(i));
        OverviewLook::setTextColour(lblNastHod[i], QPalette::WindowText, OverviewLook::grey);
        Label2[i] = new QLabel(QStringLiteral("00:00"), Frame1);
        Label2[i]->setObjectName(QStringLiteral("Label2_%1").arg(i));
        Label2[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Room for a long negative value, so the columns keep their width when the figures change.
        Label2[i]->setMinimumWidth(
            QFontMetrics(font()).horizontalAdvance(QStringLiteral("-0000:00")) + 4);
        UiLook::valueLabel(Label2[i], OverviewLook::spokenName(lblNastHod[i]->text()));
        OverviewLook::setTextColour(Label2[i], QPalette::WindowText, OverviewLook::grey);
        plan->addWidget(lblNastHod[i], i % 2, (i / 2) * 2);
        plan->addWidget(Label2[i], i % 2, (i / 2) * 2 + 1);
    }
    plan->setColumnMinimumWidth(2, 0);
    frame->addLayout(plan);
    frame->addStretch(1);
    page.addWidget(Frame1);
}

void frmHodinyDTB::buildListing(QVBoxLayout& page)
{
    txtHlavni = new ListingBox(centralWidget());
    txtHlavni->setObjectName(QStringLiteral("txtHlavni"));
    txtHlavni->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Always shown, so the width for the text does not change with the number of lines; fitSize
    // counts the bar in.
    txtHlavni->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtHlavni->setAccessibleName(QStringLiteral("Záznamy měsíce"));
    OverviewLook::setTextColour(txtHlavni, QPalette::Text, QColor(0, 0, 0xff));
    // An absence's line is removed from its own menu.
    txtHlavni->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(txtHlavni, &QWidget::customContextMenuRequested, this, &frmHodinyDTB::listingMenu);
    // The listing alone has a stretch factor, so it takes the height gained when the window is
    // enlarged.
    page.addWidget(txtHlavni, 1);
}

// Which records the overview shows, and, on a server, what stays in the local file.
void frmHodinyDTB::buildPlaceLines(QVBoxLayout& page)
{
    m_place = new QLabel(centralWidget());
    m_place->setObjectName(QStringLiteral("lblDatabaze"));
    m_place->setWordWrap(true);
    m_place->setTextInteractionFlags(Qt::TextSelectableByMouse);
    OverviewLook::setTextColour(m_place, QPalette::WindowText, OverviewLook::grey);
    m_place->setText(QStringLiteral("Databáze: %1").arg(m_model->source().database().place()));
    m_place->setAccessibleName(m_place->text());
    page.addWidget(m_place);
    m_localNote = new QLabel(centralWidget());
    m_localNote->setObjectName(QStringLiteral("lblMistniZaznamy"));
    m_localNote->setWordWrap(true);
    m_localNote->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Stays hidden until the model reports records in the local file; see showLocalRecords.
    m_localNote->hide();
    page.addWidget(m_localNote);
}

// Wide enough for a whole listing line and every control, never below the design size.
void frmHodinyDTB::fitSize()
{
    // Fonts and style are settled on the window and its children first, and the layout is brought
    // up to date; size hints taken earlier could be too small.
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
    // The width is the largest of the design size, a sample listing line with its scroll bar, and
    // the layout's need; the height has no listing line to consider.
    resize(std::max({int(6750 / twipsPerPixel), lineWidth, needed.width()}),
           std::max(int(6435 / twipsPerPixel), needed.height()));
}

// Starts near the top right corner of the whole screen. With 15 twips to a pixel, a frame 500 wide
// on a screen 1920 wide gets left 1920 - 500 - 166 = 1254 and top 80.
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

// The listing and the figures panel take their signals directly. The totals pass through this
// window because the plan's labels are refreshed with them.
void frmHodinyDTB::connectModel()
{
    MonthModel* model = m_model;
    connect(model, &MonthModel::listingArrived, this, [this] { m_editor.readingEnded(*this); });
    connect(model, &MonthModel::failed, this, &frmHodinyDTB::showDatabaseError);
    connect(model, &MonthModel::totalsRead, this, &frmHodinyDTB::showTotals);
    connect(model, &MonthModel::figuresRead, m_figures, &FiguresPanel::showFigures);
    connect(model, &MonthModel::runningRead, m_figures, &FiguresPanel::showRunning);
    connect(model, &MonthModel::linesReset, txtHlavni, &ListingBox::setListing);
    connect(model, &MonthModel::linesAppended, txtHlavni, &ListingBox::appendListing);
    connect(model, &MonthModel::yearsRead, this, &frmHodinyDTB::addYears);
    connect(model, &MonthModel::localRecordsFound, this, &frmHodinyDTB::showLocalRecords);
}

// Runs once, at the end of the constructor. The current year is put in the box at once, so the
// first listing need not wait for the years that readYears finds.
void frmHodinyDTB::Form_Load()
{
    placeOnScreen();
    for (int month = 1; month <= 12; ++month)
        cboMesice->addItem(NazvyMesicu(month));
    const QDate today = m_clock.currentDatum().date();
    // The items were added in calendar order, so the index is the month less one: March, month 3,
    // is index 2.
    cboMesice->setCurrentIndex(today.month() - 1);
    cboRok->addItem(QString::number(today.year()), today.year());
    // Added without data, and that missing value is what chosenYear and addYears know it by.
    cboRok->addItem(QStringLiteral("Všechny roky"));
    cboRok->setCurrentIndex(0);
    m_model->readYears();
    Nacti(cboMesice->currentText());
}

void frmHodinyDTB::cboMesice_Click()
{
    Nacti(cboMesice->currentText());
}

// The one way from the choosers to the model. The text gives the month, the year box gives a year
// or none, and the results arrive later by signals.
void frmHodinyDTB::Nacti(const QString& Mesic1)
{
    // The chooser's text, which the user may have typed, is read here and nowhere else.
    m_model->list(MonthSelection(monthOfLabel(Mesic1), chosenYear()));
}

bool frmHodinyDTB::listingComplete() const
{
    return m_model->complete();
}

// Empty when the entry for all years is chosen, since that item carries no data.
std::optional<int> frmHodinyDTB::chosenYear() const
{
    const QVariant year = cboRok->currentData();
    if (!year.isValid())
        return std::nullopt;
    return year.toInt();
}

// Shows the totals and then reads the plan's two values from the store again, so both rows are of
// the same listing.
void frmHodinyDTB::showTotals(const MonthSums& totals, const QString& worked,
                              const QString& overtime)
{
    m_editorRow->showTotals(worked, overtime, totals.unreadableRecords);
    ZobrazOptimal();
}

void frmHodinyDTB::addYears(const QList<int>& years)
{
    for (const int year : years) {
        // The current year is in the box from the start and may be among the years read; it must
        // not appear twice.
        if (cboRok->findData(year) >= 0)
            continue;
        // Years in order, "Všechny roky" last.
        int at = 0;
        // Stops at the first later year or at the item without data. With 2024 in the box, 2022
        // goes to position 0 and 2025 then to position 2, still before "Všechny roky". The user's
        // choice stays selected, as the combo box moves its current index along with the
        // insertion.
        while (at < cboRok->count() && cboRok->itemData(at).isValid() &&
               cboRok->itemData(at).toInt() < year)
            ++at;
        cboRok->insertItem(at, QString::number(year), year);
    }
}

void frmHodinyDTB::showLocalRecords(const QString& file, qint64 records)
{
    m_localNote->setText(QStringLiteral("V místním souboru %1 je záznamů: %2. Tento přehled "
                                        "ukazuje záznamy na serveru; místní záznamy na server "
                                        "převede příkaz tikovec --import-local (ty, které tam už "
                                        "jsou, přeskočí).")
                             .arg(QDir::toNativeSeparators(file))
                             .arg(records));
    m_localNote->setAccessibleName(m_localNote->text());
    m_localNote->show();
}

// Extends the standard copy menu with what the clicked line allows: a removal, a change of kind,
// both or neither. A click where the model has no line leaves the standard menu.
void frmHodinyDTB::listingMenu(const QPoint& position)
{
    // createStandardContextMenu hands the menu over to the caller, so the pointer deletes it, with
    // the entries added here, after exec returns.
    std::unique_ptr<QMenu> menu(txtHlavni->createStandardContextMenu(position));
    if (const auto line = m_model->line(txtHlavni->lineAt(position))) {
        if (const QString command = MonthModel::removalCommand(*line); !command.isEmpty()) {
            menu->addSeparator();
            QAction* remove = menu->addAction(command);
            remove->setObjectName(QStringLiteral("mnuOdstranit"));
            // The line is copied into the handler: the listing can change while the menu is open,
            // and the command must act on the line the user saw.
            connect(remove, &QAction::triggered, this,
                    [this, shown = *line] { m_model->remove(shown); });
        }
        if (const QStringList kinds = MonthModel::kindChoices(*line); !kinds.isEmpty()) {
            QMenu* kindMenu = menu->addMenu(QStringLiteral("Změnit druh přestávky"));
            kindMenu->setObjectName(QStringLiteral("mnuDruh"));
            for (const QString& kind : kinds)
                connect(kindMenu->addAction(kind), &QAction::triggered, this,
                        [this, shown = *line, kind] { m_model->changeKind(shown, kind); });
        }
    }
    // For a scroll area the requested position is in the viewport's coordinates, so it is the
    // viewport that maps it to the screen.
    menu->exec(txtHlavni->viewport()->mapToGlobal(position));
}

// Reads the plan's values from the store every time and keeps no copy, so it can be called after
// anything that may have changed them.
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
    // Without an optimum the labels keep what they showed before.
    if (const auto optimum = MonthlyPlan::cmdOptimal(m_model->source())) {
        UiLook::setValue(Label2[2], optimum->dayLength);
        UiLook::setValue(Label2[3], optimum->overtime);
    }
}

// A stored absence changes the month's lines and sums, so the model lists again on the window's
// signal.
void frmHodinyDTB::mnuNepritomnost_Click()
{
    auto* window = new frmNepritomnost(m_model->source(), this);
    connect(window, &frmNepritomnost::stored, m_model, &MonthModel::listAgain);
    window->show();
}

void frmHodinyDTB::mnuSaldo_Click()
{
    const MonthSelection listed = m_model->listedMonth();
    // Month and year fall back separately: a listing of March over all years suggests March of the
    // current year, and one that names no month suggests the current month.
    const BalanceStart suggested{listed.namesMonth() ? listed.month
                                                     : m_clock.currentDatum().date().month(),
                                 listed.year.value_or(m_model->source().currentYear())};
    // Only an accepted answer leads to a new listing; after a refusal the figures stand as they
    // are.
    if (OverviewSettings::askBalanceStart(m_store, m_boxes, suggested))
        m_model->listAgain();
}

// Returns whether there is a name to print. When the question is declined, a name stored earlier
// still counts, and m_printName is left as it was.
bool frmHodinyDTB::mnuJmeno_Click()
{
    const auto name = OverviewSettings::askPersonName(m_store, m_boxes);
    if (!name)
        return !m_store.get(Keys::ZAM).isEmpty();
    m_printName = *name;
    return true;
}

// Works from the month listed, not from the choosers, whose text may have changed since. A sheet
// needs one month of one year, so the missing part is asked for first, the month before the year.
void frmHodinyDTB::mnuVykaz_Click()
{
    const MonthSelection month = m_model->listedMonth();
    if (!month.namesMonth() || !month.year) {
        message(!month.namesMonth()
                    ? QStringLiteral("Vyberte prosím měsíc ze seznamu; výkaz se tiskne za jeden "
                                     "měsíc jednoho roku.")
                    : QStringLiteral("Výkaz se tiskne za měsíc jednoho roku; vyberte prosím rok "
                                     "místo „Všechny roky“."),
                QStringLiteral("Výkaz pracovní doby :"), Boxes::Icon::Exclamation,
                Boxes::Buttons::Ok);
        return;
    }
    m_printName = m_store.get(Keys::ZAM);
    // Asked once: the name is kept for every later sheet.
    if (m_printName.isEmpty())
        mnuJmeno_Click();
    const MonthSource& source = m_model->source();
    Timesheet::Header header = OverviewSettings::sheetHeader(m_store);
    header.person = m_printName;
    const auto sheet = source.timesheet(month, source.rules(), header);
    // A failed reading ends here with its message, so the preview only ever gets a complete
    // result.
    if (!sheet.ok()) {
        showDatabaseError(sheet, DatabaseFailure::Action::Read);
        return;
    }
    auto* preview = new frmVykaz(sheet.value, m_boxes, m_printModule, this);
    preview->show();
}

// The editor decides what a button does in its present state; the window only passes on the index,
// 0 to 5.
void frmHodinyDTB::cmdT_Click(int Index)
{
    m_editor.press(Index, *this);
}

// This and the next three methods hand a record's number or the append to the editor, which also
// gets the window. The number is a qint16, so it ends at 32767.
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

// This and the three box methods rely on m_editorRow, which the constructor creates before
// anything can reach the editor.
void frmHodinyDTB::render(const RecordEditorState& state)
{
    m_editorRow->render(state);
}

QString frmHodinyDTB::boxText(int box) const
{
    return m_editorRow->boxText(box);
}

void frmHodinyDTB::setBoxText(int box, const QString& text)
{
    m_editorRow->setBoxText(box, text);
}

void frmHodinyDTB::focusDate()
{
    m_editorRow->focusDate();
}

Boxes::Answer frmHodinyDTB::message(const QString& text, const QString& title, Boxes::Icon icon,
                                    Boxes::Buttons buttons)
{
    return m_boxes.messageBox(text, title, icon, buttons);
}

// Returns the text as typed, with an empty field to begin with; turning it into a number is left
// to the caller.
QString frmHodinyDTB::askNumber(const QString& prompt)
{
    return m_boxes.inputBox(prompt, QStringLiteral("Číslo řádku:"), QString());
}

// The text is made from the action, the database and the status together, so the caller has to say
// what was being tried. The model's failed signal is connected here as well.
void frmHodinyDTB::showDatabaseError(const DatabaseStatus& status, DatabaseFailure::Action action)
{
    message(DatabaseFailure::text(action, m_model->source().database(), status),
            QStringLiteral("Přehled pracovní doby :"), Boxes::Icon::Stop, Boxes::Buttons::Ok);
}

// Lists by the choosers as they stand now, so a month or year changed since the last listing is
// taken up.
void frmHodinyDTB::listMonth()
{
    Nacti(cboMesice->currentText());
}

// This and the calls below go straight to the database and return its result; unlike the model's
// readings they do not answer by signals, and a failure is the caller's to show.
DatabaseResult<AttendanceRecord> frmHodinyDTB::readRecord(qint16 number)
{
    return m_model->source().database().read(number);
}

DatabaseStatus frmHodinyDTB::rewriteRecord(const AttendanceRecord& record)
{
    return m_model->source().database().rewrite(record);
}

DatabaseStatus frmHodinyDTB::appendRecord(const AttendanceRecord& record)
{
    // As one transaction of its own: on a server, an insert given up on is then never
    // carried out later behind the user's back, who would type it again.
    return m_model->source().database().appendAll({record});
}

DatabaseStatus frmHodinyDTB::removeRecord(qint16 number)
{
    return m_model->source().database().remove(number);
}

// The range begins and ends on the same day, so it covers that single day.
DatabaseResult<QList<Absence>> frmHodinyDTB::absencesOn(const QDate& day)
{
    return m_model->source().database().absencesBetween(day, day);
}
