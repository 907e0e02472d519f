#pragma once

#include <QString>
#include <memory>

class AttendanceDatabase;
class SettingsStore;
struct ProgramFiles;

// The one place that decides where the records are: the PostgreSQL server named in the
// settings ([Db] Url), else pd.mdb beside the program.
namespace DatabaseChoice {

std::unique_ptr<AttendanceDatabase> of(const SettingsStore& store, const ProgramFiles& files);
// The server's engine for a URL, with this computer's name on the records it writes;
// localFile is the file whose records stay behind.
std::unique_ptr<AttendanceDatabase> server(const QString& url, const QString& localFile = {});
// The name of this computer as the server's records keep it.
QString computerName();

} // namespace DatabaseChoice
