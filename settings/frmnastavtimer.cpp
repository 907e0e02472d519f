/*
 * Builds the settings dialog in code, shows the stored settings in it and writes them back when
 * "Použít" is pressed. The constructor creates the controls first and only then calls Form_Load,
 * because showInput goes through the pointers that the build methods put into Text1 and Option1.
 * The position in those arrays ties a control to its setting: showInput and input() copy box i to
 * and from SettingsInput::Text1[i]. A press reads the controls, has checkSettingsInput judge them
 * and saves; a refusal or a failed save leaves the dialog open with what was typed.
 */
#include "settings/frmnastavtimer.h"

#include "common/boxes.h"
#include "common/clock.h"
#include "settings/settingsstore.h"
#include "ui/screenreader.h"
#include "ui/uilook.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

using UiLook::px;

// indexedName("Text1", 5) gives "Text1(5)".
QString indexedName(const char* array, int index)
{
    return QLatin1String(array) + u'(' + QString::number(index) + u')';
}

// A limit on typing only: a longer text from the store is shown whole, and the limit comes
// back down as the user shortens it.
void setLimitedText(QLineEdit* box, int limit, const QString& text)
{
    // The limit goes up before the text goes in, because QLineEdit cuts a text to its maximum
    // length. With a limit of 2, "123" raises it to 3; an empty text leaves it at 2.
    box->setMaxLength(std::max(limit, int(text.size())));
    box->setText(text);
}

void keepTypingLimit(QLineEdit* box, int limit)
{
    box->setMaxLength(limit);
    // textEdited comes from the user's editing and not from setText, so filling a box from the
    // store does not set this off.
    QObject::connect(box, &QLineEdit::textEdited, box, [box, limit](const QString& text) {
        // Nothing to do once the limit is back to normal, or while the text still fills the raised
        // one.
        if (box->maxLength() <= limit || text.size() >= box->maxLength())
            return;
        const int cursor = box->cursorPosition();
        // With a limit of 2 and a stored "12345" the maximum starts at 5; deleting one character
        // brings it to 4, and it stops falling at 2. Changing the maximum can move the cursor, so
        // its place is taken before and restored after.
        box->setMaxLength(std::max(limit, int(text.size())));
        box->setCursorPosition(cursor);
    });
}

// The warning count takes one digit, the minutes away three, every other box two.
int typingLimit(int box)
{
    return box == 3 ? 1 : box == 21 ? 3 : 2;
}

// The screen reader's name of a box: its caption without the colon, and what it counts.
QString spokenName(const QString& caption, const char* unit)
{
    // simplified() folds the padding inside a caption, so "Délka PD       (h):" with "hodiny" is
    // spoken as "Délka PD (h): hodiny". The loop is needed for captions that end in " :", where a
    // space is left once the colon is gone.
    QString name = caption.simplified();
    while (name.endsWith(u':') || name.endsWith(u' '))
        name.chop(1);
    if (unit)
        name += QStringLiteral(": ") + QLatin1String(unit);
    return name;
}

// The long run of spaces is where placeInGap puts the reduction's two boxes and their colon. It is
// found by its double spaces, so the words around it must be parted by single ones.
const QString gapLabelText =
    QStringLiteral("odpracovaných hod. snížit délku PD o                      hodin");

} // namespace

// The store, the clock and the message boxes are kept by reference and must outlive the dialog. As
// closing deletes it, it has to be created with new, and a pointer to it is dead after that.
frmNastavTimer::frmNastavTimer(QWidget& mainWindow, SettingsStore& store, const Clock& clock,
                               Boxes& boxes)
    : QDialog(&mainWindow, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                               Qt::WindowCloseButtonHint),
      m_mainWindow(mainWindow), m_store(store), m_clock(clock), m_boxes(boxes)
{
    setObjectName(QStringLiteral("frmNastavTimer"));
    setWindowTitle(QStringLiteral(" Nastavení vlastních parametrů :"));
    // Unloading destroys the window, so the next opening starts from the store again.
    setAttribute(Qt::WA_DeleteOnClose);
    // The font is set before the controls are built, because box widths, the text's minimum width
    // and the gap in the sentence are all measured with it.
    setFont(UiLook::font(QStringLiteral("Tahoma"), 8.25));
    buildControls();
    Form_Load();
}

frmNastavTimer::~frmNastavTimer() = default;

// The index is the label's slot in lblNastPD; the build methods use each of 0 to 12 once, in no
// particular order.
QLabel* frmNastavTimer::makeLabel(int index, const QString& text)
{
    auto* label = new QLabel(text, this);
    label->setObjectName(indexedName("lblNastPD", index));
    label->setTextFormat(Qt::PlainText);
    lblNastPD[index] = label;
    return label;
}

// Each index from 0 to 21 has to be made once, since showInput and input() go through the whole of
// Text1 without testing for null. The design text is only a first filling, which Form_Load
// replaces with the stored one.
QLineEdit* frmNastavTimer::makeBox(int index, const QString& design)
{
    auto* box = new QLineEdit(this);
    box->setObjectName(indexedName("Text1", index));
    box->setAlignment(Qt::AlignRight);
    box->setFixedWidth(QFontMetrics(font()).horizontalAdvance(QStringLiteral("000")) + 8);
    keepTypingLimit(box, typingLimit(index));
    box->setText(design);
    Text1[index] = box;
    return box;
}

// Colons are numbered in the order they are made, so the order of the build methods decides their
// names. The nine time entries fill lblDvojtec exactly; a tenth needs a larger array.
QLabel* frmNastavTimer::makeColon()
{
    const int index = m_colons++;
    auto* colon = new QLabel(QStringLiteral(":"), this);
    colon->setObjectName(indexedName("lblDvojtec", index));
    colon->setAlignment(Qt::AlignCenter);
    lblDvojtec[index] = colon;
    return colon;
}

// The minute box takes the index after the hour box, so hourBox 5 also uses 6. Columns 0 to 3 are
// filled, and column 4 is left for the stretch or for what follows the time.
void frmNastavTimer::addTimeRow(QGridLayout* grid, int row, QLabel* caption, int hourBox,
                                const QString& hour, const QString& minute)
{
    grid->addWidget(caption, row, 0);
    grid->addWidget(makeBox(hourBox, hour), row, 1);
    grid->addWidget(makeColon(), row, 2);
    grid->addWidget(makeBox(hourBox + 1, minute), row, 3);
    nameTimeBoxes(hourBox, caption->text());
}

// Both boxes must already be in Text1. A second call replaces the names, which buildOwnText uses
// where the caption alone says too little.
void frmNastavTimer::nameTimeBoxes(int hourBox, const QString& caption)
{
    Text1[hourBox]->setAccessibleName(spokenName(caption, "hodiny"));
    Text1[hourBox + 1]->setAccessibleName(spokenName(caption, "minuty"));
}

// The frame is handed back through the reference and the grid becomes its layout, so controls
// created as children of the dialog move into the frame when they are added to the grid.
QGridLayout* frmNastavTimer::makeFrame(QGroupBox*& frame, const char* name, const QString& caption)
{
    frame = new QGroupBox(caption, this);
    frame->setObjectName(QLatin1String(name));
    auto* grid = new QGridLayout(frame);
    grid->setContentsMargins(6, 2, 6, 4);
    grid->setHorizontalSpacing(2);
    grid->setVerticalSpacing(2);
    return grid;
}

void frmNastavTimer::buildWorkingTime()
{
    QGridLayout* grid = makeFrame(Frame1, "Frame1", QStringLiteral("Pracovní doba :"));
    addTimeRow(grid, 0, makeLabel(5, QStringLiteral("Délka PD       (h):")), 0,
               QStringLiteral("08"), QStringLiteral("30"));
    struct Single
    {
        int label;
        const char* caption;
        int box;
        const char* design;
        const char* unit; // what the number counts, for a screen reader
    };
    // Row 0 holds the length of the day.
    int row = 1;
    for (const Single& s : {Single{6, "Opakovat po (s):", 2, "5", "sekundy"},
                            Single{7, "Upozornit x krát :", 3, "3", nullptr},
                            Single{9, "Upozornit před  :", 4, "15", "minuty"}}) {
        // The captions hold Czech letters and are read as UTF-8; the design values are plain
        // digits, for which Latin-1 is enough.
        QLabel* caption = makeLabel(s.label, QString::fromUtf8(s.caption));
        grid->addWidget(caption, row, 0);
        grid->addWidget(makeBox(s.box, QLatin1String(s.design)), row, 1);
        Text1[s.box]->setAccessibleName(spokenName(caption->text(), s.unit));
        ++row;
    }
    // The empty fifth column takes the spare width, so the boxes stay next to their captions.
    grid->setColumnStretch(4, 1);
}

void frmNastavTimer::buildEvents()
{
    QGridLayout* grid = makeFrame(Frame2, "Frame2", QStringLiteral("Další události :"));
    addTimeRow(grid, 0, makeLabel(4, QStringLiteral("Čas svač    (hh:mm) :")), 5,
               QStringLiteral("09"), QStringLiteral("30"));
    addTimeRow(grid, 1, makeLabel(0, QStringLiteral("Čas oběd    (hh:mm) :")), 7,
               QStringLiteral("11"), QStringLiteral("25"));
    addTimeRow(grid, 2, makeLabel(1, QStringLiteral("Čas večeře (hh:mm) :")), 9,
               QStringLiteral("17"), QStringLiteral("30"));
    // The list stays empty here; Form_Load adds the corners. The placeholder shows while no corner
    // is chosen.
    cboMiniPD = new QComboBox(this);
    cboMiniPD->setObjectName(QStringLiteral("cboMiniPD"));
    cboMiniPD->setPlaceholderText(QStringLiteral("Umísti Mini PD"));
    cboMiniPD->setAccessibleName(QStringLiteral("Umísti Mini PD"));
    // A caption of its own, which Alt+M reaches it by.
    lblMiniPD = new QLabel(QStringLiteral("&Mini PD :"), this);
    lblMiniPD->setObjectName(QStringLiteral("lblMiniPD"));
    lblMiniPD->setBuddy(cboMiniPD);
    cbxJmeniny = new QCheckBox(QStringLiteral("Kalendář"), this);
    cbxJmeniny->setObjectName(QStringLiteral("cbxJmeniny"));
    cbxJmeniny->setAccessibleName(QStringLiteral("Kalendář"));
    auto* lastRow = new QHBoxLayout;
    lastRow->setSpacing(6);
    lastRow->addWidget(lblMiniPD);
    lastRow->addWidget(cboMiniPD, 1);
    lastRow->addWidget(cbxJmeniny);
    // The row has a layout of its own across all five columns, so the width of the list does not
    // push the time boxes apart.
    grid->addLayout(lastRow, 3, 0, 1, 5);
    grid->setColumnStretch(4, 1);
}

void frmNastavTimer::buildOwnText()
{
    // Each row of this frame has its own columns: "Po" is short and its sentence long.
    QGridLayout* frame =
        makeFrame(Frame3, "Frame3", QStringLiteral("Vlastní text + snížení délky PD :"));
    auto* reminder = new QGridLayout;
    auto* reduction = new QGridLayout;
    auto* breaks = new QGridLayout;
    for (QGridLayout* grid : {reminder, reduction, breaks}) {
        grid->setHorizontalSpacing(2);
        grid->setColumnStretch(4, 1);
    }
    frame->addLayout(reminder, 0, 0);
    frame->addLayout(reduction, 1, 0);
    frame->addLayout(breaks, 2, 0);
    addTimeRow(reminder, 0, makeLabel(2, QStringLiteral("Upozornění po:")), 13,
               QStringLiteral("09"), QStringLiteral("15"));
    txtPozor = new QLineEdit(this);
    txtPozor->setObjectName(QStringLiteral("txtPozor"));
    keepTypingLimit(txtPozor, 50);
    txtPozor->setText(QStringLiteral("Pozor ! Po 9:30 ztrácíte 0:30 min ze své PD !"));
    txtPozor->setAccessibleName(QStringLiteral("Text upozornění"));
    // Wide enough for the first-run text.
    txtPozor->setMinimumWidth(QFontMetrics(font()).horizontalAdvance(txtPozor->text()) + 12);
    reminder->addWidget(txtPozor, 0, 4);

    addTimeRow(reduction, 0, makeLabel(3, QStringLiteral("Po")), 15, QStringLiteral("09"),
               QStringLiteral("30"));
    // The two boxes after "Po" stand before the words that finish its sentence.
    nameTimeBoxes(15, QStringLiteral("Po odpracovaných hod."));
    // The caption and the boxes 15 and 16 stand in the first columns, and this label finishes
    // their sentence with the boxes 17 and 18 inside it. They are made by hand rather than by
    // addTimeRow, which would put them in grid cells.
    QLabel* sentence = makeLabel(8, gapLabelText);
    QLineEdit* reduceHours = makeBox(17, QStringLiteral("0"));
    QLabel* reduceColon = makeColon();
    QLineEdit* reduceMinutes = makeBox(18, QStringLiteral("30"));
    nameTimeBoxes(17, QStringLiteral("snížit délku PD o"));
    placeInGap(sentence, {reduceHours, reduceColon, reduceMinutes});
    reduction->addWidget(sentence, 0, 4, Qt::AlignLeft);

    // The break planned within the working time, and the minutes away that make a break.
    addTimeRow(breaks, 0, makeLabel(10, QStringLiteral("Přestávka v PD:")), 19, QStringLiteral("0"),
               QStringLiteral("30"));
    auto* away = new QHBoxLayout;
    away->setSpacing(2);
    away->addSpacing(12);
    QLabel* awayCaption = makeLabel(11, QStringLiteral("Pryč od počítače déle než"));
    away->addWidget(awayCaption);
    away->addWidget(makeBox(21, QStringLiteral("15")));
    away->addWidget(makeLabel(12, QStringLiteral("min = přestávka (0 vypne)")));
    Text1[21]->setAccessibleName(spokenName(awayCaption->text(), "minuty"));
    breaks->addLayout(away, 0, 4, Qt::AlignLeft);
}

// Returns the row without a parent; buildControls puts it under the frames.
QHBoxLayout* frmNastavTimer::buildStartMode()
{
    auto* bottom = new QHBoxLayout;
    bottom->setSpacing(4);
    // The three options are read under one caption, which the window does not show.
    auto* group = new QWidget(this);
    group->setObjectName(QStringLiteral("grpPrichod"));
    ScreenReader::setRole(*group, QAccessible::Grouping);
    group->setAccessibleName(QStringLiteral("Příchod podle"));
    auto* options = new QHBoxLayout(group);
    options->setContentsMargins(0, 0, 0, 0);
    options->setSpacing(bottom->spacing());
    int mode = 0;
    // The order must be that of StartMode, as showInput and input() convert between the mode and
    // the position in Option1.
    for (const char* caption : {"Windows", "Prg start", "Vlastní"}) {
        // Radio buttons with the same parent exclude each other, so the shared group widget is
        // what keeps a single mode checked.
        auto* option = new QRadioButton(QString::fromUtf8(caption), group);
        option->setObjectName(indexedName("Option1", mode));
        option->setAccessibleName(option->text());
        option->installEventFilter(this);
        Option1[mode++] = option;
        options->addWidget(option);
    }
    bottom->addWidget(group);
    bottom->addWidget(makeBox(11, QStringLiteral("06")));
    bottom->addWidget(makeColon());
    bottom->addWidget(makeBox(12, QStringLiteral("00")));
    // The own time belongs to the option beside it.
    nameTimeBoxes(11, QStringLiteral("Vlastní čas příchodu"));
    bottom->addStretch(1);
    cmdPouzij = new QPushButton(QStringLiteral("Použít"), this);
    cmdPouzij->setObjectName(QStringLiteral("cmdPouzij"));
    cmdPouzij->setAccessibleName(QStringLiteral("Použít"));
    // Enter in any box presses it.
    cmdPouzij->setDefault(true);
    connect(cmdPouzij, &QPushButton::clicked, this, &frmNastavTimer::cmdPouzij_Click);
    bottom->addWidget(cmdPouzij);
    return bottom;
}

// The build methods run before the layout is put together, because they create the frames added to
// it below.
void frmNastavTimer::buildControls()
{
    buildWorkingTime();
    buildEvents();
    buildOwnText();
    QHBoxLayout* bottom = buildStartMode();

    auto* top = new QHBoxLayout;
    top->setSpacing(4);
    top->addWidget(Frame1);
    top->addWidget(Frame2);
    auto* all = new QVBoxLayout(this);
    all->setContentsMargins(4, 2, 4, 4);
    all->setSpacing(2);
    all->addLayout(top);
    all->addWidget(Frame3);
    all->addLayout(bottom);

    // Fixed border at the design size, larger only where the fonts need it.
    const QSize needed = all->sizeHint();
    // The size has to be settled before Form_Load, since placeWindow reckons with the dialog's
    // width.
    setFixedSize(std::max(px(5730), needed.width()), std::max(px(2925), needed.height()));
}

bool frmNastavTimer::eventFilter(QObject* watched, QEvent* event)
{
    // Tab lands on the chosen start mode, as on a group of options in any dialog; Qt's own
    // choice is the first.
    if (event->type() == QEvent::FocusIn) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        auto* option = qobject_cast<QRadioButton*>(watched);
        // Only Tab and Shift+Tab are redirected, so a click on another option still reaches it.
        // The focus event that setFocus causes finds a checked option and stops here, which keeps
        // this from repeating.
        if (option && !option->isChecked() &&
            (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason)) {
            for (QRadioButton* chosen : Option1)
                if (chosen->isChecked())
                    chosen->setFocus(reason);
        }
    }
    // The event is passed on rather than swallowed, so the option still handles its focus as
    // usual.
    return QDialog::eventFilter(watched, event);
}

// Centres the widgets over the run of spaces in the label's text. The text must contain such a
// run, and the call belongs before the dialog is shown, because setParent hides a visible widget.
void frmNastavTimer::placeInGap(QLabel* label, const QList<QWidget*>& widgets)
{
    const QFontMetrics metrics(font());
    const QString text = label->text();
    // In "ab    cd" the first pair of spaces is at 2 and the last at 4, so the gap runs from 2 up
    // to 6.
    const int gapStart = text.indexOf(QStringLiteral("  "));
    const int gapEnd = text.lastIndexOf(QStringLiteral("  ")) + 2;
    const int before = metrics.horizontalAdvance(text.left(gapStart));
    const int gap = metrics.horizontalAdvance(text.mid(gapStart, gapEnd - gapStart));
    int width = 0;
    int height = 0;
    for (QWidget* widget : widgets) {
        // As children of the label the widgets are placed in its coordinates and move with it. No
        // layout sizes them there, hence adjustSize.
        widget->setParent(label);
        widget->adjustSize();
        width += widget->width();
        height = std::max(height, widget->height());
    }
    // Without margins the text starts at the label's left edge, which the measured offset relies
    // on.
    label->setContentsMargins(0, 0, 0, 0);
    label->setMinimumSize(metrics.horizontalAdvance(text) + 2, height);
    // With 200 pixels of text before a gap of 88 and widgets 60 wide, the first stands at 214.
    // Widgets wider than the gap start at its left edge, so they do not cover the words before it.
    int x = before + std::max(0, gap - width) / 2;
    for (QWidget* widget : widgets) {
        widget->move(x, 0);
        widget->resize(widget->width(), height);
        x += widget->width();
    }
}

void frmNastavTimer::placeWindow()
{
    const QScreen* screen = m_mainWindow.screen();
    // Without a screen to measure, the position is left to the window system.
    if (!screen)
        return;
    const QRect area = screen->geometry();
    // The area's own x and y are added in, because a second screen need not begin at 0.
    int left = area.x() + area.width() - m_mainWindow.frameGeometry().width() - px(3500);
    // Kept whole on the screen, whatever the main window's width; a few pixels for the frame.
    const int rightmost = area.x() + area.width() - width() - 8;
    // On a screen 1920 wide that begins at 0, a dialog of 500 goes no further right than 1412. The
    // inner max keeps the upper bound from falling below the lower, which std::clamp does not
    // allow; a dialog too wide for the screen then starts at its left edge.
    left = std::clamp(left, area.x(), std::max(area.x(), rightmost));
    move(left, area.y() + px(1200));
}

void frmNastavTimer::Form_Load()
{
    placeWindow();
    // A repeated load must not add the corners twice. They have to be there before showInput,
    // which selects one by its index.
    if (cboMiniPD->count() == 0)
        cboMiniPD->addItems({QStringLiteral("Vpravo dole"), QStringLiteral("Vpravo nahoře"),
                             QStringLiteral("Vlevo dole"), QStringLiteral("Vlevo nahoře")});
    showInput(loadSettingsInput(m_store));
}

void frmNastavTimer::showInput(const SettingsInput& input)
{
    // The limits are set again with each text, so a longer stored value is not cut short on its
    // way into the box.
    for (int i = 0; i < int(Text1.size()); ++i)
        setLimitedText(Text1[i], typingLimit(i), input.Text1[i]);
    // The 50 must match the limit given to keepTypingLimit in buildOwnText.
    setLimitedText(txtPozor, 50, input.txtPozor);
    txtPozor->setCursorPosition(0); // a long text shows its beginning
    // The corners and the modes are listed in their settings' order.
    cboMiniPD->setCurrentIndex(input.corner ? int(*input.corner) : -1);
    cbxJmeniny->setChecked(input.calendar);
    Option1[int(input.startMode)]->setChecked(true);
}

// The reverse of showInput: texts are taken as typed, without any check, and the corner stays
// empty when the list has no selection.
SettingsInput frmNastavTimer::input() const
{
    SettingsInput input;
    for (int i = 0; i < int(Text1.size()); ++i)
        input.Text1[i] = Text1[i]->text();
    input.txtPozor = txtPozor->text();
    if (const int corner = cboMiniPD->currentIndex(); corner >= 0)
        input.corner = ScreenCorner(corner);
    input.calendar = cbxJmeniny->isChecked();
    // The position of the checked option is the mode; with none checked, startMode keeps the
    // default of SettingsInput.
    for (int mode = 0; mode < int(Option1.size()); ++mode) {
        if (Option1[mode]->isChecked())
            input.startMode = StartMode(mode);
    }
    return input;
}

void frmNastavTimer::cmdPouzij_Click()
{
    // A refused input is explained and nothing is written; the dialog stays open so that it can be
    // corrected.
    if (const auto refusal = checkSettingsInput(input())) {
        m_boxes.messageBox(refusal->text, refusal->title, Boxes::Icon::Exclamation);
        return;
    }
    // Closing also destroys the dialog, so no step that uses its members should follow. After a
    // failed save it stays open for another try.
    if (NastavRegistrPoprve1())
        close();
}

// Reads the controls afresh and does not check them itself, so a caller has to run
// checkSettingsInput first, as cmdPouzij_Click does.
bool frmNastavTimer::NastavRegistrPoprve1()
{
    if (!saveSettingsInput(m_store, input(), m_clock)) {
        m_boxes.messageBox(
            QStringLiteral("Nastavení se nepodařilo uložit do souboru %1, a tak zůstalo, jak "
                           "bylo. Zkontrolujte prosím volné místo na disku a práva k souboru a "
                           "zkuste to znovu.")
                .arg(QDir::toNativeSeparators(m_store.filePath(Keys::currentApplication))),
            QStringLiteral("Vlastní nastavení :"), Boxes::Icon::Exclamation);
        return false;
    }
    m_boxes.messageBox(QStringLiteral("Vaše nastavení proběhlo úspěšně. Nové nastavení "
                                      "aktualizujte pomocí F3."),
                       QStringLiteral("Vlastní nastavení :"), Boxes::Icon::Information);
    return true;
}
