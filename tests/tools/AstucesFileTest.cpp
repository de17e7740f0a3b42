// The shipped tips of the day, read back through the record layer.
#include "TestEnv.h"
#include "shared/Records.h"
#include "shared/TypedFile.h"

#include <gtest/gtest.h>

TEST(ShippedTips, HoldAboutThirtyFrenchTipsEachWithinItsRecord)
{
    const QString path = TTestEnv::ProgramDir() + QStringLiteral("Prgdat/Astuces.sav");
    const QByteArray bytes = ReadFileBytes(path);
    ASSERT_FALSE(bytes.isEmpty());
    EXPECT_EQ(bytes.size() % 256, 0);

    TFileOf<TDataAstuce> file;
    ASSERT_TRUE(file.OpenReadOnly(path));
    const std::vector<TDataAstuce> tips = file.ReadAll();
    EXPECT_GE(tips.size(), 30u);
    for (std::size_t i = 0; i < tips.size(); ++i) {
        const auto length = static_cast<unsigned char>(bytes[qsizetype(i) * 256]);
        EXPECT_GT(length, 20) << i;
        EXPECT_FALSE(tips[i].Astuce.contains(QLatin1Char('#'))) << i; // no comment line slipped in
    }
    // The first paragraph of the source, accents in Windows-1252.
    EXPECT_TRUE(tips[0].Astuce.startsWith(QStringLiteral("Les onglets placés sous la liste")));
    EXPECT_EQ(bytes.mid(1, 4), QByteArray("Les "));
    EXPECT_TRUE(bytes.contains("plac\xe9s"));
}
