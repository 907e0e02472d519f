#pragma once

#include <QList>
#include <QString>
#include <functional>

// The modal boxes the program shows: message boxes and input boxes, those that wait for
// their answer and those that stand while the program runs on. Nothing else shows a box.
class Boxes
{
public:
    enum class Icon
    {
        None,
        Stop,
        Question,
        Exclamation,
        Information
    };
    enum class Buttons
    {
        Ok,
        OkCancel,
        YesNoCancel,
        YesNo,
        // "OK" and "Byla to práce" (answered No); Escape and the close button are "OK".
        OkOrWork
    };
    enum class Answer
    {
        Ok,
        Cancel,
        Yes,
        No
    };
    // A box opened without waiting for it; 0 is no box.
    using BoxId = quint64;

    virtual ~Boxes();

    // Nothing is shown while the system closes the program: nothing may wait for the user
    // then, and the answer is Ok (an input box's is the empty text).
    Answer messageBox(const QString& text, const QString& title, Icon icon,
                      Buttons buttons = Buttons::Ok);
    // The empty text when cancelled.
    QString inputBox(const QString& prompt, const QString& title, const QString& defaultText);

    // Boxes that stand, modal to the main window, while the program runs on: no event loop
    // of their own, so the day's clock ticks behind them. `answered` gets the answer once it
    // is given; a box closed by closeBox() or by the system's close answers nothing. While the
    // system closes the program nothing is opened, and 0 comes back.
    BoxId openMessageBox(const QString& text, const QString& title, Icon icon,
                         Buttons buttons = Buttons::Ok, std::function<void(Answer)> answered = {});
    // The answer is the empty text when cancelled.
    BoxId openInputBox(const QString& prompt, const QString& title, const QString& defaultText,
                       std::function<void(const QString&)> answered);
    // Closes an open box without an answer; a box that is gone already is nothing to close.
    void closeBox(BoxId id);
    // Runs `then` once no open box stands, at once when none does.
    void whenNoBoxStands(std::function<void()> then);

    // True while a modal box or dialog waits for the user.
    virtual bool boxStanding() const { return !m_open.isEmpty(); }

    // Set while the system is closing the program: the open boxes close unanswered.
    bool systemClosing() const { return m_systemClosing; }
    void setSystemClosing(bool closing);

protected:
    virtual Answer showMessageBox(const QString& text, const QString& title, Icon icon,
                                  Buttons buttons) = 0;
    virtual QString showInputBox(const QString& prompt, const QString& title,
                                 const QString& defaultText) = 0;
    // Put an open box on the screen, and take it away again; the answer comes back through
    // openBoxAnswered().
    virtual void showOpenMessageBox(BoxId id, const QString& text, const QString& title, Icon icon,
                                    Buttons buttons) = 0;
    virtual void showOpenInputBox(BoxId id, const QString& prompt, const QString& title,
                                  const QString& defaultText) = 0;
    virtual void hideOpenBox(BoxId id) = 0;
    // The user answered the open box (the text is an input box's answer).
    void openBoxAnswered(BoxId id, Answer answer, const QString& text = QString());

private:
    struct OpenBox
    {
        BoxId id = 0;
        std::function<void(Answer)> answerOfMessage;
        std::function<void(const QString&)> answerOfInput;
    };
    BoxId nextBox();
    void runWhenNoBoxStands();

    bool m_systemClosing = false;
    BoxId m_lastBox = 0;
    QList<OpenBox> m_open;
    QList<std::function<void()>> m_whenNone;
};
