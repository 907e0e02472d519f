#pragma once

#include "common/platform.h"

#include <QList>
#include <QPointer>
#include <QTranslator>

class QWidget;

// The platform of a running program: Qt's clock, boxes and desktop services.
class QtPlatform : public Platform
{
public:
    QDateTime now() const override;
    qint64 millisecondsSinceBoot() const override;
    QString temporaryFolder() const override;
    QString programFolder() const override;
    int messageBox(const QString& text, const QString& title, int style) override;
    QString inputBox(const QString& prompt, const QString& title,
                     const QString& defaultText) override;
    void beep() override;
    bool openDocument(const QString& pathOrAddress) override;
    bool boxStanding() const override;

    // Qt's own texts (standard buttons, context menus) in Czech, whatever the locale; false
    // when the translation is not installed.
    bool installCzechQtTexts();

    // Boxes are modal to this window.
    void setOwner(QWidget* owner) { m_owner = owner; }

private:
    struct WaitingBox
    {
        QString text;
        QString title;
        int style = 0;
    };
    void showWaitingBoxes();
    int showBox(const QString& text, const QString& title, int style);
    QWidget* boxOwner() const;

    QPointer<QWidget> m_owner;
    QList<WaitingBox> m_waiting;
    QTranslator m_qtTexts;
};
