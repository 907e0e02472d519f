#include "ui/frmtimer_3.h"

#include "ui/screenreader.h"
#include "ui/uilook.h"

#include <QLabel>

namespace {

const QString endText = QStringLiteral("Konec pracovní doby ! Zítra nashledanou.... :-)");

} // namespace

frmTimer_3::frmTimer_3(QScreen* screen)
    : ReminderWindow("frmTimer_3", QStringLiteral(" Konec pracovní doby !"), QSize(441, 30), 3,
                     screen)
{
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(UiLook::picture(QStringLiteral("bar")));
    Image1->setScaledContents(true);

    const QFont font = UiLook::font(QStringLiteral("Arial"), 14.25);
    Label1[0] = UiLook::plainLabel(this, "Label10", endText, font, QColor(0x80, 0x80, 0x80));
    Label1[1] = UiLook::plainLabel(this, "Label11", endText, font, Qt::white);
    setDesignGeometry(Label1[0], 155, 55, 6225, 345);
    setDesignGeometry(Label1[1], 150, 30, 6225, 345);

    // The reader hears the text once: the shadow and the bar under it are left out.
    ScreenReader::hide(*Label1[0]);
    ScreenReader::hide(*Image1);
    fitText({Label1[0], Label1[1]});
    Image1->setGeometry(rect());
    // No other key closes it: the question beside it waits for its answer.
    UiLook::closeOnEscape(*this);
    place();
}
