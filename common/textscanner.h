#pragma once

#include <QStringView>

// Reads a short stored or typed text from left to right. The program's few text forms are
// read this way rather than through regular expressions, whose engine and compiled patterns
// would otherwise be loaded by every start-up for a handful of settings.
class TextScanner
{
public:
    explicit TextScanner(QStringView text, qsizetype position = 0)
        : m_text(text), m_position(position)
    {
    }

    qsizetype position() const { return m_position; }
    bool atEnd() const { return m_position >= m_text.size(); }
    bool atDigit() const { return !atEnd() && isDigit(m_text[m_position]); }
    bool atBlank() const { return !atEnd() && m_text[m_position].isSpace(); }

    // Skips every blank; true when there was one at least.
    bool skipBlanks();
    // Takes the character c when it comes next.
    bool take(QChar c);
    // Takes one blank when one comes next.
    bool takeBlank();
    // Takes as many digits as come, up to most; an empty view when fewer than least came (and
    // then nothing is taken).
    QStringView digits(qsizetype least, qsizetype most);
    // Only blanks are left.
    bool onlyBlanksLeft() const;

    static bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

private:
    QStringView m_text;
    qsizetype m_position;
};
