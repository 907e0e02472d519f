#pragma once

#include <QWidget>
#include <array>

class LimitedLineEdit;
class QFrame;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;
class RecordEditorState;

// The overview's rows under the listing: the record editor's boxes Text2(0) to Text2(6), its
// buttons cmdT(0) to cmdT(5) with their indicators, the plan's "Op&timal", and the month's
// totals in Text2(7) and Text2(8).
class EditorRow : public QWidget
{
    Q_OBJECT

public:
    explicit EditorRow(QWidget* parent = nullptr);

    // The editor's state on the buttons, the boxes and the indicators.
    void render(const RecordEditorState& state);
    QString boxText(int box) const;
    void setBoxText(int box, const QString& text);
    void focusDate();
    // The totals as hours texts, and how many records they leave out.
    void showTotals(const QString& worked, const QString& overtime, qint64 unreadable);

signals:
    // cmdT(button) was pressed.
    void pressed(int button);
    void optimalPressed();
    // The user typed in the date's box.
    void dateEdited();

private:
    void buildBoxes(QVBoxLayout& rows);
    void buildButtons(QHBoxLayout& bottom);
    void buildTotals(QHBoxLayout& bottom);

    std::array<QLabel*, 9> lblPop{};
    std::array<LimitedLineEdit*, 9> Text2{};
    std::array<QPushButton*, 6> cmdT{};
    QPushButton* cmdOptimal = nullptr;
    QFrame* boxVymaz = nullptr;
    QFrame* boxEdit = nullptr;
    QFrame* boxVloz = nullptr;
    QLabel* m_unreadable = nullptr;
};
