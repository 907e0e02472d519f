/*
 * Shows a timesheet as pages and lets the user print it or save it as PDF. The dialog owns its
 * copy of the sheet, and the preview, the printer, the PDF and the screen reader's text are all
 * fed from that copy through TimesheetPage, so they show the same data. Printing goes through a
 * library that is loaded only when the print button is pressed; the preview and saving work
 * without it. Failures to load, print or save are told in a box and leave the preview open.
 */
#include "overview/frmvykaz.h"

#include "common/boxes.h"
#include "overview/pagepreview.h"
#include "overview/printmodule/printmodule.h"
#include "overview/timesheetpage.h"
#include "ui/screenreader.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLibrary>
#include <QPageLayout>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

const QString title = QStringLiteral("Výkaz pracovní doby :");

QPushButton* button(QWidget* parent, const QString& caption, const char* name)
{
    auto* made = new QPushButton(caption, parent);
    made->setObjectName(QLatin1String(name));
    // The copy is needed because remove() changes the string in place; "&Tisk…" is announced as
    // "Tisk".
    made->setAccessibleName(QString(caption).remove(u'&').remove(u'…'));
    // Push buttons in a QDialog are auto-default otherwise, and Enter would press one of them.
    made->setAutoDefault(false);
    return made;
}

// The print module's call, or nullptr when the module cannot be used; why goes to the log.
PrintModule::PrintPages printCall(const QString& path)
{
    // Destroying a QLibrary does not unload the library, so the returned function stays callable
    // after this object is gone. Only a module without the expected symbol is unloaded again.
    QLibrary module(path);
    // Every symbol bound now: a module that does not fit fails here, not in the middle of
    // printing.
    module.setLoadHints(QLibrary::ResolveAllSymbolsHint);
    if (!module.load()) {
        qWarning("%s", qPrintable(module.errorString()));
        return nullptr;
    }
    const auto call =
        reinterpret_cast<PrintModule::PrintPages>(module.resolve(PrintModule::printPagesSymbol));
    if (!call) {
        qWarning("%s: no %s", qPrintable(path), PrintModule::printPagesSymbol);
        module.unload();
    }
    return call;
}

} // namespace

frmVykaz::frmVykaz(Timesheet sheet, Boxes& boxes, const QString& printModule, QWidget* parent)
    : QDialog(parent), m_sheet(std::move(sheet)), m_boxes(boxes), m_printModule(printModule)
{
    setObjectName(QStringLiteral("frmVykaz"));
    setWindowTitle(QStringLiteral(" Výkaz pracovní doby – %1 :").arg(m_sheet.period));
    // Closing deletes the dialog, so it must be created with new, and the Boxes it refers to must
    // live at least as long.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);

    // The parameter sheet has been moved from by now; everything here has to read m_sheet. The
    // full rectangle is the whole paper with its margins, in millimetres.
    m_preview =
        new PagePreview(TimesheetPage::pageLayout().fullRect(QPageLayout::Millimeter).size(),
                        TimesheetPage::pageCount(m_sheet), paintPage(), this);
    m_preview->setObjectName(QStringLiteral("nahledVykazu"));
    m_preview->setAccessibleName(QStringLiteral("Náhled výkazu %1").arg(m_sheet.period));
    // The pages are pictures to the eye; a screen reader reads their text.
    ScreenReader::setRole(*m_preview, QAccessible::Document);
    ScreenReader::setText(*m_preview, TimesheetPage::text(m_sheet));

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
    // Before the window is first shown its frame is not known, so 30 pixels of height are added
    // for it. With 800 x 600 available the dialog becomes 720 x 540 and is centred as 720 x 570.
    // The maximum below keeps the left and top edges on the screen if the frame is larger than the
    // space.
    QRect frame(QPoint(), frameGeometry().size().expandedTo(size()) + QSize(0, 30));
    frame.moveCenter(available.center());
    move(std::max(frame.left(), available.left()), std::max(frame.top(), available.top()));
    m_preview->fitToWidth();
}

frmVykaz::~frmVykaz() = default;

// The returned function holds this and reads m_sheet at each call, so it may be called only while
// the dialog lives.
PrintModule::PaintPage frmVykaz::paintPage() const
{
    return [this](QPainter& painter, int page, const QRectF& paper) {
        TimesheetPage::paintPage(painter, paper, m_sheet, page);
    };
}

bool frmVykaz::saveAs(const QString& path)
{
    // A value here is the text of the problem; none means the file was written. The box promises
    // that the file is unchanged, so writePdf must keep an existing file intact when it fails.
    if (const auto problem = TimesheetPage::writePdf(path, m_sheet)) {
        m_boxes.messageBox(*problem + QStringLiteral("\nSoubor zůstal, jak byl."), title,
                           Boxes::Icon::Stop);
        return false;
    }
    m_boxes.messageBox(
        QStringLiteral("Výkaz je uložen v souboru %1.").arg(QDir::toNativeSeparators(path)), title,
        Boxes::Icon::Information);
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
    // Added only when the typed name has no extension: "vykaz" becomes "vykaz.pdf".
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    dialog.setLabelText(QFileDialog::Accept, QStringLiteral("Uložit"));
    dialog.setLabelText(QFileDialog::Reject, QStringLiteral("Storno"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    // The result can be dropped because saveAs reports both success and failure itself.
    saveAs(dialog.selectedFiles().first());
}

void frmVykaz::print()
{
    // Checked apart from loading so that the box can tell a missing module from one that does not
    // load. An empty path or a directory counts as missing.
    const bool present = QFileInfo(m_printModule).isFile();
    const auto printPages = present ? printCall(m_printModule) : nullptr;
    if (!printPages) {
        const QString shown = QDir::toNativeSeparators(m_printModule);
        // Both values go into one arg() call, which fills the places in a single pass; a path that
        // itself contains %2 is therefore left as it is.
        m_boxes.messageBox(
            QStringLiteral("Výkaz nelze vytisknout: modul tisku %1 %2.\nTlačítkem „Uložit "
                           "jako PDF…“ výkaz uložíte i tak a vytisknete ho jiným programem.")
                .arg(shown, present ? QStringLiteral("nelze načíst") : QStringLiteral("chybí")),
            title, Boxes::Icon::Exclamation);
        return;
    }
    // The print dialog offers the document's name for a file printed to, as the preview does.
    const auto outcome =
        printPages(this, TimesheetPage::pageLayout(), TimesheetPage::fileName(m_sheet),
                   TimesheetPage::pageCount(m_sheet), paintPage());
    // Any other outcome passes without a box.
    if (outcome == PrintModule::Outcome::Failed)
        m_boxes.messageBox(QStringLiteral("Výkaz se nepodařilo vytisknout; zkontrolujte "
                                          "prosím tiskárnu."),
                           title, Boxes::Icon::Stop);
}
