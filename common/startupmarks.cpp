/*
 * Collects named start-up moments in memory, with monotonic and calling-thread CPU time, then
 * appends them to the file an environment variable names. Without it, nothing is recorded.
 */
#include "common/startupmarks.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace StartupMarks {

namespace {

struct Mark
{
    // Only the pointer is kept: the text must live until write().
    const char* name;
    long long monotonic;
    long long cpu;
};

long long nanoseconds(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    return now.tv_sec * 1000000000LL + now.tv_nsec;
}

// Plain C and a fixed array: the first mark comes before anything of Qt is made.
const char* const file = std::getenv("TIKOVEC_STARTUP_MARKS");
std::array<Mark, 16> marks;
size_t count = 0;

} // namespace

bool enabled()
{
    return file != nullptr;
}

void mark(const char* name)
{
    // A seventeenth mark is dropped silently.
    if (!file || count == marks.size())
        return;
    marks[count++] = {name, nanoseconds(CLOCK_MONOTONIC), nanoseconds(CLOCK_THREAD_CPUTIME_ID)};
}

void write()
{
    if (!file || count == 0)
        return;
    if (std::FILE* out = std::fopen(file, "a")) {
        for (size_t i = 0; i < count; ++i)
            std::fprintf(out, "%s %lld %lld\n", marks[i].name, marks[i].monotonic, marks[i].cpu);
        std::fclose(out);
    }
    // Cleared even if the file did not open; those marks are lost.
    count = 0;
}

} // namespace StartupMarks
