/*
 * Looks up SQLite's functions in the shared library at run time and keeps the pointers in one
 * table that find() hands out.
 */
#include "db/sqlitecalls.h"

#include <dlfcn.h>
#include <optional>
#include <type_traits>

const char* const SqliteCalls::library = "libsqlite3.so.0";

const SqliteCalls* SqliteCalls::find()
{
    // The lookup runs once, even when several threads call at the same time, and its outcome, a
    // failure too, stands until the program ends. The library is not closed again, so the pointers
    // stay valid.
    static const std::optional<SqliteCalls> calls = []() -> std::optional<SqliteCalls> {
        // The one that Qt's driver loaded, whose handles these calls are given.
        void* found = dlopen(library, RTLD_NOW | RTLD_NOLOAD);
        if (!found)
            found = dlopen(library, RTLD_NOW | RTLD_LOCAL);
        if (!found)
            return std::nullopt;
        SqliteCalls table{};
        bool all = true;
        const auto take = [&](auto& call, const char* name) {
            // A missing name leaves a null pointer and clears all, so a table with gaps is not
            // handed out.
            call = reinterpret_cast<std::remove_reference_t<decltype(call)>>(dlsym(found, name));
            all = all && call;
        };
        take(table.prepare_v2, "sqlite3_prepare_v2");
        take(table.finalize, "sqlite3_finalize");
        take(table.bind_text, "sqlite3_bind_text");
        take(table.bind_double, "sqlite3_bind_double");
        take(table.bind_int64, "sqlite3_bind_int64");
        take(table.step, "sqlite3_step");
        take(table.errmsg, "sqlite3_errmsg");
        take(table.column_type, "sqlite3_column_type");
        take(table.column_int64, "sqlite3_column_int64");
        take(table.column_double, "sqlite3_column_double");
        take(table.column_text, "sqlite3_column_text");
        take(table.column_blob, "sqlite3_column_blob");
        take(table.column_bytes, "sqlite3_column_bytes");
        if (!all)
            return std::nullopt;
        return table;
    }();
    return calls ? &*calls : nullptr;
}
