/*
 * Shows the user's text in one label over a bar picture that the window paints itself. The
 * constructor fits the window to the label before placing it.
 */
#include "ui/frmvlastni.h"

#include "ui/uilook.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>

frmVlastni::frmVlastni(QScreen* screen, const QString& text)
    : ReminderWindow("frmVlastni", QStringLiteral(" Vlastní upozornění :"), QSize(441, 32), 2,
                     screen),
      m_background(UiLook::picture(QStringLiteral("bar")))
{
    // The user's text is shown as it stands: a "<" in it is a character, not markup.
    lblHlaseni = UiLook::plainLabel(this, "lblHlaseni", text,
                                    UiLook::font(QStringLiteral("Arial"), 14.25), Qt::white);
    // An empty label would give a screen reader nothing to say, so it gets a fixed name.
    if (text.isEmpty())
        lblHlaseni->setAccessibleName(QStringLiteral("Vlastní upozornění"));
    setDesignGeometry(lblHlaseni, 30, 60, 6525, 375);
    fitText({lblHlaseni});
    place();
}

void frmVlastni::keyPressEvent(QKeyEvent* event)
{
    if (!event->text().isEmpty()) {
        close();
        return;
    }
    ReminderWindow::keyPressEvent(event);
}

void frmVlastni::paintEvent(QPaintEvent*)
{
    // Stretched to the window's current size; the label is a child and is painted over it.
    QPainter(this).drawPixmap(rect(), m_background);
}
