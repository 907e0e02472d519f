#include "app/form1.h"
#include "app/systemclosewatcher.h"
#include "common/qtplatform.h"

#include <QApplication>
#include <QSessionManager>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Tikovec"));
    // The main window hides behind the mini window; only the program's own exits end it.
    app.setQuitOnLastWindowClosed(false);

    QtPlatform platform;
    Platform::install(&platform);

    Form1 form;
    platform.setOwner(&form);

    SystemCloseWatcher watcher;
    QObject::connect(&watcher, &SystemCloseWatcher::closeRequested, &form, &Form1::systemClose);
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &form,
                     [&form](QSessionManager&) { form.systemClose(); });

    form.Form_Load();
    if (!form.hasEnded())
        form.show();
    const int code = app.exec();
    Platform::install(nullptr);
    return code;
}
