/*
 * Opens an SQLite file through Qt's driver, asks for commits that reach the disk and turns
 * SQLite's error codes into Czech reasons. The constructor just sets the path and the options,
 * which must be there before open() for the driver to use them.
 */
#include "db/sqliteconnection.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

// The primary SQLite result code of a driver error; 0 when it carries none.
int primaryCode(const QSqlError& error)
{
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok);
    // The low byte of an extended result code is its primary code: 261 (SQLITE_BUSY_RECOVERY) &
    // 0xff gives 5, so it gets the words for a busy file.
    return ok ? code & 0xff : 0;
}

QString reasonOfCode(int code)
{
    switch (code) {
    case 5: // SQLITE_BUSY
    case 6: // SQLITE_LOCKED
        return QStringLiteral("databázi právě používá jiný program");
    case 8: // SQLITE_READONLY
        return QStringLiteral("do databáze nelze zapisovat");
    case 10: // SQLITE_IOERR
        return QStringLiteral("chyba při čtení nebo zápisu na disk");
    case 11: // SQLITE_CORRUPT
    case 26: // SQLITE_NOTADB
        return QStringLiteral("soubor databáze je poškozený nebo to není databáze");
    case 13: // SQLITE_FULL
        return QStringLiteral("na disku není volné místo");
    case 14: // SQLITE_CANTOPEN
        return QStringLiteral("soubor databáze nelze otevřít");
    case 23: // SQLITE_AUTH
    case 3:  // SQLITE_PERM
        return QStringLiteral("k souboru databáze chybí oprávnění");
    default:
        return QStringLiteral("databáze ohlásila chybu");
    }
}

} // namespace

SqliteConnection::SqliteConnection(const QString& path)
    : SqlConnection(QStringLiteral("QSQLITE"), QStringLiteral("tikovec-db"))
{
    m_database.setDatabaseName(path);
    m_database.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(busyTimeoutMs));
}

bool SqliteConnection::open()
{
    // Without the driver the object is invalid; this is asked first so that the user reads of the
    // missing driver, not of a general error.
    if (!m_database.isValid())
        return fail(QStringLiteral("chybí ovladač databáze SQLite"),
                    QStringLiteral("QSQLITE driver not available"));
    if (!m_database.open())
        return fail(m_database.lastError());
    // Setting and reading the level touch no page of the file, so the pair costs no disk work.
    QSqlQuery query(m_database);
    if (!query.exec(QStringLiteral("PRAGMA synchronous=FULL")))
        return fail(query.lastError());
    // Reads the level back because SQLite need not report a setting it did not apply; a lower
    // level is logged and the connection stays usable.
    if (!query.exec(QStringLiteral("PRAGMA synchronous")) || !query.next())
        return fail(query.lastError());
    m_synchronous = query.value(0).toInt();
    if (m_synchronous < 2)
        qWarning("SQLite refused synchronous=FULL (level %d); commits may not survive a power cut",
                 m_synchronous);
    return true;
}

QString SqliteConnection::czechReason(const QSqlError& error) const
{
    return reasonOfCode(primaryCode(error));
}
