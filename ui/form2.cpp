/*
 * Builds the plate with all three check marks on it, two CheckLine strokes to a mark, and shows
 * only the mark of the meal that is due. The constructor creates every stroke hidden, and showMeal
 * then picks a pair, at the start and again when a later meal takes over the window. Closing hides
 * the marks by whichever way the window is closed.
 */
#include "ui/form2.h"

#include "ui/checkline.h"
#include "ui/screenreader.h"
#include "ui/uilook.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>

namespace {

struct Mark
{
    Meal meal;
    const char* word;
    QColor colour;
    QLineF first;
    QLineF second;
};

// The results stay fractional, so the strokes keep their slope and are not snapped to whole
// pixels.
QLineF twips(double x1, double y1, double x2, double y2)
{
    const double t = UiLook::twipsPerPixel;
    return {x1 / t, y1 / t, x2 / t, y2 / t};
}

// A row's position decides its strokes: row n owns Line1[2n] and Line1[2n + 1], so lunch, row 1,
// has 2 and 3. Reordering the rows would change which meal the indices stand for.
const Mark marks[3] = {
    {Meal::Snack, "Svačina", QColor(0xC0, 0xFF, 0xFF), twips(2190, 450, 2280, 570),
     twips(2280, 570, 2490, 210)},
    {Meal::Lunch, "Oběd", QColor(0xFF, 0x00, 0x00), twips(1230, 1890, 1320, 2040),
     twips(1320, 2010, 1500, 1710)},
    {Meal::Dinner, "Večeře", QColor(0xFF, 0xFF, 0xFF), twips(2190, 2370, 2250, 2460),
     twips(2250, 2460, 2460, 2100)},
};

} // namespace

Form2::Form2(QScreen* screen, Meal meal)
    : ReminderWindow("Form2", QStringLiteral(" Oběd-Svačina-Večeře :"), QSize(170, 170), 2, screen)
{
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(UiLook::picture(QStringLiteral("plate")));
    Image1->setGeometry(rect());
    Image1->setAccessibleName(QStringLiteral("Talíř: Svačina, Oběd, Večeře"));

    // Inside this loop meal is the row number and hides the constructor's parameter; the call to
    // showMeal after it uses the parameter again.
    for (int meal = 0; meal < 3; ++meal) {
        const Mark& mark = marks[meal];
        for (int half = 0; half < 2; ++half) {
            const int index = 2 * meal + half;
            const QByteArray name = "Line1" + QByteArray::number(index);
            Line1[index] =
                new CheckLine(this, name.constData(), half ? mark.second : mark.first, mark.colour);
            Line1[index]->setAccessibleName(QStringLiteral("Zaškrtnuto: ") +
                                            QString::fromUtf8(mark.word));
            // One mark is read once, though drawn in two strokes.
            if (half)
                ScreenReader::hide(*Line1[index]);
            Line1[index]->hide();
        }
    }

    // Has to follow the loop, since hideMarks goes through all six pointers.
    showMeal(meal);
    place();
}

void Form2::showMeal(Meal meal)
{
    hideMarks();
    for (int mark = 0; mark < 3; ++mark) {
        if (marks[mark].meal == meal) {
            Line1[2 * mark]->show();
            Line1[2 * mark + 1]->show();
        }
    }
}

void Form2::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        hideMarks();
        close();
        return;
    }
    // Accepted without calling the base class, so the key is not passed on to a parent.
    event->accept(); // every other key does nothing
}

void Form2::closeEvent(QCloseEvent* event)
{
    hideMarks();
    ReminderWindow::closeEvent(event);
}

void Form2::hideMarks()
{
    for (CheckLine* line : Line1)
        line->hide();
}
