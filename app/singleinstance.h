#pragma once

#include <QString>
#include <memory>

class QLockFile;

// One clock per user: a lock in the settings folder, held for the whole run. A second start
// finds it taken, asks the running copy to come forward and ends without writing anything.
// Each config home has its own lock, so two users or two test sandboxes never meet.
class SingleInstance
{
public:
    // lockPath is the lock's file, beside the settings.
    explicit SingleInstance(QString lockPath);
    ~SingleInstance();

    // False when another copy holds the lock; that copy has been asked to come forward.
    // True also when no lock can be kept at all (an unwritable folder): the run goes on.
    bool acquire();

private:
    QString m_lockPath;
    std::unique_ptr<QLockFile> m_lock;
};
