#pragma once

#include "common/platform.h"

#include <QList>
#include <QStringList>
#include <functional>

// A scripted platform: the clock and the counter are set by the test, answers are queued
// in advance and every box shown is recorded.
class FakePlatform : public Platform
{
public:
    struct Box
    {
        QString kind; // "message" or "input"
        QString text;
        QString title;
        // The box's buttons and icon as one number: 0 OK, 1 OK/Cancel, 3 Yes/No/Cancel,
        // 4 Yes/No, plus 16 stop, 32 question, 48 exclamation, 64 information.
        int style = 0;
        QString defaultText;
    };

    QDateTime now() const override { return clock; }
    qint64 millisecondsSinceBoot() const override { return bootMilliseconds; }
    QString temporaryFolder() const override { return temporaryPath; }
    QString programFolder() const override { return programPath; }
    void beep() override { ++beeps; }
    bool openDocument(const QString& pathOrAddress) override;

    // "dd.MM.yyyy hh:mm:ss"
    void setNow(const QString& text);
    void advance(int seconds) { clock = clock.addSecs(seconds); }
    QStringList messageTexts() const;

    QDateTime clock;
    qint64 bootMilliseconds = 0;
    QString temporaryPath;
    QString programPath;
    QList<Answer> answers;    // taken first to last; Ok when none is left
    QStringList inputAnswers; // the empty text (cancel) when none is left
    QList<Box> boxes;
    QStringList opened;
    bool openSucceeds = true;
    int beeps = 0;
    // Runs while a box stands, as ticks do behind a modal box.
    std::function<void(const Box&)> whileShown;

protected:
    Answer showMessageBox(const QString& text, const QString& title, Icon icon,
                          Buttons buttons) override;
    QString showInputBox(const QString& prompt, const QString& title,
                         const QString& defaultText) override;
};
