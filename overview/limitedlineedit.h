#pragma once

#include <QLineEdit>

// A text box whose limit holds back typing only: a text the program puts in is kept whole
// (QLineEdit's maxLength would cut it), and the user may still shorten it.
class LimitedLineEdit : public QLineEdit
{
    Q_OBJECT

public:
    LimitedLineEdit(int typingLimit, QWidget* parent = nullptr);
    int typingLimit() const { return m_typingLimit; }
    // The narrowest the box gets; it widens for a longer text the program puts in.
    void setBaseWidth(int width);
    QSize sizeHint() const override;

private:
    void fitText();

    int m_typingLimit;
    int m_baseWidth = 0;
    QString m_held; // the text before the user's edit
};
