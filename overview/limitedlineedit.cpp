#include "overview/limitedlineedit.h"

#include <algorithm>

LimitedLineEdit::LimitedLineEdit(int typingLimit, QWidget* parent)
    : QLineEdit(parent), m_typingLimit(typingLimit)
{
    // An edit by the user that makes the text longer than the limit is taken back, measured
    // against what the box held before, so an overlong text set by the program can still be
    // shortened. QLineEdit's maxLength would cut the program's text instead.
    connect(this, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (text.size() > m_typingLimit && text.size() > m_held.size()) {
            const int cursor = std::min<int>(cursorPosition() - int(text.size() - m_held.size()),
                                             int(m_held.size()));
            setText(m_held);
            setCursorPosition(std::max(cursor, 0));
        }
    });
    // The box's own text, not the signal's: a change taken back inside textEdited still
    // reports the refused text afterwards.
    connect(this, &QLineEdit::textChanged, this, [this] {
        m_held = text();
        fitText();
    });
}

void LimitedLineEdit::setBaseWidth(int width)
{
    m_baseWidth = width;
    fitText();
}

QSize LimitedLineEdit::sizeHint() const
{
    // QLineEdit asks for room for some seventeen characters; these boxes hold a few.
    return QSize(minimumWidth(), QLineEdit::sizeHint().height());
}

void LimitedLineEdit::fitText()
{
    const int needed = fontMetrics().horizontalAdvance(text()) + 14;
    setMinimumWidth(std::max(m_baseWidth, needed));
    updateGeometry();
}
