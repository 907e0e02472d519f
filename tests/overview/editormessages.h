#pragma once

#include <QString>

// The record editor's own messages, as the user reads them.
inline const QString unusableNumber =
    QStringLiteral("Vstupní údaje neodpovídají danému formátu ! Prosím opravte !");
inline const QString missing = QStringLiteral("Žádný záznam v databázi !");
