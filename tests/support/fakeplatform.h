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
        int style = 0;
        QString defaultText;
    };

    QDateTime now() const override { return clock; }
    qint64 millisecondsSinceBoot() const override { return bootMilliseconds; }
    QString temporaryFolder() const override { return temporaryPath; }
    QString programFolder() const override { return programPath; }
    int messageBox(const QString& text, const QString& title, int style) override;
    QString inputBox(const QString& prompt, const QString& title,
                     const QString& defaultText) override;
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
    QList<int> answers;       // taken first to last; Ok when none is left
    QStringList inputAnswers; // the empty text (cancel) when none is left
    QList<Box> boxes;
    QStringList opened;
    bool openSucceeds = true;
    int beeps = 0;
    // Runs while a box stands, as ticks do behind a modal box.
    std::function<void(const Box&)> whileShown;
};
