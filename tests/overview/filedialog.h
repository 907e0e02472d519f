#pragma once

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QTimer>
#include <functional>

// Does `answer` with the modal dialog of class `className` as soon as it stands; gives up after
// two seconds.
inline void whenModalShows(const char* className, std::function<void(QDialog&)> answer,
                           int triesLeft = 200)
{
    QTimer::singleShot(10, [className, answer, triesLeft] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog && dialog->inherits(className))
            answer(*dialog);
        else if (triesLeft > 0)
            whenModalShows(className, answer, triesLeft - 1);
    });
}

// Does `answer` with the file dialog as soon as it stands; gives up after two seconds.
inline void whenDialogShows(std::function<void(QFileDialog&)> answer)
{
    whenModalShows("QFileDialog",
                   [answer](QDialog& dialog) { answer(static_cast<QFileDialog&>(dialog)); });
}

// Types `path` into the file name and saves, as the user does. selectFile() would not do: once
// the name's box has the focus, which comes a moment after the dialog shows, it leaves the
// box's text, the dialog's own proposal, alone.
inline void chooseFile(QFileDialog& dialog, const QString& path)
{
    if (auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
        name->setText(path);
    else
        dialog.selectFile(path);
    static_cast<QDialog&>(dialog).accept();
}
