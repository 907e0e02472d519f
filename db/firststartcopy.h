#pragma once

#include <QString>

// The temporary-files folder ending with its separator; empty when there is none.
QString NajdiTemp(const QString& temporaryFolder);

// At the very first start: a pd.mdb left in the user's temporary folder replaces the database
// at `target` when that one is missing or holds no records. Every failure is silent; the file
// at `target` stays as it was.
void PrenesDTBzTEMPdoAPP(const QString& temporaryFolder, const QString& target);
