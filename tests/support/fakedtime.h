#pragma once

#include <QProcessEnvironment>
#include <QString>

// The environment of the real program run on libfaketime's clock from `start` ("@yyyy-MM-dd
// hh:mm:ss"), its monotonic clock left real, and without a display. A build with sanitizers
// names their runtime in TIKOVEC_PRELOAD_FIRST: it must be loaded before libfaketime.
inline QProcessEnvironment fakedTimeEnvironment(const QString& start)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    QString preload = QStringLiteral("/usr/lib/x86_64-linux-gnu/faketime/libfaketimeMT.so.1");
    if (const QString first = qEnvironmentVariable("TIKOVEC_PRELOAD_FIRST"); !first.isEmpty())
        preload = first + u':' + preload;
    environment.insert(QStringLiteral("LD_PRELOAD"), preload);
    environment.insert(QStringLiteral("FAKETIME"), start);
    environment.insert(QStringLiteral("FAKETIME_DONT_FAKE_MONOTONIC"), QStringLiteral("1"));
    environment.remove(QStringLiteral("DISPLAY"));
    return environment;
}
