/*
 * Tests for AfficheFetesDuJour, which fills a QPlainTextEdit with the names recorded for a day.
 * Each test first writes a Fetes.dat with seven records for day code 366 and one for day code 1,
 * and opens it with OpenFetesFile. The tests then check one name per line, a vertical scroll bar
 * only when the names exceed the line limit, the caret after the first character, and an empty box
 * for a day without names or once the file is closed.
 */
#include "shared/widgets/FetesDuJour.h"
#include "RecordBytes.h"
#include "TestEnv.h"
#include "shared/FilePerso.h"
#include "shared/UtilDate.h"

#include <QPlainTextEdit>
#include <QScrollBar>

#include <gtest/gtest.h>

namespace {

class FetesDuJourBox : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Day code 366 is 29 February in every year; 1 is 1 March.
        QByteArray bytes;
        // The listing below leaves out ?EFFACE, so only six of these seven names are expected.
        for (const char* name : {"AUGUSTE", "ROMAIN", "?EFFACE", "ANTOINETTE", "OSWALD", "HILAIRE", "DAVID"})
            bytes += FeteImage(name, 366);
        bytes += FeteImage("AUBIN", 1);
        ASSERT_TRUE(WriteFileBytes(env.Decl().PersodatDir + QStringLiteral("Fetes.dat"), bytes));
        ASSERT_TRUE(OpenFetesFile(env.Decl()));
        // Fixed size so that the scroll bar checks do not depend on the default size.
        memo.resize(200, 60);
        memo.show();
    }

    TTestEnv env;
    QPlainTextEdit memo;
};

} // namespace

TEST_F(FetesDuJourBox, ListsTheNamesOf29FebruaryWithAScrollBarBeyondMaxLines)
{
    memo.setPlainText(QStringLiteral("ancien\ncontenu"));
    // Six names against a limit of 4 lines turns the vertical scroll bar on.
    AfficheFetesDuJour(env.Decl(), &memo, 4, FromQDate(QDate(2012, 2, 29)));
    EXPECT_EQ(memo.toPlainText(), u"AUGUSTE\nROMAIN\nANTOINETTE\nOSWALD\nHILAIRE\nDAVID");
    EXPECT_EQ(memo.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(memo.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    // Caret after the first character, nothing selected, scrolled to the top.
    EXPECT_EQ(memo.textCursor().position(), 1);
    EXPECT_FALSE(memo.textCursor().hasSelection());
    EXPECT_EQ(memo.verticalScrollBar()->value(), 0);
}

TEST_F(FetesDuJourBox, NoScrollBarUpToMaxLines)
{
    // Six names against a limit of 6 leave the bar off; 29 February of another year reads the same
    // day code.
    AfficheFetesDuJour(env.Decl(), &memo, 6, FromQDate(QDate(2000, 2, 29)));
    EXPECT_EQ(memo.document()->blockCount(), 6);
    EXPECT_EQ(memo.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);

    // 1 March gives day code 1, whose only name is AUBIN.
    AfficheFetesDuJour(env.Decl(), &memo, 5, FromQDate(QDate(2011, 3, 1)));
    EXPECT_EQ(memo.toPlainText(), u"AUBIN");
    EXPECT_EQ(memo.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
}

TEST_F(FetesDuJourBox, ADayWithoutNamesOrAClosedFileLeavesTheBoxEmpty)
{
    memo.setPlainText(QStringLiteral("ancien"));
    // No record has this day, so the old text is cleared and the caret sits at 0.
    AfficheFetesDuJour(env.Decl(), &memo, 4, FromQDate(QDate(2011, 6, 10)));
    EXPECT_TRUE(memo.toPlainText().isEmpty());
    EXPECT_EQ(memo.textCursor().position(), 0);

    memo.setPlainText(QStringLiteral("ancien"));
    // With the file closed, even a day that has names leaves the box empty.
    CloseFetesFile(env.Decl());
    AfficheFetesDuJour(env.Decl(), &memo, 4, FromQDate(QDate(2012, 2, 29)));
    EXPECT_TRUE(memo.toPlainText().isEmpty());
}
