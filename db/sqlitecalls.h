#pragma once

#include <sqlite3.h>

// The SQLite functions that read the local file through the handle of Qt's own driver, found in
// the library that the driver has loaded. The program does not link SQLite itself, so that the
// running clock maps it only with its first reading or record.
struct SqliteCalls
{
    decltype(&sqlite3_prepare_v2) prepare_v2;
    decltype(&sqlite3_finalize) finalize;
    decltype(&sqlite3_bind_text) bind_text;
    decltype(&sqlite3_bind_double) bind_double;
    decltype(&sqlite3_bind_int64) bind_int64;
    decltype(&sqlite3_step) step;
    decltype(&sqlite3_errmsg) errmsg;
    decltype(&sqlite3_column_type) column_type;
    decltype(&sqlite3_column_int64) column_int64;
    decltype(&sqlite3_column_double) column_double;
    decltype(&sqlite3_column_text) column_text;
    decltype(&sqlite3_column_blob) column_blob;
    decltype(&sqlite3_column_bytes) column_bytes;

    // The calls, or nullptr where the library or one of them is not there.
    static const SqliteCalls* find();
    // The library looked for, as the user's message names it.
    static const char* const library;
};
