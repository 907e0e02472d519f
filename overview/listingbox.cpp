#include "overview/listingbox.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

ListingBox::ListingBox(QWidget* parent) : QPlainTextEdit(parent)
{
    setReadOnly(true);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    document()->setUndoRedoEnabled(false);
    // The layout lays the box out anew (a new width, a new font) and counts every paragraph
    // as one line until it lays it out again; the counts go back before the scroll bar is
    // set from them.
    connect(document()->documentLayout(), &QAbstractTextDocumentLayout::update, this, [this] {
        if (document()->lineCount() == document()->blockCount())
            countLines(0);
    });
}

void ListingBox::setListing(const QString& text)
{
    setPlainText(text);
    countLines(0);
}

void ListingBox::appendListing(const QString& text)
{
    if (text.isEmpty())
        return;
    const int from = document()->blockCount() - 1; // the last paragraph grows
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(text);
    countLines(from);
}

qsizetype ListingBox::lineAt(const QPoint& position) const
{
    const QTextCursor cursor = cursorForPosition(position);
    const QTextBlock block = cursor.block();
    // Where countLines() set them, the paragraphs above count each of their lines.
    return block.firstLineNumber() +
           block.text().left(cursor.positionInBlock()).count(QChar::LineSeparator);
}

void ListingBox::countLines(int fromBlock)
{
    bool changed = false;
    for (QTextBlock block = document()->findBlockByNumber(fromBlock); block.isValid();
         block = block.next()) {
        const int lines = int(block.text().count(QChar::LineSeparator)) + 1;
        if (block.lineCount() != lines) {
            block.setLineCount(lines);
            changed = true;
        }
    }
    // The box set its scroll bar when the text changed, from the counts before these.
    if (changed) {
        QAbstractTextDocumentLayout* layout = document()->documentLayout();
        emit layout->documentSizeChanged(layout->documentSize());
    }
}
