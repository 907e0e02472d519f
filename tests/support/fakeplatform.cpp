#include "fakeplatform.h"

int FakePlatform::messageBox(const QString& text, const QString& title, int style)
{
    boxes.append({QStringLiteral("message"), text, title, style, {}});
    if (whileShown)
        whileShown(boxes.last());
    return answers.isEmpty() ? Ok : answers.takeFirst();
}

QString FakePlatform::inputBox(const QString& prompt, const QString& title,
                               const QString& defaultText)
{
    boxes.append({QStringLiteral("input"), prompt, title, 0, defaultText});
    if (whileShown)
        whileShown(boxes.last());
    return inputAnswers.isEmpty() ? QString() : inputAnswers.takeFirst();
}

bool FakePlatform::openDocument(const QString& pathOrAddress)
{
    opened.append(pathOrAddress);
    return openSucceeds;
}

void FakePlatform::setNow(const QString& text)
{
    clock = QDateTime::fromString(text, QStringLiteral("dd.MM.yyyy hh:mm:ss"));
    Q_ASSERT(clock.isValid());
}

QStringList FakePlatform::messageTexts() const
{
    QStringList texts;
    for (const Box& box : boxes)
        if (box.kind == u"message")
            texts.append(box.text);
    return texts;
}
