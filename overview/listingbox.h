#pragma once

#include <QPlainTextEdit>

// A read-only plain text box for the month's lines, quick with a hundred thousand of them.
// Qt's text storage costs some 2 µs for each paragraph, more than reading the record: so the
// lines come as paragraphs of many lines parted by line separators (MonthReading::lineEnd).
// The text, its copies and what a screen reader reads still give one line per record; the
// box keeps each paragraph's line count known, so that the scroll bar counts lines, not
// paragraphs.
class ListingBox : public QPlainTextEdit
{
public:
    explicit ListingBox(QWidget* parent = nullptr);

    // The listing anew, or more lines after it.
    void setListing(const QString& text);
    void appendListing(const QString& text);
    // The line (from 0) at a point of the viewport, counted across the paragraphs.
    qsizetype lineAt(const QPoint& position) const;

private:
    // Tells the layout how many lines each paragraph from this one on holds: it knows only
    // those it has laid out, and forgets them all when the box changes width.
    void countLines(int fromBlock);
};
