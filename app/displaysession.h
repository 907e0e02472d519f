#pragma once

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>

#include <optional>

// The window system the program runs on. It places its windows at exact positions and keeps
// them on top; a Wayland compositor grants neither to a native client, an X server does.
namespace DisplaySession {

// The platform to ask Qt for, or none where Qt's own choice stands: X11 through XWayland in a
// Wayland session that has it, unless the user chose a platform.
std::optional<QByteArray> chosenPlatform(const QProcessEnvironment& environment);

// False on a platform where the program cannot place its windows (native Wayland).
bool placesWindows(const QString& platformName);

// What the user is told once at start-up where the windows cannot be placed.
QString noPlacementText();
QString noPlacementTitle();

} // namespace DisplaySession
