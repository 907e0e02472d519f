#include "app/displaysession.h"

namespace DisplaySession {

std::optional<QByteArray> chosenPlatform(const QProcessEnvironment& environment)
{
    // Qt takes an empty QT_QPA_PLATFORM for none, so an empty one is no choice either.
    if (!environment.value(QStringLiteral("QT_QPA_PLATFORM")).isEmpty())
        return std::nullopt;
    // Qt goes to Wayland on the session type alone, even without WAYLAND_DISPLAY.
    const bool wayland = !environment.value(QStringLiteral("WAYLAND_DISPLAY")).isEmpty() ||
                         environment.value(QStringLiteral("XDG_SESSION_TYPE"))
                                 .compare(QStringLiteral("wayland"), Qt::CaseInsensitive) == 0;
    if (wayland && !environment.value(QStringLiteral("DISPLAY")).isEmpty())
        return QByteArrayLiteral("xcb");
    return std::nullopt;
}

bool placesWindows(const QString& platformName)
{
    // "wayland", and "wayland-egl" or "wayland-generic" where asked for by a plugin's name.
    return !platformName.startsWith(QStringLiteral("wayland"));
}

QString noPlacementText()
{
    return QStringLiteral(
        "Program běží přímo na Waylandu, kde nemůže umístit svá okna do pravého horního rohu "
        "ani je držet nad ostatními okny; kam se okna otevřou, určí prostředí.\n"
        "Se zapnutým XWaylandem by program běžel přes něj a okna by umístil.");
}

QString noPlacementTitle()
{
    return QStringLiteral("Umístění oken :");
}

} // namespace DisplaySession
