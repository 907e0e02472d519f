#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

// The lines of a month's listing as the reading makes them: a line separator or "\n" after
// each.
inline QStringList listingLines(QString text)
{
    return text.replace(QChar::LineSeparator, u'\n').split(u'\n', Qt::SkipEmptyParts);
}
