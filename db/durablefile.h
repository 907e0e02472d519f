#pragma once

#include <QString>

// Small pieces for files that must survive a power cut.
namespace DurableFile {

// Writes every byte, retrying after interruptions; false on any failure.
bool writeAll(int fd, const char* data, qsizetype size);

// Makes a new, renamed or removed name of this file survive a power cut.
void syncFolderOf(const QString& filePath);

} // namespace DurableFile
