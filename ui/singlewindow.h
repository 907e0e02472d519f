#pragma once

#include <QPointer>
#include <QWidget>

// One window of a kind: made when none is open, otherwise brought forward as it stands, with
// what the user typed in it. The window deletes itself when the user closes it; one still
// open goes with its owner.
template <typename Window> class SingleWindow
{
public:
    SingleWindow() = default;
    SingleWindow(const SingleWindow&) = delete;
    SingleWindow& operator=(const SingleWindow&) = delete;
    ~SingleWindow() { delete m_window.data(); }

    // The open window, or nullptr.
    Window* window() const { return m_window.data(); }

    // make() builds a new window; it runs only when none is open.
    template <typename Make> Window& open(Make make)
    {
        // A closed window waits for its deletion; it is not the open one.
        if (!m_window || !m_window->isVisible()) {
            m_window = make();
            m_window->setAttribute(Qt::WA_DeleteOnClose);
        }
        // A minimised window comes back as it was before, not merely flashing in the task bar.
        if (m_window->isMinimized())
            m_window->setWindowState(m_window->windowState() & ~Qt::WindowMinimized);
        m_window->show();
        m_window->raise();
        m_window->activateWindow();
        return *m_window;
    }

private:
    QPointer<Window> m_window;
};
