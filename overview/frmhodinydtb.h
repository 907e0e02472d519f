#pragma once

#include "common/clock.h"
#include "overview/recordeditorhost.h"
#include "overview/recordeditorstate.h"

#include <QMainWindow>
#include <QString>
#include <array>
#include <optional>

class AttendanceDatabase;
class EditorRow;
class FiguresPanel;
class ListingBox;
class MonthModel;
class SettingsStore;
struct MonthSums;
class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QMenu;
class QVBoxLayout;

// The monthly overview: the listing of one month with its totals, the record editor's row,
// the month's figures and the monthly plan with the optimal day length. The month itself is
// its MonthModel's; the window builds the controls, shows what the model tells and hosts the
// editor. Tests reach the controls by their object names.
class frmHodinyDTB : public QMainWindow, private RecordEditorHost
{
    Q_OBJECT

public:
    frmHodinyDTB(SettingsStore& store, AttendanceDatabase& database, const Clock& clock,
                 Boxes& boxes, QWidget* parent = nullptr);
    ~frmHodinyDTB() override;

    // Lists the month that Mesic1 labels, of the year chosen in "Rok".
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
    bool listingComplete() const;

    // The month listed, for the entries other parts add to "Nastavení".
    MonthModel& model() const { return *m_model; }
    QMenu* settingsMenu() const { return mnuNastavOpt; }

    // The print module the timesheet's "Tisk…" loads.
    void setPrintModule(const QString& path) { m_printModule = path; }

    // "Nepřítomnost…", "Výkaz…", "Saldo od…" and "Jméno na výkazu…" of the menu.
    void mnuNepritomnost_Click();
    void mnuVykaz_Click();
    void mnuSaldo_Click();
    bool mnuJmeno_Click();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Form_Load();
    void cboMesice_Click();
    // The window's parts, top to bottom.
    void buildMenu();
    void buildPlan(QVBoxLayout& page);
    void buildListing(QVBoxLayout& page);
    void buildPlaceLines(QVBoxLayout& page);
    void fitSize();
    void placeOnScreen();
    void connectModel();
    std::optional<int> chosenYear() const;

    // What the model tells.
    void showTotals(const MonthSums& totals, const QString& worked, const QString& overtime);
    void addYears(const QList<int>& years);
    void showLocalRecords(const QString& file, qint64 records);
    void listingMenu(const QPoint& position);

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
    DatabaseResult<QList<Absence>> absencesOn(const QDate& day) override;

    QGroupBox* Frame1 = nullptr;
    QLabel* Label1 = nullptr;
    QComboBox* cboMesice = nullptr;
    QLabel* lblRok = nullptr;
    QComboBox* cboRok = nullptr;
    std::array<QLabel*, 4> lblNastHod{};
    std::array<QLabel*, 4> Label2{};
    ListingBox* txtHlavni = nullptr;
    EditorRow* m_editorRow = nullptr;
    FiguresPanel* m_figures = nullptr;
    QLabel* m_place = nullptr;
    QLabel* m_localNote = nullptr;
    QMenu* mnuNastavOpt = nullptr;
    QAction* mnuOptimal = nullptr;
    QAction* mnuNepritomnost = nullptr;
    QAction* mnuVykaz = nullptr;
    QAction* mnuSaldo = nullptr;
    QAction* mnuJmeno = nullptr;
    QAction* mnuGraf = nullptr;

    SettingsStore& m_store;
    const Clock& m_clock;
    Boxes& m_boxes;
    MonthModel* m_model = nullptr;
    RecordEditorState m_editor;
    // The name the sheet being made is printed with.
    QString m_printName;
    QString m_printModule;
};
