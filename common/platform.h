#pragma once

#include "common/datum.h"

#include <QString>

// Everything outside the program: the clock, the time since system start, folders,
// modal boxes, the beep and opening documents. Nothing else reads the clock or shows a box.
class Platform
{
public:
    // Message box answers.
    enum Answer
    {
        Ok = 1,
        Cancel = 2,
        Yes = 6,
        No = 7
    };

    virtual ~Platform();

    virtual QDateTime now() const = 0;
    // Milliseconds since the system started, suspended time included, never wrapped.
    virtual qint64 millisecondsSinceBoot() const = 0;
    virtual QString temporaryFolder() const = 0; // without a trailing separator
    virtual QString programFolder() const = 0;   // the executable's folder

    // style: buttons in the low bits (0 OK, 1 OK/Cancel, 4 Yes/No), icon as 16, 32, 48, 64.
    virtual int messageBox(const QString& text, const QString& title, int style) = 0;
    // The empty text when cancelled.
    virtual QString inputBox(const QString& prompt, const QString& title,
                             const QString& defaultText) = 0;
    virtual void beep() = 0;
    virtual bool openDocument(const QString& pathOrAddress) = 0;
    // True while a modal box or dialog waits for the user.
    virtual bool boxStanding() const { return false; }

    // Set while the system is closing the program: nothing may wait for the user then.
    bool systemClosing() const { return m_systemClosing; }
    void setSystemClosing(bool closing) { m_systemClosing = closing; }

    static Platform& instance();
    // Installs the platform in use (not owned); nullptr restores none.
    static void install(Platform* platform);

private:
    bool m_systemClosing = false;
};

// The present moment to the second.
Datum currentDatum();
