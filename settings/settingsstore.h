#pragma once

#include "settings/settingkeys.h"

#include <QString>

// Per-user settings: one INI file per application under the config home, sections as INI
// groups, every value a plain text. Every key comes from the table in settingkeys.h.
class SettingsStore
{
public:
    // The empty text when the key, its section or the application does not exist.
    static QString get(const SettingKey& key);
    // False when the file cannot be written; the user is told once per run.
    static bool save(const SettingKey& key, const QString& value);
    static void deleteApplication(const char* application);

    static QString filePath(const char* application);
    // Tells the user, once per run, that the settings cannot be kept.
    static void reportFailure(const char* application);
    // Forgets that the failure was already reported (a new run, or a test).
    static void resetFailureNotice();

    // While a batch stands, saves stay in memory (and are read back from there); they reach
    // the file together, in one durable write, at commit() or when the batch ends.
    class Batch
    {
    public:
        Batch();
        // Commits what is still pending; a failure is reported to the user once per run.
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

        // Writes every pending save, this batch's and any outer batch's, and says whether all
        // of it reached the disk. On failure the store keeps what it held before those saves,
        // in memory as on the disk, and nothing is reported: the caller tells the user.
        bool commit();

    private:
        bool m_committed = false;
    };
};
