#pragma once

#include <pthread.h>

// Reads the machine's font configuration on another core while the application connects to
// the display. Qt reads it at the first font asked for, on the way to the first frame, and the
// reading (the configuration files and the font caches) is the largest single piece of a
// start. Nothing of Qt is touched: the reading is fontconfig's own, which Qt then finds done.
class FontWarmUp
{
public:
    FontWarmUp();
    // Waits for the reading.
    ~FontWarmUp();
    FontWarmUp(const FontWarmUp&) = delete;
    FontWarmUp& operator=(const FontWarmUp&) = delete;

    // Waits for the reading; afterwards fonts may be asked for. Once is enough.
    void wait();

private:
    pthread_t m_reading{};
    bool m_started = false;
};
