#pragma once

#include "common/datum.h"

#include <QString>

// Everything outside the program: the clock, the time since system start, folders,
// modal boxes, the beep and opening documents. Nothing else reads the clock or shows a box.
class Platform
{
public:
    enum class Icon
    {
        None,
        Stop,
        Question,
        Exclamation,
        Information
    };
    enum class Buttons
    {
        Ok,
        OkCancel,
        YesNoCancel,
        YesNo
    };
    enum class Answer
    {
        Ok,
        Cancel,
        Yes,
        No
    };

    virtual ~Platform();

    virtual QDateTime now() const = 0;
    // Milliseconds since the system started, suspended time included, never wrapped.
    virtual qint64 millisecondsSinceBoot() const = 0;
    virtual QString temporaryFolder() const = 0; // without a trailing separator
    virtual QString programFolder() const = 0;   // the executable's folder

    // Nothing is shown while the system closes the program: nothing may wait for the user
    // then, and the answer is Ok (an input box's is the empty text).
    Answer messageBox(const QString& text, const QString& title, Icon icon,
                      Buttons buttons = Buttons::Ok);
    // The empty text when cancelled.
    QString inputBox(const QString& prompt, const QString& title, const QString& defaultText);
    virtual void beep() = 0;
    virtual bool openDocument(const QString& pathOrAddress) = 0;
    // True while a modal box or dialog waits for the user.
    virtual bool boxStanding() const { return false; }

    // Set while the system is closing the program.
    bool systemClosing() const { return m_systemClosing; }
    void setSystemClosing(bool closing) { m_systemClosing = closing; }

    // Whole minutes since the system started, halves to even.
    qint64 minutesSinceBoot() const;
    // The present moment to the second.
    Datum currentDatum() const;

    static Platform& instance();
    // Installs the platform in use (not owned); nullptr restores none.
    static void install(Platform* platform);

protected:
    virtual Answer showMessageBox(const QString& text, const QString& title, Icon icon,
                                  Buttons buttons) = 0;
    virtual QString showInputBox(const QString& prompt, const QString& title,
                                 const QString& defaultText) = 0;

private:
    bool m_systemClosing = false;
};

// The present moment to the second, from the installed platform.
Datum currentDatum();
