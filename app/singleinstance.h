#pragma once

#include <QString>

// One clock per user: a lock in the settings folder, held for the whole run. A second start
// finds it taken, asks the running copy to come forward and ends without writing anything.
// Each config home has its own lock, so two users or two test sandboxes never meet.
class SingleInstance
{
public:
    // lockPath is the lock's file, beside the settings.
    explicit SingleInstance(QString lockPath);
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // False when another copy holds the lock; that copy has been asked to come forward.
    // True also when no lock can be kept at all (an unwritable folder): the run goes on.
    bool acquire();

private:
    QString m_lockPath;
    int m_descriptor = -1;
};
