#pragma once

#include <QProxyStyle>

// The application's style as Qt chooses it, but for the arrow of a menu bar too narrow for its
// menus: Qt reads that picture in a way that loads every image plugin (JPEG, GIF, ICO), which
// cost the running clock a few hundred kilobytes; the same pictures are read here as PNG, and
// only when the arrow is drawn.
class ProgramStyle : public QProxyStyle
{
    Q_OBJECT

public:
    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};
