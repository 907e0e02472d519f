#include "overview/figurespanel.h"

#include "overview/monthmodel.h"
#include "overview/monthpicture.h"
#include "overview/overviewlook.h"
#include "ui/uilook.h"

#include <QGridLayout>
#include <QLabel>

FiguresPanel::FiguresPanel(QWidget* parent) : QWidget(parent)
{
    auto* figures = new QGridLayout(this);
    figures->setContentsMargins(0, 0, 0, 0);
    figures->setHorizontalSpacing(6);
    figures->setVerticalSpacing(1);
    const char* captions[] = {"Nepřítomnost :", "Noční práce :",  "So, Ne, svátky :",
                              "Fond :",         "Saldo měsíce :", "Saldo od :"};
    const char* names[] = {"lblNepritomnost", "lblNocni", "lblVolneDny",
                           "lblFond",         "lblSaldo", "lblSaldoOd"};
    const char* tips[] = {"Hodiny nepřítomnosti měsíce podle druhu",
                          "Hodiny mezi 22:00 a 06:00 podle příchodu a odchodu",
                          "Hodiny odpracované v sobotu, v neděli a ve svátek",
                          "Délka pracovní doby krát pracovní dny měsíce (bez svátků)",
                          "Odpracováno a nepřítomnost bez fondu; v běžném měsíci fond do dneška",
                          "Salda měsíců od zvoleného měsíce (menu Nastavení, Saldo od…) do tohoto"};
    for (int i = 0; i < figureCount; ++i) {
        m_captions[i] = new QLabel(QString::fromUtf8(captions[i]), this);
        m_captions[i]->setObjectName(QLatin1String(names[i]) + QStringLiteral("_c"));
        m_values[i] = new QLabel(this);
        m_values[i]->setObjectName(QLatin1String(names[i]));
        m_values[i]->setToolTip(QString::fromUtf8(tips[i]));
        m_values[i]->setTextInteractionFlags(Qt::TextSelectableByMouse);
        UiLook::valueLabel(m_values[i], OverviewLook::spokenName(m_captions[i]->text()));
        const int row = i % 3;
        const int column = (i / 3) * 2;
        figures->addWidget(m_captions[i], row, column, Qt::AlignRight);
        figures->addWidget(m_values[i], row, column + 1);
    }
    figures->setColumnStretch(1, 1);
    figures->setColumnStretch(3, 1);
    showFigures(std::nullopt);
}

void FiguresPanel::showFigures(const std::optional<MonthFigures>& figures)
{
    if (!figures) {
        for (QLabel* value : m_values)
            UiLook::setValue(value, QStringLiteral("…"));
        return;
    }
    QStringList kinds;
    for (const auto& [kind, minutes] : figures->absenceByKind)
        kinds.append(QStringLiteral("%1 %2").arg(kind, pictureHours(minutes)));
    UiLook::setValue(m_values[Absences],
                     kinds.isEmpty() ? QStringLiteral("0:00") : kinds.join(QStringLiteral(", ")));
    UiLook::setValue(m_values[Night], pictureHours(figures->nightMinutes));
    UiLook::setValue(m_values[RestDays], pictureHours(figures->restDayMinutes));
    const QString none = QStringLiteral("– (vyberte rok)");
    UiLook::setValue(m_values[Fund],
                     figures->fundMinutes ? pictureHours(*figures->fundMinutes) : none);
    UiLook::setValue(m_values[Balance],
                     figures->balanceMinutes ? balanceText(*figures->balanceMinutes) : none);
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
