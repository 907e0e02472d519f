#include "ui/programstyle.h"

#include "ui/uilook.h"

#include <QGuiApplication>
#include <QIcon>
#include <QStyleOption>

QIcon ProgramStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption* option,
                                 const QWidget* widget) const
{
    const auto arrow = [](const char* name, std::initializer_list<int> sizes) {
        QIcon icon;
        for (int size : sizes)
            icon.addPixmap(UiLook::pngPicture(
                QStringLiteral(":/qt-project.org/styles/commonstyle/images/%1-%2.png")
                    .arg(QLatin1String(name))
                    .arg(size)));
        return icon;
    };
    const bool rightToLeft =
        option ? option->direction == Qt::RightToLeft : QGuiApplication::isRightToLeft();
    switch (standardIcon) {
    case SP_ToolBarHorizontalExtensionButton:
        return arrow(rightToLeft ? "toolbar-ext-h-rtl" : "toolbar-ext-h", {8, 16, 32});
    case SP_ToolBarVerticalExtensionButton:
        return arrow("toolbar-ext-v", {5, 10, 20});
    default:
        return QProxyStyle::standardIcon(standardIcon, option, widget);
    }
}
