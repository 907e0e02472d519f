/*
 * Builds the overview's editing row: captioned boxes on top, buttons with their indicators and the
 * totals beneath. The row decides nothing itself: clicks and typed dates leave it as signals, and
 * render applies the enabled and shown states that RecordEditorState works out. Boxes and buttons
 * are known by their index throughout, so the order of the arrays is part of the contract with the
 * state and with whoever receives pressed.
 */
#include "overview/editorrow.h"

#include "overview/limitedlineedit.h"
#include "overview/overviewlook.h"
#include "overview/recordeditorstate.h"
#include "ui/uilook.h"

#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using UiLook::twipsPerPixel;

// Makes a small coloured bar that starts hidden; render shows it when the state calls for it.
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

EditorRow::EditorRow(QWidget* parent) : QWidget(parent)
{
    auto* rows = new QVBoxLayout(this);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(4);
    // Must come before buildTotals, which places and colours two of the boxes made here.
    buildBoxes(*rows);
    auto* bottom = new QHBoxLayout;
    buildButtons(*bottom);
    bottom->addStretch(1);
    buildTotals(*bottom);
    rows->addLayout(bottom);
}

void EditorRow::buildBoxes(QVBoxLayout& rows)
{
    // The three arrays run in parallel, and the position is the box number used by boxText,
    // setBoxText and RecordEditorState. A new box needs an entry in each array and a look at the
    // loop bounds here and in buildTotals.
    const char* captions[] = {"Řádek :",    "Datum :",  "Den :",          "Př :",         "Od :",
                              "Délka PD :", "Přesčas:", "Celk.délka PD:", "Celk.přesčas:"};
    const int limits[] = {4, 10, 2, 5, 5, 5, 5, 6, 6};
    const char* samples[] = {"0000",  "00.00.0000", "Út",     "00:00", "00:00",
                             "00:00", "00:00",      "000:00", "000:00"};
    for (int i = 0; i < 9; ++i) {
        lblPop[i] = new QLabel(QString::fromUtf8(captions[i]), this);
        lblPop[i]->setObjectName(QStringLiteral("lblPop_%1").arg(i));
        Text2[i] = new LimitedLineEdit(limits[i], this);
        Text2[i]->setObjectName(QStringLiteral("Text2_%1").arg(i));
        Text2[i]->setAlignment(Qt::AlignCenter);
        Text2[i]->setAccessibleName(OverviewLook::spokenName(lblPop[i]->text()));
        // Wide enough for the sample in the row's own font, plus 14 pixels to spare.
        Text2[i]->setBaseWidth(
            QFontMetrics(font()).horizontalAdvance(QString::fromUtf8(samples[i])) + 14);
        lblPop[i]->setBuddy(Text2[i]);
    }
    // textEdited comes only from the user's typing, so filling the date through setBoxText does
    // not emit dateEdited.
    connect(Text2[RecordEditorState::Date], &QLineEdit::textEdited, this, &EditorRow::dateEdited);
    auto* editor = new QGridLayout;
    editor->setHorizontalSpacing(4);
    editor->setVerticalSpacing(1);
    // Boxes 7 and 8 are made above but left out here; buildTotals lays them out.
    for (int i = 0; i < 7; ++i) {
        editor->addWidget(lblPop[i], 0, i, Qt::AlignHCenter | Qt::AlignBottom);
        editor->addWidget(Text2[i], 1, i);
    }
    rows.addLayout(editor);
}

void EditorRow::buildButtons(QHBoxLayout& bottom)
{
    auto* buttons = new QGridLayout;
    buttons->setHorizontalSpacing(4);
    buttons->setVerticalSpacing(2);
    // The position is the number that pressed carries and buttonEnabled is asked about. The letter
    // after & is the button's Alt shortcut.
    const char* buttonCaptions[] = {"&Načtení",  "&Editace",    "&Vložení",
                                    "Vym&azání", "&Po editaci", "Po vl&ožení"};
    const QFont buttonFont = UiLook::font(QStringLiteral("MS Sans Serif"), 8.25);
    for (int i = 0; i < 6; ++i) {
        cmdT[i] = new QPushButton(QString::fromUtf8(buttonCaptions[i]), this);
        cmdT[i]->setObjectName(QStringLiteral("cmdT_%1").arg(i));
        cmdT[i]->setFont(buttonFont);
        cmdT[i]->setAccessibleName(OverviewLook::spokenName(cmdT[i]->text()));
        // Otherwise Enter in a dialog could press one of these buttons.
        cmdT[i]->setAutoDefault(false);
        connect(cmdT[i], &QPushButton::clicked, this, [this, i] { emit pressed(i); });
        buttons->addWidget(cmdT[i], i < 3 ? 0 : 1, i % 3);
    }
    cmdOptimal = new QPushButton(QStringLiteral("Op&timal"), this);
    cmdOptimal->setObjectName(QStringLiteral("cmdOptimal"));
    cmdOptimal->setFont(buttonFont);
    cmdOptimal->setAccessibleName(QStringLiteral("Optimal"));
    cmdOptimal->setAutoDefault(false);
    connect(cmdOptimal, &QPushButton::clicked, this, &EditorRow::optimalPressed);
    buttons->addWidget(cmdOptimal, 0, 3);

    boxVymaz = indicator(this, "boxVymaz", QColor(0x00, 0xC0, 0xC0), QColor(0xFF, 0xFF, 0xC0));
    boxEdit = indicator(this, "boxEdit", QColor(0xFF, 0x00, 0x00), QColor(0xFF, 0xC0, 0xC0));
    boxVloz = indicator(this, "boxVloz", QColor(0xFF, 0x00, 0x00), QColor(0xFF, 0xC0, 0xC0));
    // Each indicator sits in the column of the buttons it belongs to: deleting, editing,
    // inserting.
    buttons->addWidget(boxVymaz, 2, 0, Qt::AlignHCenter);
    buttons->addWidget(boxEdit, 2, 1, Qt::AlignHCenter);
    buttons->addWidget(boxVloz, 2, 2, Qt::AlignHCenter);
    bottom.addLayout(buttons);
}

void EditorRow::buildTotals(QHBoxLayout& bottom)
{
    auto* totals = new QGridLayout;
    totals->setHorizontalSpacing(4);
    totals->setVerticalSpacing(2);
    for (int i = 7; i < 9; ++i) {
        OverviewLook::setTextColour(Text2[i], QPalette::Text, QColor(0xff, 0, 0));
        // Computed, not typed: read, but out of the Tab order.
        Text2[i]->setReadOnly(true);
        Text2[i]->setFocusPolicy(Qt::NoFocus);
        totals->addWidget(lblPop[i], i - 7, 0, Qt::AlignRight);
        totals->addWidget(Text2[i], i - 7, 1);
    }
    // Records no day can have are left out of the totals; the totals say how many.
    m_unreadable = new QLabel(this);
    m_unreadable->setObjectName(QStringLiteral("lblUnreadable"));
    OverviewLook::setTextColour(m_unreadable, QPalette::WindowText, QColor(0xff, 0, 0));
    m_unreadable->hide();
    // Spans the caption and box columns, since its sentence is wider than either total.
    totals->addWidget(m_unreadable, 2, 0, 1, 2, Qt::AlignRight);
    bottom.addLayout(totals);
    bottom.setAlignment(totals, Qt::AlignTop);
}

// Nothing of the state is kept, so this has to be called again after each change of it.
void EditorRow::render(const RecordEditorState& state)
{
    for (int i = 0; i < RecordEditorState::buttonCount; ++i)
        cmdT[i]->setEnabled(state.buttonEnabled(i));
    for (int i = 0; i < RecordEditorState::boxCount; ++i)
        Text2[i]->setEnabled(state.boxEnabled(i));
    boxVymaz->setVisible(state.deleteShown());
    boxEdit->setVisible(state.editShown());
    boxVloz->setVisible(state.insertShown());
}

// The box must be 0 to 8, in the order of buildBoxes; 7 and 8 hold the totals.
QString EditorRow::boxText(int box) const
{
    return Text2[box]->text();
}

void EditorRow::setBoxText(int box, const QString& text)
{
    Text2[box]->setText(text);
}

void EditorRow::focusDate()
{
    Text2[RecordEditorState::Date]->setFocus();
}

void EditorRow::showTotals(const QString& worked, const QString& overtime, qint64 unreadable)
{
    // Read-only bars typing, not setText.
    Text2[7]->setText(worked);
    Text2[8]->setText(overtime);
    m_unreadable->setText(
        QStringLiteral("Nečitelné záznamy: %1 (v součtech nejsou)").arg(unreadable));
    // The count is part of the text, so the spoken name is renewed with it. At zero the label is
    // hidden.
    m_unreadable->setAccessibleName(m_unreadable->text());
    m_unreadable->setVisible(unreadable > 0);
}
