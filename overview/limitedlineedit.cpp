#include "overview/limitedlineedit.h"

#include <algorithm>

LimitedLineEdit::LimitedLineEdit(int typingLimit, QWidget* parent)
    : QLineEdit(parent), m_typingLimit(typingLimit)
{
    // An edit by the user may not make the text longer than the limit, measured against what
    // the box held before, so an overlong text set by the program can still be shortened.
    // QLineEdit's maxLength would cut the program's text instead.
    connect(this, &QLineEdit::textEdited, this, [this](const QString& text) {
        const qsizetype allowed = std::max<qsizetype>(m_typingLimit, m_held.size());
        if (text.size() <= allowed)
            return;
        // What the edit put in ends at the cursor, after what was there before it; it is cut
        // to what fits, as a paste into a box with a limit is.
        const qsizetype end = std::clamp<qsizetype>(cursorPosition(), 0, text.size());
        const qsizetype kept = std::clamp<qsizetype>(allowed - (text.size() - end), 0, end);
        setText(text.left(kept) + text.mid(end));
        setCursorPosition(int(kept));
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
