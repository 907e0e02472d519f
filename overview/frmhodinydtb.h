#pragma once

#include "overview/hoursconversion.h"

#include <QMainWindow>
#include <QStringList>
#include <array>
#include <thread>

class AttendanceDatabase;
class LimitedLineEdit;
class SettingsStore;
class QAction;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;

// The monthly overview: the listing of one month with its totals, the record editor's row
// and the monthly plan with the optimal day length.
class frmHodinyDTB : public QMainWindow
{
    Q_OBJECT

public:
    frmHodinyDTB(SettingsStore& store, AttendanceDatabase& database, QWidget* parent = nullptr);
    ~frmHodinyDTB() override;

    // Lists the month: the records are read and the lines made away from the window, which
    // shows them when they are ready.
    void Nacti(const QString& Mesic1);
    void ZobrazOptimal();
    void mnuOptimal_Click();
    void cmdOptimal_Click();
    void cmdT_Click(int Index);

    // The record editor.
    enum class EditorMode
    {
        Idle,
        Editing,
        Inserting
    };
    EditorMode editorMode() const { return m_mode; }
    bool Edituj(qint16 Radek);
    void PoEdituj(qint16 Radek);
    void Vlozit();
    void Vymazat(qint16 Radek);
    void UvolniTlacA(int i);
    void UvolniTlacB();
    // False while a month is being read or its lines are still going into the text box.
    bool listingComplete() const { return !m_reading && m_chunks.isEmpty(); }

    QGroupBox* Frame1 = nullptr;
    QLabel* Label1 = nullptr;
    QComboBox* cboMesice = nullptr;
    QPlainTextEdit* txtHlavni = nullptr;
    std::array<QLabel*, 4> lblNastHod{};
    std::array<QLabel*, 4> Label2{};
    std::array<QLabel*, 9> lblPop{};
    std::array<LimitedLineEdit*, 9> Text2{};
    std::array<QPushButton*, 6> cmdT{};
    QPushButton* cmdOptimal = nullptr;
    QFrame* boxVymaz = nullptr;
    QFrame* boxEdit = nullptr;
    QFrame* boxVloz = nullptr;
    QMenu* mnuNastavOpt = nullptr;
    QAction* mnuOptimal = nullptr;

private:
    void Form_Load();
    void cboMesice_Click();
    void buildWindow();
    void placeOnScreen();
    struct Reading;
    void finishNacti(quint64 generation, const Reading& reading);
    void moreLines(quint64 generation, const QStringList& chunks);
    void startEditing();
    void finishEditing();
    void startInserting();
    void finishInserting();
    void deleteRecord();
    // Checks the boxes and puts the computed length and overtime in; false after the message.
    bool finishingTest();
    void clearBoxes();
    void focusDate();
    void unusableNumber();
    void missingRecord();
    void setIndicatorsHidden();
    void appendPendingLines();

    SettingsStore& m_store;
    AttendanceDatabase& m_database;
    HoursConversion m_hours;
    EditorMode m_mode = EditorMode::Idle;
    bool m_saved = false; // whether the last rewrite or append reached the database
    std::thread m_reader;
    quint64 m_generation = 0; // of the latest Nacti; an older reading is dropped
    bool m_reading = false;
    bool m_hideEditWhenRead = false;
    QStringList m_chunks; // the lines still to go into the listing
    bool m_stepping = false;
};
