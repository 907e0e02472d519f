#pragma once

#include "common/boxes.h"
#include "common/clock.h"
#include "common/desktop.h"

#include <QList>
#include <QStringList>
#include <functional>

// A scripted world outside the program: the clock and the counter are set by the test, answers
// are queued in advance and every box shown is recorded.
class FakePlatform : public Clock, public Boxes, public Desktop
{
public:
    struct Box
    {
        QString kind; // "message" or "input"
        QString text;
        QString title;
        // The box's buttons and icon as one number: 0 OK, 1 OK/Cancel, 3 Yes/No/Cancel,
        // 4 Yes/No, 8 OK/"Byla to práce", plus 16 stop, 32 question, 48 exclamation, 64
        // information.
        int style = 0;
        QString defaultText;
        BoxId id = 0; // an open box's; 0 for a box that waited for its answer
        bool standing = false;
    };

    QDateTime now() const override { return clock; }
    qint64 millisecondsSinceBoot() const override { return bootMilliseconds; }
    // The wall clock less the time slept: a clock set by setNow() moves it alike.
    qint64 monotonicMilliseconds() const override
    {
        return clock.toMSecsSinceEpoch() - sleptMilliseconds;
    }
    qint64 millisecondsSlept() const override { return sleptMilliseconds; }
    QString temporaryFolder() const override { return temporaryPath; }
    QString programFolder() const override { return programPath; }
    void beep() override { ++beeps; }
    bool openDocument(const QString& pathOrAddress,
                      std::function<void()> failedLater = {}) override;

    // "dd.MM.yyyy hh:mm:ss"
    void setNow(const QString& text);
    // Time running on: the wall clock and the counter since boot alike.
    void advance(int seconds);
    // The system slept: the wall clock and the counter since boot run on, the monotonic
    // clock stands.
    void sleep(int seconds);
    QStringList messageTexts() const;
    // The open boxes that still stand, oldest first.
    QList<Box> standingBoxes() const;
    // Answers the oldest standing open box (an input box with `text`); false when none stands.
    bool answerBox(Answer answer, const QString& text = QString());
    // The process died: its boxes are gone, and what it showed is forgotten.
    void processEnded();

    QDateTime clock;
    qint64 bootMilliseconds = 0;
    qint64 sleptMilliseconds = 0;
    QString temporaryPath;
    QString programPath;
    QList<Answer> answers;    // taken first to last; Ok when none is left
    QStringList inputAnswers; // the empty text (cancel) when none is left
    QList<Box> boxes;
    QStringList opened;
    bool openSucceeds = true;
    // The opener starts, then finds no program for the document.
    bool openFailsLater = false;
    int beeps = 0;
    // Runs while a box stands, as ticks do behind a modal box.
    std::function<void(const Box&)> whileShown;

protected:
    Answer showMessageBox(const QString& text, const QString& title, Icon icon,
                          Buttons buttons) override;
    QString showInputBox(const QString& prompt, const QString& title,
                         const QString& defaultText) override;
    void showOpenMessageBox(BoxId id, const QString& text, const QString& title, Icon icon,
                            Buttons buttons) override;
    void showOpenInputBox(BoxId id, const QString& prompt, const QString& title,
                          const QString& defaultText) override;
    void hideOpenBox(BoxId id) override;
};
