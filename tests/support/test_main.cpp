#include <gtest/gtest.h>

#ifdef K5_TEST_WIDGETS
#include <QApplication>
using TestApplication = QApplication;
#else
#include <QGuiApplication>
using TestApplication = QGuiApplication;
#endif

#include <QLocale>

int main(int argc, char** argv)
{
    // Test discovery runs this program at build time, outside CTest's
    // environment: windows must never need a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The programs speak French; number and date formats follow a French user.
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    ::testing::InitGoogleTest(&argc, argv);
    TestApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
