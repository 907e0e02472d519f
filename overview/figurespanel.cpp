#include "overview/figurespanel.h"

#include "overview/monthmodel.h"
#include "overview/monthpicture.h"
#include "overview/overviewlook.h"
#include "ui/uilook.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>

namespace {

constexpr int rowsPerColumn = 5;

} // namespace

FiguresPanel::FiguresPanel(QWidget* parent) : QWidget(parent)
{
    auto* figures = new QGridLayout(this);
    figures->setContentsMargins(0, 0, 0, 0);
    figures->setHorizontalSpacing(6);
    figures->setVerticalSpacing(1);
    const char* captions[] = {
        "Odpracováno :",  "Přesčas :", "Noční práce :",  "So a Ne :", "Svátky :",
        "Nepřítomnost :", "Fond :",    "Saldo měsíce :", "Saldo od :"};
    const char* names[] = {"lblOdpracovano", "lblPrescasPrace", "lblNocni",
                           "lblSoboty",      "lblSvatky",       "lblNepritomnost",
                           "lblFond",        "lblSaldo",        "lblSaldoOd"};
    const char* tips[] = {
        "Práce měsíce: přítomnost bez přestávek, u dne nad 6 hodin aspoň plánovaná přestávka",
        "Práce nad směnu v pracovní den a všechna práce ve dnech volna",
        "Práce mezi 22:00 a 06:00",
        "Práce v sobotu a v neděli",
        "Práce ve státní a ostatní svátky",
        "Nepřítomnost měsíce podle druhu: dny a hodiny; celý den počítá směnu",
        "Směna (délka pracovní doby bez plánované přestávky) krát pracovní dny měsíce",
        "Práce a nepřítomnost bez fondu; v běžném měsíci fond do dneška",
        "Salda měsíců od zvoleného měsíce (menu Nastavení, Saldo od…) do tohoto"};
    for (int i = 0; i < figureCount; ++i) {
        m_captions[i] = new QLabel(QString::fromUtf8(captions[i]), this);
        m_captions[i]->setObjectName(QLatin1String(names[i]) + QStringLiteral("_c"));
        m_values[i] = new QLabel(this);
        m_values[i]->setObjectName(QLatin1String(names[i]));
        m_values[i]->setToolTip(QString::fromUtf8(tips[i]));
        m_values[i]->setTextInteractionFlags(Qt::TextSelectableByMouse);
        UiLook::valueLabel(m_values[i], OverviewLook::spokenName(m_captions[i]->text()));
        const int row = i % rowsPerColumn;
        const int column = (i / rowsPerColumn) * 2;
        figures->addWidget(m_captions[i], row, column, Qt::AlignRight);
        figures->addWidget(m_values[i], row, column + 1);
    }
    m_values[Absences]->setWordWrap(true);
    m_check = new QLabel(this);
    m_check->setObjectName(QStringLiteral("lblKontrola"));
    m_check->setToolTip(QStringLiteral(
        "Kontrola podle zákoníku práce: odpočinek mezi směnami (§ 90) a v týdnu (§ 92), práce "
        "za den (§ 83), přestávka (§ 88), noční práce (§ 94) a pro informaci přesčas (§ 93)"));
    m_check->setTextInteractionFlags(Qt::TextSelectableByMouse);
    figures->addWidget(m_check, rowsPerColumn, 0, 1, 4);
    m_findings = new QListWidget(this);
    m_findings->setObjectName(QStringLiteral("lstKontrola"));
    m_findings->setAccessibleName(QStringLiteral("Nálezy kontroly"));
    m_findings->setSelectionMode(QAbstractItemView::SingleSelection);
    m_findings->setMaximumHeight(m_findings->fontMetrics().lineSpacing() * 4 +
                                 2 * m_findings->frameWidth() + 4);
    figures->addWidget(m_findings, rowsPerColumn + 1, 0, 1, 4);
    figures->setColumnStretch(1, 1);
    figures->setColumnStretch(3, 1);
    showFigures(std::nullopt);
}

void FiguresPanel::showFigures(const std::optional<MonthFigures>& figures)
{
    if (!figures) {
        for (QLabel* value : m_values)
            UiLook::setValue(value, QStringLiteral("…"));
        showCheck(std::nullopt, false);
        return;
    }
    const WorkMonth& work = figures->work.month;
    UiLook::setValue(m_values[Work], pictureHours(work.workMinutes));
    UiLook::setValue(m_values[Overtime], pictureHours(work.overtimeMinutes));
    UiLook::setValue(m_values[Night], pictureHours(work.nightMinutes));
    UiLook::setValue(m_values[Weekend], pictureHours(work.weekendMinutes));
    UiLook::setValue(m_values[Holidays], pictureHours(work.holidayMinutes));
    QStringList kinds;
    for (const WorkMonth::AbsenceKind& kind : work.absenceByKind)
        kinds.append(absenceKindText(kind));
    UiLook::setValue(m_values[Absences],
                     kinds.isEmpty() ? QStringLiteral("0:00") : kinds.join(QStringLiteral(", ")));
    const QString none = QStringLiteral("– (vyberte rok)");
    QString fund = work.fundMinutes ? pictureHours(*work.fundMinutes) : none;
    if (work.fundToDateMinutes)
        fund += QStringLiteral(" (do %1: %2)")
                    .arg(work.today.toString(QStringLiteral("dd.MM.")),
                         pictureHours(*work.fundToDateMinutes));
    UiLook::setValue(m_values[Fund], fund);
    UiLook::setValue(m_values[Balance],
                     work.balanceMinutes ? balanceText(*work.balanceMinutes) : none);
    showCheck(figures->work.findings, true);
}

void FiguresPanel::showCheck(const std::optional<QList<LawFinding>>& findings, bool read)
{
    m_findings->clear();
    // The line reads as it stands: its caption is its first word.
    const auto show = [this](const QString& text) {
        m_check->setText(text);
        m_check->setAccessibleName(text);
    };
    if (!read) {
        show(QStringLiteral("Kontrola: …"));
        m_findings->hide();
        return;
    }
    if (!findings) {
        show(QStringLiteral("Kontrola: – (vyberte rok)"));
        m_findings->hide();
        return;
    }
    show(LawCheck::summary(*findings));
    for (const LawFinding& finding : *findings)
        m_findings->addItem(finding.line());
    m_findings->setVisible(!findings->isEmpty());
}

void FiguresPanel::showRunning(const RunningFigure& running)
{
    const QString caption = running.balance ? running.balance->start.caption()
                            : running.start ? running.start->caption()
                                            : QStringLiteral("Saldo od");
    m_captions[Running]->setText(caption + QStringLiteral(" :"));
    m_values[Running]->setProperty("spokenCaption", caption);
    QString value;
    if (!running.read)
        value = QStringLiteral("nelze načíst");
    else if (running.balance)
        value = balanceText(running.balance->minutes);
    else if (running.start)
        value = QStringLiteral("– (měsíc je před počátkem salda)");
    else
        value = QStringLiteral("nenastaveno (menu Nastavení, Saldo od…)");
    UiLook::setValue(m_values[Running], value);
}
