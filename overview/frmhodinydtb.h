#pragma once

#include "common/clock.h"
#include "overview/hoursconversion.h"
#include "overview/monthreading.h"
#include "overview/monthsource.h"
#include "overview/recordeditorhost.h"
#include "overview/recordeditorstate.h"

#include <QFuture>
#include <QList>
#include <QMainWindow>
#include <QStringList>
#include <array>
#include <memory>

class AttendanceDatabase;
class LimitedLineEdit;
class ListingBox;
class SettingsStore;
class QAction;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;
template <typename T> class QFutureWatcher;

// The monthly overview: the listing of one month with its totals, the record editor's row
// and the monthly plan with the optimal day length. Tests reach the controls by their object
// names.
class frmHodinyDTB : public QMainWindow, private RecordEditorHost
{
    Q_OBJECT

public:
    frmHodinyDTB(SettingsStore& store, AttendanceDatabase& database, const Clock& clock,
                 Boxes& boxes, QWidget* parent = nullptr);
    ~frmHodinyDTB() override;

    // Lists the month of the year chosen in "Rok": the records are read and the lines made
    // away from the window, which shows them when they are ready.
    void Nacti(const QString& Mesic1);
    void ZobrazOptimal();
    void mnuOptimal_Click();
    void cmdOptimal_Click();
    void cmdT_Click(int Index);

    // The record editor.
    using EditorMode = RecordEditorState::Mode;
    EditorMode editorMode() const { return m_editor.mode(); }
    bool Edituj(qint16 Radek);
    void PoEdituj(qint16 Radek);
    void Vlozit();
    void Vymazat(qint16 Radek);
    // False while a month is being read, its lines are still going into the text box or its
    // totals into the settings.
    bool listingComplete() const { return !m_reading && m_chunks.isEmpty() && !m_totalsUnsaved; }

    // For the entries other parts add to "Nastavení" and the month they act on.
    QMenu* settingsMenu() const { return mnuNastavOpt; }
    QString listedMonth() const;
    // The month and the year chosen; no year for "Všechny roky".
    MonthSelection listedSelection() const;
    std::optional<int> chosenYear() const;
    MonthSource& source() { return m_source; }

    // The print module the timesheet's "Tisk…" loads.
    void setPrintModule(const QString& path) { m_printModule = path; }

    // "Nepřítomnost…", "Výkaz…", "Saldo od…" and "Jméno na výkazu…" of the menu.
    void mnuNepritomnost_Click();
    void mnuVykaz_Click();
    void mnuSaldo_Click();
    bool mnuJmeno_Click();
    // Removes the absence of a listed line after asking; false when nothing was removed.
    bool removeAbsence(qint64 id);

signals:
    // Nacti began listing this month.
    void monthListed(const MonthSelection& month);
    // The figures of the listed month are shown, and the running balance.
    void figuresShown();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Form_Load();
    void cboMesice_Click();
    void buildWindow();
    void placeOnScreen();
    // The parts go through the reading's future, which keeps every result it was given: each
    // is shared, so that the lines taken from it are freed once they are in the text box.
    using SharedPart = std::shared_ptr<MonthReading>;
    void takeReading(MonthReading& part, bool first);
    void showTotals(const MonthListing& totals);
    void showFigures(const MonthFigures& figures);
    void showRunning(const MonthReading& part);
    void clearFigures();
    void fillYears();
    void showPlace();
    void listingMenu(const QPoint& position);
    void saveTotals();
    void step();
    void appendPendingLines();
    void stopReading();
    void dropReading();

    // RecordEditorHost
    void render(const RecordEditorState& state) override;
    QString boxText(int box) const override;
    void setBoxText(int box, const QString& text) override;
    void focusDate() override;
    Datum today() const override { return m_clock.currentDatum(); }
    Boxes::Answer message(const QString& text, const QString& title, Boxes::Icon icon,
                          Boxes::Buttons buttons) override;
    QString askNumber(const QString& prompt) override;
    void showDatabaseError(const DatabaseStatus& status, DatabaseFailure::Action action) override;
    void listMonth() override;
    const SettingsStore& settings() const override { return m_store; }
    DatabaseResult<AttendanceRecord> readRecord(qint16 number) override;
    DatabaseStatus rewriteRecord(const AttendanceRecord& record) override;
    DatabaseStatus appendRecord(const AttendanceRecord& record) override;
    DatabaseStatus removeRecord(qint16 number) override;

    QGroupBox* Frame1 = nullptr;
    QLabel* Label1 = nullptr;
    QComboBox* cboMesice = nullptr;
    ListingBox* txtHlavni = nullptr;
    std::array<QLabel*, 4> lblNastHod{};
    std::array<QLabel*, 4> Label2{};
    std::array<QLabel*, 9> lblPop{};
    std::array<LimitedLineEdit*, 9> Text2{};
    std::array<QPushButton*, 6> cmdT{};
    QPushButton* cmdOptimal = nullptr;
    QFrame* boxVymaz = nullptr;
    QFrame* boxEdit = nullptr;
    QFrame* boxVloz = nullptr;
    QLabel* m_unreadable = nullptr;
    QLabel* lblRok = nullptr;
    QComboBox* cboRok = nullptr;
    // The month's figures, each a value label read with its caption.
    enum Figure
    {
        Absences,
        Night,
        RestDays,
        Fund,
        Balance,
        Running,
        figureCount
    };
    std::array<QLabel*, figureCount> m_figureCaptions{};
    std::array<QLabel*, figureCount> m_figures{};
    QLabel* m_place = nullptr;
    QLabel* m_localNote = nullptr;
    QAction* mnuNepritomnost = nullptr;
    QAction* mnuVykaz = nullptr;
    QAction* mnuSaldo = nullptr;
    QAction* mnuJmeno = nullptr;
    QMenu* mnuNastavOpt = nullptr;
    QAction* mnuOptimal = nullptr;
    QAction* mnuGraf = nullptr;

    SettingsStore& m_store;
    AttendanceDatabase& m_database;
    const Clock& m_clock;
    Boxes& m_boxes;
    MonthSource m_source;
    HoursConversion m_hours;
    RecordEditorState m_editor;
    // The latest Nacti's reading; an earlier one is canceled, waited for and dropped.
    QFutureWatcher<SharedPart>* m_watcher = nullptr;
    // Earlier readings told to stop and not waited for; the window waits for them as it goes.
    QList<QFuture<SharedPart>> m_dropped;
    bool m_reading = false;
    QStringList m_chunks; // the lines still to go into the listing
    bool m_stepping = false;
    // The totals shown and not yet in the settings: the durable write waits for the window to
    // show them.
    bool m_totalsUnsaved = false;
    // The name the sheet being made is printed with.
    QString m_printName;
    QString m_printModule;
    struct PlaceReading
    {
        DatabaseResult<QList<int>> years;
        qint64 localRecords = 0;
    };
    // Waited for before the window goes: it reads the database the window was given.
    QFuture<PlaceReading> m_places;
    QString m_workedText;
    QString m_overtimeText;
};
