#pragma once

#include <QDialog>

class LimitedLineEdit;
class MonthSource;
class QComboBox;
class QLineEdit;
class QPushButton;

// " Nepřítomnost :": a vacation, a sick day or hours away, from one day to another. "Uložit"
// stores one absence for each working day of the range, or tells in a box why nothing was
// stored and keeps the typing.
class frmNepritomnost : public QDialog
{
    Q_OBJECT

public:
    frmNepritomnost(const MonthSource& source, QWidget* parent = nullptr);

    // Checks, stores and closes; false when a box said why nothing was stored.
    bool cmdUlozit_Click();

signals:
    // Absences were stored: the listing is read again.
    void stored();

private:
    const MonthSource& m_source;
    LimitedLineEdit* txtOd = nullptr;
    LimitedLineEdit* txtDo = nullptr;
    QComboBox* cboDruh = nullptr;
    LimitedLineEdit* txtHodiny = nullptr;
    QLineEdit* txtPoznamka = nullptr;
    QPushButton* cmdUlozit = nullptr;
    QPushButton* cmdZrusit = nullptr;
};
