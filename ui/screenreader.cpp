#include "ui/screenreader.h"

#include <QAccessibleWidget>
#include <QRect>
#include <QVariant>
#include <QWidget>

#include <algorithm>

namespace {

constexpr char roleProperty[] = "screenReaderRole";
constexpr char hiddenProperty[] = "screenReaderHidden";
constexpr char textProperty[] = "screenReaderText";

// A widget as the reader gets it: Qt's own description of a widget, with the role, the
// children and the text that the program gives it, read afresh at each question.
class ReaderWidget : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    explicit ReaderWidget(QWidget* widget) : QAccessibleWidget(widget) {}

    using QAccessibleWidget::text;

    QAccessible::Role role() const override
    {
        return QAccessible::Role(widget()->property(roleProperty).toInt());
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        if (hasText()) {
            state.readOnly = true;
            state.multiLine = true;
        }
        return state;
    }

    int childCount() const override { return int(shownChildren().size()); }
    QAccessibleInterface* child(int index) const override { return shownChildren().value(index); }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return shownChildren().indexOf(const_cast<QAccessibleInterface*>(child));
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface && hasText())
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // The text is read, never selected or edited; the reader's caret is its own.
    void selection(int, int* startOffset, int* endOffset) const override
    {
        *startOffset = *endOffset = 0;
    }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return m_cursor; }
    void setCursorPosition(int position) override
    {
        m_cursor = std::clamp(position, 0, characterCount());
    }
    QString text(int startOffset, int endOffset) const override
    {
        return content().mid(startOffset, std::max(0, endOffset - startOffset));
    }
    int characterCount() const override { return int(content().size()); }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* startOffset, int* endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

private:
    bool hasText() const { return widget()->property(textProperty).isValid(); }
    QString content() const { return widget()->property(textProperty).toString(); }

    // In the order of the screen, row by row, whatever order they are drawn in: a heading
    // drawn over the picture last is still read first.
    QList<QAccessibleInterface*> shownChildren() const
    {
        QList<QAccessibleInterface*> shown;
        for (int i = 0, count = QAccessibleWidget::childCount(); i < count; ++i) {
            QAccessibleInterface* child = QAccessibleWidget::child(i);
            if (child && !(child->object() && child->object()->property(hiddenProperty).toBool()))
                shown << child;
        }
        // The children are the window's widgets, placed in it whether shown yet or not.
        const auto place = [](QAccessibleInterface* child) {
            const QObject* object = child->object();
            const QRect at = object && object->isWidgetType()
                                 ? static_cast<const QWidget*>(object)->geometry()
                                 : QRect();
            return std::pair(at.top(), at.left());
        };
        std::stable_sort(shown.begin(), shown.end(),
                         [&place](QAccessibleInterface* a, QAccessibleInterface* b) {
                             return place(a) < place(b);
                         });
        return shown;
    }

    int m_cursor = 0;
};

QAccessibleInterface* readerFactory(const QString&, QObject* object)
{
    // Asked with the widget's own class first, before Qt's classes that it derives from.
    if (!object || !object->isWidgetType() || !object->property(roleProperty).isValid())
        return nullptr;
    return new ReaderWidget(static_cast<QWidget*>(object));
}

// The widget's description becomes the reader's, also where Qt made one already (a widget
// names itself while it is built).
void adopt(QWidget& widget, QAccessible::Role role)
{
    static const bool installed = [] {
        QAccessible::installFactory(readerFactory);
        return true;
    }();
    Q_UNUSED(installed);
    const bool first = !widget.property(roleProperty).isValid();
    widget.setProperty(roleProperty, int(role));
    if (!first)
        return;
    // A widget being destroyed is Qt's again, which describes no widget in that state.
    QObject::connect(&widget, &QObject::destroyed,
                     [](QObject* gone) { gone->setProperty(roleProperty, QVariant()); });
    QAccessibleInterface* made = QAccessible::queryAccessibleInterface(&widget);
    if (made && !dynamic_cast<ReaderWidget*>(made))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

QAccessible::Role roleOf(QWidget& widget)
{
    const QVariant set = widget.property(roleProperty);
    if (set.isValid())
        return QAccessible::Role(set.toInt());
    const QAccessibleInterface* made = QAccessible::queryAccessibleInterface(&widget);
    return made ? made->role() : QAccessible::Client;
}

} // namespace

namespace ScreenReader {

void setRole(QWidget& widget, QAccessible::Role role)
{
    adopt(widget, role);
}

void hide(QWidget& widget)
{
    widget.setProperty(hiddenProperty, true);
    // The window's description is the one that leaves it out.
    if (QWidget* parent = widget.parentWidget())
        adopt(*parent, roleOf(*parent));
}

void setText(QWidget& widget, const QString& text)
{
    adopt(widget, roleOf(widget));
    widget.setProperty(textProperty, text);
}

void announce(QWidget& alert)
{
    QAccessibleEvent event(&alert, QAccessible::Alert);
    QAccessible::updateAccessibility(&event);
}

} // namespace ScreenReader
