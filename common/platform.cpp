/*
 * Shows boxes in two ways and derives a few clock values. A waiting box returns its answer
 * directly. An open box gets an id and an entry in m_open, and leaves through closeBox, which
 * drops its callback, or openBoxAnswered, which runs it. Both then start the actions queued for
 * the moment when no box is open.
 */
#include "common/platform.h"

#include "common/numbers.h"

#include <QtGlobal>

Platform::~Platform() = default;

Platform::Answer Platform::messageBox(const QString& text, const QString& title, Icon icon,
                                      Buttons buttons)
{
    if (m_systemClosing)
        return Answer::Ok;
    return showMessageBox(text, title, icon, buttons);
}

QString Platform::inputBox(const QString& prompt, const QString& title, const QString& defaultText)
{
    if (m_systemClosing)
        return QString();
    return showInputBox(prompt, title, defaultText);
}

Platform::BoxId Platform::nextBox()
{
    return ++m_lastBox;
}

Platform::BoxId Platform::openMessageBox(const QString& text, const QString& title, Icon icon,
                                         Buttons buttons, std::function<void(Answer)> answered)
{
    // While closing, the callback is dropped uncalled.
    if (m_systemClosing)
        return 0;
    const BoxId id = nextBox();
    // Listed before it is shown, so an answer that comes during the showing finds its entry.
    m_open.append({id, std::move(answered), {}});
    showOpenMessageBox(id, text, title, icon, buttons);
    return id;
}

Platform::BoxId Platform::openInputBox(const QString& prompt, const QString& title,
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

void Platform::closeBox(BoxId id)
{
    for (qsizetype i = 0; i < m_open.size(); ++i) {
        if (m_open[i].id != id)
            continue;
        // Removed before hiding: an answer the hiding might set off finds no entry and is ignored.
        m_open.removeAt(i);
        hideOpenBox(id);
        runWhenNoBoxStands();
        return;
    }
}

void Platform::openBoxAnswered(BoxId id, Answer answer, const QString& text)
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
        runWhenNoBoxStands();
        return;
    }
}

void Platform::whenNoBoxStands(std::function<void()> then)
{
    m_whenNone.append(std::move(then));
    runWhenNoBoxStands();
}

void Platform::runWhenNoBoxStands()
{
    // Checked anew each round, since an action may open a box and the rest must then wait. Each
    // leaves the queue before it runs, so a nested call cannot repeat it.
    while (m_open.isEmpty() && !m_whenNone.isEmpty())
        m_whenNone.takeFirst()();
}

void Platform::setSystemClosing(bool closing)
{
    // Set first, so actions run by closeBox below cannot open new boxes.
    m_systemClosing = closing;
    if (!closing)
        return;
    // Nobody is there to answer them any more.
    while (!m_open.isEmpty())
        closeBox(m_open.first().id);
    runWhenNoBoxStands();
}

qint64 Platform::minutesSinceBoot() const
{
    // Kept in 64 bits: the counter never reads negative, however long the system runs.
    const double minutes = double(millisecondsSinceBoot()) / 1000.0 / 60.0;
    // 90 seconds are 1.5 minutes and give 2; 150 seconds are 2.5 and also give 2.
    return qint64(Numbers::roundHalfEven(minutes));
}

qint64 Platform::millisecondsSlept() const
{
    // Two separate readings may differ slightly below zero: 5000 - 5001 gives 0.
    return std::max<qint64>(0, millisecondsSinceBoot() - monotonicMilliseconds());
}

Datum Platform::currentDatum() const
{
    return Datum::fromDateTime(now());
}
