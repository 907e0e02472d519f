#pragma once

#include "common/desktop.h"

// The folders as the system has them; how documents open and what a beep is are left to the
// kind of program.
class SystemDesktop : public Desktop
{
public:
    QString temporaryFolder() const override;
    QString programFolder() const override;
};
