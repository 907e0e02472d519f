/*
 * Takes an absence over a range of days and stores it in the database that the MonthSource gives.
 * The constructor builds the fields and wires the two buttons; the typed texts are interpreted
 * only on saving. AbsenceEntry then turns them into a refusal or a list of absences, the list is
 * compared with what is already stored for those days, and it is appended if nothing clashes. Only
 * a successful write emits stored() and closes the dialog, so a refusal leaves the fields as
 * typed.
 */
#include "overview/frmnepritomnost.h"

#include "common/boxes.h"
#include "common/clock.h"
#include "db/attendancedatabase.h"
#include "overview/absenceentry.h"
#include "overview/databasefailure.h"
#include "overview/limitedlineedit.h"
#include "overview/monthsource.h"
#include "ui/uilook.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString title = QStringLiteral("Nepřítomnost :");

} // namespace

// The source is kept by reference and used again on saving, so it must outlive the dialog.
frmNepritomnost::frmNepritomnost(const MonthSource& source, QWidget* parent)
    : QDialog(parent), m_source(source)
{
    setObjectName(QStringLiteral("frmNepritomnost"));
    setWindowTitle(QStringLiteral(" Nepřítomnost :"));
    setWindowModality(Qt::WindowModal);
    // Accepting or rejecting also deletes the dialog, so it must be created with new and not used
    // by its owner after it closes.
    setAttribute(Qt::WA_DeleteOnClose);

    const int dateWidth =
        QFontMetrics(font()).horizontalAdvance(QStringLiteral("00.00.00000")) + 14;
    const auto dateBox = [&](const char* name, const QString& spoken) {
        auto* box = new LimitedLineEdit(10, this);
        box->setObjectName(QLatin1String(name));
        box->setAccessibleName(spoken);
        box->setBaseWidth(dateWidth);
        box->setPlaceholderText(QStringLiteral("dd.mm.rrrr"));
        return box;
    };
    txtOd = dateBox("txtOd", QStringLiteral("Od"));
    txtOd->setText(m_source.clock().currentDatum().toDateText());
    txtDo = dateBox("txtDo", QStringLiteral("Do"));
    txtDo->setToolTip(QStringLiteral("Prázdné: jen den Od"));
    cboDruh = new QComboBox(this);
    cboDruh->setObjectName(QStringLiteral("cboDruh"));
    cboDruh->setAccessibleName(QStringLiteral("Druh"));
    cboDruh->addItems(Absence::kinds());
    cboDruh->setCurrentIndex(0);
    txtHodiny = new LimitedLineEdit(5, this);
    txtHodiny->setObjectName(QStringLiteral("txtHodiny"));
    txtHodiny->setAccessibleName(QStringLiteral("Hodiny"));
    txtHodiny->setBaseWidth(QFontMetrics(font()).horizontalAdvance(QStringLiteral("00:000")) + 14);
    txtHodiny->setPlaceholderText(QStringLiteral("celý den"));
    txtHodiny->setToolTip(QStringLiteral("Prázdné: celý den (délka pracovní doby); jinak hodiny, "
                                         "např. 4:30 nebo 2,5"));
    txtPoznamka = new QLineEdit(this);
    txtPoznamka->setObjectName(QStringLiteral("txtPoznamka"));
    txtPoznamka->setAccessibleName(QStringLiteral("Poznámka"));
    txtPoznamka->setMaxLength(200);

    auto* form = new QFormLayout;
    const auto row = [&](const QString& caption, QWidget* field) {
        auto* label = new QLabel(caption, this);
        // The buddy lets the letter after & in the caption move the focus to the field. Each
        // letter is used once in the dialog: Druh takes r because Do has D.
        label->setBuddy(field);
        form->addRow(label, field);
    };
    row(QStringLiteral("&Od :"), txtOd);
    row(QStringLiteral("&Do :"), txtDo);
    row(QStringLiteral("D&ruh :"), cboDruh);
    row(QStringLiteral("&Hodiny :"), txtHodiny);
    row(QStringLiteral("&Poznámka :"), txtPoznamka);

    cmdUlozit = new QPushButton(QStringLiteral("&Uložit"), this);
    cmdUlozit->setObjectName(QStringLiteral("cmdUlozit"));
    cmdUlozit->setAccessibleName(QStringLiteral("Uložit"));
    cmdUlozit->setDefault(true);
    cmdZrusit = new QPushButton(QStringLiteral("&Zrušit"), this);
    cmdZrusit->setObjectName(QStringLiteral("cmdZrusit"));
    cmdZrusit->setAccessibleName(QStringLiteral("Zrušit"));
    connect(cmdUlozit, &QPushButton::clicked, this, &frmNepritomnost::cmdUlozit_Click);
    connect(cmdZrusit, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdUlozit);
    buttons->addWidget(cmdZrusit);
    auto* page = new QVBoxLayout(this);
    page->addLayout(form);
    page->addLayout(buttons);
    setMinimumWidth(QFontMetrics(font()).horizontalAdvance(QString(44, u'0')));
}

bool frmNepritomnost::cmdUlozit_Click()
{
    Boxes& boxes = m_source.boxes();
    AttendanceDatabase& database = m_source.database();
    const AbsenceEntry::Typed typed{txtOd->text(), txtDo->text(), cboDruh->currentText(),
                                    txtHodiny->text(), txtPoznamka->text()};
    const AbsenceEntry::Outcome outcome = AbsenceEntry::absences(typed, m_source.rules().dayLength);
    const auto refuse = [&](const QString& text) {
        boxes.messageBox(text, title, Boxes::Icon::Stop);
        return false;
    };
    // From here on the list must hold at least one absence, since constFirst() and constLast()
    // below may not be called on an empty one.
    if (!outcome.refusal.isEmpty())
        return refuse(outcome.refusal);
    // The first and last absence bound the read, which relies on the list being in date order. For
    // a single day both ends are the same date.
    const auto stored = database.absencesBetween(outcome.absences.constFirst().polDat.date(),
                                                 outcome.absences.constLast().polDat.date());
    // Without the stored absences a clash cannot be ruled out, so a failed read ends the save
    // before anything is written.
    if (!stored.ok())
        return refuse(DatabaseFailure::text(DatabaseFailure::Action::Read, database, stored));
    if (const auto clash = AbsenceEntry::clash(outcome.absences, stored.value))
        return refuse(*clash);
    const auto written = database.appendAbsences(outcome.absences);
    if (!written.ok())
        return refuse(DatabaseFailure::text(DatabaseFailure::Action::Write, database, written));
    // The local result named stored hides the signal, hence this->. The signal goes out while the
    // dialog is still open, before accept() starts its deletion.
    emit this->stored();
    accept();
    return true;
}
