#pragma once

#include <QObject>
#include <QSocketNotifier>

#include <csignal>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <sys/socket.h>
#include <unistd.h>

// The signals a stand-in is driven by, each handed to the event loop as a byte on a socket
// pair: the handler itself only writes the byte.
class SignalBytes
{
public:
    // Catches the signals; `each` gets every one that arrives, in order, on the event loop.
    SignalBytes(std::initializer_list<int> caught, std::function<void(int)> each)
        : m_each(std::move(each))
    {
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, sockets()) != 0)
            return;
        m_notifier = new QSocketNotifier(sockets()[1], QSocketNotifier::Read);
        QObject::connect(m_notifier, &QSocketNotifier::activated, m_notifier, [this] {
            char buffer[64];
            for (ssize_t n; (n = ::read(sockets()[1], buffer, sizeof buffer)) > 0;)
                for (ssize_t i = 0; i < n; ++i)
                    m_each(buffer[i]);
        });
        struct sigaction action = {};
        action.sa_handler = [](int number) {
            const char byte = char(number);
            [[maybe_unused]] const auto written = ::write(sockets()[0], &byte, 1);
        };
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        for (int sig : caught)
            sigaction(sig, &action, nullptr);
    }
    ~SignalBytes() { delete m_notifier; }
    bool ready() const { return m_notifier != nullptr; }

    // A line on standard output, there at once for the script that waits for it.
    static void say(const char* line)
    {
        std::printf("%s\n", line);
        std::fflush(stdout);
    }

private:
    static int* sockets()
    {
        static int pair[2] = {-1, -1};
        return pair;
    }

    std::function<void(int)> m_each;
    QSocketNotifier* m_notifier = nullptr;
};
