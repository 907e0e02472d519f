#pragma once

#include "overview/monthpicture.h"

#include <QWidget>

class AttendanceDatabase;
class PictureCanvas;
class QPushButton;
class QTabWidget;
class SettingsStore;
template <typename T> class QFutureWatcher;

// The picture of the month the overview lists and of its year, in two tabs. The records are
// read and the figures worked out away from the window.
class frmGraf : public QWidget
{
    Q_OBJECT

public:
    frmGraf(const SettingsStore& store, AttendanceDatabase& database, QWidget* parent = nullptr);
    ~frmGraf() override;

    // Draws the month label's picture afresh; an earlier reading is dropped.
    void showMonth(const QString& label);
    // The month's picture is drawn, the year's may still be coming.
    bool monthReady() const { return m_monthReady; }
    bool yearReady() const { return m_yearReady; }
    // Writes the current tab's picture as PNG; false after telling the user why not.
    bool savePicture(const QString& path);
    void chooseAndSave();

    // The figures a reading hands over: the month first, then its year.
    struct Reading
    {
        std::optional<MonthPicture> month;
        std::optional<YearPicture> year;
        QString error;
    };

signals:
    void monthDrawn();
    void yearDrawn();

private:
    void placeBeside(const QWidget* overview);
    void take(const Reading& reading);
    void stopReading();

    const SettingsStore& m_store;
    AttendanceDatabase& m_database;
    QTabWidget* m_tabs = nullptr;
    PictureCanvas* m_monthCanvas = nullptr;
    PictureCanvas* m_yearCanvas = nullptr;
    QPushButton* m_save = nullptr;
    QFutureWatcher<Reading>* m_watcher = nullptr;
    QString m_label;
    bool m_monthReady = false;
    bool m_yearReady = false;
};
