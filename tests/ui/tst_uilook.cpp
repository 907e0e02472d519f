/*
 * Checks two parts of the shared look: that UiLook::font settles on one installed family at the
 * size and weight asked for, and that a menu bar too narrow for its menus shows the arrow picture
 * ProgramStyle supplies. Each test slot runs once for each row of its _data slot. main sets
 * ProgramStyle on the application before a test creates a widget, so the bar built here asks that
 * style for its icon.
 */
#include "testenvironment.h"
#include "ui/programstyle.h"
#include "ui/uilook.h"

#include <QApplication>
#include <QFontInfo>
#include <QImageReader>
#include <QMenuBar>
#include <QScopeGuard>
#include <QTest>
#include <QToolButton>

// The shared look: the design's fonts and their stand-ins, and the menu bar's extension arrow,
// which the program's style reads only when it is drawn.
class TestUiLook : public QObject
{
    Q_OBJECT
private slots:
    void fontsStandIn_data();
    void fontsStandIn();
    void narrowBarShowsItsArrow_data();
    void narrowBarShowsItsArrow();
};

void TestUiLook::fontsStandIn_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<QString>("shown");
    QTest::newRow("missing face, Arial's metrics") << "SerpentineDBol" << true << "Liberation Sans";
    QTest::newRow("installed stand-in") << "Liberation Sans" << false << "Liberation Sans";
    QTest::newRow("installed face") << "DejaVu Sans" << false << "DejaVu Sans";
}

void TestUiLook::fontsStandIn()
{
    QFETCH(QString, family);
    QFETCH(bool, bold);
    QFETCH(QString, shown);
    const QFont font = UiLook::font(family, 14.25, bold);
    // The face is chosen once: the font names it alone, and it is the face drawn.
    QCOMPARE(font.families(), QStringList{shown});
    // QFontInfo describes the font that was really matched, while QFont only repeats the request.
    // A family that is named but not installed would pass the check above and fail here.
    const QFontInfo drawn(font);
    QCOMPARE(drawn.family(), shown);
    QCOMPARE(drawn.bold(), bold);
    QCOMPARE(drawn.pointSizeF(), 14.25);
}

void TestUiLook::narrowBarShowsItsArrow_data()
{
    QTest::addColumn<Qt::LayoutDirection>("direction");
    QTest::addColumn<QString>("picture");
    QTest::newRow("left to right") << Qt::LeftToRight << "toolbar-ext-h-16";
    QTest::newRow("right to left") << Qt::RightToLeft << "toolbar-ext-h-rtl-16";
}

void TestUiLook::narrowBarShowsItsArrow()
{
    QFETCH(Qt::LayoutDirection, direction);
    QFETCH(QString, picture);
    QGuiApplication::setLayoutDirection(direction);
    // The layout direction belongs to the whole application. The guard restores it even when a
    // failed check returns early, so the next test does not inherit right to left.
    const auto leftToRight =
        qScopeGuard([] { QGuiApplication::setLayoutDirection(Qt::LeftToRight); });
    QWidget window;
    auto* bar = new QMenuBar(&window);
    for (const char* caption : {"&Nastavení", "&O programu ...", "Další", "Ještě další"})
        bar->addMenu(QString::fromUtf8(caption))->addAction(QStringLiteral("Položka"));
    // Four captions do not fit in 90 pixels, so the bar has to put some menus behind its extension
    // button.
    bar->setGeometry(0, 0, 90, bar->sizeHint().height());
    window.resize(90, 60);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    const auto* arrow = bar->findChild<QToolButton*>(QStringLiteral("qt_menubar_ext_button"));
    QVERIFY(arrow);
    QTRY_VERIFY(arrow->isVisible());
    const QImage drawn = arrow->icon().pixmap(QSize(16, 16)).toImage();
    QImageReader reader(
        QStringLiteral(":/qt-project.org/styles/commonstyle/images/%1.png").arg(picture), "png");
    const QImage expected = reader.read();
    QVERIFY(!expected.isNull());
    QCOMPARE(drawn.size(), expected.size());
    // QImage's comparison also takes the pixel format into account, so both sides are brought to
    // one format and only the pixels decide.
    QCOMPARE(drawn.convertToFormat(QImage::Format_ARGB32),
             expected.convertToFormat(QImage::Format_ARGB32));
    // A disabled arrow is drawn greyed, from the same picture.
    const QImage disabled = arrow->icon().pixmap(QSize(16, 16), QIcon::Disabled).toImage();
    QCOMPARE(disabled.size(), expected.size());
    QVERIFY(disabled.convertToFormat(QImage::Format_ARGB32) !=
            expected.convertToFormat(QImage::Format_ARGB32));
}

int main(int argc, char* argv[])
{
    TestEnvironment::pinProcess();
    QApplication app(argc, argv);
    // QApplication takes ownership of the style, so nothing here deletes it.
    QApplication::setStyle(new ProgramStyle);
    TestUiLook test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_uilook.moc"
