#pragma once

#include "common/systemdesktop.h"

// The desktop of a running program: documents open with the desktop's opener, the beep is Qt's.
class QtDesktop : public SystemDesktop
{
public:
    bool openDocument(const QString& pathOrAddress,
                      std::function<void()> failedLater = {}) override;
    void beep() override;
};
