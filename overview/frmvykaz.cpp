#include "overview/frmvykaz.h"

#include "common/platform.h"
#include "overview/timesheetpage.h"

#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

const QString title = QStringLiteral("Výkaz pracovní doby :");

QPushButton* button(QWidget* parent, const QString& caption, const char* name)
{
    auto* made = new QPushButton(caption, parent);
    made->setObjectName(QLatin1String(name));
    made->setAccessibleName(QString(caption).remove(u'&').remove(u'…'));
    made->setAutoDefault(false);
    return made;
}

} // namespace

frmVykaz::frmVykaz(Timesheet sheet, Platform& platform, QWidget* parent)
    : QDialog(parent), m_sheet(std::move(sheet)), m_platform(platform),
      m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    setObjectName(QStringLiteral("frmVykaz"));
    setWindowTitle(QStringLiteral(" Výkaz pracovní doby – %1 :").arg(m_sheet.period));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    m_printer->setPageLayout(TimesheetPage::pageLayout());
    m_printer->setDocName(QStringLiteral("%1 %2").arg(Timesheet::title(), m_sheet.period));

    m_preview = new QPrintPreviewWidget(m_printer.get(), this);
    m_preview->setObjectName(QStringLiteral("nahledVykazu"));
    m_preview->setAccessibleName(QStringLiteral("Náhled výkazu %1").arg(m_sheet.period));
    connect(m_preview, &QPrintPreviewWidget::paintRequested, this,
            [this](QPrinter* printer) { TimesheetPage::render(*printer, m_sheet); });

    auto* zoomIn = button(this, QStringLiteral("Při&blížit"), "cmdPriblizit");
    auto* zoomOut = button(this, QStringLiteral("O&ddálit"), "cmdOddalit");
    auto* print = button(this, QStringLiteral("&Tisk…"), "cmdTisk");
    auto* save = button(this, QStringLiteral("Uložit jako &PDF…"), "cmdUlozitPdf");
    auto* close = button(this, QStringLiteral("&Zavřít"), "cmdZavrit");
    connect(zoomIn, &QPushButton::clicked, m_preview, [this] { m_preview->zoomIn(); });
    connect(zoomOut, &QPushButton::clicked, m_preview, [this] { m_preview->zoomOut(); });
    connect(print, &QPushButton::clicked, this, &frmVykaz::print);
    connect(save, &QPushButton::clicked, this, &frmVykaz::chooseAndSave);
    connect(close, &QPushButton::clicked, this, &QDialog::close);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(zoomIn);
    buttons->addWidget(zoomOut);
    buttons->addStretch(1);
    buttons->addWidget(print);
    buttons->addWidget(save);
    buttons->addWidget(close);
    auto* page = new QVBoxLayout(this);
    page->addWidget(m_preview, 1);
    page->addLayout(buttons);

    // A page's width and most of its height, within the screen at any scale.
    const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, 800, 600);
    resize(std::min(720, available.width() - 40), std::min(900, available.height() - 60));
    QRect frame(QPoint(), frameGeometry().size().expandedTo(size()) + QSize(0, 30));
    frame.moveCenter(available.center());
    move(std::max(frame.left(), available.left()), std::max(frame.top(), available.top()));
    m_preview->fitToWidth();
}

frmVykaz::~frmVykaz() = default;

bool frmVykaz::saveAs(const QString& path)
{
    if (const auto problem = TimesheetPage::writePdf(path, m_sheet)) {
        m_platform.messageBox(*problem + QStringLiteral("\nSoubor zůstal, jak byl."), title,
                              Platform::Icon::Stop);
        return false;
    }
    m_platform.messageBox(
        QStringLiteral("Výkaz je uložen v souboru %1.").arg(QDir::toNativeSeparators(path)), title,
        Platform::Icon::Information);
    return true;
}

void frmVykaz::chooseAndSave()
{
    QFileDialog dialog(this, QStringLiteral("Uložit výkaz jako PDF"),
                       QDir::home().filePath(TimesheetPage::fileName(m_sheet)),
                       QStringLiteral("Dokumenty PDF (*.pdf);;Všechny soubory (*)"));
    dialog.setObjectName(QStringLiteral("dlgUlozitPdf"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    dialog.setLabelText(QFileDialog::Accept, QStringLiteral("Uložit"));
    dialog.setLabelText(QFileDialog::Reject, QStringLiteral("Storno"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    saveAs(dialog.selectedFiles().first());
}

void frmVykaz::print()
{
    QPrintDialog dialog(m_printer.get(), this);
    dialog.setObjectName(QStringLiteral("dlgTisk"));
    dialog.setWindowTitle(QStringLiteral("Tisk výkazu"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (!TimesheetPage::render(*m_printer, m_sheet))
        m_platform.messageBox(QStringLiteral("Výkaz se nepodařilo vytisknout; zkontrolujte "
                                             "prosím tiskárnu."),
                              title, Platform::Icon::Stop);
    m_preview->updatePreview();
}
