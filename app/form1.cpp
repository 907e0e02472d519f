#include "app/form1.h"

#include "app/countdownlabel.h"
#include "app/daykeeper.h"
#include "common/startupmarks.h"
#include "ui/taskbarstate.h"
#include "ui/uilook.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>

namespace {

using UiLook::px;

constexpr auto countdownGreen = "#BAEF9C";
constexpr auto overtimeYellow = "#FFFF00";
constexpr auto fieldBlue = "#AFD8F5";
constexpr auto modeYellow = "#FFFFC0";
// The time fields stand a little left of the centre of their blue boxes.
const QString twoBlanks = QStringLiteral("  ");

QString modeDescription(const QString& letter)
{
    if (letter == QLatin1String("W"))
        return QStringLiteral("start systému");
    if (letter == QLatin1String("P"))
        return QStringLiteral("start programu");
    if (letter == QLatin1String("V"))
        return QStringLiteral("vlastní čas");
    return {};
}

// A palette rather than a style sheet: the countdown repaints at every tick, all day.
void setColour(QLabel* label, const char* colour)
{
    UiLook::setTextColour(label, QColor(QLatin1String(colour)));
}

// Places a label at its design rectangle, grown around its centre where the font needs more.
QLabel* faceLabel(QWidget* parent, const char* name, double left, double top, double width,
                  double height, const QFont& font, const char* colour, const QString& text = {},
                  bool everyTick = false)
{
    QLabel* label = everyTick ? new CountdownLabel(text, parent) : new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setAutoFillBackground(false);
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    setColour(label, colour);
    const QFontMetrics metrics(font);
    const int h = std::max(px(height), metrics.height());
    const QString widest = text.isEmpty() ? QStringLiteral("00:00:00  ") : text;
    const int w = std::max(px(width), metrics.horizontalAdvance(widest));
    label->setGeometry(px(left) - (w - px(width)) / 2, px(top) - (h - px(height)) / 2, w, h);
    // A fixed size: a new text then only repaints, with no layout request to the parent.
    label->setFixedSize(w, h);
    return label;
}

} // namespace

Form1::Form1(DayKeeper& day, QWidget* parent) : QMainWindow(parent), m_day(day)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral(" Tikovec 2.0"));
    // Fixed border, no minimise or maximise, kept out of the task bar.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    TaskBarState::keepOut(*this);
    setFont(UiLook::font(QStringLiteral("Tahoma"), 11.25));
    buildMenu();
    buildFace();

    connect(&m_day, &DayKeeper::dayBegun, this, &Form1::showFace);
    connect(&m_day, &DayKeeper::countdownChanged, this, &Form1::showCountdown);
    connect(&m_day, &DayKeeper::overtimeChanged, this, [this](const QString& overtime) {
        const QString text = overtime + twoBlanks;
        if (lblNastPD[3]->text() != text)
            UiLook::setValue(lblNastPD[3], text);
    });
    connect(&m_day, &DayKeeper::goingOnPastTheEnd, this, [this] {
        setColour(lblTimer, overtimeYellow);
        UiLook::nameCountdown(lblTimer, true);
    });
    connect(&m_day, &DayKeeper::endMoved, this,
            [this](const QString& end) { UiLook::setValue(lblNastPD[1], end + twoBlanks); });
    connect(&m_day, &DayKeeper::breakShown, this, &Form1::showNote);
    connect(&m_day, &DayKeeper::noDayRuns, this, [this] {
        lblTimer->setText(QStringLiteral("--:--:--"));
        showNote(QStringLiteral("Pracovní den neběží (F3)"));
    });
}

Form1::~Form1() = default;

void Form1::buildMenu()
{
    QMenuBar* bar = menuBar();
    // Small enough that both menus fit the narrow window.
    bar->setFont(UiLook::font(QStringLiteral("Tahoma"), 8.25));
    const auto add = [this](QMenu* menu, const char* name, const QString& caption,
                            QKeySequence shortcut, void (Form1::*slot)()) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(QLatin1String(name));
        if (!shortcut.isEmpty())
            action->setShortcut(shortcut);
        if (slot)
            connect(action, &QAction::triggered, this, slot);
        return action;
    };
    const auto separator = [](QMenu* menu, const char* name) {
        menu->addSeparator()->setObjectName(QLatin1String(name));
    };

    m_mnuNastav = bar->addMenu(QStringLiteral("&Nastavení"));
    m_mnuNastav->setObjectName(QStringLiteral("mnuNastav"));
    add(m_mnuNastav, "mnuCas", QStringLiteral("Hlavní"), Qt::Key_F1, &Form1::mnuCas_Click);
    add(m_mnuNastav, "mnuPrichod", QStringLiteral("Příchod-oprava"), Qt::Key_F2,
        &Form1::mnuPrichod_Click);
    add(m_mnuNastav, "mnuAktual", QStringLiteral("Aktualizuj po nast"), Qt::Key_F3,
        &Form1::mnuAktual_Click);
    add(m_mnuNastav, "mnuZobr", QStringLiteral("Přehled měsíc"), Qt::Key_F4, &Form1::mnuZobr_Click);
    add(m_mnuNastav, "mnuKalend", QStringLiteral("Kalendář"), Qt::Key_F5, &Form1::mnuKalend_Click);
    add(m_mnuNastav, "mnuMini", QStringLiteral("Mini PD"), Qt::Key_F6, &Form1::mnuMini_Click);
    add(m_mnuNastav, "mnuPrestavka", QStringLiteral("Přestávka"), Qt::Key_F7,
        &Form1::mnuPrestavka_Click);
    separator(m_mnuNastav, "Mezera");
    add(m_mnuNastav, "mnuKonec", QStringLiteral("&Konec"), Qt::Key_F12, &Form1::mnuKonec_Click);

    QMenu* about = bar->addMenu(QStringLiteral("&O programu ..."));
    about->setObjectName(QStringLiteral("mnuOA"));
    connect(add(about, "mnuHelp", QStringLiteral("Nápověda"), {}, nullptr), &QAction::triggered,
            this, &Form1::helpRequested);
    connect(add(about, "mnuVr", QStringLiteral("Verze"), {}, nullptr), &QAction::triggered, this,
            &Form1::versionRequested);
    separator(about, "mnuOddel");
    connect(add(about, "mnuInter", QStringLiteral("Internet info"), {}, nullptr),
            &QAction::triggered, this, &Form1::homePageRequested);
    separator(about, "Mez1");
    connect(add(about, "mnuLex", QStringLiteral("Internet Vademek"), {}, nullptr),
            &QAction::triggered, this, &Form1::directorySiteRequested);
}

void Form1::buildFace()
{
    auto* face = new QLabel(this);
    face->setObjectName(QStringLiteral("Picture"));
    const QPixmap background = UiLook::pngPicture(QStringLiteral(":/pictures/main.png"));
    face->setPixmap(background);
    face->setFixedSize(background.size());
    setCentralWidget(face);
    face->installEventFilter(this);

    lblTimer = faceLabel(face, "lblTimer", 810, 270, 1845, 285,
                         UiLook::font(QStringLiteral("SerpentineDBol"), 14.25, true),
                         countdownGreen, QStringLiteral("00:00:00"), true);
    lblTimer->setAlignment(Qt::AlignCenter);

    UiLook::nameCountdown(lblTimer, false);

    // Made in the order of the screen, which is the order a screen reader reads them in: each
    // row from the top, the mode letter beside the first.
    struct Row
    {
        int index;
        double left;
        double top;
        const char* caption; // as the background picture shows it
    };
    const QFont small = UiLook::font(QStringLiteral("Arial"), 8.25);
    // The captions are the background picture's, spoken with each value.
    for (const Row& row : {Row{0, 1520, 780, "Nastaveno"}, Row{2, 1500, 1050, "Příchod"},
                           Row{1, 1510, 1320, "Odchod"}, Row{3, 1530, 1590, "Přesčas"}}) {
        const int i = row.index;
        const QByteArray name = "lblNastPD" + QByteArray::number(i);
        lblNastPD[i] =
            faceLabel(face, name.constData(), row.left, row.top, 1095, 195, small, fieldBlue, {},
                      i == 3); // the overtime changes at every tick
        lblNastPD[i]->setAlignment(Qt::AlignCenter);
        UiLook::valueLabel(lblNastPD[i], QString::fromUtf8(row.caption));
        if (i == 0) {
            lblWin = faceLabel(face, "lblWin", 2430, 780, 195, 165,
                               UiLook::font(QStringLiteral("Arial"), 6.75), modeYellow,
                               QStringLiteral("W"));
            UiLook::valueLabel(lblWin, QStringLiteral("Příchod podle"));
            lblWin->setAccessibleDescription(modeDescription(lblWin->text()));
        }
    }
    // The labels that change at every tick paint the picture under them themselves.
    for (QLabel* everyTick : {lblTimer, lblNastPD[3]})
        static_cast<CountdownLabel*>(everyTick)->setBackdrop(
            background.copy(everyTick->geometry()));
}

void Form1::showNote(const QString& text)
{
    if (!lblPrest) {
        if (text.isEmpty())
            return;
        // Made when first needed, on the strip of the picture above the countdown's box; first
        // among the face's labels, as a screen reader reads the screen.
        lblPrest = faceLabel(centralWidget(), "lblPrest", 780, 0, 1920, 210,
                             UiLook::font(QStringLiteral("Arial"), 6.75), modeYellow);
        lblPrest->setAlignment(Qt::AlignCenter);
        lblPrest->lower();
    }
    lblPrest->setText(text);
    lblPrest->setAccessibleName(text);
    lblPrest->setVisible(!text.isEmpty());
}

void Form1::placeWindow()
{
    setFixedSize(centralWidget()->width(),
                 menuBar()->sizeHint().height() + centralWidget()->height());
    const QScreen* where = screen();
    if (!where)
        return;
    const QRect area = where->geometry();
    const int width = frameGeometry().width();
    move(area.x() + area.width() - width - px(10), area.y() + px(10));
}

void Form1::Form_Load()
{
    // The day's arrival and state are written here, before the window maps; the face comes
    // with the day's dayBegun.
    m_day.startUp();
}

void Form1::showFace(const DayFace& face)
{
    placeWindow();
    setColour(lblTimer, countdownGreen);
    UiLook::nameCountdown(lblTimer, false);
    if (!face.modeLetter.isEmpty()) {
        UiLook::setValue(lblWin, face.modeLetter);
        lblWin->setAccessibleDescription(modeDescription(face.modeLetter));
    }
    UiLook::setValue(lblTimer, face.countdown);
    const QString times[4] = {face.workingTime, face.end, face.arrival, face.overtime};
    for (int i = 0; i < 4; ++i)
        UiLook::setValue(lblNastPD[i], times[i] + twoBlanks);
    // A break by hand runs on over F3; a new day has none.
    showNote(m_day.breakText());
    m_pendingFace = face;
    if (!m_afterFirstPaint || m_painted)
        finishStartUp();
}

void Form1::finishStartUpAfterFirstPaint()
{
    m_afterFirstPaint = true;
}

void Form1::finishStartUp()
{
    if (!m_pendingFace)
        return;
    const DayFace face = *std::exchange(m_pendingFace, std::nullopt);
    if (m_day.hasFinished())
        return; // a shutdown came first: the record is written, nothing more to build
    // Every window's icon, the main window's included: decoded once the face is up.
    QApplication::setWindowIcon(UiLook::programIcon());
    emit faceShown(face);
    StartupMarks::mark("after the first frame");
    StartupMarks::write();
}

bool Form1::eventFilter(QObject* watched, QEvent* event)
{
    // The first paint of the face: the rest of the start-up follows on the next turn of the
    // event loop, once the picture is on the screen.
    if (!m_painted && watched == centralWidget() && event->type() == QEvent::Paint) {
        StartupMarks::mark("first paint");
        m_painted = true;
        if (m_pendingFace)
            QMetaObject::invokeMethod(this, &Form1::finishStartUp, Qt::QueuedConnection);
    }
    return QMainWindow::eventFilter(watched, event);
}

void Form1::showCountdown(const QString& text)
{
    // Only a changed text repaints: the tick runs all day.
    if (lblTimer->text() == text)
        return;
    UiLook::setValue(lblTimer, text);
    // Painted now rather than on a later turn of the event loop: one wake-up per tick.
    if (lblTimer->isVisible())
        lblTimer->repaint();
}

void Form1::mnuCas_Click()
{
    emit settingsRequested();
}

void Form1::mnuPrichod_Click()
{
    m_day.JakDlouhoBeziWindows();
}

void Form1::mnuAktual_Click()
{
    m_day.refresh();
}

void Form1::mnuZobr_Click()
{
    emit overviewRequested();
}

void Form1::mnuKalend_Click()
{
    emit calendarRequested();
}

void Form1::mnuMini_Click()
{
    // Without a mini window to show, hiding would leave no window at all.
    if (m_miniStandIn && m_miniStandIn->showMini())
        hide();
}

void Form1::mnuPrestavka_Click()
{
    m_day.toggleBreak();
}

void Form1::mnuKonec_Click()
{
    m_day.finish();
}

void Form1::Form_Unload()
{
    m_day.finish();
}

void Form1::bringForward()
{
    if (m_day.hasFinished())
        return;
    // Hidden behind the mini strip, the strip is what comes forward; hidden by the tray, the
    // window itself.
    if (isHidden() && m_miniStandIn && m_miniStandIn->raiseMini())
        return;
    if (isMinimized())
        setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

void Form1::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // A window that is mapped but never exposed (covered from the start) still gets its
    // tray icon and companions, a moment later.
    if (m_pendingFace)
        QTimer::singleShot(2000, this, &Form1::finishStartUp);
    if (std::exchange(m_shownOnce, true))
        return;
    // Before the first show the window manager's frame is unknown, and the corner was
    // measured without it; it comes with the show, sometimes a moment later.
    QTimer::singleShot(0, this, &Form1::placeWindow);
    QTimer::singleShot(250, this, &Form1::placeWindow);
}

void Form1::closeEvent(QCloseEvent* event)
{
    Form_Unload();
    event->accept();
}
