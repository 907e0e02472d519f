#pragma once

#include "settings/settingsinput.h"

#include <QDialog>
#include <array>

class Boxes;
class Clock;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class SettingsStore;

// The settings dialog: fills its boxes from the store, checks the input and writes it.
// Enter presses "Použít"; closing it from the caption bar or with Escape discards the input.
class frmNastavTimer : public QDialog
{
    Q_OBJECT
public:
    // Placed from the main window's width; loads the stored settings at once.
    frmNastavTimer(QWidget& mainWindow, SettingsStore& store, const Clock& clock, Boxes& boxes);
    ~frmNastavTimer() override;

    void Form_Load();
    void cmdPouzij_Click();
    // Writes every setting and says whether it was kept; the user is told either way.
    bool NastavRegistrPoprve1();

    // What the controls hold now.
    SettingsInput input() const;

    std::array<QLineEdit*, 22> Text1{};
    std::array<QLabel*, 13> lblNastPD{};
    std::array<QLabel*, 9> lblDvojtec{};
    QGroupBox* Frame1 = nullptr;
    QGroupBox* Frame2 = nullptr;
    QGroupBox* Frame3 = nullptr;
    QComboBox* cboMiniPD = nullptr;
    QLabel* lblMiniPD = nullptr; // the corner list's caption
    QCheckBox* cbxJmeniny = nullptr;
    std::array<QRadioButton*, 3> Option1{};
    QLineEdit* txtPozor = nullptr;
    QPushButton* cmdPouzij = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    // The frames and the bottom row, each with its controls.
    void buildWorkingTime();
    void buildEvents();
    void buildOwnText();
    QHBoxLayout* buildStartMode();
    QLabel* makeLabel(int index, const QString& text);
    QLineEdit* makeBox(int index, const QString& design);
    QLabel* makeColon();
    QGridLayout* makeFrame(QGroupBox*& frame, const char* name, const QString& caption);
    // A caption, an hour box, ":" and a minute box.
    void addTimeRow(QGridLayout* grid, int row, QLabel* caption, int hourBox, const QString& hour,
                    const QString& minute);
    void nameTimeBoxes(int hourBox, const QString& caption);
    void placeInGap(QLabel* label, const QList<QWidget*>& widgets);
    void placeWindow();
    void showInput(const SettingsInput& input);

    QWidget& m_mainWindow;
    SettingsStore& m_store;
    const Clock& m_clock;
    Boxes& m_boxes;
    int m_colons = 0;
};
