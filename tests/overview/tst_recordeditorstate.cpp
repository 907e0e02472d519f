/*
 * Drives RecordEditorState through sequences of button presses and checks what it shows, says and
 * asks of the database. ScriptedHost takes the place of the window: it hands out the answers of
 * the user and of the database from two lists, in the order in which the state asks, and logs
 * messages and calls. Each table row starts from a new idle state, types into the boxes just
 * before its last press, and compares the final mode, enabled controls, texts and logs. The order
 * of a row's answers therefore has to match the order of the questions that its presses raise.
 */
#include "common/boxes.h"
#include "editormessages.h"
#include "overview/monthlisting.h"
#include "overview/recordeditorhost.h"
#include "overview/recordeditorstate.h"
#include "settings/settingsstore.h"
#include "shiftrecords.h"
#include "testenvironment.h"

#include <QTest>
#include <memory>

namespace {

using S = RecordEditorState;

// In a row's presses: the month that a Load press asked for arrives.
constexpr int readingEnds = -1;

const QString newRecords = QStringLiteral("Zadejte nové záznamy");
// Texts are compared exactly, so the blank before the question mark counts.
const QString reallyDelete = QStringLiteral("Skutečně vymazat záznam ?");
const QString diskError = QStringLiteral("disk selhal");
const QString over12 = QStringLiteral("Záznam je delší než 12 hodin. Uložit?");

// The days whose absences the scripted database knows: a whole day of vacation, and a day
// whose absences cannot be read.
const QDate vacationDay(2002, 3, 6);
// 7 March 2002 is a Thursday, so the row that uses it types Čt; another weekday would be refused
// before the absences are read.
const QDate unreadableDay(2002, 3, 7);

// The window as the editor sees it: the boxes, the scripted answers of the user and of the
// database, and what was shown and asked for.
class ScriptedHost : public RecordEditorHost
{
public:
    // Keeps a copy, not a reference. A change that the state makes without rendering again stays
    // out of the copy, and the row then fails.
    void render(const RecordEditorState& state) override { rendered = state; }
    QString boxText(int box) const override { return texts[box]; }
    void setBoxText(int box, const QString& text) override { texts[box] = text; }
    void focusDate() override {}
    Datum today() const override { return TestEnvironment::current().platform.currentDatum(); }
    // Each message is logged, but just the ones with a choice take an answer from the list. With
    // the list empty, OkCancel counts as Ok and YesNo as No, so a row must say "yes" to get past a
    // warning.
    Boxes::Answer message(const QString& text, const QString&, Boxes::Icon,
                          Boxes::Buttons buttons) override
    {
        messages << text;
        if (buttons == Boxes::Buttons::OkCancel && !answers.isEmpty())
            return answers.takeFirst() == u"cancel" ? Boxes::Answer::Cancel : Boxes::Answer::Ok;
        if (buttons == Boxes::Buttons::YesNo)
            return !answers.isEmpty() && answers.takeFirst() == u"yes" ? Boxes::Answer::Yes
                                                                       : Boxes::Answer::No;
        return Boxes::Answer::Ok;
    }
    // An empty list gives an empty text, the same as a cancelled input box.
    QString askNumber(const QString&) override
    {
        return answers.isEmpty() ? QString() : answers.takeFirst();
    }
    // Logs the error text alone; the third field of the failure, "disk I/O error", is not expected
    // among the messages.
    void showDatabaseError(const DatabaseStatus& status, DatabaseFailure::Action) override
    {
        messages << status.error;
    }
    void listMonth() override { calls << QStringLiteral("list"); }
    const SettingsStore& settings() const override { return testStore(); }

    // The record is filled in even when the scripted status is a failure. The rows for a failed or
    // missing read expect empty boxes, which proves that the state looks at the status before it
    // uses the value.
    DatabaseResult<AttendanceRecord> readRecord(qint16 number) override
    {
        calls << QStringLiteral("read %1").arg(number);
        DatabaseResult<AttendanceRecord> result;
        // Assigns just the status part of the result, which is its base class, and leaves the
        // value alone.
        static_cast<DatabaseStatus&>(result) = answer();
        result.value.ID = number;
        result.value.polDat = Datum::fromDate(QDate(2002, 6, 12));
        result.value.polDen = QStringLiteral("St");
        result.value.polPCas = Datum::fromTime(7, 32);
        result.value.polOCas = Datum::fromTime(16, 10);
        result.value.polDpd = Datum::fromTime(8, 38);
        result.value.polPre = Datum::fromMinutes(8);
        return result;
    }
    // Logged before the answer is taken, so a write that fails still appears in the calls. The
    // listing line shows the record's number and contents as readable text.
    DatabaseStatus rewriteRecord(const AttendanceRecord& record) override
    {
        calls << QStringLiteral("rewrite ") + MonthListing::line(record).trimmed();
        return answer();
    }
    DatabaseStatus appendRecord(const AttendanceRecord& record) override
    {
        calls << QStringLiteral("append ") + MonthListing::line(record).trimmed();
        return answer();
    }
    DatabaseStatus removeRecord(qint16 number) override
    {
        calls << QStringLiteral("remove %1").arg(number);
        return answer();
    }
    // Takes nothing from the database list and logs no call, because the outcome depends on the
    // day alone. Rows that save a record need no entry for this lookup: {"ok", "failed"} is the
    // read and then the rewrite.
    DatabaseResult<QList<Absence>> absencesOn(const QDate& day) override
    {
        DatabaseResult<QList<Absence>> result;
        if (day == unreadableDay) {
            static_cast<DatabaseStatus&>(result) = {DatabaseStatus::Failed, diskError,
                                                    QStringLiteral("disk I/O error")};
        } else if (day == vacationDay) {
            result.value << absence(day, QStringLiteral("Dovolená"), 510, true);
        }
        return result;
    }

    // What the boxes hold, shared by both sides: presses() types into it, and the state reads and
    // writes it through boxText and setBoxText.
    std::array<QString, S::boxCount> texts;
    QStringList answers;  // input boxes and the deletion's question ("ok", "cancel")
    QStringList database; // "ok", "missing" or "failed", one for each call
    RecordEditorState rendered;
    QStringList messages;
    QStringList calls;

private:
    // One entry is used up by each read, rewrite, append or removal. When the list runs out the
    // call succeeds, so rows list entries just up to the last failure.
    DatabaseStatus answer()
    {
        const QString next = database.isEmpty() ? QStringLiteral("ok") : database.takeFirst();
        DatabaseStatus status;
        if (next == u"missing")
            status.code = DatabaseStatus::Missing;
        else if (next == u"failed")
            status = {DatabaseStatus::Failed, diskError, QStringLiteral("disk I/O error")};
        return status;
    }
};

// Puts position i of the string for index i, so "000010" means that index 4 alone is on. A
// mismatch then shows at once which control differs.
QString flags(int count, const std::function<bool(int)>& on)
{
    QString text;
    for (int i = 0; i < count; ++i)
        text += on(i) ? u'1' : u'0';
    return text;
}

QString modeName(S::Mode mode)
{
    // No default branch, so that a compiler can warn when a mode is added and not named here.
    switch (mode) {
    case S::Mode::Idle:
        return QStringLiteral("idle");
    case S::Mode::Editing:
        return QStringLiteral("editing");
    case S::Mode::Inserting:
        return QStringLiteral("inserting");
    // The rows that press Delete all expect idle afterwards: the question, the input and the
    // removal happen within one press.
    case S::Mode::Deleting:
        return QStringLiteral("deleting");
    }
    return QString();
}

const QStringList empty(7, QString());
const QString dateWanted = QStringLiteral("Datum: zadejte den ve tvaru dd.mm.rrrr");
const QString arrivalWanted = QStringLiteral("Př: zadejte příchod ve tvaru hh:mm");
// The texts of the record that readRecord hands out for number 12. Change the two together.
const QStringList record12{"0012", "12.06.2002", "St", "07:32", "16:10", "08:38", "00:08"};

} // namespace

class TestRecordEditorState : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup() { env.reset(); }

    void presses_data();
    void presses();

private:
    std::unique_ptr<TestEnvironment> env;
};

void TestRecordEditorState::init()
{
    // Comes first, because the clock and the store that are set next belong to the test
    // environment.
    env = std::make_unique<TestEnvironment>();
    // 17 June 2002 is a Monday, so the insert rows expect this date with Po.
    env->platform.setNow(QStringLiteral("17.06.2002 10:00:00"));
    // Not the weekday of today's date, which a new record takes.
    testStore().save(Keys::Den, QStringLiteral("Pá"));
}

void TestRecordEditorState::presses_data()
{
    QTest::addColumn<QList<int>>("presses"); // from idle
    // A null QString leaves a box as it is, while "" empties it. A list shorter than seven leaves
    // the remaining boxes alone.
    QTest::addColumn<QStringList>("typed");  // into the boxes before the last press; null: kept
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<QStringList>("database");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("buttons");    // cmdT(0..5) enabled
    QTest::addColumn<QString>("indicators"); // boxVymaz, boxEdit, boxVloz shown
    QTest::addColumn<QString>("boxes");      // Text2(0..6) enabled
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QStringList>("calls");

    const QStringList none;
    // The leading null keeps the row box: empty after Insert, the number of the record after Edit.
    const QStringList march{QString(), "05.03.2002", "Út", "07:32", "16:10"};
    const QStringList marchComputed{"", "05.03.2002", "Út", "07:32", "16:10", "08:38", "00:08"};
    const QString marchLine = QStringLiteral(
        "05.03.2002  |  Út  |  Př: 07:32  |  Od: 16:10  |  DPD: 08:38  |  Přes: 00:08");

    // Reading a month is no mode: the state stays idle and all buttons stay enabled while the edit
    // indicator is shown.
    QTest::newRow("load: the indicator stands while the month is read")
        << QList<int>{S::Load} << none << none << none << "idle"
        << "111111"
        << "010"
        << "1111111" << empty << none << QStringList{"list"};
    QTest::newRow("load, read") << QList<int>{S::Load, readingEnds} << none << none << none
                                << "idle"
                                << "111111"
                                << "000"
                                << "1111111" << empty << none << QStringList{"list"};
    QTest::newRow("a reading ends that no load asked for")
        << QList<int>{readingEnds} << none << none << none << "idle"
        << "111111"
        << "000"
        << "1111111" << empty << none << none;
    // Cancelling the deletion clears the boxes but must not clear the indicator, since the month
    // has not arrived yet.
    QTest::newRow("load, deletion cancelled: the reading's indicator still stands")
        << QList<int>{S::Load, S::Delete} << none << QStringList{"cancel"} << none << "idle"
        << "111111"
        << "010"
        << "1111111" << empty << QStringList{reallyDelete} << QStringList{"list"};
    QTest::newRow("load, deletion cancelled, read: no indicator is left")
        << QList<int>{S::Load, S::Delete, readingEnds} << none << QStringList{"cancel"} << none
        << "idle"
        << "111111"
        << "000"
        << "1111111" << empty << QStringList{reallyDelete} << QStringList{"list"};
    // The end of the reading may take away just its own indicator. Turning all of them off would
    // hide that an insertion is still going on.
    QTest::newRow("load, insertion, read: the insertion's indicator stays")
        << QList<int>{S::Load, S::Insert, readingEnds} << none << none << none << "inserting"
        << "000001"
        << "001"
        << "1111100" << QStringList{"", "17.06.2002", "Po", "00:00", "00:00", "", ""}
        << QStringList{newRecords} << QStringList{"list"};

    QTest::newRow("edit 12") << QList<int>{S::Edit} << none << QStringList{"12"} << none
                             << "editing"
                             << "000010"
                             << "010"
                             << "0111100" << record12 << none << QStringList{"read 12"};
    // Cancelling gives an empty text, which is no usable number: the message is shown and no read
    // is tried. The 1111100 differs from the row for a missing record, where the row box is left
    // disabled.
    QTest::newRow("edit, cancelled: the row box on again, the computed ones off")
        << QList<int>{S::Edit} << none << none << none << "idle"
        << "111111"
        << "000"
        << "1111100" << empty << QStringList{unusableNumber} << none;
    QTest::newRow("edit, no such record: the row box stays off")
        << QList<int>{S::Edit} << none << QStringList{"99"} << QStringList{"missing"} << "idle"
        << "111111"
        << "000"
        << "0111100" << empty << QStringList{missing} << QStringList{"read 99"};
    QTest::newRow("edit, the read fails")
        << QList<int>{S::Edit} << none << QStringList{"12"} << QStringList{"failed"} << "idle"
        << "111111"
        << "000"
        << "0111100" << empty << QStringList{diskError} << QStringList{"read 12"};
    // The state itself ignores the press of a disabled button, so the insertion neither starts nor
    // shows its message.
    QTest::newRow("edit, a disabled button does nothing")
        << QList<int>{S::Edit, S::Insert} << none << QStringList{"12"} << none << "editing"
        << "000010"
        << "010"
        << "0111100" << record12 << none << QStringList{"read 12"};
    // The length is computed again from the typed times, so 08:38 from the stored record gives way
    // to 10:00. The overtime is 01:00 after the break is taken off. The number 0012 comes from the
    // row box, which the typing left alone.
    QTest::newRow("edit, rewritten with the computed length")
        << QList<int>{S::Edit, S::FinishEdit}
        << QStringList{QString(), "01.07.2002", "Po", "07:00", "17:00"} << QStringList{"12"} << none
        << "idle"
        << "111111"
        << "000"
        << "1111111" << empty << none
        << QStringList{"read 12", "rewrite 0012  |  01.07.2002  |  Po  |  Př: 07:00  |  Od: "
                                  "17:00  |  DPD: 10:00  |  Přes: 01:00"};
    // The refusal comes before the computation, so the boxes still show the old 08:38 and 00:08.
    // The mode stays editing although the indicator goes off; a failed rewrite, by contrast,
    // leaves it on.
    QTest::newRow("edit, a date as arrival: on without the indicator")
        << QList<int>{S::Edit, S::FinishEdit}
        << QStringList{QString(), QString(), QString(), "5.3."} << QStringList{"12"} << none
        << "editing"
        << "000010"
        << "000"
        << "0111100" << QStringList{"0012", "12.06.2002", "St", "5.3.", "16:10", "08:38", "00:08"}
        << QStringList{arrivalWanted} << QStringList{"read 12"};
    QTest::newRow("edit, Po for a Wednesday: refused, the typing kept")
        << QList<int>{S::Edit, S::FinishEdit} << QStringList{QString(), QString(), "Po"}
        << QStringList{"12"} << none << "editing"
        << "000010"
        << "000"
        << "0111100" << QStringList{"0012", "12.06.2002", "Po", "07:32", "16:10", "08:38", "00:08"}
        << QStringList{QStringLiteral(
               "Den: 12.06.2002 je St; zadejte St, nebo pole nechte prázdné")}
        << QStringList{"read 12"};
    QTest::newRow("edit, the rewrite fails: the correction goes on")
        << QList<int>{S::Edit, S::FinishEdit} << none << QStringList{"12"}
        << QStringList{"ok", "failed"} << "editing"
        << "000010"
        << "010"
        << "0111100" << record12 << QStringList{diskError}
        << QStringList{"read 12",
                       "rewrite 0012  |  12.06.2002  |  St  |  Př: 07:32  |  Od: 16:10  |  DPD: "
                       "08:38  |  Přes: 00:08"};
    // Finishing an edit also works from idle, without an Edit press before it: the number is then
    // whatever was typed into the row box.
    QTest::newRow("finish edit, no such record: the typing stays")
        << QList<int>{S::FinishEdit} << QStringList{"77", "05.03.2002", "Út", "07:32", "16:10"}
        << none << QStringList{"missing"} << "idle"
        << "111111"
        << "000"
        << "1111111" << QStringList{"77", "05.03.2002", "Út", "07:32", "16:10", "08:38", "00:08"}
        << QStringList{missing} << QStringList{QStringLiteral("rewrite 0077  |  ") + marchLine};
    // An empty row box is taken as 0 here and reaches the database, unlike an empty answer to the
    // input box, which is refused.
    QTest::newRow("finish edit, an empty row box names record 0")
        << QList<int>{S::FinishEdit} << march << none << QStringList{"missing"} << "idle"
        << "111111"
        << "000"
        << "1111111" << marchComputed << QStringList{missing}
        << QStringList{QStringLiteral("rewrite 0000  |  ") + marchLine};
    // The length and overtime are already filled in when the number is refused, so these two boxes
    // change although no call is made.
    QTest::newRow("finish edit, 1,5 in the row box: nothing written")
        << QList<int>{S::FinishEdit} << QStringList{"1,5", "05.03.2002", "Út", "07:32", "16:10"}
        << none << none << "idle"
        << "111111"
        << "000"
        << "1111111" << QStringList{"1,5", "05.03.2002", "Út", "07:32", "16:10", "08:38", "00:08"}
        << QStringList{unusableNumber} << none;

    QTest::newRow("insert: today and its weekday")
        << QList<int>{S::Insert} << none << none << none << "inserting"
        << "000001"
        << "001"
        << "1111100" << QStringList{"", "17.06.2002", "Po", "00:00", "00:00", "", ""}
        << QStringList{newRecords} << none;
    QTest::newRow("insert, appended")
        << QList<int>{S::Insert, S::FinishInsert} << march << none << none << "idle"
        << "111111"
        << "000"
        << "1111111" << empty << QStringList{newRecords}
        << QStringList{QStringLiteral("append 0000  |  ") + marchLine};
    // A refused insertion keeps its indicator, where a refused edit loses it.
    QTest::newRow("insert, 5.3.02: the indicator stays")
        << QList<int>{S::Insert, S::FinishInsert}
        << QStringList{QString(), "5.3.02", "Út", "07:32", "16:10"} << none << none << "inserting"
        << "000001"
        << "001"
        << "1111100" << QStringList{"", "5.3.02", "Út", "07:32", "16:10", "", ""}
        << QStringList{newRecords, dateWanted} << none;
    // The "" matters: it empties the weekday box, which Insert had filled with Po. The stored line
    // has the full date and Út, both derived from the typed date.
    QTest::newRow("insert, 5.3.2002 and no weekday: the date's weekday stored")
        << QList<int>{S::Insert, S::FinishInsert}
        << QStringList{QString(), "5.3.2002", "", "07:32", "16:10"} << none << none << "idle"
        << "111111"
        << "000"
        << "1111111" << empty << QStringList{newRecords}
        << QStringList{QStringLiteral("append 0000  |  ") + marchLine};
    QTest::newRow("insert, a record of 0:00: refused")
        << QList<int>{S::Insert, S::FinishInsert}
        << QStringList{QString(), "05.03.2002", "Út", "07:32", "07:32"} << none << none
        << "inserting"
        << "000001"
        << "001"
        << "1111100" << QStringList{"", "05.03.2002", "Út", "07:32", "07:32", "", ""}
        << QStringList{newRecords, QStringLiteral("Od: odchod je stejný jako příchod, záznam by "
                                                  "trval 0:00; zadejte odchod ve tvaru hh:mm")}
        << none;
    const QStringList long12{QString(), "05.03.2002", "Út", "06:00", "18:01"};
    const QStringList long12Computed{"", "05.03.2002", "Út", "06:00", "18:01", "12:01", "03:01"};
    // 12:01 is one minute over the limit. Its overtime is 12:01 - 08:30 - 00:30 = 03:01, filled in
    // before the question is asked, so it remains after No.
    QTest::newRow("insert, 12:01 long, Ne: nothing written, the typing kept")
        << QList<int>{S::Insert, S::FinishInsert} << long12 << QStringList{"no"} << none
        << "inserting"
        << "000001"
        << "001"
        << "1111100" << long12Computed << QStringList{newRecords, over12} << none;
    QTest::newRow("insert, 12:01 long, Ano: appended")
        << QList<int>{S::Insert, S::FinishInsert} << long12 << QStringList{"yes"} << none << "idle"
        << "111111"
        << "000"
        << "1111111" << empty << QStringList{newRecords, over12}
        << QStringList{"append 0000  |  05.03.2002  |  Út  |  Př: 06:00  |  Od: 18:01  |  DPD: "
                       "12:01  |  Přes: 03:01"};
    const QString awayAsked =
        QStringLiteral("Na den 06.03.2002 je zapsána nepřítomnost na celý den (Dovolená). Uložit?");
    const QStringList onVacation{QString(), "06.03.2002", "St", "07:32", "16:10"};
    QTest::newRow("insert on a day of vacation, Ne: nothing written")
        << QList<int>{S::Insert, S::FinishInsert} << onVacation << QStringList{"no"} << none
        << "inserting"
        << "000001"
        << "001"
        << "1111100" << QStringList{"", "06.03.2002", "St", "07:32", "16:10", "08:38", "00:08"}
        << QStringList{newRecords, awayAsked} << none;
    // The answers serve two different prompts: "12" goes to the input box of Edit and "yes" to the
    // question about the absence.
    QTest::newRow("edit, moved onto a day of vacation, Ano: rewritten")
        << QList<int>{S::Edit, S::FinishEdit} << onVacation << QStringList{"12", "yes"} << none
        << "idle"
        << "111111"
        << "000"
        << "1111111" << empty << QStringList{awayAsked}
        << QStringList{"read 12", "rewrite 0012  |  06.03.2002  |  St  |  Př: 07:32  |  Od: "
                                  "16:10  |  DPD: 08:38  |  Přes: 00:08"};
    // When the lookup fails, the state cannot tell whether a warning is due, so it shows the error
    // and does not append.
    QTest::newRow("insert, the day's absences cannot be read: nothing written")
        << QList<int>{S::Insert, S::FinishInsert}
        << QStringList{QString(), "07.03.2002", "Čt", "07:32", "16:10"} << none << none
        << "inserting"
        << "000001"
        << "001"
        << "1111100" << QStringList{"", "07.03.2002", "Čt", "07:32", "16:10", "08:38", "00:08"}
        << QStringList{newRecords, diskError} << none;
    // The insertion stays open with its texts, so the same record can be sent again without typing
    // it anew.
    QTest::newRow("insert, the append fails: the typing stays")
        << QList<int>{S::Insert, S::FinishInsert} << march << none << QStringList{"failed"}
        << "inserting"
        << "000001"
        << "001"
        << "1111100" << marchComputed << QStringList{newRecords, diskError}
        << QStringList{QStringLiteral("append 0000  |  ") + marchLine};

    const QStringList dated{QString(), "05.03.2002"};
    const QStringList datedKept{"", "05.03.2002", "", "", "", "", ""};
    QTest::newRow("delete, cancelled: the boxes cleared")
        << QList<int>{S::Delete} << dated << QStringList{"cancel"} << none << "idle"
        << "111111"
        << "000"
        << "1111111" << empty << QStringList{reallyDelete} << none;
    // The number comes from the input box, not from the row box, which is empty here; 0002 is read
    // as 2. Unlike a cancelled deletion, a confirmed one keeps the boxes.
    QTest::newRow("delete 2: the boxes kept")
        << QList<int>{S::Delete} << dated << QStringList{"ok", "0002"} << none << "idle"
        << "111111"
        << "000"
        << "1111111" << datedKept << QStringList{reallyDelete} << QStringList{"remove 2"};
    // Confirmed, but without a number: the boxes are cleared as after a cancel, and no removal is
    // called.
    QTest::newRow("delete, no number: nothing removed")
        << QList<int>{S::Delete} << dated << QStringList{"ok", ""} << none << "idle"
        << "111111"
        << "000"
        << "1111111" << empty << QStringList{reallyDelete, unusableNumber} << none;
    QTest::newRow("delete, the removal fails")
        << QList<int>{S::Delete} << dated << QStringList{"ok", "2"} << QStringList{"failed"}
        << "idle"
        << "111111"
        << "000"
        << "1111111" << datedKept << QStringList{reallyDelete, diskError}
        << QStringList{"remove 2"};
}

void TestRecordEditorState::presses()
{
    QFETCH(QList<int>, presses);
    QFETCH(QStringList, typed);
    QFETCH(QStringList, answers);
    QFETCH(QStringList, database);
    ScriptedHost host;
    host.answers = answers;
    host.database = database;
    RecordEditorState state;
    for (qsizetype i = 0; i < presses.size(); ++i) {
        // Typing waits for the last press because earlier ones, such as Edit and Insert, fill the
        // boxes themselves and would overwrite it.
        if (i == presses.size() - 1)
            for (qsizetype box = 0; box < typed.size(); ++box)
                if (!typed[box].isNull())
                    host.texts[box] = typed[box];
        if (presses[i] == readingEnds)
            state.readingEnded(host);
        else
            state.press(presses[i], host);
    }
    // What the window was last given to show.
    const RecordEditorState& shown = host.rendered;
    // The mode is asked of the state itself, the controls of the rendered copy. QTEST leaves the
    // method at the first mismatch, so a wrong mode is reported before its consequences.
    QTEST(modeName(state.mode()), "mode");
    QTEST(flags(S::buttonCount, [&](int i) { return shown.buttonEnabled(i); }), "buttons");
    // The order is delete, edit, insert, the same as in the column's comment: "010" is the edit
    // indicator.
    QTEST(flags(3,
                [&](int i) {
                    return i == 0   ? shown.deleteShown()
                           : i == 1 ? shown.editShown()
                                    : shown.insertShown();
                }),
          "indicators");
    QTEST(flags(S::boxCount, [&](int i) { return shown.boxEnabled(i); }), "boxes");
    QTEST(QStringList(host.texts.begin(), host.texts.end()), "texts");
    QTEST(host.messages, "messages");
    // Compares the whole list in order, so an extra call fails the row just as a missing one does.
    QTEST(host.calls, "calls");
}

QTEST_GUILESS_MAIN(TestRecordEditorState)
#include "tst_recordeditorstate.moc"
