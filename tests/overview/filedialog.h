#pragma once

#include <QApplication>
#include <QFileDialog>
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
