#include "settings/frmnastavtimer.h"

#include "common/boxes.h"
#include "common/clock.h"
#include "settings/settingsstore.h"
#include "ui/uilook.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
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

QString indexedName(const char* array, int index)
{
    return QLatin1String(array) + u'(' + QString::number(index) + u')';
}

// A limit on typing only: a longer text from the store is shown whole, and the limit comes
// back down as the user shortens it.
void setLimitedText(QLineEdit* box, int limit, const QString& text)
{
    box->setMaxLength(std::max(limit, int(text.size())));
    box->setText(text);
}

void keepTypingLimit(QLineEdit* box, int limit)
{
    box->setMaxLength(limit);
    QObject::connect(box, &QLineEdit::textEdited, box, [box, limit](const QString& text) {
        if (box->maxLength() <= limit || text.size() >= box->maxLength())
            return;
        const int cursor = box->cursorPosition();
        box->setMaxLength(std::max(limit, int(text.size())));
        box->setCursorPosition(cursor);
    });
}

// The warning count takes one digit, every other box two.
int typingLimit(int box)
{
    return box == 3 ? 1 : 2;
}

const QString gapLabelText =
    QStringLiteral("odpracovaných hod. snížit délku PD o                      hodin");

} // namespace

frmNastavTimer::frmNastavTimer(QWidget& mainWindow, SettingsStore& store, const Clock& clock,
                               Boxes& boxes)
    : QWidget(&mainWindow, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                               Qt::WindowCloseButtonHint),
      m_mainWindow(mainWindow), m_store(store), m_clock(clock), m_boxes(boxes)
{
    setObjectName(QStringLiteral("frmNastavTimer"));
    setWindowTitle(QStringLiteral(" Nastavení vlastních parametrů :"));
    // Unloading destroys the window, so the next opening starts from the store again.
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(UiLook::font(QStringLiteral("Tahoma"), 8.25));
    buildControls();
    Form_Load();
}

frmNastavTimer::~frmNastavTimer() = default;

void frmNastavTimer::buildControls()
{
    const QFontMetrics metrics(font());
    const int boxWidth = metrics.horizontalAdvance(QStringLiteral("000")) + 8;

    auto label = [this](int index, const QString& text) {
        auto* l = new QLabel(text, this);
        l->setObjectName(indexedName("lblNastPD", index));
        l->setTextFormat(Qt::PlainText);
        lblNastPD[index] = l;
        return l;
    };
    auto box = [this, boxWidth](int index, const QString& design) {
        auto* b = new QLineEdit(this);
        b->setObjectName(indexedName("Text1", index));
        b->setAlignment(Qt::AlignRight);
        b->setFixedWidth(boxWidth);
        keepTypingLimit(b, typingLimit(index));
        b->setText(design);
        Text1[index] = b;
        return b;
    };
    int colons = 0;
    auto colon = [this, &colons]() {
        auto* c = new QLabel(QStringLiteral(":"), this);
        c->setObjectName(indexedName("lblDvojtec", colons));
        c->setAlignment(Qt::AlignCenter);
        lblDvojtec[colons++] = c;
        return c;
    };
    // The caption a screen reader gives each box; an hour and minute pair shares one.
    auto name = [](QWidget* widget, const QString& caption, const char* part = nullptr) {
        QString text = caption.simplified();
        if (part)
            text += QLatin1String(part);
        widget->setAccessibleName(text);
    };
    auto timeRow = [&](QGridLayout* grid, int row, QLabel* caption, int hourBox,
                       const QString& hour, const QString& minute) {
        grid->addWidget(caption, row, 0);
        grid->addWidget(box(hourBox, hour), row, 1);
        grid->addWidget(colon(), row, 2);
        grid->addWidget(box(hourBox + 1, minute), row, 3);
        name(Text1[hourBox], caption->text(), " hodiny");
        name(Text1[hourBox + 1], caption->text(), " minuty");
    };
    auto frameGrid = [this](QGroupBox*& frame, const char* objectName, const QString& caption) {
        frame = new QGroupBox(caption, this);
        frame->setObjectName(QLatin1String(objectName));
        auto* grid = new QGridLayout(frame);
        grid->setContentsMargins(6, 2, 6, 4);
        grid->setHorizontalSpacing(2);
        grid->setVerticalSpacing(2);
        return grid;
    };

    QGridLayout* grid1 = frameGrid(Frame1, "Frame1", QStringLiteral("Pracovní doba :"));
    timeRow(grid1, 0, label(5, QStringLiteral("Délka PD       (h):")), 0, QStringLiteral("08"),
            QStringLiteral("30"));
    struct Single
    {
        int label;
        const char* caption;
        int box;
        const char* design;
    };
    int row = 1;
    for (const Single& s :
         {Single{6, "Opakovat po (s):", 2, "5"}, Single{7, "Upozornit x krát :", 3, "3"},
          Single{9, "Upozornit před  :", 4, "15"}}) {
        QLabel* caption = label(s.label, QString::fromUtf8(s.caption));
        grid1->addWidget(caption, row, 0);
        grid1->addWidget(box(s.box, QLatin1String(s.design)), row, 1);
        name(Text1[s.box], caption->text());
        ++row;
    }
    grid1->setColumnStretch(4, 1);

    QGridLayout* grid2 = frameGrid(Frame2, "Frame2", QStringLiteral("Další události :"));
    timeRow(grid2, 0, label(4, QStringLiteral("Čas svač    (hh:mm) :")), 5, QStringLiteral("09"),
            QStringLiteral("30"));
    timeRow(grid2, 1, label(0, QStringLiteral("Čas oběd    (hh:mm) :")), 7, QStringLiteral("11"),
            QStringLiteral("25"));
    timeRow(grid2, 2, label(1, QStringLiteral("Čas večeře (hh:mm) :")), 9, QStringLiteral("17"),
            QStringLiteral("30"));
    cboMiniPD = new QComboBox(this);
    cboMiniPD->setObjectName(QStringLiteral("cboMiniPD"));
    cboMiniPD->setPlaceholderText(QStringLiteral("Umísti Mini PD"));
    cboMiniPD->setAccessibleName(QStringLiteral("Umísti Mini PD"));
    cbxJmeniny = new QCheckBox(QStringLiteral("Kalendář"), this);
    cbxJmeniny->setObjectName(QStringLiteral("cbxJmeniny"));
    cbxJmeniny->setAccessibleName(QStringLiteral("Kalendář"));
    auto* lastRow = new QHBoxLayout;
    lastRow->setSpacing(6);
    lastRow->addWidget(cboMiniPD, 1);
    lastRow->addWidget(cbxJmeniny);
    grid2->addLayout(lastRow, 3, 0, 1, 5);
    grid2->setColumnStretch(4, 1);

    // Each row of this frame has its own columns: "Po" is short and its sentence long.
    QGridLayout* frame3 =
        frameGrid(Frame3, "Frame3", QStringLiteral("Vlastní text + snížení délky PD :"));
    auto* grid3 = new QGridLayout;
    auto* grid4 = new QGridLayout;
    for (QGridLayout* grid : {grid3, grid4}) {
        grid->setHorizontalSpacing(2);
        grid->setColumnStretch(4, 1);
    }
    frame3->addLayout(grid3, 0, 0);
    frame3->addLayout(grid4, 1, 0);
    timeRow(grid3, 0, label(2, QStringLiteral("Upozornění po:")), 13, QStringLiteral("09"),
            QStringLiteral("15"));
    txtPozor = new QLineEdit(this);
    txtPozor->setObjectName(QStringLiteral("txtPozor"));
    keepTypingLimit(txtPozor, 50);
    txtPozor->setText(QStringLiteral("Pozor ! Po 9:30 ztrácíte 0:30 min ze své PD !"));
    txtPozor->setAccessibleName(QStringLiteral("Text upozornění"));
    // Wide enough for the first-run text.
    txtPozor->setMinimumWidth(metrics.horizontalAdvance(txtPozor->text()) + 12);
    grid3->addWidget(txtPozor, 0, 4);
    QLabel* po = label(3, QStringLiteral("Po"));
    timeRow(grid4, 0, po, 15, QStringLiteral("09"), QStringLiteral("30"));
    // The two boxes after "Po" stand before the words that finish its sentence.
    name(Text1[15], QStringLiteral("Po odpracovaných hod."), " hodiny");
    name(Text1[16], QStringLiteral("Po odpracovaných hod."), " minuty");
    QLabel* reduction = label(8, gapLabelText);
    QLineEdit* reduceHours = box(17, QStringLiteral("0"));
    QLabel* reduceColon = colon();
    QLineEdit* reduceMinutes = box(18, QStringLiteral("30"));
    name(reduceHours, QStringLiteral("snížit délku PD o"), " hodiny");
    name(reduceMinutes, QStringLiteral("snížit délku PD o"), " minuty");
    placeInGap(reduction, {reduceHours, reduceColon, reduceMinutes});
    grid4->addWidget(reduction, 0, 4, Qt::AlignLeft);

    auto* bottom = new QHBoxLayout;
    bottom->setSpacing(4);
    int mode = 0;
    for (const char* caption : {"Windows", "Prg start", "Vlastní"}) {
        auto* option = new QRadioButton(QString::fromUtf8(caption), this);
        option->setObjectName(indexedName("Option1", mode));
        option->setAccessibleName(option->text());
        Option1[mode++] = option;
        bottom->addWidget(option);
    }
    bottom->addWidget(box(11, QStringLiteral("06")));
    bottom->addWidget(colon());
    bottom->addWidget(box(12, QStringLiteral("00")));
    // The own time belongs to the option beside it.
    name(Text1[11], QStringLiteral("Vlastní"), " hodiny");
    name(Text1[12], QStringLiteral("Vlastní"), " minuty");
    bottom->addStretch(1);
    cmdPouzij = new QPushButton(QStringLiteral("Použít"), this);
    cmdPouzij->setObjectName(QStringLiteral("cmdPouzij"));
    cmdPouzij->setAccessibleName(QStringLiteral("Použít"));
    connect(cmdPouzij, &QPushButton::clicked, this, &frmNastavTimer::cmdPouzij_Click);
    bottom->addWidget(cmdPouzij);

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
    setFixedSize(std::max(px(5730), needed.width()), std::max(px(2925), needed.height()));
}

void frmNastavTimer::placeInGap(QLabel* label, const QList<QWidget*>& widgets)
{
    const QFontMetrics metrics(font());
    const QString text = label->text();
    const int gapStart = text.indexOf(QStringLiteral("  "));
    const int gapEnd = text.lastIndexOf(QStringLiteral("  ")) + 2;
    const int before = metrics.horizontalAdvance(text.left(gapStart));
    const int gap = metrics.horizontalAdvance(text.mid(gapStart, gapEnd - gapStart));
    int width = 0;
    int height = 0;
    for (QWidget* widget : widgets) {
        widget->setParent(label);
        widget->adjustSize();
        width += widget->width();
        height = std::max(height, widget->height());
    }
    label->setContentsMargins(0, 0, 0, 0);
    label->setMinimumSize(metrics.horizontalAdvance(text) + 2, height);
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
    if (!screen)
        return;
    const QRect area = screen->geometry();
    int left = area.x() + area.width() - m_mainWindow.frameGeometry().width() - px(3500);
    // Kept whole on the screen, whatever the main window's width; a few pixels for the frame.
    const int rightmost = area.x() + area.width() - width() - 8;
    left = std::clamp(left, area.x(), std::max(area.x(), rightmost));
    move(left, area.y() + px(1200));
}

void frmNastavTimer::Form_Load()
{
    placeWindow();
    if (cboMiniPD->count() == 0)
        cboMiniPD->addItems({QStringLiteral("Vpravo dole"), QStringLiteral("Vpravo nahoře"),
                             QStringLiteral("Vlevo dole"), QStringLiteral("Vlevo nahoře")});
    showInput(loadSettingsInput(m_store));
}

void frmNastavTimer::showInput(const SettingsInput& input)
{
    for (int i = 0; i < int(Text1.size()); ++i)
        setLimitedText(Text1[i], typingLimit(i), input.Text1[i]);
    setLimitedText(txtPozor, 50, input.txtPozor);
    txtPozor->setCursorPosition(0); // a long text shows its beginning
    // The corners and the modes are listed in their settings' order.
    cboMiniPD->setCurrentIndex(input.corner ? int(*input.corner) : -1);
    cbxJmeniny->setChecked(input.calendar);
    Option1[int(input.startMode)]->setChecked(true);
}

SettingsInput frmNastavTimer::input() const
{
    SettingsInput input;
    for (int i = 0; i < int(Text1.size()); ++i)
        input.Text1[i] = Text1[i]->text();
    input.txtPozor = txtPozor->text();
    if (const int corner = cboMiniPD->currentIndex(); corner >= 0)
        input.corner = ScreenCorner(corner);
    input.calendar = cbxJmeniny->isChecked();
    for (int mode = 0; mode < int(Option1.size()); ++mode) {
        if (Option1[mode]->isChecked())
            input.startMode = StartMode(mode);
    }
    return input;
}

void frmNastavTimer::cmdPouzij_Click()
{
    if (const auto refusal = checkSettingsInput(input())) {
        m_boxes.messageBox(refusal->text, refusal->title, Boxes::Icon::Exclamation);
        return;
    }
    if (NastavRegistrPoprve1())
        close();
}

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
