/*
 * Keeps the kinds in one list, built on the first call and handed out by reference.
 */
#include "db/absence.h"

const QStringList& Absence::kinds()
{
    static const QStringList texts{QStringLiteral("Dovolená"), QStringLiteral("Nemoc"),
                                   QStringLiteral("Lékař"), QStringLiteral("Náhradní volno"),
                                   QStringLiteral("Jiná")};
    return texts;
}
