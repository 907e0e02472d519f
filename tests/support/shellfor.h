#pragma once

#include "app/form1.h"
#include "testenvironment.h"
#include "ui/shellcompanions.h"

#include <memory>

// The companion windows of the shell on a main window, as the running program wires them.
inline std::unique_ptr<ShellCompanions> shellFor(Form1& form)
{
    return std::make_unique<ShellCompanions>(
        form, form.mnuNastav(), TestEnvironment::current().files().helpDocument,
        [] { return testStore().get(Keys::Mi); }, TestEnvironment::current().platform,
        TestEnvironment::current().platform);
}
