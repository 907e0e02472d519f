#pragma once

#include "db/monthselection.h"
#include "overview/monthpicture.h"
#include "overview/monthsource.h"

class MonthModel;

#include <QWidget>

class PictureCanvas;
class QPushButton;
class QTabWidget;
template <typename T> class QFutureWatcher;

// The picture of the month the overview lists and of its year, in two tabs, drawn anew each
// time the month is listed. The month's source reads the records and works out the figures
// away from the window.
class frmGraf : public QWidget
{
    Q_OBJECT

public:
    frmGraf(const MonthModel& month, QWidget* parent = nullptr);
    ~frmGraf() override;

    // Draws the month's picture afresh; an earlier reading is dropped.
    void showMonth(const MonthSelection& month);
    // The month's picture is drawn, the year's may still be coming.
    bool monthReady() const { return m_monthReady; }
    bool yearReady() const { return m_yearReady; }
    // Writes the current tab's picture as PNG; false after telling the user why not.
    bool savePicture(const QString& path);
    void chooseAndSave();

    using Reading = MonthSource::PictureReading;

signals:
    void monthDrawn();
    void yearDrawn();

private:
    void placeBeside(const QWidget* overview);
    void take(const Reading& reading);
    void stopReading();

    MonthSource m_source;
    QTabWidget* m_tabs = nullptr;
    PictureCanvas* m_monthCanvas = nullptr;
    PictureCanvas* m_yearCanvas = nullptr;
    QPushButton* m_save = nullptr;
    QFutureWatcher<Reading>* m_watcher = nullptr;
    QString m_label;
    bool m_monthReady = false;
    bool m_yearReady = false;
};
