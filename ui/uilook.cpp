#include "ui/uilook.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QHash>
#include <QIcon>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>

#include <cmath>

namespace {

// Sees the keys that the window's controls leave to the window.
class EscapeCloser : public QObject
{
public:
    explicit EscapeCloser(QWidget& window) : QObject(&window), m_window(window) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Escape || key->modifiers() != Qt::NoModifier)
            return false;
        m_window.close();
        return true;
    }

private:
    QWidget& m_window;
};

} // namespace

namespace UiLook {

int px(double twips)
{
    return int(std::lround(twips / twipsPerPixel));
}

namespace {

// The design's family where it is installed, else the first installed stand-in; all of them
// where none is, for Qt to choose from. Chosen once per family: a font asked for by a list that
// begins with missing families costs a search through that list at every new size, on the way
// to the first frame too.
QStringList installedFamily(const QString& family)
{
    static QHash<QString, QStringList> chosen;
    if (const auto known = chosen.constFind(family); known != chosen.cend())
        return *known;
    // Liberation Sans keeps Arial's metrics, so the design's label sizes still fit.
    const QStringList candidates{family, QStringLiteral("Liberation Sans"),
                                 QStringLiteral("DejaVu Sans")};
    const QStringList installed = QFontDatabase::families();
    QStringList families = candidates;
    for (const QString& candidate : candidates) {
        if (installed.contains(candidate, Qt::CaseInsensitive)) {
            families = {candidate};
            break;
        }
    }
    chosen.insert(family, families);
    return families;
}

} // namespace

QFont font(const QString& family, double points, bool bold)
{
    QFont face;
    face.setFamilies(installedFamily(family));
    face.setStyleHint(QFont::SansSerif);
    face.setPointSizeF(points);
    face.setBold(bold);
    return face;
}

void setTextColour(QLabel* label, const QColor& colour)
{
    QPalette palette = label->palette();
    if (palette.color(QPalette::WindowText) == colour)
        return;
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

QLabel* plainLabel(QWidget* parent, const char* name, const QString& text, const QFont& font,
                   const QColor& colour)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setAccessibleName(text);
    label->setAlignment(Qt::AlignCenter);
    label->setAutoFillBackground(false);
    label->setFont(font);
    setTextColour(label, colour);
    return label;
}

void valueLabel(QLabel* label, const QString& caption)
{
    label->setProperty("spokenCaption", caption);
    setValue(label, label->text());
}

void setValue(QLabel* label, const QString& value)
{
    if (label->text() != value)
        label->setText(value);
    const QString caption = label->property("spokenCaption").toString();
    const QString shown = value.trimmed();
    const QString name = shown.isEmpty() ? caption : caption + QStringLiteral(": ") + shown;
    if (label->accessibleName() != name)
        label->setAccessibleName(name);
}

void closeOnEscape(QWidget& window)
{
    window.installEventFilter(new EscapeCloser(window));
}

void nameCountdown(QLabel* label, bool overtime)
{
    valueLabel(label, overtime ? QStringLiteral("Přes konec pracovní doby")
                               : QStringLiteral("Zbývající čas"));
    label->setAccessibleDescription(overtime ? QStringLiteral("Pracujete přes konec pracovní doby")
                                             : QString());
}

void bringToTop(QWidget& window)
{
    // Changing the flags of a shown window hides it, so it is set before showing.
    if (!window.windowFlags().testFlag(Qt::WindowStaysOnTopHint))
        window.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    window.showNormal();
    window.raise();
    window.activateWindow();
}

QPixmap pngPicture(const QString& path)
{
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

QPixmap picture(const QString& name)
{
    if (qApp->devicePixelRatio() > 1.0) {
        QPixmap dense = pngPicture(QStringLiteral(":/ui/%1@2x.png").arg(name));
        if (!dense.isNull()) {
            dense.setDevicePixelRatio(2.0);
            return dense;
        }
    }
    return pngPicture(QStringLiteral(":/ui/%1.png").arg(name));
}

QIcon programIcon()
{
    QIcon icon;
    for (int size : {16, 32, 48, 64})
        icon.addPixmap(pngPicture(QStringLiteral(":/icons/tikovec-%1.png").arg(size)));
    return icon;
}

} // namespace UiLook

QSize UiLook::frameSize(const QWidget& window, const QWidget* shown)
{
    if (window.isVisible())
        return window.frameGeometry().size().expandedTo(window.size());
    if (!shown || !shown->isVisible())
        return window.size();
    return window.size() + (shown->frameGeometry().size() - shown->size());
}
