/*
 * Checks ThemeIcon: each command picture the program uses draws even without a desktop icon theme,
 * and an installed theme wins where it has a picture while the fallback theme fills the pictures
 * it lacks.
 */
#include "shared/widgets/ThemeIcon.h"
#include "DrawnPixels.h"
#include "TestEnv.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>

namespace {

// The names are icon-theme names. Each one must resolve through ThemeIcon.
const char* const kCommandPictures[] = {
    "contact-new",     "edit-delete",        "appointment-new", "document-print",   "call-start",
    "dialog-password", "preferences-system", "edit-undo",       "application-exit", "help-contents"};

TEST(ThemeIcon, EveryCommandPictureShowsWithoutADesktopTheme)
{
    for (const char* name : kCommandPictures) {
        SCOPED_TRACE(name);
        const QIcon icon = ThemeIcon(QString::fromLatin1(name));
        EXPECT_FALSE(icon.isNull());
        EXPECT_EQ(icon.name(), QString::fromLatin1(name));
        // "Drawn" means more than 100 of the 1024 pixels at 32 and more than 30 of the 256 pixels
        // at 16, so an icon that is almost blank fails.
        EXPECT_GT(DrawnPixels(icon, 32), 100);
        EXPECT_GT(DrawnPixels(icon, 16), 30);
    }
    // An unknown name gives a null icon, not an empty picture.
    EXPECT_TRUE(ThemeIcon(QStringLiteral("k5-no-such-picture")).isNull());
}

// Builds a one-picture theme in a temporary folder, where document-print is plain red. It then
// checks that this theme is used for printing while call-start still comes from the fallback.
TEST(ThemeIcon, TheDesktopsThemeComesFirstAndTheFallbackFillsItsGaps)
{
    TTestEnv env;
    // The desktop's theme: one red picture for printing.
    const QString root = env.TempDir() + QStringLiteral("icons/");
    ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("K5Bureau/32x32/actions")));
    ASSERT_TRUE(WriteFileBytes(root + QStringLiteral("K5Bureau/index.theme"),
                               "[Icon Theme]\nName=K5Bureau\nInherits=hicolor\nDirectories=32x32/actions\n\n"
                               "[32x32/actions]\nSize=32\nType=Fixed\n"));
    QImage red(32, 32, QImage::Format_ARGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(root + QStringLiteral("K5Bureau/32x32/actions/document-print.png")));

    // This call comes before the search paths and theme name are saved, so the values restored
    // later are those in force after ThemeIcon's first use.
    static_cast<void>(ThemeIcon(QStringLiteral("document-print"))); // the fallback is in place
    const QStringList paths = QIcon::themeSearchPaths();
    const QString theme = QIcon::themeName();
    QIcon::setThemeSearchPaths(QStringList{root} + paths);
    QIcon::setThemeName(QStringLiteral("K5Bureau"));

    const QImage print = ThemeIcon(QStringLiteral("document-print")).pixmap(32, 32).toImage();
    const QIcon phone = ThemeIcon(QStringLiteral("call-start"));
    const QImage phoneImage = phone.pixmap(32, 32).toImage();

    // The theme and paths are restored before the expectations, so a failure cannot leave the test
    // theme for later tests.
    QIcon::setThemeName(theme);
    QIcon::setThemeSearchPaths(paths);

    EXPECT_EQ(print.pixelColor(16, 16), QColor(Qt::red));
    EXPECT_FALSE(phone.isNull());
    EXPECT_GT(DrawnPixels(phone, 32), 100);
    // The phone picture is drawn, but not in the test theme's red, so it came from the fallback.
    EXPECT_NE(phoneImage.pixelColor(16, 16), QColor(Qt::red));
    EXPECT_EQ(FallbackIconTheme(), u"Adwaita");
}

} // namespace
