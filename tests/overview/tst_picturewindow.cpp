#include "filedialog.h"
#include "monthrecords.h"
#include "overview/frmgraf.h"
#include "overview/frmhodinydtb.h"
#include "overview/picturecanvas.h"
#include "settings/settingsstore.h"
#include "testenvironment.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QImage>
#include <QMenu>
#include <QPushButton>
#include <QSet>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

const QRgb barBlue = qRgb(0x3A, 0x6F, 0xD8);

// The share of a rectangle's pixels (given in the widget's coordinates) that have `colour`;
// lines drawn over a bar take only a few, and the blended edges do not count.
double share(const QImage& image, const QRectF& area, qreal ratio, QRgb colour)
{
    const QRect pixels = QRectF(area.topLeft() * ratio, area.size() * ratio).toAlignedRect();
    int hits = 0;
    int all = 0;
    for (int y = pixels.top() + 2; y < pixels.bottom() - 1; ++y)
        for (int x = pixels.left() + 2; x < pixels.right() - 1; ++x, ++all)
            hits += image.pixel(x, y) == colour;
    return all ? double(hits) / all : 0;
}

} // namespace

class TestPictureWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void drawsTheRecordsOfTheListedMonth();
    void followsTheListingAndOpensOnce();
    void yearAndSaving();

private:
    frmGraf* openPicture();
    PictureCanvas* canvas(const char* name);

    std::unique_ptr<TestEnvironment> m_env;
    std::unique_ptr<frmHodinyDTB> m_overview;
};

void TestPictureWindow::init()
{
    m_env = std::make_unique<TestEnvironment>();
    m_env->platform.setNow(QStringLiteral("17.03.2002 10:00:00"));
    qputenv("HOME", m_env->path(QStringLiteral("home")).toLocal8Bit());
    QVERIFY(QDir().mkpath(m_env->path(QStringLiteral("home"))));
    store({workday("05.03.2002", "07:00", "15:30", 0), workday("06.03.2002", "07:00", "11:00", -30),
           workday("06.03.2002", "12:00", "18:00", 90),
           workday("12.03.2002", "07:00", "12:00", -30), workday("14.03.2001", "07:00", "15:30", 0),
           workday("02.04.2002", "06:00", "16:00", 90)});
    SettingsStore& settings = testStore();
    settings.save(Keys::PDC, QStringLiteral("178:30"));
    settings.save(Keys::PRC, QStringLiteral("5:00"));
    settings.save(Keys::MES, QStringLiteral("03"));
    m_overview = std::make_unique<frmHodinyDTB>(testStore(), testDatabase(),
                                                TestEnvironment::current().platform,
                                                TestEnvironment::current().platform);
    m_overview->show();
}

void TestPictureWindow::cleanup()
{
    m_overview.reset();
    m_env.reset();
}

frmGraf* TestPictureWindow::openPicture()
{
    QAction* entry = m_overview->findChild<QAction*>(QStringLiteral("mnuGraf"));
    if (!entry || entry->text() != QStringLiteral("Graf…") ||
        entry->shortcut() != QKeySequence(QStringLiteral("Ctrl+G")) ||
        !m_overview->settingsMenu()->actions().contains(entry))
        return nullptr;
    entry->trigger();
    auto* window = m_overview->findChild<frmGraf*>();
    if (window && !QTest::qWaitFor([window] { return window->monthReady(); }))
        return nullptr;
    return window;
}

PictureCanvas* TestPictureWindow::canvas(const char* name)
{
    auto* window = m_overview->findChild<frmGraf*>();
    return window ? window->findChild<PictureCanvas*>(QLatin1String(name)) : nullptr;
}

void TestPictureWindow::drawsTheRecordsOfTheListedMonth()
{
    frmGraf* window = openPicture();
    QVERIFY(window);
    QVERIFY(window->isWindow());
    QCOMPARE(window->windowTitle(), QStringLiteral(" Graf pracovní doby :"));
    PictureCanvas* month = canvas("grafMesic");
    QVERIFY(month);
    const QString description = month->accessibleDescription();
    QVERIFY2(description.startsWith(QStringLiteral(
                 "Graf pracovní doby za březen 2002: odpracováno 3 dny, celkem 23:00 hodin, "
                 "přesčas 2:00 hodin. Plán měsíce 178:30 hodin")),
             qPrintable(description));
    // The year chosen in the overview is the one read: no other year is there to leave out.
    QVERIFY(!description.contains(QStringLiteral("Kreslen jen rok")));
    // The bars as the eye reads them, the day of two records as one.
    QVERIFY2(description.endsWith(QStringLiteral(" Po dnech: Út 5. 8:00; St 6. 10:00 (přesčas "
                                                 "2:00); Út 12. 5:00.")),
             qPrintable(description));
    // Tab reaches the picture, and so the reader its description.
    QVERIFY(month->focusPolicy() & Qt::TabFocus);

    const QString path = m_env->path(QStringLiteral("home/březen.png"));
    QVERIFY(window->savePicture(path));
    QImage image(path);
    QVERIFY(!image.isNull());
    // Sharp at the screen's scale: a pixel of the file for each device pixel.
    const qreal ratio = month->devicePixelRatioF();
    if (!qEnvironmentVariableIsEmpty("QT_SCALE_FACTOR"))
        QCOMPARE(ratio, 2.0);
    QCOMPARE(image.size(), month->size() * ratio);

    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 3)
        for (int x = 0; x < image.width(); x += 3)
            colours.insert(image.pixel(x, y));
    QVERIFY2(colours.size() > 20, "the picture is blank");

    // Bars on the days with records, none on the others, and the taller day higher.
    const QRectF fifth = month->barRect(5);
    const double step = (month->barRect(12).left() - fifth.left()) / 7;
    // The left of each bar: the overtime's line runs through the middle.
    const auto left = [](const QRectF& bar) { return bar.adjusted(0, 0, -bar.width() * 0.6, 0); };
    for (int day : {5, 12}) {
        QVERIFY2(share(image, left(month->barRect(day)), ratio, barBlue) > 0.8,
                 qPrintable(QString::number(day)));
    }
    // The first record of the 6th at the bottom of its bar, the second above it.
    const QRectF sixth = month->barRect(6);
    QVERIFY(share(image, left(sixth).adjusted(0, sixth.height() * 0.65, 0, 0), ratio, barBlue) >
            0.8);
    QVERIFY(share(image, left(sixth).adjusted(0, 0, 0, -sixth.height() * 0.45), ratio, barBlue) <
            0.2);
    QVERIFY(fifth.height() > month->barRect(12).height());
    QVERIFY(sixth.height() > fifth.height());
    for (int day : {7, 13, 14}) { // Thursday, Wednesday, the other year's Thursday
        QVERIFY(month->barRect(day).isEmpty());
        const QRectF empty = fifth.translated(step * (day - 5), 0);
        QVERIFY2(share(image, empty, ratio, barBlue) < 0.05, qPrintable(QString::number(day)));
    }
    // Two records of a day stacked in one bar, both told in its tooltip with the hour between
    // them as the day's break.
    const QString tip = month->toolTipAt(month->barRect(6).center().toPoint());
    QVERIFY2(tip.contains(QStringLiteral("Práce 07:00–11:00 (4:00)\nPráce 12:00–18:00 (6:00)\n"
                                         "Přestávky 1:00\nOdpracováno 10:00, přesčas 2:00")),
             qPrintable(tip));
    QVERIFY(tip.startsWith(QStringLiteral("St 6.3.2002")));
}

void TestPictureWindow::followsTheListingAndOpensOnce()
{
    frmGraf* window = openPicture();
    QVERIFY(window);
    QSignalSpy drawn(window, &frmGraf::monthDrawn);
    // Listing another month redraws the picture, without a plan for April.
    m_overview->Nacti(QStringLiteral("04 Duben"));
    QVERIFY(drawn.wait());
    const QString description = canvas("grafMesic")->accessibleDescription();
    QVERIFY2(description.startsWith(QStringLiteral("Graf pracovní doby za duben 2002: "
                                                   "odpracováno 1 den, celkem 9:30 hodin")),
             qPrintable(description));
    QVERIFY(description.contains(QStringLiteral("Plán pro tento měsíc není nastaven")));
    // A second use brings the open window forward as it stands.
    m_overview->findChild<QAction*>(QStringLiteral("mnuGraf"))->trigger();
    QCOMPARE(m_overview->findChildren<frmGraf*>().size(), 1);
    QVERIFY(canvas("grafMesic")->accessibleDescription().contains(QStringLiteral("duben")));
}

void TestPictureWindow::yearAndSaving()
{
    frmGraf* window = openPicture();
    QVERIFY(window);
    QVERIFY(QTest::qWaitFor([window] { return window->yearReady(); }));
    auto* tabs = window->findChild<QTabWidget*>();
    QCOMPARE(tabs->tabText(0).remove(u'&'), QStringLiteral("Měsíc"));
    QCOMPARE(tabs->tabText(1).remove(u'&'), QStringLiteral("Rok"));
    tabs->setCurrentIndex(1);
    PictureCanvas* year = canvas("grafRok");
    QVERIFY2(year->accessibleDescription().startsWith(
                 QStringLiteral("Graf pracovní doby za rok 2002: odpracováno 4 dny, celkem "
                                "32:30 hodin, přesčas 3:30 hodin. Plán na březen 178:30")),
             qPrintable(year->accessibleDescription()));
    QVERIFY(!year->barRect(3).isEmpty());
    QVERIFY(!year->barRect(4).isEmpty());
    QVERIFY(year->barRect(1).isEmpty());

    // "Uložit obrázek…" through the file dialog, the year as shown.
    const QString path = m_env->path(QStringLiteral("home/rok.png"));
    whenDialogShows([&](QFileDialog& dialog) { chooseFile(dialog, path); });
    window->findChild<QPushButton*>(QStringLiteral("cmdUlozitObrazek"))->click();
    QImage image(path);
    QVERIFY(!image.isNull());
    const qreal ratio = year->devicePixelRatioF();
    QVERIFY(share(image, year->barRect(3), ratio, barBlue) > 0.8);
    QVERIFY(share(image, year->barRect(3).translated(-2 * year->barRect(3).width(), 0), ratio,
                  barBlue) < 0.05);
    QVERIFY(m_env->platform.boxes.isEmpty());

    // A folder that is not there: told, nothing written.
    QVERIFY(!window->savePicture(m_env->path(QStringLiteral("missing/rok.png"))));
    QCOMPARE(m_env->platform.boxes.size(), 1);
    QCOMPARE(m_env->platform.boxes.first().style, 16);
    QVERIFY(m_env->platform.boxes.first().text.startsWith(
        QStringLiteral("Obrázek se nepodařilo uložit do souboru")));
}

QTEST_MAIN(TestPictureWindow)
#include "tst_picturewindow.moc"
