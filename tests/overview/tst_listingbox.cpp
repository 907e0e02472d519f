#include "overview/listingbox.h"
#include "overview/monthreading.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QScrollBar>
#include <QTest>

// The month's listing box holds its lines in paragraphs of many lines; to the user, to a copy
// and to a screen reader it must be one line per record, and its scroll bar must count lines.
class TestListingBox : public QObject
{
    Q_OBJECT

private slots:
    void oneLinePerRecord();
    void scrollBarCountsLines_data();
    void scrollBarCountsLines();
    void keysReachTheLastLine();
};

namespace {

QString line(qsizetype index)
{
    return QStringLiteral("%1  |  07:00  |  15:00").arg(index + 1, 5, 10, QLatin1Char('0'));
}

// Lines [from, to) as the month's reading makes them.
QString listing(qsizetype from, qsizetype to)
{
    QString text;
    for (qsizetype i = from; i < to; ++i)
        text += line(i) + MonthReading::lineEnd(i);
    return text;
}

QString plainLines(qsizetype count)
{
    QString text;
    for (qsizetype i = 0; i < count; ++i)
        text += line(i) + u'\n';
    return text;
}

// The line shown at the top of the box.
QString topLine(const QPlainTextEdit& box)
{
    QTextCursor cursor = box.cursorForPosition(QPoint(2, 2));
    cursor.movePosition(QTextCursor::StartOfLine);
    cursor.movePosition(QTextCursor::EndOfLine, QTextCursor::KeepAnchor);
    return cursor.selectedText();
}

} // namespace

void TestListingBox::oneLinePerRecord()
{
    ListingBox box;
    box.resize(500, 300);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    box.setListing(listing(0, 40));
    box.appendListing(listing(40, 45));
    QCOMPARE(box.toPlainText(), plainLines(45));

    box.selectAll();
    box.copy();
    QCOMPARE(QApplication::clipboard()->text(), plainLines(45));

    // Down and End move by the record's line, inside a paragraph and across one.
    QTextCursor cursor(box.document());
    for (int i = 0; i < 17; ++i)
        cursor.movePosition(QTextCursor::Down);
    cursor.movePosition(QTextCursor::EndOfLine, QTextCursor::KeepAnchor);
    QCOMPARE(cursor.selectedText(), line(17));

    // A screen reader gets the text and its lines.
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(&box);
    QVERIFY(reader && reader->textInterface());
    QAccessibleTextInterface* text = reader->textInterface();
    QCOMPARE(text->characterCount(), int(box.toPlainText().size()));
    const int inSecondParagraph = int(plainLines(20).size()) + 3;
    int start = 0;
    int end = 0;
    QCOMPARE(
        text->textAtOffset(inSecondParagraph, QAccessible::LineBoundary, &start, &end).trimmed(),
        line(20));
}

void TestListingBox::scrollBarCountsLines_data()
{
    QTest::addColumn<int>("parts"); // the lines come at once, or in parts after the first
    QTest::newRow("at once") << 1;
    QTest::newRow("in parts") << 7;
}

void TestListingBox::scrollBarCountsLines()
{
    QFETCH(int, parts);
    const int lines = 5000;
    ListingBox box;
    box.resize(500, 300);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    const int step = lines / parts;
    box.setListing(listing(0, step));
    for (int from = step; from < lines; from += step)
        box.appendListing(listing(from, std::min(lines, from + step)));
    QApplication::processEvents();

    // The range is the lines less a screenful, whatever the box's width.
    QScrollBar* bar = box.verticalScrollBar();
    QVERIFY2(bar->maximum() > lines - 40 && bar->maximum() < lines,
             qPrintable(QString::number(bar->maximum())));
    box.resize(700, 200);
    QApplication::processEvents();
    QVERIFY2(bar->maximum() > lines - 40 && bar->maximum() < lines,
             qPrintable(QString::number(bar->maximum())));

    // The bar's value is the top line, in a paragraph never laid out before.
    bar->setValue(3333);
    QApplication::processEvents();
    QCOMPARE(topLine(box), line(3333));
    bar->setValue(bar->maximum());
    QApplication::processEvents();
    QCOMPARE(topLine(box), line(bar->maximum()));
}

// As the window fills it: a first part, then the rest in parts while it answers.
void TestListingBox::keysReachTheLastLine()
{
    const int lines = 20000;
    ListingBox box;
    box.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    box.resize(500, 300);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    box.setListing(listing(0, 500));
    QApplication::processEvents();
    for (int from = 500; from < lines; from += 4000) {
        box.appendListing(listing(from, std::min(lines, from + 4000)));
        QApplication::processEvents();
    }

    QScrollBar* bar = box.verticalScrollBar();
    QTest::keyClick(&box, Qt::Key_End, Qt::ControlModifier);
    QVERIFY2(bar->maximum() > lines - 40 && bar->maximum() < lines,
             qPrintable(QString::number(bar->maximum())));
    QVERIFY(bar->value() >= bar->maximum() - 1); // the last line at the bottom
    QCOMPARE(topLine(box), line(bar->value()));
    QTest::keyClick(&box, Qt::Key_PageUp);
    QVERIFY(bar->value() < bar->maximum() && bar->value() > bar->maximum() - 40);
    QCOMPARE(topLine(box), line(bar->value()));
}

QTEST_MAIN(TestListingBox)
#include "tst_listingbox.moc"
