#include <gtest/gtest.h>

#ifdef K5_TEST_WIDGETS
#include "ModalAnswer.h"

#include <QApplication>
using TestApplication = QApplication;
#else
#include <QGuiApplication>
using TestApplication = QGuiApplication;
#endif

#include <QLocale>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace {

// One process runs many cases: a case that hangs is stopped here, by name,
// long before CTest's limit for the whole process ends it without one.
// The watching thread outlives the listeners (GoogleTest deletes them at
// exit), so what it reads is never freed.
struct TWatchState
{
    std::mutex Mutex;
    std::string Case;
    std::chrono::steady_clock::time_point Started;
    bool Running = false;
};

TWatchState& WatchState()
{
    static TWatchState* const state = new TWatchState;
    return *state;
}

class TCaseWatchdog : public ::testing::EmptyTestEventListener
{
public:
    explicit TCaseWatchdog(int limitSeconds) : m_state(WatchState())
    {
        std::thread([&state = m_state, limitSeconds] { Watch(state, limitSeconds); }).detach();
    }

private:
    void OnTestStart(const ::testing::TestInfo& info) override
    {
        std::lock_guard lock(m_state.Mutex);
        m_state.Case = std::string(info.test_suite_name()) + "." + info.name();
        m_state.Started = std::chrono::steady_clock::now();
        m_state.Running = true;
    }
    void OnTestEnd(const ::testing::TestInfo&) override
    {
        std::lock_guard lock(m_state.Mutex);
        m_state.Running = false;
    }

    [[noreturn]] static void Watch(TWatchState& state, int limit)
    {
        for (;;) {
            std::this_thread::sleep_for(std::chrono::seconds(1));
            std::lock_guard lock(state.Mutex);
            if (state.Running &&
                std::chrono::steady_clock::now() - state.Started > std::chrono::seconds(limit)) {
                std::fprintf(stderr, "\n[  HANGS   ] %s still running after %d s: stopped\n",
                             state.Case.c_str(), limit);
                std::fflush(stderr);
                std::_Exit(124);
            }
        }
    }

    TWatchState& m_state;
};

int CaseLimitSeconds()
{
    const int limit = qEnvironmentVariableIntValue("K5_CASE_TIMEOUT");
    return limit > 0 ? limit : 300;
}

} // namespace

#ifdef K5_TEST_WIDGETS
namespace {

// Every widget test runs under a modal guard, and ends with no answer to a
// modal window still waiting.
class TModalWatch : public ::testing::EmptyTestEventListener
{
    void OnTestStart(const ::testing::TestInfo&) override { m_guard = std::make_unique<TModalGuard>(); }
    void OnTestEnd(const ::testing::TestInfo&) override
    {
        FailUnansweredModals();
        m_guard.reset();
    }

    std::unique_ptr<TModalGuard> m_guard;
};

} // namespace
#endif

int main(int argc, char** argv)
{
    // Test discovery runs this program at build time, outside CTest's
    // environment: windows must never need a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The programs speak French; number and date formats follow a French user.
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    ::testing::InitGoogleTest(&argc, argv);
    TestApplication app(argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new TCaseWatchdog(CaseLimitSeconds()));
#ifdef K5_TEST_WIDGETS
    // Appended last, it sees each test's end before the printer reports it.
    ::testing::UnitTest::GetInstance()->listeners().Append(new TModalWatch);
#endif
    return RUN_ALL_TESTS();
}
