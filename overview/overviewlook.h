#pragma once

#include <QColor>
#include <QPalette>
#include <QString>

class QWidget;

// What the overview's parts share of their look.
namespace OverviewLook {

// The captions of the plan and the design's other quiet texts.
inline const QColor grey{0x80, 0x80, 0x80};

void setTextColour(QWidget* widget, QPalette::ColorRole role, const QColor& colour);
// The screen reader's name of a control: its caption without the access key and the colon.
QString spokenName(QString caption);

} // namespace OverviewLook
