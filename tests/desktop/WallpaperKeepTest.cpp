/*
 * Checks DrawMemoOnDesk and RestoreWallpaper together on a fake desktop of 1280 x 1024 whose work
 * area is 994 px high. A draw writes the note over the user's wallpaper into wp.bmp under
 * DataRoot, then shows a copy under a name alternating between wp-1.bmp and wp-2.bmp, deleting the
 * previous one. Each draw starts again from the user's own picture, so notes never accumulate.
 * Restore hands back the recorded settings once. A user picture that bears one of these names is
 * set aside through wp-own.json and comes back byte for byte. Failures leave the desktop as it
 * was, and the last test runs the same chain against real gsettings.
 */
#include "DeskFixture.h"

#include "FolderSnapshot.h"
#include "ScopedEnv.h"
#include "TestEnv.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

namespace {

// This green tells the user's picture apart from the note's white and from the black shown for
// unreadable settings.
const QColor kUserPicture(30, 90, 60);

// The user's desktop: a plain green picture, zoomed, and a note at the top left.
class WallpaperKeep : public ::testing::Test
{
protected:
    // The user's wallpaper is a 64 x 48 green picture, zoomed, with raw backend Values that
    // restore is later compared against.
    WallpaperKeep()
    {
        UDeclar& d = env.Decl();
        d.OnDeskFontName = QStringLiteral("Arial");
        d.OnDeskMemoBkColor = 0xFFFFFF;
        PrepareOnDeskDrawing(d);
        userPicture = env.TempDir() + QStringLiteral("vacances.png");
        QImage picture(64, 48, QImage::Format_RGB32);
        picture.fill(kUserPicture);
        picture.save(userPicture);
        User.Picture = userPicture;
        User.Style = platform::TWallpaperStyle::Zoomed;
        User.Background = QStringLiteral("1 2 3");
        User.Values = {{QStringLiteral("picture"), userPicture},
                       {QStringLiteral("options"), QStringLiteral("zoom")}};
        // The fake backend starts out showing the user's state; the later checks of Shown,
        // Restored and Current all read this backend.
        desk.Backend->Current = User;
    }

    // A one-line note with a title and margins of 80 px; pos 0 is the top-left preset and 8 the
    // bottom-right.
    TDeskStatus Draw(quint8 pos = 0)
    {
        // Drawing is prepared again before every call, as the GNOME test also does before each
        // note.
        PrepareOnDeskDrawing(env.Decl());
        return DrawMemoOnDesk(env.Decl(), QStringLiteral("Memo de Kestrova"), {QStringLiteral("0Jules")},
                              {0, 0, 0, 0, 80, 80, pos}, MakePinPicture());
    }

    // Read explicitly as BMP, the format the first test checks wp.bmp is written in.
    QImage Bitmap() { return QImage(WallpaperBitmapName(env.Decl()), "BMP"); }
    QString Data(const QString& name) { return env.Decl().DataRoot + name; }

    TFakeDesktop desk;
    TTestEnv env;
    QString userPicture;
    platform::TWallpaperState User;
};

TEST_F(WallpaperKeep, DrawingWritesTheBitmapAndShowsItUnderANewName)
{
    ASSERT_EQ(Draw(), TDeskStatus::Ok);
    QImageReader reader(WallpaperBitmapName(env.Decl()));
    EXPECT_EQ(reader.format(), "bmp");
    const QImage bitmap = Bitmap();
    ASSERT_EQ(bitmap.size(), QSize(1280, 1024));
    // (1000, 800) lies far from the top-left note, so it still shows the user's picture.
    EXPECT_EQ(bitmap.pixelColor(1000, 800), kUserPicture);
    // The note at the top left: anchor (0, 0) plus margins 80 and the 8, 13 offset.
    EXPECT_EQ(bitmap.pixelColor(95, 150), QColor(Qt::white));
    ASSERT_EQ(desk.Backend->Shown, QStringList{Data(QStringLiteral("wp-1.bmp"))});
    // The shown file is a copy of wp.bmp with the same size.
    EXPECT_EQ(QFile(Data(QStringLiteral("wp-1.bmp"))).size(), QFile(WallpaperBitmapName(env.Decl())).size());

    // The second draw shows wp-2.bmp and deletes wp-1.bmp; the third goes back to wp-1.bmp.
    ASSERT_EQ(Draw(), TDeskStatus::Ok);
    EXPECT_EQ(desk.Backend->Shown.last(), Data(QStringLiteral("wp-2.bmp")));
    EXPECT_FALSE(QFile::exists(Data(QStringLiteral("wp-1.bmp"))));
    ASSERT_EQ(Draw(), TDeskStatus::Ok);
    EXPECT_EQ(desk.Backend->Shown.last(), Data(QStringLiteral("wp-1.bmp")));
}

TEST_F(WallpaperKeep, NotesNeverPileUp)
{
    ASSERT_EQ(Draw(0), TDeskStatus::Ok);
    // Had the second draw started from the previous wp.bmp, the top-left note would still be white
    // here.
    ASSERT_EQ(Draw(8), TDeskStatus::Ok);
    const QImage bitmap = Bitmap();
    // Only the second note: the first one's place shows the user's picture.
    EXPECT_EQ(bitmap.pixelColor(95, 150), kUserPicture);
    EXPECT_EQ(bitmap.pixelColor(1280 - 95, 994 - 95), QColor(Qt::white));
}

TEST_F(WallpaperKeep, PresetAnchorFollowsTodaysWorkArea)
{
    // Stored for a larger screen; preset 8 is placed in today's bottom-right corner.
    desk.Geometry = QRect(0, 0, 1024, 768);
    // Stored position (1560, 825) is ignored for a preset: preset 8 is anchored from today's 1024
    // x 740 work area.
    desk.WorkArea = QRect(0, 0, 1024, 740);
    PrepareOnDeskDrawing(env.Decl());
    ASSERT_EQ(DrawMemoOnDesk(env.Decl(), QString(), {QStringLiteral("3x")}, {1560, 825, 0, 0, 80, 80, 8},
                             MakePinPicture()),
              TDeskStatus::Ok);
    const QImage bitmap = Bitmap();
    ASSERT_EQ(bitmap.size(), QSize(1024, 768));
    // The box ends 91 px from the work area's right and bottom edges.
    EXPECT_EQ(bitmap.pixelColor(1024 - 93, 740 - 93), QColor(Qt::white));
    const QColor shaded(kUserPicture.red() * 140 / 255, kUserPicture.green() * 140 / 255,
                        kUserPicture.blue() * 140 / 255);
    // The box ends at x 933, so x 935 lies in the 10 px shadow. The shadow darkens by 140 / 255,
    // i.e. black at alpha 115.
    EXPECT_TRUE(Near(bitmap.pixel(1024 - 89, 740 - 200), shaded, 2));
}

TEST_F(WallpaperKeep, RestorePutsTheUsersSettingsBack)
{
    ASSERT_EQ(Draw(), TDeskStatus::Ok);
    ASSERT_EQ(Draw(), TDeskStatus::Ok);
    // Two draws produce only one restore call, carrying the Values recorded before the first draw.
    EXPECT_TRUE(RestoreWallpaper(env.Decl()));
    ASSERT_EQ(desk.Backend->Restored.size(), 1);
    EXPECT_EQ(desk.Backend->Restored[0].Values, User.Values);
    EXPECT_EQ(desk.Backend->Current.Picture, userPicture);
    // Nothing is left to put back; the picture stays, the names shown go.
    EXPECT_TRUE(QFile::exists(WallpaperBitmapName(env.Decl())));
    EXPECT_FALSE(QFile::exists(Data(QStringLiteral("wp-1.bmp"))));
    EXPECT_FALSE(QFile::exists(Data(QStringLiteral("wp-2.bmp"))));
    // A second restore still succeeds but makes no call to the backend.
    EXPECT_TRUE(RestoreWallpaper(env.Decl()));
    EXPECT_EQ(desk.Backend->Restored.size(), 1);
}

TEST_F(WallpaperKeep, AWallpaperChosenMeanwhileBecomesTheUsersOwn)
{
    ASSERT_EQ(Draw(), TDeskStatus::Ok);
    platform::TWallpaperState chosen;
    chosen.Picture = env.TempDir() + QStringLiteral("nouveau.png");
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::darkRed);
    picture.save(chosen.Picture);
    chosen.Style = platform::TWallpaperStyle::Stretched;
    chosen.Values = {{QStringLiteral("picture"), chosen.Picture}};
    // The user picks a new wallpaper after a draw, so the backend no longer shows one of our
    // files.
    desk.Backend->Current = chosen;

    // Restoring now leaves the new choice alone.
    EXPECT_TRUE(RestoreWallpaper(env.Decl()));
    // Restore sees that the shown picture is not ours and calls nothing.
    EXPECT_TRUE(desk.Backend->Restored.isEmpty());
    EXPECT_EQ(desk.Backend->Current.Picture, chosen.Picture);

    // Drawing again draws on it, and restoring then comes back to it.
    ASSERT_EQ(Draw(), TDeskStatus::Ok);
    // The next draw uses the new choice as its base: the 8 x 8 dark red picture stretched over the
    // screen.
    EXPECT_EQ(Bitmap().pixelColor(1000, 800), QColor(Qt::darkRed));
    EXPECT_TRUE(RestoreWallpaper(env.Decl()));
    ASSERT_EQ(desk.Backend->Restored.size(), 1);
    EXPECT_EQ(desk.Backend->Restored[0].Values, chosen.Values);
}

TEST_F(WallpaperKeep, FailuresLeaveTheDesktopAsItWas)
{
    // A picture that cannot be read: nothing saved, nothing set.
    const QString bad = env.TempDir() + QStringLiteral("abime.jpg");
    // Three bytes under a .jpg name cannot be decoded, which must stop everything before wp.bmp is
    // written.
    ASSERT_TRUE(WriteFileBytes(bad, "???"));
    desk.Backend->Current.Picture = bad;
    EXPECT_EQ(Draw(), TDeskStatus::PictureUnreadable);
    EXPECT_FALSE(QFile::exists(WallpaperBitmapName(env.Decl())));
    EXPECT_TRUE(desk.Backend->Shown.isEmpty());

    // wp.bmp that cannot be written: nothing set.
    desk.Backend->Current = User;
    // A directory at the path of wp.bmp makes the save fail, giving SaveFailed.
    ASSERT_TRUE(QDir().mkpath(WallpaperBitmapName(env.Decl())));
    EXPECT_EQ(Draw(), TDeskStatus::SaveFailed);
    EXPECT_TRUE(desk.Backend->Shown.isEmpty());
    // The directory is removed so the next case can write wp.bmp again.
    ASSERT_TRUE(QDir().rmdir(WallpaperBitmapName(env.Decl())));

    // A desktop that refuses the picture.
    desk.Backend->ShowOk = false;
    EXPECT_EQ(Draw(), TDeskStatus::SetFailed);
    EXPECT_EQ(desk.Backend->Current.Picture, userPicture);
    // After the backend refuses, the copy made for showing is deleted and the user's picture stays
    // current.
    EXPECT_FALSE(QFile::exists(Data(QStringLiteral("wp-1.bmp"))));
}

// The user's wallpaper is a file of the data root that bears one of our
// names, with no record of ours: an earlier note kept as wallpaper.
class UsersPictureWithOurName : public WallpaperKeep, public ::testing::WithParamInterface<const char*>
{
};

TEST_P(UsersPictureWithOurName, IsKeptAsideDrawnOnAndPutBack)
{
    // Each run uses one of wp.bmp, wp-1.bmp or wp-2.bmp as the user's own file.
    const QString mine = Data(QString::fromLatin1(GetParam()));
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(kUserPicture);
    ASSERT_TRUE(picture.save(mine, "BMP"));
    // The bytes are kept so the file can be checked as untouched after restore.
    const QByteArray original = ReadFileBytes(mine);
    User.Picture = mine;
    User.Values = {{QStringLiteral("picture"), mine}, {QStringLiteral("options"), QStringLiteral("zoom")}};
    desk.Backend->Current = User;

    ASSERT_EQ(Draw(0), TDeskStatus::Ok);
    // wp-own.json records the user's picture that was set aside.
    EXPECT_TRUE(QFile::exists(Data(QStringLiteral("wp-own.json"))));
    EXPECT_EQ(Bitmap().pixelColor(1000, 800), kUserPicture); // drawn on the user's picture, not on black
    // A second note is drawn on the user's picture again, not on the first note.
    ASSERT_EQ(Draw(8), TDeskStatus::Ok);
    EXPECT_EQ(Bitmap().pixelColor(95, 150), kUserPicture);
    EXPECT_EQ(Bitmap().pixelColor(1280 - 95, 994 - 95), QColor(Qt::white));

    EXPECT_TRUE(RestoreWallpaper(env.Decl()));
    ASSERT_EQ(desk.Backend->Restored.size(), 1);
    EXPECT_EQ(desk.Backend->Restored[0].Values, User.Values);
    // The user's file keeps its exact bytes, and both aside files are gone afterwards.
    EXPECT_EQ(ReadFileBytes(mine), original);
    EXPECT_FALSE(QFile::exists(Data(QStringLiteral("wp-own.json"))));
    EXPECT_FALSE(QFile::exists(Data(QStringLiteral("wp-own.bmp"))));
}

INSTANTIATE_TEST_SUITE_P(EachName, UsersPictureWithOurName,
                         ::testing::Values("wp.bmp", "wp-1.bmp", "wp-2.bmp"));

TEST_F(WallpaperKeep, ADesktopThatCannotShowAPictureIsAskedFirstAndNothingIsWritten)
{
    // The backend is asked before anything is written, so the data root keeps exactly the same
    // content.
    desk.Backend->CanShowOk = false;
    const auto before = FolderSnapshot(env.Decl().DataRoot);
    EXPECT_EQ(Draw(), TDeskStatus::SetFailed);
    EXPECT_EQ(FolderSnapshot(env.Decl().DataRoot), before);
    EXPECT_TRUE(desk.Backend->Shown.isEmpty());
}

TEST_F(WallpaperKeep, DrawingAndRestoringPrintNothing)
{
    QStringList printed;
    // A captureless lambda is needed to convert to QtMessageHandler, so the list is reached
    // through a static pointer.
    static QStringList* sink = nullptr;
    sink = &printed;
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& text) { *sink << text; });
    EXPECT_EQ(Draw(), TDeskStatus::Ok);
    EXPECT_EQ(Draw(), TDeskStatus::Ok);
    desk.Backend->ShowOk = false;
    EXPECT_EQ(Draw(), TDeskStatus::SetFailed);
    EXPECT_TRUE(RestoreWallpaper(env.Decl()));
    // The previous handler is put back before the check, so the test's own output is not
    // collected.
    qInstallMessageHandler(previous);
    EXPECT_TRUE(printed.isEmpty()) << printed.join(QLatin1Char('|')).toStdString();
}

QString GSettings(const QStringList& args)
{
    // "<failed>" stands for any command failure; callers compare against it.
    const platform::TCommandResult r = platform::CommandRunner()(QStringLiteral("gsettings"), args);
    return r.Ok() ? QString::fromUtf8(r.Output).trimmed() : QStringLiteral("<failed>");
}

// The whole chain on GNOME's own settings, kept in a private key file.
TEST(GnomeDesk, DrawTwiceThenRestore)
{
    if (QStandardPaths::findExecutable(QStringLiteral("gsettings")).isEmpty())
        GTEST_SKIP() << "gsettings is not installed (scripts/deps installs it)";
    QTemporaryDir config;
    // The keyfile backend under a temporary XDG_CONFIG_HOME keeps these settings out of the real
    // session's.
    TScopedEnv keyFile("GSETTINGS_BACKEND", "keyfile");
    TScopedEnv home("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    const QString schema = QStringLiteral("org.gnome.desktop.background");
    if (GSettings({QStringLiteral("list-keys"), schema}) == QLatin1String("<failed>"))
        GTEST_SKIP() << "GNOME schemas are not installed";

    TFakeDesktop desk(QRect(0, 0, 640, 480), QRect(0, 0, 640, 480));
    // For this scope, wallpaper backends come from the real GNOME implementation instead of the
    // fake.
    platform::TScopedHook<std::shared_ptr<platform::TWallpaperBackend>()> gnome(
        platform::WallpaperBackendSource(),
        [] { return std::shared_ptr<platform::TWallpaperBackend>(platform::MakeWallpaperBackend("GNOME")); });
    TTestEnv env;
    UDeclar& d = env.Decl();
    d.OnDeskFontName = QStringLiteral("Arial");
    d.OnDeskMemoBkColor = 0xFFFFFF;

    const QString own = env.TempDir() + QStringLiteral("mon fond.png");
    QImage picture(32, 24, QImage::Format_RGB32);
    picture.fill(kUserPicture);
    ASSERT_TRUE(picture.save(own));
    // Quoted the way gsettings prints a string, so the value read back at the end can be compared
    // with it directly.
    const QString ownUri = platform::GVariantString(QUrl::fromLocalFile(own).toString(QUrl::FullyEncoded));
    ASSERT_NE(GSettings({QStringLiteral("set"), schema, QStringLiteral("picture-uri"), ownUri}),
              QLatin1String("<failed>"));

    // Two notes, top-left then bottom-right, with margins of 20 px.
    for (quint8 pos : {quint8(0), quint8(8)}) {
        PrepareOnDeskDrawing(d);
        ASSERT_EQ(DrawMemoOnDesk(d, QStringLiteral("Memo de Kestrova"), {QStringLiteral("3RDV")},
                                 {0, 0, 0, 0, 20, 20, pos}, MakePinPicture()),
                  TDeskStatus::Ok);
    }
    // The second draw shows wp-2.bmp and sets the style to 'stretched'.
    EXPECT_TRUE(
        GSettings({QStringLiteral("get"), schema, QStringLiteral("picture-uri")}).endsWith("/wp-2.bmp'"));
    EXPECT_EQ(GSettings({QStringLiteral("get"), schema, QStringLiteral("picture-options")}),
              QStringLiteral("'stretched'"));
    const QImage bitmap(WallpaperBitmapName(d), "BMP");
    EXPECT_EQ(bitmap.pixelColor(35, 60), kUserPicture); // where the first note was
    EXPECT_EQ(bitmap.pixelColor(640 - 35, 480 - 35), QColor(Qt::white));

    EXPECT_TRUE(RestoreWallpaper(d));
    // Restore brings back the URI and 'zoom', the options value the key held before drawing.
    EXPECT_EQ(GSettings({QStringLiteral("get"), schema, QStringLiteral("picture-uri")}), ownUri);
    EXPECT_EQ(GSettings({QStringLiteral("get"), schema, QStringLiteral("picture-options")}),
              QStringLiteral("'zoom'"));
}

} // namespace
