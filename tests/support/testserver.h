#pragma once

#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QVariantList>

// The PostgreSQL server that tests/support/postgres.sh started for the running test, reached
// past the program's own code.
namespace TestServer {

inline QString environment(const char* name)
{
    return qEnvironmentVariable(name);
}

inline bool available()
{
    return !environment("TIKOVEC_TEST_POSTGRES_URL").isEmpty();
}

// The URL the program is given; another role's when user is named.
inline QString url(const QString& user = {})
{
    if (user.isEmpty())
        return environment("TIKOVEC_TEST_POSTGRES_URL");
    return QStringLiteral("postgresql:///dochazka?host=%1&user=%2")
        .arg(environment("TIKOVEC_TEST_POSTGRES_SOCKET"), user);
}

// The rows of a statement, each as its values; a failed statement gives no rows and a warning.
inline QList<QVariantList> rows(const QString& statement)
{
    QList<QVariantList> result;
    {
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("peek"));
        db.setHostName(environment("TIKOVEC_TEST_POSTGRES_SOCKET"));
        db.setUserName(environment("TIKOVEC_TEST_POSTGRES_USER"));
        db.setDatabaseName(QStringLiteral("dochazka"));
        if (db.open()) {
            QSqlQuery query(db);
            if (!query.exec(statement))
                qWarning("%s: %s", qPrintable(statement), qPrintable(query.lastError().text()));
            while (query.isSelect() && query.next()) {
                QVariantList values;
                for (int i = 0; i < query.record().count(); ++i)
                    values.append(query.value(i));
                result.append(values);
            }
        } else {
            qWarning("test server: %s", qPrintable(db.lastError().text()));
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("peek"));
    return result;
}

// Every test starts from no table at all, the absences' and the breaks' neither.
inline void dropTable()
{
    rows(QStringLiteral("DROP TABLE IF EXISTS tabPd"));
    rows(QStringLiteral("DROP TABLE IF EXISTS tabNep"));
    rows(QStringLiteral("DROP TABLE IF EXISTS tabPrest"));
}

inline bool control(const QString& command)
{
    return QProcess::execute(QStringLiteral("bash"),
                             {environment("TIKOVEC_TEST_POSTGRES_SCRIPT"), command}) == 0;
}
inline bool stop()
{
    return control(QStringLiteral("stop"));
}
inline bool start()
{
    return control(QStringLiteral("start"));
}

} // namespace TestServer
