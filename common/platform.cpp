#include "common/platform.h"

#include <QtGlobal>

namespace {
Platform* installed = nullptr;
}

Platform::~Platform()
{
    if (installed == this)
        installed = nullptr;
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
    return Datum::fromDateTime(Platform::instance().now());
}
