// Shows each companion window alone on a real X server, grabs what the server drew and
// fails when a window is blank. With a folder argument the grabs are kept there as PNG.
#include "app/form1.h"
#include "settings/settingsstore.h"
#include "shellfor.h"
#include "testenvironment.h"
#include "ui/form2.h"
#include "ui/frmminpd.h"
#include "ui/frmtimer_2.h"
#include "ui/frmtimer_3.h"
#include "ui/frmvlastni.h"
#include "ui/shellcompanions.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QSet>
#include <QTest>
#include <cstdio>
#include <functional>

namespace {

// Waits until the server has mapped and painted the window.
bool waitDrawn(QWidget* window)
{
    // A null window fails at once; otherwise the wait gives up after 3 seconds.
    if (!window || !QTest::qWaitForWindowExposed(window, 3000))
        return false;
    // An exposed window is mapped, but its contents may still be on their way to the server. The
    // pause lets them arrive before the grab.
    QTest::qWait(300);
    return true;
}

// Blank means one flat colour, or no light text on it.
QString blankness(const QImage& image)
{
    QSet<QRgb> colours;
    int light = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            colours.insert(c.rgb());
            // Lightness runs from 0 to 255, and the comparison adds 1 for each pixel above 200.
            // Pixels are counted here, not distinct shades.
            light += c.lightness() > 200;
        }
    // The limit is looser than a single colour: seven distinct colours still count as blank, eight
    // go on to the test for light pixels.
    if (colours.size() < 8)
        return QStringLiteral("only %1 colours").arg(colours.size());
    if (light < 20)
        return QStringLiteral("no light text");
    // The empty string means that the window is not blank; otherwise the text is the reason
    // printed after FAIL.
    return {};
}

} // namespace

int main(int argc, char* argv[])
{
    TestEnvironment env;
    // Qt reads this variable when the application object is constructed, so it has to be set
    // first. It replaces a platform chosen outside, such as an offscreen one, which would leave no
    // X server to grab from.
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (!folder.isEmpty())
        QDir().mkpath(folder);
    testStore().save(Keys::Mi.key, QStringLiteral("1"));
    // The custom reminder below shows the value stored under this key, so a default text is saved
    // to give it something to draw.
    testStore().save(Keys::VNST, QString::fromUtf8(Keys::VNST.firstRunDefault));

    Form1 form(testDay());
    const auto shellWindows = shellFor(form);
    // The lambdas in the cases capture this reference, so shellWindows has to live until the loop
    // is done.
    ShellCompanions& shell = *shellWindows;
    struct Case
    {
        // The name is used in the messages and also as the file name of the grabs.
        const char* name;
        std::function<QWidget*()> raise;
        std::function<void()> close;
    };
    // Each raise asks the shell for its window only after raising it, and each close asks again,
    // so no window pointer is kept from one case to the next.
    const QList<Case> cases = {
        {"frmTimer_2",
         [&] {
             shell.raiseWarning();
             return static_cast<QWidget*>(shell.warningWindow());
         },
         [&] { static_cast<QWidget*>(shell.warningWindow())->close(); }},
        {"frmTimer_3",
         [&] {
             shell.raiseEnd();
             return static_cast<QWidget*>(shell.endWindow());
         },
         [&] { shell.closeEnd(); }},
        {"Form2",
         [&] {
             shell.raiseMeal(Meal::Lunch);
             return static_cast<QWidget*>(shell.mealWindow());
         },
         [&] { static_cast<QWidget*>(shell.mealWindow())->close(); }},
        {"frmVlastni",
         [&] {
             shell.raiseCustom(testStore().get(Keys::VNST));
             return static_cast<QWidget*>(shell.customWindow());
         },
         [&] { static_cast<QWidget*>(shell.customWindow())->close(); }},
        {"frmMinPD",
         [&] {
             // The time is set before the strip is shown, so the grab has a known countdown in it.
             shell.setMiniCountdown(QStringLiteral("01:23:45"));
             shell.showMini();
             return static_cast<QWidget*>(shell.miniWindow());
         },
         [&] { shell.miniWindow()->close(); }},
    };

    int failures = 0;
    for (const Case& c : cases) {
        QWidget* window = c.raise();
        if (!waitDrawn(window)) {
            std::fprintf(stderr, "FAIL %s: never shown\n", c.name);
            ++failures;
            // The close is skipped as well: after a failed raise the window may be null, and most
            // of the closes call through it.
            continue;
        }
        // For a top-level window geometry() leaves out the frame, so a title bar's colours and
        // text cannot make a blank window pass.
        const QRect area = window->geometry();
        // Window 0 is the whole screen, so the grab takes what the server shows in that area and
        // not what the widget would render for itself.
        const QImage drawn = window->screen()
                                 ->grabWindow(0, area.x(), area.y(), area.width(), area.height())
                                 .toImage();
        const QString problem = blankness(drawn);
        if (!problem.isEmpty()) {
            std::fprintf(stderr, "FAIL %s: %s\n", c.name, qPrintable(problem));
            ++failures;
        } else {
            std::printf("ok %s drawn at %d,%d %dx%d\n", c.name, area.x(), area.y(), area.width(),
                        area.height());
        }
        // Grabs of blank windows are kept too, each with a second picture of the whole screen that
        // shows where the window stood.
        if (!folder.isEmpty()) {
            drawn.save(QDir(folder).filePath(QLatin1String(c.name) + QStringLiteral(".png")));
            window->screen()->grabWindow(0).save(
                QDir(folder).filePath(QLatin1String(c.name) + QStringLiteral("-screen.png")));
        }
        // Each window is closed, and given 100 ms to disappear, before the next is raised, so that
        // it does not cover the next one's grab.
        c.close();
        QTest::qWait(100);
    }
    return failures == 0 ? 0 : 1;
}
