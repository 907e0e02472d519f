#include "common/platform.h"

#include "common/numbers.h"

#include <QtGlobal>

namespace {
Platform* installed = nullptr;
}

Platform::~Platform()
{
    if (installed == this)
        installed = nullptr;
}

Platform::Answer Platform::messageBox(const QString& text, const QString& title, Icon icon,
                                      Buttons buttons)
{
    if (m_systemClosing)
        return Answer::Ok;
    return showMessageBox(text, title, icon, buttons);
}

QString Platform::inputBox(const QString& prompt, const QString& title, const QString& defaultText)
{
    if (m_systemClosing)
        return QString();
    return showInputBox(prompt, title, defaultText);
}

qint64 Platform::minutesSinceBoot() const
{
    // Kept in 64 bits: the counter never reads negative, however long the system runs.
    const double minutes = double(millisecondsSinceBoot()) / 1000.0 / 60.0;
    return qint64(Numbers::roundHalfEven(minutes));
}

Datum Platform::currentDatum() const
{
    return Datum::fromDateTime(now());
}

Platform& Platform::instance()
{
    Q_ASSERT_X(installed, "Platform::instance", "no platform installed");
    return *installed;
}

void Platform::install(Platform* platform)
{
    installed = platform;
}

Datum currentDatum()
{
    return Platform::instance().currentDatum();
}
