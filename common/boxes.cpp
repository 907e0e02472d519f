/*
 * Tracks the modal boxes and leaves drawing them to the derived class. Boxes that wait go straight
 * to the virtual show functions. Boxes that stand are held in m_open under their id, together with
 * their callback, until they are answered or closed. Both ways out end in runWhenNoBoxStands(),
 * which releases the deferred work once the list is empty.
 */
#include "common/boxes.h"

Boxes::~Boxes() = default;

Boxes::Answer Boxes::messageBox(const QString& text, const QString& title, Icon icon,
                                Buttons buttons)
{
    if (m_systemClosing)
        return Answer::Ok;
    return showMessageBox(text, title, icon, buttons);
}

QString Boxes::inputBox(const QString& prompt, const QString& title, const QString& defaultText)
{
    if (m_systemClosing)
        return QString();
    return showInputBox(prompt, title, defaultText);
}

Boxes::BoxId Boxes::nextBox()
{
    // Counts up before returning, so the first id is 1 and 0 stays free to mean no box.
    return ++m_lastBox;
}

Boxes::BoxId Boxes::openMessageBox(const QString& text, const QString& title, Icon icon,
                                   Buttons buttons, std::function<void(Answer)> answered)
{
    if (m_systemClosing)
        return 0;
    const BoxId id = nextBox();
    // Listed before it is shown, so an answer that arrives during the show call already finds its
    // entry.
    m_open.append({id, std::move(answered), {}});
    showOpenMessageBox(id, text, title, icon, buttons);
    return id;
}

Boxes::BoxId Boxes::openInputBox(const QString& prompt, const QString& title,
                                 const QString& defaultText,
                                 std::function<void(const QString&)> answered)
{
    if (m_systemClosing)
        return 0;
    const BoxId id = nextBox();
    m_open.append({id, {}, std::move(answered)});
    showOpenInputBox(id, prompt, title, defaultText);
    return id;
}

void Boxes::closeBox(BoxId id)
{
    for (qsizetype i = 0; i < m_open.size(); ++i) {
        if (m_open[i].id != id)
            continue;
        // The callback goes with the entry, so an answer reported while the box is being hidden
        // finds no match and is dropped.
        m_open.removeAt(i);
        hideOpenBox(id);
        runWhenNoBoxStands();
        return;
    }
}

void Boxes::openBoxAnswered(BoxId id, Answer answer, const QString& text)
{
    for (qsizetype i = 0; i < m_open.size(); ++i) {
        if (m_open[i].id != id)
            continue;
        // Out of the list before the answer runs: the answer may open the next box.
        const OpenBox box = m_open.takeAt(i);
        if (box.answerOfMessage)
            box.answerOfMessage(answer);
        if (box.answerOfInput)
            box.answerOfInput(answer == Answer::Ok ? text : QString());
        // Runs after the callback, so a follow-up box opened there keeps the deferred work
        // waiting.
        runWhenNoBoxStands();
        return;
    }
}

void Boxes::whenNoBoxStands(std::function<void()> then)
{
    m_whenNone.append(std::move(then));
    runWhenNoBoxStands();
}

void Boxes::runWhenNoBoxStands()
{
    // Each function leaves the queue before it is called and the list is checked again after it,
    // so one that opens a box holds back the rest.
    while (m_open.isEmpty() && !m_whenNone.isEmpty())
        m_whenNone.takeFirst()();
}

void Boxes::setSystemClosing(bool closing)
{
    // Set before the boxes are closed: work released by the last close may try to open another
    // box, and the flag refuses it.
    m_systemClosing = closing;
    if (!closing)
        return;
    // Nobody is there to answer them any more.
    while (!m_open.isEmpty())
        closeBox(m_open.first().id);
    runWhenNoBoxStands();
}
