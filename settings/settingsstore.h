#pragma once

#include "settings/settingkeys.h"

#include <QHash>
#include <QString>
#include <optional>

class Boxes;

// Per-user settings: one INI file per application in one folder, sections as INI groups,
// every value a plain text. Every key comes from the table in settingkeys.h.
class SettingsStore
{
public:
    // The folder of the INI files; by default $XDG_CONFIG_HOME/Tikovec.
    explicit SettingsStore(QString folder = defaultFolder());
    static QString defaultFolder();
    const QString& folder() const { return m_folder; }
    QString filePath(const char* application) const;

    // The empty text when the key, its section or the application does not exist.
    QString get(const SettingKey& key) const;
    // False when the file cannot be written; the user is told once per store.
    bool save(const SettingKey& key, const QString& value);

    // The typed keys, read and written as their values; the texts stay as the file has them.
    bool get(const FlagKey& key) const;
    bool save(const FlagKey& key, bool yes);
    // A text is no flag: only a bool is saved as one.
    template <typename T> bool save(const FlagKey& key, T) = delete;
    // A text that is no number gives the first-run default.
    StartMode get(const StartModeKey& key) const;
    // Other is not saved: the store keeps what it held.
    bool save(const StartModeKey& key, StartMode mode);
    // Nothing for no corner.
    std::optional<ScreenCorner> get(const CornerKey& key) const;
    bool save(const CornerKey& key, std::optional<ScreenCorner> corner);

    void deleteApplication(const char* application);

    // Tells the user, once per store, that the settings cannot be kept: in a box that does not
    // wait, through the boxes given here, or else on standard error.
    void reportFailure(const char* application);
    void reportFailuresTo(Boxes* boxes) { m_boxes = boxes; }

    // While a batch stands, saves stay in memory (and are read back from there); they reach
    // the file together, in one durable write, at commit() or when the batch ends.
    class Batch
    {
    public:
        explicit Batch(SettingsStore& store);
        // Commits what is still pending; a failure is reported to the user once per store.
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

        // Writes every pending save, this batch's and any outer batch's, and says whether all
        // of it reached the disk. On failure the store keeps what it held before those saves,
        // in memory as on the disk, and nothing is reported: the caller tells the user.
        bool commit();

    private:
        SettingsStore& m_store;
        bool m_committed = false;
    };

private:
    bool commitPending();

    QString m_folder;
    Boxes* m_boxes = nullptr;
    bool m_failureReported = false;
    int m_batchDepth = 0;
    // Saves that have not reached the disk yet, by file path and then by "Section/key".
    QHash<QString, QHash<QString, QString>> m_pending;
};
