#include "db/csvexport.h"

#include "db/attendancedatabase.h"

#include <QDir>
#include <QSaveFile>

#include <cstdlib>

namespace CsvExport {

namespace {

// Whole minutes of a stored duration's time of day, with its sign: readers use the time of
// day only, so a length of 25 hours counts as 1 hour.
qint64 signedMinutes(Datum d)
{
    const qint64 m = d.secondsOfDay() / 60;
    return d.days() < 0 ? -m : m;
}

// h:mm with a leading minus when negative; hours do not wrap at 24 (171:05).
QString hoursText(qint64 minutes)
{
    const qint64 magnitude = std::llabs(minutes);
    return (minutes < 0 ? QStringLiteral("-") : QString()) + QString::number(magnitude / 60) +
           QLatin1Char(':') + QStringLiteral("%1").arg(magnitude % 60, 2, 10, QLatin1Char('0'));
}

// A field that holds the separator, a quote or a line break goes in quotes, its quotes doubled.
QString field(const QString& text)
{
    if (!text.contains(QLatin1Char(';')) && !text.contains(QLatin1Char('"')) &&
        !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')))
        return text;
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

void appendLine(QString& text, const QStringList& fields)
{
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i > 0)
            text += QLatin1Char(';');
        text += field(fields[i]);
    }
    text += QStringLiteral("\r\n");
}

} // namespace

QByteArray monthText(const QList<AttendanceRecord>& records, Datum workingTime, bool withComputer)
{
    QString text;
    QStringList header{QStringLiteral("Číslo"),     QStringLiteral("Datum"),
                       QStringLiteral("Den"),       QStringLiteral("Příchod"),
                       QStringLiteral("Odchod"),    QStringLiteral("Délka"),
                       QStringLiteral("Přesčas"),   QStringLiteral("Délka (min)"),
                       QStringLiteral("Cíl (DPD)"), QStringLiteral("Rozdíl")};
    // Last, so that the columns before it stand where they stand for the local file.
    if (withComputer)
        header.append(QStringLiteral("Počítač"));
    appendLine(text, header);
    const qint64 target = signedMinutes(workingTime);
    qint64 length = 0, overtime = 0, targets = 0;
    for (const AttendanceRecord& r : records) {
        // A value no day can have (a damaged file) is no number to a spreadsheet, and counts
        // nothing in the totals, as in the overview's.
        const bool lengthRead = MonthSums::readable(r.polDpd);
        const qint64 dayLength = lengthRead ? signedMinutes(r.polDpd) : 0;
        const qint64 dayOvertime = MonthSums::readable(r.polPre) ? signedMinutes(r.polPre) : 0;
        length += dayLength;
        overtime += dayOvertime;
        targets += target;
        const auto shown = [](Datum value, const QString& text) {
            return MonthSums::readable(value) ? text : QStringLiteral("--:--");
        };
        QStringList line{QString::number(r.ID),
                         r.polDat.date().toString(Qt::ISODate),
                         r.polDen,
                         shown(r.polPCas, r.polPCas.toHourMinuteText()),
                         shown(r.polOCas, r.polOCas.toHourMinuteText()),
                         shown(r.polDpd, hoursText(dayLength)),
                         shown(r.polPre, hoursText(dayOvertime)),
                         lengthRead ? QString::number(dayLength) : QString(),
                         hoursText(target),
                         lengthRead ? hoursText(dayLength - target) : QString()};
        if (withComputer)
            line.append(r.polPc);
        appendLine(text, line);
    }
    QStringList totals{QStringLiteral("Celkem"),
                       QString(),
                       QString(),
                       QString(),
                       QString(),
                       hoursText(length),
                       hoursText(overtime),
                       QString::number(length),
                       hoursText(targets),
                       hoursText(length - targets)};
    if (withComputer)
        totals.append(QString());
    appendLine(text, totals);
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

DatabaseResult<int> write(const QString& path, const QList<AttendanceRecord>& records,
                          Datum workingTime, bool withComputer)
{
    DatabaseResult<int> result;
    // Written beside the target and renamed over it once complete: a full disk leaves no half.
    QSaveFile file(path);
    const QByteArray text = monthText(records, workingTime, withComputer);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit()) {
        result.code = DatabaseStatus::Failed;
        result.error =
            QStringLiteral("Soubor %1 nelze zapsat.").arg(QDir::toNativeSeparators(path));
        result.detail = file.errorString();
        return result;
    }
    result.value = int(records.size());
    return result;
}

} // namespace CsvExport
