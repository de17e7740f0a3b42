/*
 * Checks three things: the mapping from a locale to a numeric language id over a table of cases,
 * that the system locale this mapping reads can be swapped through a scoped hook, and that the
 * user's folders and name come from their sources.
 */
#include "platform/SystemInfo.h"

#include <gtest/gtest.h>

#include <QStandardPaths>

struct LangCase
{
    QLocale::Language language;
    QLocale::Territory territory;
    quint16 id;
};

// Gives each parameter its locale's name in test output.
void PrintTo(const LangCase& c, std::ostream* os)
{
    *os << QLocale(c.language, c.territory).name().toStdString();
}

class WindowsLanguageIdTable : public ::testing::TestWithParam<LangCase>
{
};

TEST_P(WindowsLanguageIdTable, Maps)
{
    EXPECT_EQ(platform::WindowsLanguageId(QLocale(GetParam().language, GetParam().territory)), GetParam().id);
}

// Each French locale expects its own id, and the last two locales expect 0.
INSTANTIATE_TEST_SUITE_P(Table, WindowsLanguageIdTable,
                         ::testing::Values(LangCase{QLocale::French, QLocale::France, 0x040C},
                                           LangCase{QLocale::French, QLocale::Belgium, 0x080C},
                                           LangCase{QLocale::French, QLocale::Canada, 0x0C0C},
                                           LangCase{QLocale::French, QLocale::Switzerland, 0x100C},
                                           LangCase{QLocale::French, QLocale::Luxembourg, 0x140C},
                                           LangCase{QLocale::French, QLocale::Monaco, 0x180C},
                                           LangCase{QLocale::French, QLocale::Senegal, 0x000C},
                                           LangCase{QLocale::German, QLocale::Switzerland, 0},
                                           LangCase{QLocale::English, QLocale::UnitedKingdom, 0}));

TEST(SystemInfo, TheSystemLocaleCanBeReplaced)
{
    // While the hook lives, the system locale reads as French in Switzerland, so the id is that
    // row's id from the table.
    platform::TScopedHook swiss(platform::SystemLocaleSource(),
                                [] { return QLocale(QLocale::French, QLocale::Switzerland); });
    EXPECT_EQ(platform::SystemLanguageId(), 0x100C);
}

TEST(SystemInfo, ShellFoldersComeFromTheUserFolders)
{
    QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The shell folder comes back without trailing slashes. Its lookup ignores the case of the key
    // and gives an empty string for an unknown key.
    while (documents.endsWith(QLatin1Char('/')))
        documents.chop(1);
    EXPECT_EQ(platform::ShellFolderSource()(QStringLiteral("Personal")), documents);
    EXPECT_EQ(platform::ShellFolderSource()(QStringLiteral("personal")), documents);
    EXPECT_EQ(platform::ShellFolderSource()(QStringLiteral("Inconnu")), QString());
    EXPECT_FALSE(platform::UserNameSource()().isEmpty());
}
