/*
 * Moves a position through a text that the scanner only views, so the text must outlive the
 * scanner and the views it returns.
 */
#include "common/textscanner.h"

bool TextScanner::skipBlanks()
{
    const qsizetype start = m_position;
    while (atBlank())
        ++m_position;
    return m_position > start;
}

bool TextScanner::take(QChar c)
{
    if (atEnd() || m_text[m_position] != c)
        return false;
    ++m_position;
    return true;
}

bool TextScanner::takeBlank()
{
    if (!atBlank())
        return false;
    ++m_position;
    return true;
}

QStringView TextScanner::digits(qsizetype least, qsizetype most)
{
    qsizetype end = m_position;
    while (end < m_text.size() && end - m_position < most && isDigit(m_text[end]))
        ++end;
    // Too few digits leave the position as it was, so the caller can try another length.
    if (end - m_position < least)
        return {};
    const QStringView taken = m_text.sliced(m_position, end - m_position);
    m_position = end;
    return taken;
}

bool TextScanner::onlyBlanksLeft() const
{
    // Skips on a copy, which keeps this method const.
    TextScanner rest(*this);
    rest.skipBlanks();
    return rest.atEnd();
}
