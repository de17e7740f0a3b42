// The hourglass over long work, and the cursor given back.
#include "shared/gui/Hourglass.h"

#include <QCursor>
#include <QGuiApplication>

#include <gtest/gtest.h>

namespace {

TEST(Hourglass, ForTheScopeAndBackAfter)
{
    ASSERT_EQ(QGuiApplication::overrideCursor(), nullptr);
    {
        // Constructing a THourglass pushes the wait cursor, and destroying it takes back only that
        // push.
        THourglass outer;
        ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        QGuiApplication::setOverrideCursor(QCursor(Qt::ArrowCursor));
        {
            THourglass inner;
            EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        }
        // The inner THourglass removed only its own wait cursor, so the arrow pushed by the test
        // is on top again.
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::ArrowCursor);
        QGuiApplication::restoreOverrideCursor();
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

} // namespace
