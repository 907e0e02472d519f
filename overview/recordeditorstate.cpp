/*
 * Carries a button press through the record editor: it switches buttons and boxes on and off, asks
 * the user through the host, and ends in a database call. The object holds the mode, the enabled
 * flags and the indicators, while the texts stay in the host's boxes and are read from there when
 * a step needs them. Starting steps lock the row and ask or prefill, finishing steps run
 * finishingTest() and then write through rewrite() or append(). backToIdle() is the common way
 * out, and a change of state shows only once render() is called.
 */
#include "overview/recordeditorstate.h"

#include "common/boxes.h"
#include "common/names.h"
#include "overview/recordeditorhost.h"

#include <utility>

namespace {

const QString numberTitle = QStringLiteral("Číslo řádku:");
const QString correctionTitle = QStringLiteral("Oprava vstupních údajů:");

void unusableNumber(RecordEditorHost& host)
{
    host.message(QStringLiteral("Vstupní údaje neodpovídají danému formátu ! Prosím opravte !"),
                 correctionTitle, ::Boxes::Icon::Stop);
}

void missingRecord(RecordEditorHost& host)
{
    host.message(QStringLiteral("Žádný záznam v databázi !"), QStringLiteral("Záznam neexistuje :"),
                 ::Boxes::Icon::Stop);
}

// Reads the boxes anew rather than taking texts from the caller. The ID stays 0 here: rewrite()
// sets it afterwards, append() sends the record as it is.
AttendanceRecord boxesRecord(const RecordEditorHost& host, const RecordEditor::Computed& computed)
{
    using S = RecordEditorState;
    return RecordEditor::record(host.boxText(S::Date), host.boxText(S::Arrival),
                                host.boxText(S::Departure), computed);
}

} // namespace

void RecordEditorState::press(int button, RecordEditorHost& host)
{
    // The range test must come first, since m_buttons is indexed without a check of its own. The
    // enabled flag also keeps the other buttons quiet while a press waits for an answer.
    if (button < 0 || button >= buttonCount || !m_buttons[button])
        return;
    switch (button) {
    case Load:
        // Set before listMonth(), so that the end of the reading finds the flag whenever it comes,
        // even during that call. Mode and buttons stay as they are.
        m_reading = true;
        host.render(*this);
        host.listMonth();
        break;
    case Edit:
        startEditing(host);
        break;
    case Insert:
        startInserting(host);
        break;
    case Delete:
        deleteRecord(host);
        break;
    case FinishEdit:
        finishEditing(host);
        break;
    case FinishInsert:
        finishInserting(host);
        break;
    }
}

void RecordEditorState::readingEnded(RecordEditorHost& host)
{
    // Clears the flag and tells whether it was set: a call without a Load press before it, or a
    // second call for the same press, draws nothing.
    if (!std::exchange(m_reading, false))
        return;
    host.render(*this);
}

void RecordEditorState::dateEdited(RecordEditorHost& host)
{
    if (const auto day = RecordEditor::typedDate(host.boxText(Date)))
        host.setBoxText(Weekday, RecordEditor::weekdayOf(*day));
}

void RecordEditorState::startEditing(RecordEditorHost& host)
{
    host.focusDate();
    onlyButton(FinishEdit);
    m_editShown = true;
    // The number comes from the prompt, and length and overtime are computed, so these boxes are
    // closed before the prompt opens.
    m_boxes[Number] = m_boxes[Length] = m_boxes[Overtime] = false;
    host.render(*this);
    const auto number = RecordEditor::recordNumber(host.askNumber(
        QStringLiteral("Zadejte číslo řádku, které chcete opravit.\r\nDélka PD + přesčas bude "
                       "dopočítán.")));
    if (!number) {
        backToIdle(host, Boxes::Clear, {Number});
        unusableNumber(host);
        return;
    }
    read(*number, host);
}

bool RecordEditorState::read(qint16 number, RecordEditorHost& host)
{
    const DatabaseResult<AttendanceRecord> found = host.readRecord(number);
    if (found.ok()) {
        const QStringList texts = RecordEditor::boxTexts(found.value);
        // boxTexts() must keep to the order of the Box enumeration, because one index serves both
        // the texts and the boxes.
        for (int i = 0; i < boxCount; ++i)
            host.setBoxText(i, texts[i]);
        m_mode = Mode::Editing;
        return true;
    }
    if (found.missing())
        missingRecord(host);
    else
        host.showDatabaseError(found, DatabaseFailure::Action::Read);
    backToIdle(host, Boxes::Clear, {});
    return false;
}

void RecordEditorState::finishEditing(RecordEditorHost& host)
{
    const auto computed = finishingTest(host);
    if (!computed) {
        // The correction goes on without its indicator.
        m_editShown = false;
        host.render(*this);
        return;
    }
    // An empty box names no record, as 0 would.
    const QString typed = host.boxText(Number).trimmed();
    // The number is taken from the box, not remembered from the prompt, as FinishEdit is also
    // enabled in Idle, where no prompt came before. "0012" gives 12, an empty box gives 0, and
    // "12a" gives nothing and stops below.
    const auto number =
        typed.isEmpty() ? std::optional<qint16>(0) : RecordEditor::recordNumber(typed);
    if (!number) {
        // A number typed by hand that is no number: the typing stays for the user to mend.
        unusableNumber(host);
        return;
    }
    rewrite(*number, *computed, host);
}

void RecordEditorState::rewrite(qint16 number, RecordEditorHost& host)
{
    // Skips finishingTest(), so the boxes must already hold times that compute() can take.
    rewrite(number,
            RecordEditor::compute(host.boxText(Arrival), host.boxText(Departure), host.settings()),
            host);
}

void RecordEditorState::rewrite(qint16 number, const RecordEditor::Computed& computed,
                                RecordEditorHost& host)
{
    AttendanceRecord r = boxesRecord(host, computed);
    r.ID = number;
    const DatabaseStatus status = host.rewriteRecord(r);
    if (status.ok()) {
        backToIdle(host, Boxes::Clear, {Number, Length, Overtime});
    } else if (status.missing()) {
        // Nothing was written. The boxes keep what was typed, and the editor is free again,
        // so that the day can be inserted instead or the number mended.
        missingRecord(host);
        backToIdle(host, Boxes::Keep, {Number});
    } else {
        // Mode, buttons and texts stay, so the same press can be tried again.
        host.showDatabaseError(status, DatabaseFailure::Action::Write);
    }
}

void RecordEditorState::startInserting(RecordEditorHost& host)
{
    host.focusDate();
    onlyButton(FinishInsert);
    m_insertShown = true;
    host.render(*this);
    host.message(QStringLiteral("Zadejte nové záznamy"), QStringLiteral("Nové záznamy:"),
                 ::Boxes::Icon::Information);
    m_boxes[Length] = m_boxes[Overtime] = false;
    const Datum today = host.today();
    host.setBoxText(Date, today.toDateText());
    host.setBoxText(Weekday, RecordEditor::weekdayOf(today.date()));
    host.setBoxText(Arrival, QStringLiteral("00:00"));
    host.setBoxText(Departure, QStringLiteral("00:00"));
    m_mode = Mode::Inserting;
    host.render(*this);
}

void RecordEditorState::finishInserting(RecordEditorHost& host)
{
    if (const auto computed = finishingTest(host))
        append(*computed, host);
}

void RecordEditorState::append(RecordEditorHost& host)
{
    append(RecordEditor::compute(host.boxText(Arrival), host.boxText(Departure), host.settings()),
           host);
}

void RecordEditorState::append(const RecordEditor::Computed& computed, RecordEditorHost& host)
{
    const DatabaseStatus status = host.appendRecord(boxesRecord(host, computed));
    if (status.ok())
        backToIdle(host, Boxes::Clear, {Length, Overtime});
    else
        host.showDatabaseError(status, DatabaseFailure::Action::Write);
}

void RecordEditorState::deleteRecord(RecordEditorHost& host)
{
    onlyButton(Delete);
    m_deleteShown = true;
    m_mode = Mode::Deleting;
    host.render(*this);
    if (host.message(QStringLiteral("Skutečně vymazat záznam ?"), QStringLiteral("Vymazat :"),
                     ::Boxes::Icon::Question,
                     ::Boxes::Buttons::OkCancel) == ::Boxes::Answer::Cancel) {
        backToIdle(host, Boxes::Clear, {});
        return;
    }
    const auto number = RecordEditor::recordNumber(
        host.askNumber(QStringLiteral("Zadejte číslo řádku, které chcete vymazat.")));
    if (number) {
        remove(*number, host);
        backToIdle(host, Boxes::Keep, {});
    } else {
        unusableNumber(host);
        backToIdle(host, Boxes::Clear, {});
    }
}

void RecordEditorState::remove(qint16 number, RecordEditorHost& host)
{
    const DatabaseStatus status = host.removeRecord(number);
    // Tests failed() and not !ok(), so that a number without a record stays silent.
    if (status.failed())
        host.showDatabaseError(status, DatabaseFailure::Action::Remove);
}

// Goes from the checks that need only the boxes to the database and then to the user. The computed
// texts are put in before the database is asked, so they remain even when the test ends with
// nothing. Mode and buttons are left to the callers.
std::optional<RecordEditor::Computed> RecordEditorState::finishingTest(RecordEditorHost& host)
{
    host.focusDate();
    const QString date = host.boxText(Date);
    const QString arrival = host.boxText(Arrival);
    const QString departure = host.boxText(Departure);
    if (const auto refused =
            RecordEditor::refusal(date, host.boxText(Weekday), arrival, departure)) {
        host.message(*refused, correctionTitle, ::Boxes::Icon::Stop);
        return std::nullopt;
    }
    // refusal() has already turned away a date that is no real day, so the optional holds a value.
    const QDate day = *RecordEditor::typedDate(date);
    const RecordEditor::Computed computed =
        RecordEditor::compute(arrival, departure, host.settings());
    host.setBoxText(Weekday, RecordEditor::weekdayOf(day));
    host.setBoxText(Length, computed.lengthText);
    host.setBoxText(Overtime, computed.overtimeText);
    const DatabaseResult<QList<Absence>> away = host.absencesOn(day);
    if (!away.ok()) {
        host.showDatabaseError(away, DatabaseFailure::Action::Read);
        return std::nullopt;
    }
    // The first answer other than Yes ends the test and later questions are not asked; without
    // questions the record passes at once.
    for (const QString& question : RecordEditor::questions(computed.length, away.value))
        if (host.message(question, QStringLiteral("Uložit záznam :"), ::Boxes::Icon::Question,
                         ::Boxes::Buttons::YesNo) != ::Boxes::Answer::Yes)
            return std::nullopt;
    return computed;
}

void RecordEditorState::onlyButton(int button)
{
    m_buttons.fill(false);
    m_buttons[button] = true;
}

// Boxes means the private enumeration here, which is why member functions write the message box
// types as ::Boxes. The enable list only adds: a box not named keeps its flag. m_reading is not
// touched, so the edit indicator can stay on for a month still being read.
void RecordEditorState::backToIdle(RecordEditorHost& host, Boxes boxes,
                                   std::initializer_list<int> enable)
{
    m_mode = Mode::Idle;
    m_buttons.fill(true);
    m_deleteShown = m_editShown = m_insertShown = false;
    for (int box : enable)
        m_boxes[box] = true;
    if (boxes == Boxes::Clear)
        for (int i = 0; i < boxCount; ++i)
            host.setBoxText(i, QString());
    host.render(*this);
}
