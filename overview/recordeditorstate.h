#pragma once

#include "overview/recordeditor.h"

#include <array>
#include <initializer_list>
#include <optional>

class RecordEditorHost;

// The record editor's row below the listing: which of the six buttons cmdT(0..5) and which of
// the seven boxes Text2(0..6) are enabled, which indicator stands, and what a press does with
// the user's and the database's answers. The state changes in place, so that a reading which
// ends while a press waits for a box is not undone when the press goes on.
class RecordEditorState
{
public:
    enum class Mode
    {
        Idle,
        Editing,
        Inserting,
        Deleting
    };
    // cmdT(0..5)
    enum Button
    {
        Load,
        Edit,
        Insert,
        Delete,
        FinishEdit,
        FinishInsert,
        buttonCount
    };
    // Text2(0..6)
    enum Box
    {
        Number,
        Date,
        Weekday,
        Arrival,
        Departure,
        Length,
        Overtime,
        boxCount
    };

    Mode mode() const { return m_mode; }
    bool buttonEnabled(int button) const { return m_buttons.at(button); }
    bool boxEnabled(int box) const { return m_boxes.at(box); }
    bool deleteShown() const { return m_deleteShown; }
    // boxEdit stands for a correction and while the month that Load asked for is read.
    bool editShown() const { return m_editShown || m_reading; }
    bool insertShown() const { return m_insertShown; }

    // A press of cmdT(button); a disabled button does nothing.
    void press(int button, RecordEditorHost& host);
    // The month that a Load press asked for has arrived, read or not.
    void readingEnded(RecordEditorHost& host);
    // The user changed the date: a real day puts its weekday into the weekday box.
    void dateEdited(RecordEditorHost& host);

    // The steps of the presses, also on their own. Reads the record into the boxes for a
    // correction; false, and back to idle, when it cannot.
    bool read(qint16 number, RecordEditorHost& host);
    // Writes the boxes over the record; back to idle when done or when there is no such record.
    void rewrite(qint16 number, RecordEditorHost& host);
    // Appends the boxes as a new record; back to idle when done.
    void append(RecordEditorHost& host);
    // A number that names no record deletes nothing, silently.
    void remove(qint16 number, RecordEditorHost& host);

private:
    void startEditing(RecordEditorHost& host);
    void finishEditing(RecordEditorHost& host);
    void startInserting(RecordEditorHost& host);
    void finishInserting(RecordEditorHost& host);
    void deleteRecord(RecordEditorHost& host);
    void rewrite(qint16 number, const RecordEditor::Computed& computed, RecordEditorHost& host);
    void append(const RecordEditor::Computed& computed, RecordEditorHost& host);
    // The boxes checked, the weekday, length and overtime put in, and what a record so long or
    // on a day away needs asked answered "Ano"; none after a refusal or a "Ne".
    std::optional<RecordEditor::Computed> finishingTest(RecordEditorHost& host);
    void onlyButton(int button);
    enum class Boxes
    {
        Keep,
        Clear
    };
    // Every button free and no indicator; `enable` turns those boxes back on.
    void backToIdle(RecordEditorHost& host, Boxes boxes, std::initializer_list<int> enable);

    Mode m_mode = Mode::Idle;
    std::array<bool, buttonCount> m_buttons{true, true, true, true, true, true};
    std::array<bool, boxCount> m_boxes{true, true, true, true, true, true, true};
    bool m_deleteShown = false;
    bool m_editShown = false;
    bool m_insertShown = false;
    bool m_reading = false; // the month a Load press asked for is still being read
};
