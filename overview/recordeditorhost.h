#pragma once

#include "common/boxes.h"
#include "common/datum.h"
#include "db/absence.h"
#include "db/attendancerecord.h"
#include "db/databaseresult.h"
#include "overview/databasefailure.h"

#include <QList>
#include <QString>

class RecordEditorState;
class SettingsStore;

// What the record editor needs of the window it sits in: the seven boxes, the boxes shown,
// the questions and the database. The window answers; tests script the answers.
class RecordEditorHost
{
public:
    virtual ~RecordEditorHost() = default;

    // Puts the state on the buttons, the boxes and the indicators.
    virtual void render(const RecordEditorState& state) = 0;
    virtual QString boxText(int box) const = 0;
    virtual void setBoxText(int box, const QString& text) = 0;
    virtual void focusDate() = 0;
    // Today, for a new record's date.
    virtual Datum today() const = 0;
    // A message box.
    virtual Boxes::Answer message(const QString& text, const QString& title, Boxes::Icon icon,
                                  Boxes::Buttons buttons = Boxes::Buttons::Ok) = 0;
    // The input box for a record number; the empty text when cancelled.
    virtual QString askNumber(const QString& prompt) = 0;
    // The box about a failed operation on the attendance file.
    virtual void showDatabaseError(const DatabaseStatus& status,
                                   DatabaseFailure::Action action) = 0;
    // Lists the month chosen in the window again.
    virtual void listMonth() = 0;
    // The settings: the working time and the break rule, the weekday of the last start-up.
    virtual const SettingsStore& settings() const = 0;

    virtual DatabaseResult<AttendanceRecord> readRecord(qint16 number) = 0;
    virtual DatabaseStatus rewriteRecord(const AttendanceRecord& record) = 0;
    virtual DatabaseStatus appendRecord(const AttendanceRecord& record) = 0;
    virtual DatabaseStatus removeRecord(qint16 number) = 0;
    // The absences stored on the day.
    virtual DatabaseResult<QList<Absence>> absencesOn(const QDate& day) = 0;
};
