#pragma once

#include <QSqlDatabase>
#include <QStringList>

// The tables of an SQLite file, sorted, read past the program's own code as another tool
// would see the file.
inline QStringList tablesIn(const QString& path)
{
    QStringList tables;
    {
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("peek"));
        db.setDatabaseName(path);
        if (db.open())
            tables = db.tables();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("peek"));
    tables.sort();
    return tables;
}
