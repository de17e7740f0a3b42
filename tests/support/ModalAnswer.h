#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <source_location>

namespace modal_answer_detail {

struct TWait
{
    std::function<void(QWidget*)> Answer;
    QElapsedTimer Clock;
    int TimeoutMs = 0;
    std::source_location Where;
    QPointer<QTimer> Timer;
    // The modal window seen but not active yet, and since when.
    QPointer<QWidget> Seen;
    QElapsedTimer SeenClock;
};

// Keys, shortcuts and focus reach only the active window, and a loaded
// machine delivers the activation of a new window late: the answer waits for
// it, this long at most, then answers the inactive window anyway.
constexpr int ActivationLimitMs = 3000;

// Whether the modal window can be answered now.
inline bool Ready(TWait& wait, QWidget* modal)
{
    if (modal->isActiveWindow()) return true;
    if (wait.Seen != modal) {
        wait.Seen = modal;
        wait.SeenClock.start();
    }
    return wait.SeenClock.elapsed() > ActivationLimitMs;
}

// The answers whose window has not come yet, oldest first.
inline QList<std::shared_ptr<TWait>>& Pending()
{
    static QList<std::shared_ptr<TWait>> pending;
    return pending;
}

inline void End(const std::shared_ptr<TWait>& wait)
{
    Pending().removeOne(wait);
    if (wait->Timer) {
        wait->Timer->stop();
        wait->Timer->deleteLater();
    }
}

inline void Fail(const TWait& wait, const char* what)
{
    ADD_FAILURE_AT(wait.Where.file_name(), static_cast<int>(wait.Where.line())) << what;
}

} // namespace modal_answer_detail

// Answers the next modal window: as soon as one is shown and active, Answer
// is called with it (and is expected to close it, e.g. by clicking a button or calling
// reject()). Call it before the code that opens the window. The test fails
// when no modal window shows within TimeoutMs, or when it ends before one did.
inline void AnswerNextModal(std::function<void(QWidget*)> answer, int timeoutMs = 5000,
                            std::source_location where = std::source_location::current())
{
    using namespace modal_answer_detail;
    auto wait = std::make_shared<TWait>();
    wait->Answer = std::move(answer);
    wait->TimeoutMs = timeoutMs;
    wait->Where = where;
    wait->Clock.start();
    wait->Timer = new QTimer(qApp);
    wait->Timer->setInterval(10);
    QObject::connect(wait->Timer, &QTimer::timeout, [wait] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            if (!Ready(*wait, modal)) return;
            const std::shared_ptr<TWait> self = wait; // outlives the timer, deleted by End
            End(self);
            self->Answer(modal);
        } else if (wait->Clock.elapsed() > wait->TimeoutMs) {
            End(wait);
            Fail(*wait, "the awaited modal window did not open");
        }
    });
    Pending().append(wait);
    wait->Timer->start();
}

// At the end of a test: every answer still waiting fails the test and is
// dropped, so that it can neither answer a later test's window nor call into
// the ended test's variables.
inline void FailUnansweredModals()
{
    using namespace modal_answer_detail;
    while (!Pending().isEmpty()) {
        const std::shared_ptr<TWait> wait = Pending().first();
        End(wait);
        Fail(*wait, "the test ended before the awaited modal window opened");
    }
}

// For code that must open no modal window: while it lives, any modal window
// that becomes active is closed at once and its object name noted.
class TModalCatcher
{
public:
    TModalCatcher()
    {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                Caught << modal->objectName();
                modal->close();
            }
        });
        m_timer.start();
    }
    TModalCatcher(const TModalCatcher&) = delete;
    TModalCatcher& operator=(const TModalCatcher&) = delete;

    QStringList Caught;

private:
    QTimer m_timer;
};

// Closes a modal window that stays active for LimitMs without anyone
// answering it, so that the run goes on, and fails the test. The widget
// tests' main keeps one for every test.
class TModalGuard
{
public:
    explicit TModalGuard(int limitMs = 5000) : m_previous(s_current)
    {
        s_current = this;
        m_timer.setInterval(100);
        QObject::connect(&m_timer, &QTimer::timeout, [this, limitMs] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal != m_modal) {
                m_modal = modal;
                m_seen.start();
            } else if (modal && m_seen.elapsed() > limitMs) {
                Closed << modal->objectName();
                ADD_FAILURE() << "an unexpected modal window (" << qPrintable(modal->objectName()) << ", "
                              << modal->metaObject()->className() << ") stayed unanswered and was closed";
                modal->close();
            }
        });
        m_timer.start();
    }
    ~TModalGuard()
    {
        if (s_current == this) s_current = m_previous;
    }
    TModalGuard(const TModalGuard&) = delete;
    TModalGuard& operator=(const TModalGuard&) = delete;

    // The guard of the running test, if any.
    static TModalGuard* Current() { return s_current; }

    // Object names of the windows it closed.
    QStringList Closed;

private:
    static inline TModalGuard* s_current = nullptr;
    TModalGuard* m_previous;
    QTimer m_timer;
    QPointer<QWidget> m_modal;
    QElapsedTimer m_seen;
};
