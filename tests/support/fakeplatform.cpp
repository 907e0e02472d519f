/*
 * Plays the user, the clock and the desktop for tests, without waiting for anything. Boxes that
 * wait for an answer take it from a queue, while open boxes are recorded as standing until the
 * test answers them or they are hidden. All boxes go into one list in the order shown, which the
 * query methods filter. Time moves only when a test moves it.
 */
#include "fakeplatform.h"

namespace {

// Buttons stay below 16 and icons are multiples of 16, so the sum identifies both: Yes/No with a
// question mark is 4 + 32 = 36.
int styleNumber(Boxes::Icon icon, Boxes::Buttons buttons)
{
    int style = 0;
    switch (buttons) {
    case Boxes::Buttons::Ok:
        break;
    case Boxes::Buttons::OkCancel:
        style = 1;
        break;
    case Boxes::Buttons::YesNoCancel:
        style = 3;
        break;
    case Boxes::Buttons::YesNo:
        style = 4;
        break;
    case Boxes::Buttons::OkOrWork:
        style = 8;
        break;
    }
    switch (icon) {
    case Boxes::Icon::None:
        break;
    case Boxes::Icon::Stop:
        style += 16;
        break;
    case Boxes::Icon::Question:
        style += 32;
        break;
    case Boxes::Icon::Exclamation:
        style += 48;
        break;
    case Boxes::Icon::Information:
        style += 64;
        break;
    }
    return style;
}

} // namespace

Boxes::Answer FakePlatform::showMessageBox(const QString& text, const QString& title, Icon icon,
                                           Buttons buttons)
{
    boxes.append({QStringLiteral("message"), text, title, styleNumber(icon, buttons), {}});
    // The box is recorded first, so the callback finds it in the list; the answer is taken
    // afterwards, so the callback may still queue it.
    if (whileShown)
        whileShown(boxes.last());
    return answers.isEmpty() ? Answer::Ok : answers.takeFirst();
}

QString FakePlatform::showInputBox(const QString& prompt, const QString& title,
                                   const QString& defaultText)
{
    boxes.append({QStringLiteral("input"), prompt, title, 0, defaultText});
    if (whileShown)
        whileShown(boxes.last());
    return inputAnswers.isEmpty() ? QString() : inputAnswers.takeFirst();
}

bool FakePlatform::openDocument(const QString& pathOrAddress, std::function<void()> failedLater)
{
    opened.append(pathOrAddress);
    // "Later" is simulated within the call: the callback runs before true is returned. An opening
    // that fails at once returns false without it.
    if (openSucceeds && openFailsLater && failedLater)
        failedLater();
    return openSucceeds;
}

void FakePlatform::setNow(const QString& text)
{
    // Moves the wall clock alone, as when someone resets it; the counters since boot and of sleep
    // stay.
    clock = QDateTime::fromString(text, QStringLiteral("dd.MM.yyyy hh:mm:ss"));
    Q_ASSERT(clock.isValid());
}

QStringList FakePlatform::messageTexts() const
{
    QStringList texts;
    for (const Box& box : boxes)
        if (box.kind == u"message")
            texts.append(box.text);
    return texts;
}

void FakePlatform::advance(int seconds)
{
    clock = clock.addSecs(seconds);
    bootMilliseconds += qint64(seconds) * 1000;
}

void FakePlatform::sleep(int seconds)
{
    clock = clock.addSecs(seconds);
    bootMilliseconds += qint64(seconds) * 1000;
    // Cancels the clock's step in monotonicMilliseconds(): after sleep(60) both terms have grown
    // by 60000, so the difference stands still.
    sleptMilliseconds += qint64(seconds) * 1000;
}

void FakePlatform::showOpenMessageBox(BoxId id, const QString& text, const QString& title,
                                      Icon icon, Buttons buttons)
{
    // Returns at once, using neither the queued answers nor whileShown; the answer comes through
    // answerBox().
    boxes.append(
        {QStringLiteral("message"), text, title, styleNumber(icon, buttons), {}, id, true});
}

void FakePlatform::showOpenInputBox(BoxId id, const QString& prompt, const QString& title,
                                    const QString& defaultText)
{
    boxes.append({QStringLiteral("input"), prompt, title, 0, defaultText, id, true});
}

// The record stays in the list, so messageTexts() still reports a hidden message.
void FakePlatform::hideOpenBox(BoxId id)
{
    for (Box& box : boxes)
        if (box.id == id)
            box.standing = false;
}

QList<FakePlatform::Box> FakePlatform::standingBoxes() const
{
    QList<Box> standing;
    for (const Box& box : boxes)
        if (box.standing)
            standing.append(box);
    return standing;
}

bool FakePlatform::answerBox(Answer answer, const QString& text)
{
    for (Box& box : boxes) {
        if (!box.standing)
            continue;
        // Cleared before the handler runs, so the handler no longer sees this box as standing.
        // Returning right after it matters too, as a handler that shows a box changes the list
        // being walked.
        box.standing = false;
        openBoxAnswered(box.id, answer, text);
        return true;
    }
    return false;
}

void FakePlatform::processEnded()
{
    // standingBoxes() returns a copy, so closing boxes does not disturb this loop.
    for (const Box& box : standingBoxes())
        closeBox(box.id);
    boxes.clear();
}
