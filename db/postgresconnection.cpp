/*
 * Takes a PostgreSQL URL apart and opens a Qt connection with time limits from it. parse() gives
 * either an Address or a reason in Czech; the constructor turns the Address into driver settings
 * without contacting the server, which is left to open(). Failures get their Czech wording in two
 * ways: from the message text when connecting, and from the SQLSTATE in czechReason().
 */
#include "db/postgresconnection.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QUrl>
#include <QUrlQuery>

namespace {

const QString unreachable = QStringLiteral("nelze se spojit se serverem databáze docházky");

// A value in libpq's connection string: quoted, with its quotes and backslashes escaped.
QString quoted(QString value)
{
    // Backslashes go first: done second, this would double the ones just put before the quotes.
    // For example, it's becomes 'it\'s'.
    value.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    value.replace(QLatin1Char('\''), QStringLiteral("\\'"));
    return QLatin1Char('\'') + value + QLatin1Char('\'');
}

// The first two characters of an SQLSTATE name its class, so a prefix covers a family: 57P01, a
// shutdown by the administrator, counts as unreachable. 57014, a cancelled statement, is matched
// whole, as passing statement_timeout ends in it.
QString reasonOfState(const QSqlError& error)
{
    const QString state = error.nativeErrorCode();
    if (state == u"42501")
        return QStringLiteral("k tabulce tabPd na serveru chybí oprávnění");
    if (state == u"57014")
        return QStringLiteral("server databáze docházky neodpověděl včas");
    if (state.startsWith(u"08") || state.startsWith(u"57P"))
        return unreachable;
    if (state.startsWith(u"53"))
        return QStringLiteral("serveru databáze docházky došly prostředky (místo nebo paměť)");
    return QStringLiteral("server databáze docházky ohlásil chybu");
}

// libpq gives no SQLSTATE for a failed connection attempt, so the message text is searched. The
// order matters: "password authentication failed" also contains the word of the second test, but
// must get the advice about the password file.
QString connectionReason(const QSqlError& error)
{
    const QString text = error.text();
    if (text.contains(u"password") || text.contains(u"heslo"))
        return QStringLiteral("server odmítl přihlášení; heslo patří do souboru ~/.pgpass "
                              "(nebo do souboru, který určuje proměnná PGPASSFILE)");
    if (text.contains(u"authentication") || text.contains(u"role"))
        return QStringLiteral("server odmítl přihlášení uživatele");
    if (text.contains(u"database") && text.contains(u"does not exist"))
        return QStringLiteral("databáze na serveru neexistuje");
    return unreachable;
}

} // namespace

std::optional<PostgresConnection::Address> PostgresConnection::parse(const QString& text,
                                                                     QString* problem)
{
    const auto refuse = [problem](const QString& reason) {
        if (problem)
            *problem = reason;
        return std::nullopt;
    };
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || (url.scheme() != u"postgresql" && url.scheme() != u"postgres"))
        return refuse(QStringLiteral("„%1“ není adresa databáze PostgreSQL; zadejte ji jako "
                                     "postgresql://uživatel@server:port/databáze.")
                          .arg(text));
    const QString passwordAdvice =
        QStringLiteral("Adresa databáze nesmí obsahovat heslo, program ji ukládá do nastavení. "
                       "Heslo zapište do souboru ~/.pgpass (nebo do souboru, který určuje "
                       "proměnná PGPASSFILE) a adresu zadejte bez něj.");
    if (!url.password().isEmpty())
        return refuse(passwordAdvice);
    Address address;
    address.host = url.host(QUrl::FullyDecoded);
    // A URL without a port gives -1, which is also Qt's value for an unset port, so the choice is
    // left to libpq.
    address.port = url.port(-1);
    address.user = url.userName(QUrl::FullyDecoded);
    // The path keeps its leading slash: /dochazka gives dochazka. Without a path the name is
    // empty, which is refused only after the options are read, since dbname may still supply it.
    address.database = url.path(QUrl::FullyDecoded).mid(1);
    const QUrlQuery query(url);
    for (const auto& [key, value] : query.queryItems(QUrl::FullyDecoded)) {
        if (key == u"password")
            return refuse(passwordAdvice);
        // The driver splits its options at semicolons.
        if (value.contains(QLatin1Char(';')) || key.contains(QLatin1Char(';')))
            return refuse(
                QStringLiteral("Volba „%1“ adresy databáze nesmí obsahovat středník.").arg(key));
        if (key == u"host")
            address.host = value;
        else if (key == u"port")
            address.port = value.toInt();
        else if (key == u"user")
            address.user = value;
        else if (key == u"dbname")
            address.database = value;
        else if (key == u"options")
            address.serverOptions = value;
        else if (key == u"connect_timeout")
            continue; // ours bounds the wait
        else if (key.isEmpty() || !key.contains(QRegularExpression(QStringLiteral("^[a-z_]+$"))))
            return refuse(
                QStringLiteral("Volba „%1“ adresy databáze není volba PostgreSQL.").arg(key));
        else
            address.passThrough.append(key + QLatin1Char('=') + quoted(value));
    }
    if (address.database.isEmpty())
        return refuse(QStringLiteral("Adresa „%1“ neuvádí databázi; přidejte ji za lomítko, "
                                     "např. postgresql://server/dochazka.")
                          .arg(text));
    return address;
}

PostgresConnection::PostgresConnection(const Address& address, int statementBoundMs)
    : SqlConnection(QStringLiteral("QPSQL"), QStringLiteral("tikovec-pg"))
{
    m_database.setHostName(address.host);
    m_database.setPort(address.port);
    m_database.setUserName(address.user);
    m_database.setDatabaseName(address.database);
    // The URL's server options come before the limits because the server takes the last of
    // repeated settings, so a statement_timeout in the URL cannot lift the one set here. The first
    // arg() fills both %1: with 900, a statement and its wait for a lock are each held to 900 ms.
    // trimmed() removes the leading space left when the URL has no server options.
    QStringList options{QStringLiteral("connect_timeout=%1").arg(connectBoundSeconds),
                        // A server gone quiet over the network is given up after the same time.
                        QStringLiteral("tcp_user_timeout=%1").arg(connectBoundSeconds * 1000),
                        QStringLiteral("application_name=tikovec"),
                        QStringLiteral("options=") +
                            quoted((address.serverOptions +
                                    QStringLiteral(" -c statement_timeout=%1 -c lock_timeout=%1"
                                                   " -c idle_in_transaction_session_timeout=%2")
                                        .arg(statementBoundMs)
                                        .arg(idleInTransactionBoundMs))
                                       .trimmed())};
    // libpq also keeps the last of repeated keywords, so an application_name from the URL replaces
    // the one above.
    options += address.passThrough;
    m_database.setConnectOptions(options.join(QLatin1Char(';')));
}

bool PostgresConnection::open()
{
    // The connection is invalid when Qt has no QPSQL driver; asking first lets the user read which
    // package is needed instead of a failure to reach the server.
    if (!m_database.isValid())
        return fail(QStringLiteral("chybí ovladač databáze PostgreSQL (balíček libqt6sql6-psql)"),
                    QStringLiteral("QPSQL driver not available"));
    if (m_database.open())
        return true;
    return fail(connectionReason(m_database.lastError()), m_database.lastError().text());
}

QString PostgresConnection::czechReason(const QSqlError& error) const
{
    return reasonOfState(error);
}
