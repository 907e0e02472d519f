#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The program's command line: the commands that run without a window (a month out as CSV,
// starting with the session, the menu entry, help and version) and the refusal of anything
// the program does not know, so that a mistyped option never starts the clock.
namespace CommandLine {

// Runs the command that argv names and gives its exit code; nothing when argv names none and
// the clock is to start. Needs no window system, and must come before the application object.
std::optional<int> runCommand(int argc, char* argv[]);

// What is left of the arguments once the window system has taken its own options (-session,
// -style ...): anything at all is refused with a message and a non-zero code.
std::optional<int> refuseLeftovers(const QStringList& arguments);

// The Exec value of a desktop entry that starts this program file, quoted and escaped as the
// desktop entry format wants it; empty for a path no desktop entry can hold (a line break).
QString desktopExec(const QString& programFile);

} // namespace CommandLine
