#pragma once

#include <QString>

// Per-user settings: one INI file per application under the config home,
// sections as INI groups, every value a plain text.
class SettingsStore
{
public:
    // The empty text when the key, its section or the application does not exist.
    static QString get(const QString& application, const QString& section, const QString& key);
    // False when the file cannot be written; the user is told once per run.
    static bool save(const QString& application, const QString& section, const QString& key,
                     const QString& value);
    static void deleteApplication(const QString& application);

    static QString filePath(const QString& application);
    // Forgets that the failure was already reported (a new run, or a test).
    static void resetFailureNotice();

    // While a batch stands, saves stay in memory (and are read back from there); they reach
    // the file together, in one durable write, when the outermost batch ends.
    class Batch
    {
    public:
        Batch();
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
    };
};

// The current settings.
inline constexpr auto currentApplication = "TK20";
// The previous version's settings, removed at start-up.
inline constexpr auto legacyApplication = "TK";
