/*
 * Turns fields into CSV lines, the text into bytes and the bytes into a file. A caller gathers the
 * lines in one string and encodes it once, so that the byte-order mark stands only at the start.
 */
#include "db/csvexport.h"

#include <QDir>
#include <QSaveFile>

#include <cstdlib>

namespace CsvExport {

namespace {

QString field(const QString& text)
{
    if (!text.contains(QLatin1Char(';')) && !text.contains(QLatin1Char('"')) &&
        !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')))
        return text;
    QString quoted = text;
    // Inner quotes are doubled before the outer pair is added, else that pair would be doubled
    // too: a"b becomes "a""b".
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

} // namespace

void appendLine(QString& text, const QStringList& fields)
{
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i > 0)
            text += QLatin1Char(';');
        text += field(fields[i]);
    }
    text += QStringLiteral("\r\n");
}

QString hoursText(qint64 minutes)
{
    // The sign is set aside first, as -30 / 60 is 0 and would lose it: -30 gives -0:30.
    const qint64 magnitude = std::llabs(minutes);
    return (minutes < 0 ? QStringLiteral("-") : QString()) + QString::number(magnitude / 60) +
           QLatin1Char(':') + QStringLiteral("%1").arg(magnitude % 60, 2, 10, QLatin1Char('0'));
}

QByteArray fileBytes(const QString& text)
{
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

DatabaseResult<int> write(const QString& path, const QByteArray& bytes, int lines)
{
    DatabaseResult<int> result;
    // Written beside the target and renamed over it once complete: a full disk leaves no half.
    QSaveFile file(path);
    // A failed or short write skips commit(), and without it the target is left untouched.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        result.code = DatabaseStatus::Failed;
        result.error =
            QStringLiteral("Soubor %1 nelze zapsat.").arg(QDir::toNativeSeparators(path));
        result.detail = file.errorString();
        return result;
    }
    result.value = lines;
    return result;
}

} // namespace CsvExport
