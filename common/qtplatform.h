#pragma once

#include "common/systemplatform.h"

#include <QList>
#include <QPointer>
#include <QTranslator>

class QWidget;

// The platform of a running program: Qt's clock, boxes and desktop services.
class QtPlatform : public SystemPlatform
{
public:
    void beep() override;
    bool openDocument(const QString& pathOrAddress) override;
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

private:
    struct WaitingBox
    {
        QString text;
        QString title;
        Icon icon = Icon::None;
    };
    void showWaitingBoxes();
    Answer showBox(const QString& text, const QString& title, Icon icon, Buttons buttons);
    QWidget* boxOwner() const;

    QPointer<QWidget> m_owner;
    QList<WaitingBox> m_waiting;
    QTranslator m_qtTexts;
};
