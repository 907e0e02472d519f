#pragma once

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QStringList>

// The rows of a CSV file as an independent reader (python's csv module) sees them; empty with
// `error` set when it cannot read the file.
inline QList<QStringList> readCsvRows(const QString& path, QString* error)
{
    QProcess reader;
    reader.start(QStringLiteral("python3"), {QStringLiteral(READCSV_SCRIPT), path});
    if (!reader.waitForFinished(30000) || reader.exitStatus() != QProcess::NormalExit ||
        reader.exitCode() != 0) {
        *error =
            QStringLiteral("python3 could not read %1: %2%3")
                .arg(path, reader.errorString(), QString::fromUtf8(reader.readAllStandardError()));
        return {};
    }
    QList<QStringList> rows;
    for (const QJsonValue& row : QJsonDocument::fromJson(reader.readAllStandardOutput()).array()) {
        QStringList fields;
        for (const QJsonValue& field : row.toArray())
            fields << field.toString();
        rows << fields;
    }
    return rows;
}
