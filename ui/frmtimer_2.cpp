/*
 * Lays out the warning as a picture bar, a smiley and the same text twice, the grey copy serving
 * as the shadow of the light one. The labels are placed and fitted first, then the bar is
 * stretched over the window and the window is placed.
 */
#include "ui/frmtimer_2.h"

#include "ui/screenreader.h"
#include "ui/uilook.h"

#include <QKeyEvent>
#include <QLabel>

namespace {

const QString warningText = QStringLiteral("Konec pracovní doby se blíží....");

} // namespace

frmTimer_2::frmTimer_2(QScreen* screen)
    : ReminderWindow("frmTimer_2", QStringLiteral("Upozornění :"), QSize(440, 30), 2, screen)
{
    using UiLook::px;
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(UiLook::picture(QStringLiteral("bar")));
    Image1->setScaledContents(true);

    const QFont font = UiLook::font(QStringLiteral("Arial"), 15.75);
    // Created before the light copy, so it lies beneath it; later siblings stack on top. It stands
    // 30 design units further right.
    Label1[0] = UiLook::plainLabel(this, "Label10", warningText, font, QColor(0x80, 0x80, 0x80));
    Label1[1] = UiLook::plainLabel(this, "Label11", warningText, font, QColor(0xF9, 0xFE, 0xED));
    setDesignGeometry(Label1[0], 90, 30, 6405, 345);
    setDesignGeometry(Label1[1], 60, 30, 6405, 345);

    Image2 = new QLabel(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setPixmap(UiLook::picture(QStringLiteral("smiley")));
    Image2->setAccessibleName(QStringLiteral("Usměvavý obličej"));
    Image2->setGeometry(0, px(-30), 32, 32);

    // The reader hears the text once: the shadow and the bar under it are left out.
    ScreenReader::hide(*Label1[0]);
    ScreenReader::hide(*Image1);
    fitText({Label1[0], Label1[1]});
    // Taken from rect() only after fitText, so that the bar covers the window at its final size.
    Image1->setGeometry(rect());
    place();
}

void frmTimer_2::keyPressEvent(QKeyEvent* event)
{
    // Shift, the arrows and the function keys carry no text and go to the base class. Escape and
    // Enter do carry a control character, so they close the window too.
    if (!event->text().isEmpty()) {
        close();
        return;
    }
    ReminderWindow::keyPressEvent(event);
}
