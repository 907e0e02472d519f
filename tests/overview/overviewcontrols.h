#pragma once

#include "overview/frmhodinydtb.h"
#include "overview/limitedlineedit.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>

// The overview's controls found by their object names, as a screen reader or a script would.
template <typename T> T* control(const frmHodinyDTB& window, const QString& name)
{
    T* found = window.findChild<T*>(name);
    if (!found)
        qFatal("the overview has no %s", qPrintable(name));
    return found;
}

// cmdT(0..5)
inline QPushButton* cmdT(const frmHodinyDTB& window, int index)
{
    return control<QPushButton>(window, QStringLiteral("cmdT_%1").arg(index));
}

// Text2(0..8)
inline LimitedLineEdit* text2(const frmHodinyDTB& window, int index)
{
    return control<LimitedLineEdit>(window, QStringLiteral("Text2_%1").arg(index));
}

// boxVymaz, boxEdit or boxVloz
inline QFrame* indicator(const frmHodinyDTB& window, const char* name)
{
    return control<QFrame>(window, QLatin1String(name));
}

inline QPlainTextEdit* listing(const frmHodinyDTB& window)
{
    return control<QPlainTextEdit>(window, QStringLiteral("txtHlavni"));
}

inline QComboBox* months(const frmHodinyDTB& window)
{
    return control<QComboBox>(window, QStringLiteral("cboMesice"));
}

inline QComboBox* years(const frmHodinyDTB& window)
{
    return control<QComboBox>(window, QStringLiteral("cboRok"));
}

// Picks a year ("2002") or "Všechny roky" as the user does, which lists the month again.
inline void chooseYear(const frmHodinyDTB& window, const QString& year)
{
    QComboBox* box = years(window);
    const int index = box->findText(year);
    if (index < 0)
        qFatal("no year %s to choose", qPrintable(year));
    box->setCurrentIndex(index);
    emit box->activated(index);
}

// Label2(0..3): the plan and the optimum.
inline QLabel* planLabel(const frmHodinyDTB& window, int index)
{
    return control<QLabel>(window, QStringLiteral("Label2_%1").arg(index));
}
