#include "ui/fontwarmup.h"

#include <fontconfig/fontconfig.h>

#include <sched.h>
#include <utility>

namespace {

void* readConfiguration(void*)
{
    FcInit();
    return nullptr;
}

} // namespace

FontWarmUp::FontWarmUp()
{
    pthread_attr_t attributes;
    if (pthread_attr_init(&attributes) != 0)
        return;
    // Not on this thread's core: there it would take turns with the start it is to shorten.
    cpu_set_t elsewhere;
    const int here = sched_getcpu();
    if (here >= 0 && here < CPU_SETSIZE &&
        sched_getaffinity(0, sizeof elsewhere, &elsewhere) == 0) {
        CPU_CLR(here, &elsewhere);
        if (CPU_COUNT(&elsewhere) > 0)
            pthread_attr_setaffinity_np(&attributes, sizeof elsewhere, &elsewhere);
    }
    // Without a thread Qt reads the configuration itself at the first font, as it would anyway.
    m_started = pthread_create(&m_reading, &attributes, readConfiguration, nullptr) == 0;
    pthread_attr_destroy(&attributes);
}

FontWarmUp::~FontWarmUp()
{
    wait();
}

void FontWarmUp::wait()
{
    if (std::exchange(m_started, false))
        pthread_join(m_reading, nullptr);
}
