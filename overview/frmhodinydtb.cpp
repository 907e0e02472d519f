#include "overview/frmhodinydtb.h"

#include "common/names.h"
#include "common/platform.h"
#include "db/attendancedatabase.h"
#include "overview/limitedlineedit.h"
#include "overview/monthlisting.h"
#include "overview/monthlyplan.h"
#include "overview/recordeditor.h"
#include "settings/settingsstore.h"
#include "ui/uilook.h"

#include <QAction>
#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>
#include <utility>

namespace {

using UiLook::twipsPerPixel;

QFont faceFont(const QString& family, double points)
{
    return UiLook::font(family, points);
}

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

frmHodinyDTB::frmHodinyDTB(SettingsStore& store, AttendanceDatabase& database, QWidget* parent)
    : QMainWindow(parent, Qt::Window), m_store(store), m_database(database)
{
    setObjectName(QStringLiteral("frmHodinyDTB"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    setWindowTitle(QStringLiteral(" Přehled pracovní doby :"));
    setFont(faceFont(QStringLiteral("Tahoma"), 8.25));
    buildWindow();
    Form_Load();
}

// What a reading brings back to the window first: the outcome, the totals and a screenful
// of lines and more; the rest of the lines follow in chunks.
struct frmHodinyDTB::Reading
{
    DatabaseStatus status;
    MonthListing totals;
    QString firstLines;
    bool more = false;
};

namespace {
// Lines that go into the text box at once: a screenful and far more, quickly.
constexpr qsizetype linesAtOnce = 2000;
// Lines added at each turn of the event loop after that, some 20 ms of work.
constexpr qsizetype linesPerStep = 8000;
} // namespace

frmHodinyDTB::~frmHodinyDTB()
{
    // The reading posts its result to this window; once joined, nothing touches it.
    if (m_reader.joinable())
        m_reader.join();
}

void frmHodinyDTB::buildWindow()
{
    mnuNastavOpt = menuBar()->addMenu(QStringLiteral("Na&stavení"));
    mnuNastavOpt->setObjectName(QStringLiteral("mnuNastavOpt"));
    mnuOptimal = mnuNastavOpt->addAction(QStringLiteral("Optimalizace"));
    mnuOptimal->setObjectName(QStringLiteral("mnuOptimal"));
    connect(mnuOptimal, &QAction::triggered, this, &frmHodinyDTB::mnuOptimal_Click);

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
    Label1->setFont(faceFont(QStringLiteral("Tahoma"), 14.25));
    cboMesice = new QComboBox(Frame1);
    cboMesice->setObjectName(QStringLiteral("cboMesice"));
    cboMesice->setEditable(true);
    // A typed label is listed, never added to the twelve.
    cboMesice->setInsertPolicy(QComboBox::NoInsert);
    cboMesice->setAccessibleName(QStringLiteral("Měsíc"));
    cboMesice->setMinimumContentsLength(11);
    Label1->setBuddy(cboMesice);
    connect(cboMesice, &QComboBox::activated, this, &frmHodinyDTB::cboMesice_Click);
    frame->addWidget(Label1);
    frame->addWidget(cboMesice);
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
        Label2[i]->setAccessibleName(spokenName(lblNastHod[i]->text()));
        setTextColour(Label2[i], QPalette::WindowText, grey);
        plan->addWidget(lblNastHod[i], i % 2, (i / 2) * 2);
        plan->addWidget(Label2[i], i % 2, (i / 2) * 2 + 1);
    }
    plan->setColumnMinimumWidth(2, 0);
    frame->addLayout(plan);
    frame->addStretch(1);
    page->addWidget(Frame1);

    txtHlavni = new QPlainTextEdit(central);
    txtHlavni->setObjectName(QStringLiteral("txtHlavni"));
    txtHlavni->setReadOnly(true);
    txtHlavni->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    txtHlavni->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtHlavni->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtHlavni->setAccessibleName(QStringLiteral("Záznamy měsíce"));
    setTextColour(txtHlavni, QPalette::Text, QColor(0, 0, 0xff));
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
    const QFont buttonFont = faceFont(QStringLiteral("MS Sans Serif"), 8.25);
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
    bottom->addLayout(totals);
    bottom->setAlignment(totals, Qt::AlignTop);
    page->addLayout(bottom);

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
    const QSize frame = frameGeometry().size().expandedTo(size());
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
    const QString current = NazvyMesicu(currentDatum().date().month());
    cboMesice->setCurrentIndex(cboMesice->findText(current));
    Nacti(current);
}

void frmHodinyDTB::cboMesice_Click()
{
    Nacti(cboMesice->currentText());
}

void frmHodinyDTB::Nacti(const QString& Mesic1)
{
    const QString path = m_database.path();
    const quint64 generation = ++m_generation;
    if (m_reader.joinable())
        m_reader.join();
    m_reading = true;
    // A month of many years takes a fifth of a second to read and as long again to put into
    // a text box: it is read and its lines made away from the window, which takes the lines
    // in steps and answers meanwhile.
    m_reader = std::thread([this, path, Mesic1, generation] {
        auto first = std::make_shared<Reading>();
        DatabaseResult<QList<AttendanceRecord>> selected =
            AttendanceDatabase(path).selectMonth(Mesic1);
        first->status = selected;
        const QList<AttendanceRecord> records = std::move(selected.value);
        const qsizetype count = selected.ok() ? records.size() : 0;
        if (selected.ok()) {
            first->totals = MonthListing::totalsOf(records);
            first->firstLines =
                MonthListing::lines(records, 0, std::min(count, linesAtOnce), u"\n");
            first->more = count > linesAtOnce;
        }
        QMetaObject::invokeMethod(
            this, [this, generation, first] { finishNacti(generation, *first); },
            Qt::QueuedConnection);
        if (!first->more)
            return;
        auto rest = std::make_shared<QStringList>();
        for (qsizetype from = linesAtOnce; from < count; from += linesPerStep)
            rest->append(
                MonthListing::lines(records, from, std::min(count, from + linesPerStep), u"\n"));
        QMetaObject::invokeMethod(
            this, [this, generation, rest] { moreLines(generation, *rest); }, Qt::QueuedConnection);
    });
}

void frmHodinyDTB::finishNacti(quint64 generation, const Reading& reading)
{
    if (generation != m_generation)
        return; // a later month is on its way
    if (!reading.more) {
        m_reader.join();
        m_reading = false;
    }
    if (std::exchange(m_hideEditWhenRead, false))
        boxEdit->hide();
    if (!reading.status.ok()) {
        // What the window and the stored totals show stays as it was.
        Platform::instance().messageBox(
            reading.status.error, QStringLiteral("Přehled pracovní doby :"), Platform::Icon::Stop);
        return;
    }
    m_chunks.clear(); // what an earlier month still had to come
    txtHlavni->document()->setUndoRedoEnabled(false);
    txtHlavni->setPlainText(reading.firstLines);

    m_hours.PrevedDblNaHodiny(double(reading.totals.workedMinutes));
    const QString worked = m_hours.hoursText();
    m_hours.PrevedDblNaHodiny(double(reading.totals.overtimeMinutes));
    const QString overtime = m_hours.hoursText();
    {
        SettingsStore::Batch batch(m_store);
        Text2[7]->setText(worked);
        m_store.save(Keys::DPDC, worked);
        Text2[8]->setText(overtime);
        m_store.save(Keys::DPRC, overtime);
    }
    ZobrazOptimal();
}

void frmHodinyDTB::moreLines(quint64 generation, const QStringList& chunks)
{
    if (generation != m_generation)
        return;
    m_reader.join();
    m_reading = false;
    m_chunks = chunks;
    if (!std::exchange(m_stepping, true))
        QTimer::singleShot(0, this, &frmHodinyDTB::appendPendingLines);
}

// One chunk at each turn of the event loop, so that the window answers between them.
void frmHodinyDTB::appendPendingLines()
{
    if (m_chunks.isEmpty()) {
        m_stepping = false;
        return;
    }
    QTextCursor cursor(txtHlavni->document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(m_chunks.takeFirst());
    QTimer::singleShot(0, this, &frmHodinyDTB::appendPendingLines);
}

void frmHodinyDTB::ZobrazOptimal()
{
    Label2[0]->setText(m_store.get(Keys::PDC));
    Label2[1]->setText(m_store.get(Keys::PRC));
}

void frmHodinyDTB::mnuOptimal_Click()
{
    MonthlyPlan::mnuOptimal(m_store, [this] { ZobrazOptimal(); });
}

void frmHodinyDTB::cmdOptimal_Click()
{
    if (const auto optimum = MonthlyPlan::cmdOptimal(m_store, m_database)) {
        Label2[2]->setText(optimum->dayLength);
        Label2[3]->setText(optimum->overtime);
    }
}

void frmHodinyDTB::cmdT_Click(int Index)
{
    if (Index < 0 || Index > 5 || !cmdT[Index]->isEnabled())
        return;
    switch (Index) {
    case 0:
        // The indicator stands while the month is read.
        boxEdit->show();
        m_hideEditWhenRead = true;
        Nacti(cboMesice->currentText());
        break;
    case 1:
        startEditing();
        break;
    case 2:
        startInserting();
        break;
    case 3:
        deleteRecord();
        break;
    case 4:
        finishEditing();
        break;
    case 5:
        finishInserting();
        break;
    }
}

namespace {

const QString numberTitle = QStringLiteral("Číslo řádku:");
const QString correctionTitle = QStringLiteral("Oprava vstupních údajů:");

void showDatabaseError(const DatabaseStatus& status)
{
    Platform::instance().messageBox(status.error, QStringLiteral("Přehled pracovní doby :"),
                                    Platform::Icon::Stop);
}

} // namespace

void frmHodinyDTB::startEditing()
{
    m_hideEditWhenRead = false;
    focusDate();
    UvolniTlacA(4);
    boxEdit->show();
    Text2[0]->setEnabled(false);
    Text2[5]->setEnabled(false);
    Text2[6]->setEnabled(false);
    const QString answer = Platform::instance().inputBox(
        QStringLiteral("Zadejte číslo řádku, které chcete opravit.\r\nDélka PD + přesčas bude "
                       "dopočítán."),
        numberTitle, QString());
    const auto number = RecordEditor::recordNumber(answer);
    if (!number) {
        boxEdit->hide();
        UvolniTlacB();
        clearBoxes();
        Text2[0]->setEnabled(true);
        unusableNumber();
        m_mode = EditorMode::Idle;
        return;
    }
    m_mode = Edituj(*number) ? EditorMode::Editing : EditorMode::Idle;
}

bool frmHodinyDTB::Edituj(qint16 Radek)
{
    const DatabaseResult<AttendanceRecord> read = m_database.read(Radek);
    if (read.ok()) {
        const QStringList texts = RecordEditor::boxTexts(read.value);
        for (int i = 0; i < 7; ++i)
            Text2[i]->setText(texts[i]);
        return true;
    }
    if (read.missing())
        missingRecord();
    else
        showDatabaseError(read);
    setIndicatorsHidden();
    UvolniTlacB();
    clearBoxes();
    return false;
}

void frmHodinyDTB::finishEditing()
{
    if (!finishingTest()) {
        boxEdit->hide();
        return;
    }
    // An empty box names no record, as 0 would.
    const QString typed = Text2[0]->text().trimmed();
    const auto number =
        typed.isEmpty() ? std::optional<qint16>(0) : RecordEditor::recordNumber(typed);
    if (!number) {
        // A number typed by hand that is no number: the typing stays for the user to mend.
        unusableNumber();
        return;
    }
    PoEdituj(*number);
    if (!m_saved)
        return;
    boxEdit->hide();
    UvolniTlacB();
    clearBoxes();
    Text2[0]->setEnabled(true);
    Text2[5]->setEnabled(true);
    Text2[6]->setEnabled(true);
    m_mode = EditorMode::Idle;
}

void frmHodinyDTB::PoEdituj(qint16 Radek)
{
    AttendanceRecord r =
        RecordEditor::record(Text2[1]->text(), Text2[2]->text(), Text2[3]->text(), Text2[4]->text(),
                             RecordEditor::compute(Text2[3]->text(), Text2[4]->text(), m_store));
    r.ID = Radek;
    const DatabaseStatus status = m_database.rewrite(r);
    m_saved = status.ok();
    if (status.missing()) {
        // Nothing was written. The boxes keep what was typed, and the editor is free again,
        // so that the day can be inserted instead or the number mended.
        missingRecord();
        boxEdit->hide();
        UvolniTlacB();
        Text2[0]->setEnabled(true);
        m_mode = EditorMode::Idle;
    } else if (status.failed()) {
        showDatabaseError(status);
    }
}

void frmHodinyDTB::startInserting()
{
    m_hideEditWhenRead = false;
    focusDate();
    UvolniTlacA(5);
    boxVloz->show();
    Platform::instance().messageBox(QStringLiteral("Zadejte nové záznamy"),
                                    QStringLiteral("Nové záznamy:"), Platform::Icon::Information);
    Text2[5]->setEnabled(false);
    Text2[6]->setEnabled(false);
    Text2[1]->setText(currentDatum().toDateText());
    Text2[2]->setText(m_store.get(Keys::Den));
    Text2[3]->setText(QStringLiteral("00:00"));
    Text2[4]->setText(QStringLiteral("00:00"));
    m_mode = EditorMode::Inserting;
}

void frmHodinyDTB::finishInserting()
{
    if (!finishingTest())
        return;
    Vlozit();
    if (!m_saved)
        return;
    boxVloz->hide();
    UvolniTlacB();
    clearBoxes();
    Text2[5]->setEnabled(true);
    Text2[6]->setEnabled(true);
    m_mode = EditorMode::Idle;
}

void frmHodinyDTB::Vlozit()
{
    const AttendanceRecord r =
        RecordEditor::record(Text2[1]->text(), Text2[2]->text(), Text2[3]->text(), Text2[4]->text(),
                             RecordEditor::compute(Text2[3]->text(), Text2[4]->text(), m_store));
    const DatabaseResult<qint64> appended = m_database.append(r);
    m_saved = appended.ok();
    if (!m_saved)
        showDatabaseError(appended);
}

void frmHodinyDTB::deleteRecord()
{
    m_hideEditWhenRead = false;
    UvolniTlacA(3);
    boxVymaz->show();
    Platform& platform = Platform::instance();
    if (platform.messageBox(QStringLiteral("Skutečně vymazat záznam ?"),
                            QStringLiteral("Vymazat :"), Platform::Icon::Question,
                            Platform::Buttons::OkCancel) == Platform::Answer::Cancel) {
        boxVymaz->hide();
        UvolniTlacB();
        clearBoxes();
        m_mode = EditorMode::Idle;
        return;
    }
    const auto number = RecordEditor::recordNumber(platform.inputBox(
        QStringLiteral("Zadejte číslo řádku, které chcete vymazat."), numberTitle, QString()));
    if (number) {
        Vymazat(*number);
        boxVymaz->hide();
        UvolniTlacB();
    } else {
        UvolniTlacB();
        clearBoxes();
        unusableNumber();
        boxVymaz->hide();
    }
    m_mode = EditorMode::Idle;
}

void frmHodinyDTB::Vymazat(qint16 Radek)
{
    // A number that names no record deletes nothing, silently.
    const DatabaseResult<bool> removed = m_database.remove(Radek);
    if (removed.failed())
        showDatabaseError(removed);
}

bool frmHodinyDTB::finishingTest()
{
    focusDate();
    if (!RecordEditor::finishingTestPasses(Text2[1]->text(), Text2[3]->text(), Text2[4]->text())) {
        Platform::instance().messageBox(
            QStringLiteral("Vstupní údaje neodpovídají danému formátu ! \r\n(např. hodiny "
                           "zadejte ve tvaru 00:00, popř. Př, Od atd.). Prosím opravte !"),
            correctionTitle, Platform::Icon::Stop);
        return false;
    }
    const RecordEditor::Computed computed =
        RecordEditor::compute(Text2[3]->text(), Text2[4]->text(), m_store);
    Text2[5]->setText(computed.lengthText);
    Text2[6]->setText(computed.overtimeText);
    return true;
}

void frmHodinyDTB::UvolniTlacA(int i)
{
    for (QPushButton* button : cmdT)
        button->setEnabled(false);
    cmdT[i]->setEnabled(true);
}

void frmHodinyDTB::UvolniTlacB()
{
    for (QPushButton* button : cmdT)
        button->setEnabled(true);
}

void frmHodinyDTB::clearBoxes()
{
    for (int i = 0; i < 7; ++i)
        Text2[i]->clear();
}

void frmHodinyDTB::focusDate()
{
    Text2[1]->setFocus();
}

void frmHodinyDTB::unusableNumber()
{
    Platform::instance().messageBox(
        QStringLiteral("Vstupní údaje neodpovídají danému formátu ! Prosím opravte !"),
        correctionTitle, Platform::Icon::Stop);
}

void frmHodinyDTB::missingRecord()
{
    Platform::instance().messageBox(QStringLiteral("Žádný záznam v databázi !"),
                                    QStringLiteral("Záznam neexistuje :"), Platform::Icon::Stop);
}

void frmHodinyDTB::setIndicatorsHidden()
{
    boxVymaz->hide();
    boxEdit->hide();
    boxVloz->hide();
}
