#pragma once

#include <QApplication>
#include <QFileDialog>
#include <QTimer>
#include <functional>

// Does `answer` with the file dialog as soon as it stands; gives up after two seconds.
inline void whenDialogShows(std::function<void(QFileDialog&)> answer, int triesLeft = 200)
{
    QTimer::singleShot(10, [answer, triesLeft] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget()))
            answer(*dialog);
        else if (triesLeft > 0)
            whenDialogShows(answer, triesLeft - 1);
    });
}
