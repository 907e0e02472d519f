/*
 * Lays out the month's figures as captions and values in one grid, with the law check's line and
 * its list of findings below, and fills them through two separate calls. showFigures writes the
 * month's values and hands the findings on to showCheck, while showRunning writes the running
 * balance together with its changing caption. A value still being read shows "…", and one that
 * needs a chosen year says so. The label arrays are indexed by Figure and filled in the
 * constructor, so the later calls write to them without a null check.
 */
#include "overview/figurespanel.h"

#include "overview/monthmodel.h"
#include "overview/monthpicture.h"
#include "overview/overviewlook.h"
#include "ui/uilook.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>

FiguresPanel::FiguresPanel(QWidget* parent) : QWidget(parent)
{
    auto* figures = new QGridLayout(this);
    figures->setContentsMargins(0, 0, 0, 0);
    figures->setHorizontalSpacing(6);
    figures->setVerticalSpacing(1);
    // Where each figure stands: the work on the left, the days off in the middle, the fund and
    // the balances on the right, the absences on a row of their own.
    struct Place
    {
        Figure figure;
        const char* caption;
        const char* name;
        const char* tip;
        int row;
        int column;
    };
    // Each Figure needs an entry here: showFigures writes to every slot of m_values while it
    // waits, and a figure without a place would leave a null pointer there.
    const Place places[] = {
        {Work, "Odpracováno :", "lblOdpracovano",
         "Práce měsíce: přítomnost bez přestávek, u dne nad 6 hodin aspoň plánovaná přestávka", 0,
         0},
        {Overtime, "Přesčas :", "lblPrescasPrace",
         "Práce nad směnu v pracovní den a všechna práce ve dnech volna", 1, 0},
        {Night, "Noční práce :", "lblNocni", "Práce mezi 22:00 a 06:00", 2, 0},
        {Weekend, "So a Ne :", "lblSoboty", "Práce v sobotu a v neděli", 0, 1},
        {Holidays, "Svátky :", "lblSvatky", "Práce ve státní a ostatní svátky", 1, 1},
        {Fund, "Fond :", "lblFond",
         "Směna (délka pracovní doby bez plánované přestávky) krát pracovní dny měsíce", 0, 2},
        {Balance, "Saldo měsíce :", "lblSaldo",
         "Práce a nepřítomnost bez fondu; v běžném měsíci fond do dneška", 1, 2},
        {Running, "Saldo od :", "lblSaldoOd",
         "Salda měsíců od zvoleného měsíce (menu Nastavení, Saldo od…) do tohoto", 2, 2},
        {Absences, "Nepřítomnost :", "lblNepritomnost",
         "Nepřítomnost měsíce podle druhu: dny a hodiny; celý den počítá směnu", 3, 0},
    };
    // Three columns of places make six grid columns, a caption and its value side by side: a place
    // in column 2 has its caption in grid column 4 and its value in 5.
    constexpr int columns = 6;
    for (const Place& place : places) {
        // References to the array slots, so creating the labels below also stores them for the
        // later calls.
        QLabel*& caption = m_captions[place.figure];
        QLabel*& value = m_values[place.figure];
        caption = new QLabel(QString::fromUtf8(place.caption), this);
        caption->setObjectName(QLatin1String(place.name) + QStringLiteral("_c"));
        value = new QLabel(this);
        value->setObjectName(QLatin1String(place.name));
        value->setToolTip(QString::fromUtf8(place.tip));
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        UiLook::valueLabel(value, OverviewLook::spokenName(caption->text()));
        figures->addWidget(caption, place.row, place.column * 2, Qt::AlignRight);
        // The absences' row takes the width the kinds need.
        figures->addWidget(value, place.row, place.column * 2 + 1, 1,
                           place.figure == Absences ? columns - 1 : 1);
    }
    m_values[Absences]->setWordWrap(true);
    m_check = new QLabel(this);
    m_check->setObjectName(QStringLiteral("lblKontrola"));
    m_check->setToolTip(QStringLiteral(
        "Kontrola podle zákoníku práce: odpočinek mezi směnami (§ 90) a v týdnu (§ 92), práce "
        "za den (§ 83), přestávka (§ 88), noční práce (§ 94) a pro informaci přesčas (§ 93)"));
    m_check->setTextInteractionFlags(Qt::TextSelectableByMouse);
    figures->addWidget(m_check, 4, 0, 1, columns);
    m_findings = new QListWidget(this);
    m_findings->setObjectName(QStringLiteral("lstKontrola"));
    m_findings->setAccessibleName(QStringLiteral("Nálezy kontroly"));
    m_findings->setSelectionMode(QAbstractItemView::SingleSelection);
    // Three findings in view, more by scrolling.
    m_findings->setMaximumHeight(m_findings->fontMetrics().lineSpacing() * 3 +
                                 2 * m_findings->frameWidth() + 6);
    figures->addWidget(m_findings, 5, 0, 1, columns);
    // The odd grid columns hold the values; they share the spare width, and the captions get no
    // stretch.
    for (int column = 1; column < columns; column += 2)
        figures->setColumnStretch(column, 1);
    showFigures(std::nullopt);
}

void FiguresPanel::showFigures(const std::optional<MonthFigures>& figures)
{
    if (!figures) {
        // The running balance is among these, and it keeps its "…" until showRunning is called,
        // since the code below does not write it.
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
    // Stands in for a fund or a balance that has no value. A balance of zero minutes is a value
    // and still goes through balanceText.
    const QString none = QStringLiteral("– (vyberte rok)");
    QString fund = work.fundMinutes ? pictureHours(*work.fundMinutes) : none;
    // The part up to today is added behind the whole month's fund, not put in its place; on 5
    // March the addition starts with "(do 05.03.:".
    if (work.fundToDateMinutes)
        fund += QStringLiteral(" (do %1: %2)")
                    .arg(work.today.toString(QStringLiteral("dd.MM.")),
                         pictureHours(*work.fundToDateMinutes));
    UiLook::setValue(m_values[Fund], fund);
    UiLook::setValue(m_values[Balance],
                     work.balanceMinutes ? balanceText(*work.balanceMinutes) : none);
    showCheck(figures->work.findings, true);
}

// Tells three states apart: not read yet, read but without a list because no year is chosen, and
// read with a list, which may be empty. The flag is needed because the first two both come without
// findings.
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
    // With nothing found the list is hidden and the summary alone gives the result.
    m_findings->setVisible(!findings->isEmpty());
}

void FiguresPanel::showRunning(const RunningFigure& running)
{
    // The start that belongs to the balance comes first, then the start on its own, so the caption
    // can name it even where there is no balance to show.
    const QString caption = running.balance ? running.balance->start.caption()
                            : running.start ? running.start->caption()
                                            : QStringLiteral("Saldo od");
    m_captions[Running]->setText(caption + QStringLiteral(" :"));
    m_values[Running]->setProperty("spokenCaption", caption);
    QString value;
    // A failed reading is told before anything else. After it the order matters too: a start
    // without a balance means that the month lies before it, and only with neither is the start
    // unset.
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
