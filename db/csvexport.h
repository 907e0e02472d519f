#pragma once

#include "db/databaseresult.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// The file for spreadsheets: UTF-8 with a byte-order mark, ";" between the fields, CR LF after
// each line, and the file written whole or not at all.
namespace CsvExport {

// Appends one line; a field that holds the separator, a quote or a line break goes in quotes.
void appendLine(QString& text, const QStringList& fields);
// h:mm with a leading minus when negative; hours do not wrap at 24 (171:05).
QString hoursText(qint64 minutes);
// The file's bytes for its text.
QByteArray fileBytes(const QString& text);

// Writes the bytes to path: the file appears whole or not at all, and a file already there
// stays as it was on failure. The value is `lines`, what the caller counts as written.
DatabaseResult<int> write(const QString& path, const QByteArray& bytes, int lines);

} // namespace CsvExport
