#pragma once

// Moments of the start-up, for the start-up benchmark: when the environment variable
// TIKOVEC_STARTUP_MARKS names a file, write() appends each mark to it as a line "name
// monotonic cpu": the monotonic clock and the CPU time of the calling thread, in nanoseconds.
// Without the variable nothing is kept and nothing written.
namespace StartupMarks {

bool enabled();
// name must outlive the program (a literal).
void mark(const char* name);
// Appends the marks so far to the file and forgets them.
void write();

} // namespace StartupMarks
