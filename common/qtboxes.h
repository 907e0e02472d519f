#pragma once

#include "common/boxes.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QTranslator>

class QDialog;
class QWidget;

// The boxes of a running program: Qt's message boxes and input dialogs, with Czech buttons.
class QtBoxes : public Boxes
{
public:
    bool boxStanding() const override;

    // Qt's own texts (standard buttons, context menus) in Czech, whatever the locale; false
    // when the translation is not installed.
    bool installCzechQtTexts();

    // Boxes are modal to this window.
    void setOwner(QWidget* owner) { m_owner = owner; }

protected:
    Answer showMessageBox(const QString& text, const QString& title, Icon icon,
                          Buttons buttons) override;
    QString showInputBox(const QString& prompt, const QString& title,
                         const QString& defaultText) override;

    void showOpenMessageBox(BoxId id, const QString& text, const QString& title, Icon icon,
                            Buttons buttons) override;
    void showOpenInputBox(BoxId id, const QString& prompt, const QString& title,
                          const QString& defaultText) override;
    void hideOpenBox(BoxId id) override;

private:
    QWidget* boxOwner() const;
    void showWhenTheLoopRuns(BoxId id, std::function<QDialog*()> make);

    QPointer<QWidget> m_owner;
    QList<BoxId> m_waiting;
    QHash<BoxId, QPointer<QDialog>> m_shown;
    QTranslator m_qtTexts;
};
