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

#include <memory>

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
#ifdef K5_TEST_WIDGETS
    // Appended last, it sees each test's end before the printer reports it.
    ::testing::UnitTest::GetInstance()->listeners().Append(new TModalWatch);
#endif
    return RUN_ALL_TESTS();
}
