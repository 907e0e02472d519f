#pragma once

#include "settings/settingsinput.h"

#include <QWidget>
#include <array>

class Boxes;
class Clock;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class SettingsStore;

// The settings dialog: fills its boxes from the store, checks the input and writes it.
// Closing it from the caption bar discards the input.
class frmNastavTimer : public QWidget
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

    std::array<QLineEdit*, 19> Text1{};
    std::array<QLabel*, 10> lblNastPD{};
    std::array<QLabel*, 8> lblDvojtec{};
    QGroupBox* Frame1 = nullptr;
    QGroupBox* Frame2 = nullptr;
    QGroupBox* Frame3 = nullptr;
    QComboBox* cboMiniPD = nullptr;
    QCheckBox* cbxJmeniny = nullptr;
    std::array<QRadioButton*, 3> Option1{};
    QLineEdit* txtPozor = nullptr;
    QPushButton* cmdPouzij = nullptr;

private:
    void buildControls();
    void placeInGap(QLabel* label, const QList<QWidget*>& widgets);
    void placeWindow();
    void showInput(const SettingsInput& input);

    QWidget& m_mainWindow;
    SettingsStore& m_store;
    const Clock& m_clock;
    Boxes& m_boxes;
};
