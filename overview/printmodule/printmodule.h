#pragma once

#include <QtGlobal>
#include <functional>

class QPageLayout;
class QPainter;
class QRectF;
class QString;
class QWidget;

// The call that the print module (tikovec-print) exports, loaded only when the user prints: the
// printer support it brings is not carried by the running clock. It takes Qt's and the
// standard library's types only, so the module needs nothing of the program.
namespace PrintModule {

enum class Outcome : int
{
    Printed,
    Cancelled, // the print dialog closed without printing
    Failed     // the printer could not be painted on
};

// Paints page `page` (from 0) into `paper`, the whole sheet in the painter's coordinates.
using PaintPage = std::function<void(QPainter& painter, int page, const QRectF& paper)>;

// Shows the system's print dialog over `parent` for a document of `pageCount` pages laid out by
// `layout`, and prints the pages it asks for.
using PrintPages = Outcome (*)(QWidget* parent, const QPageLayout& layout,
                               const QString& documentName, int pageCount,
                               const PaintPage& paintPage);

// The name the call is exported by: a call that changes gets a new name, and an older module
// is then refused, not called.
inline constexpr char printPagesSymbol[] = "tikovec_print_pages_1";

} // namespace PrintModule
