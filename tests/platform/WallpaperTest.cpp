/*
 * Checks that each desktop's back-end can read the desktop picture, show one of its own, and
 * restore what was there. The GSettings desktops run the real gsettings tool on a keyfile in a
 * temporary configuration folder. Xfce and Plasma go through a command-runner hook answered by
 * fakes that record every call. Read fills a state with a picture path, a fill style, a background
 * as three decimal parts, and the raw values that Restore writes back to undo Show.
 */
#include "platform/Wallpaper.h"

#include "ScopedEnv.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace platform;

namespace {

// ---- GSettings, run for real on a private key file --------------------------

// gsettings on a key file in a temporary configuration folder: the user's
// real settings (and D-Bus) are never touched.
class GSettingsDesk : public ::testing::Test
{
protected:
    // Skips rather than fails where the tool is absent.
    void SetUp() override
    {
        if (QStandardPaths::findExecutable(QStringLiteral("gsettings")).isEmpty())
            GTEST_SKIP() << "gsettings is not installed (scripts/deps installs it)";
    }

    // A schema counts as installed when listing its keys succeeds.
    static bool HasSchema(const QString& schema)
    {
        return CommandRunner()(QStringLiteral("gsettings"), QStringList{QStringLiteral("list-keys"), schema})
            .Ok();
    }
    // gsettings prints values as GVariant text, so a string comes back quoted, as in 'wallpaper';
    // only the surrounding whitespace is trimmed.
    static QString Get(const QString& schema, const QString& key)
    {
        return QString::fromUtf8(CommandRunner()(QStringLiteral("gsettings"),
                                                 QStringList{QStringLiteral("get"), schema, key})
                                     .Output)
            .trimmed();
    }
    // The value must already be GVariant text, so a string needs its quotes.
    static bool Set(const QString& schema, const QString& key, const QString& value)
    {
        return CommandRunner()(QStringLiteral("gsettings"),
                               QStringList{QStringLiteral("set"), schema, key, value})
            .Ok();
    }
    // This is where the keyfile backend stores its settings, under the configuration home set
    // below; the file existing shows that a write reached it.
    QString KeyFile() const { return m_config.path() + QStringLiteral("/glib-2.0/settings/keyfile"); }

    // Declared before the environment guards so that it exists when they take its path, and it is
    // removed only after they have put the environment back.
    QTemporaryDir m_config;
    // Points GSettings at the keyfile backend for as long as the fixture lives.
    TScopedEnv m_backend{"GSETTINGS_BACKEND", "keyfile"};
    TScopedEnv m_home{"XDG_CONFIG_HOME", QFile::encodeName(m_config.path())};
};

// For each desktop: the schema that holds its background, the key naming the picture, and whether
// that key holds a file URI or a plain path.
struct SchemaCase
{
    const char* Desktop;
    const char* Schema;
    const char* PictureKey;
    bool Uri;
};

// Names each case by its desktop in test output.
void PrintTo(const SchemaCase& c, std::ostream* os)
{
    *os << c.Desktop;
}

class GSettingsSchemas : public GSettingsDesk, public ::testing::WithParamInterface<SchemaCase>
{
};

TEST_P(GSettingsSchemas, ReadShowAndRestore)
{
    const SchemaCase& c = GetParam();
    const QString schema = QString::fromLatin1(c.Schema);
    if (!HasSchema(schema)) GTEST_SKIP() << c.Schema << " is not installed (scripts/deps installs it)";
    const auto backend = MakeWallpaperBackend(QString::fromLatin1(c.Desktop));
    const QString key = QString::fromLatin1(c.PictureKey);

    // The user's own settings.
    const QString own = QStringLiteral("/usr/share/images/l'été.jpg");
    // Where the schema stores URIs, the picture is stored percent-encoded, and Read must decode it
    // to the same path, accents included.
    ASSERT_TRUE(
        Set(schema, key,
            GVariantString(c.Uri ? QStringLiteral("file:///usr/share/images/l'%C3%A9t%C3%A9.jpg") : own)));
    // 'wallpaper' must read as Tiled, and the colour #00807f as 0 128 127.
    ASSERT_TRUE(Set(schema, QStringLiteral("picture-options"), QStringLiteral("'wallpaper'")));
    ASSERT_TRUE(Set(schema, QStringLiteral("primary-color"), QStringLiteral("'#00807f'")));
    TWallpaperState user;
    ASSERT_TRUE(backend->Read(user));
    EXPECT_EQ(user.Picture, own);
    EXPECT_EQ(user.Style, TWallpaperStyle::Tiled);
    EXPECT_EQ(user.Background, QStringLiteral("0 128 127"));

    // Our picture, whose name needs quoting, stretched over the screen.
    const QString ours = QStringLiteral("/tmp/K5 data/it's wp-1.bmp");
    // The space and apostrophe in the name test its quoting: Read must give the same path back,
    // with the style now Stretched.
    ASSERT_TRUE(backend->Show(ours));
    TWallpaperState shown;
    ASSERT_TRUE(backend->Read(shown));
    EXPECT_EQ(shown.Picture, ours);
    EXPECT_EQ(shown.Style, TWallpaperStyle::Stretched);
    EXPECT_TRUE(QFile::exists(KeyFile()));

    // Back to exactly what the user had.
    ASSERT_TRUE(backend->Restore(user));
    TWallpaperState back;
    ASSERT_TRUE(backend->Read(back));
    EXPECT_EQ(back.Picture, own);
    // Values holds the raw settings that Read kept; restoring them also brings back
    // picture-options, which Show had changed.
    EXPECT_EQ(back.Values, user.Values);
    EXPECT_EQ(Get(schema, QStringLiteral("picture-options")), QStringLiteral("'wallpaper'"));
}

// Cinnamon and MATE keep the same kinds of keys under their own schemas, and MATE's picture key
// holds a plain path.
INSTANTIATE_TEST_SUITE_P(
    Desktops, GSettingsSchemas,
    ::testing::Values(SchemaCase{"ubuntu:GNOME", "org.gnome.desktop.background", "picture-uri", true},
                      SchemaCase{"X-Cinnamon", "org.cinnamon.desktop.background", "picture-uri", true},
                      SchemaCase{"MATE", "org.mate.background", "picture-filename", false}));

// GNOME keeps a separate dark picture. In dark mode Read reports that one, and Show must set both
// keys.
TEST_F(GSettingsDesk, GnomeShowsBothPicturesAndReadsTheDarkOneInDarkMode)
{
    const QString schema = QStringLiteral("org.gnome.desktop.background");
    if (!HasSchema(schema)) GTEST_SKIP() << "GNOME schemas are not installed";
    ASSERT_TRUE(Set(schema, QStringLiteral("picture-uri"), QStringLiteral("'file:///jour.png'")));
    ASSERT_TRUE(Set(schema, QStringLiteral("picture-uri-dark"), QStringLiteral("'file:///nuit.png'")));
    ASSERT_TRUE(Set(schema, QStringLiteral("picture-options"), QStringLiteral("'none'")));
    const auto backend = MakeWallpaperBackend(QStringLiteral("GNOME"));
    TWallpaperState state;
    ASSERT_TRUE(backend->Read(state));
    EXPECT_TRUE(state.Picture.isEmpty()) << "options 'none' show no picture";

    ASSERT_TRUE(Set(schema, QStringLiteral("picture-options"), QStringLiteral("'zoom'")));
    // color-scheme lives in another schema; 'prefer-dark' makes Read take picture-uri-dark, and
    // 'zoom' reads as Zoomed.
    ASSERT_TRUE(Set(QStringLiteral("org.gnome.desktop.interface"), QStringLiteral("color-scheme"),
                    QStringLiteral("'prefer-dark'")));
    ASSERT_TRUE(backend->Read(state));
    EXPECT_EQ(state.Picture, QStringLiteral("/nuit.png"));
    EXPECT_EQ(state.Style, TWallpaperStyle::Zoomed);

    ASSERT_TRUE(backend->Show(QStringLiteral("/d/wp-2.bmp")));
    EXPECT_EQ(Get(schema, QStringLiteral("picture-uri")), QStringLiteral("'file:///d/wp-2.bmp'"));
    EXPECT_EQ(Get(schema, QStringLiteral("picture-uri-dark")), QStringLiteral("'file:///d/wp-2.bmp'"));
}

TEST_F(GSettingsDesk, DesktopWithoutTheSchemaReadsNothing)
{
    // No installed schemas at all: a Cinnamon session without its own package.
    TWallpaperState state;
    bool read = true;
    bool shown = true;
    {
        // A data folder with no schemas in it hides every installed schema within this scope.
        TScopedEnv noSchemas("XDG_DATA_DIRS", QFile::encodeName(m_config.path()));
        const auto backend = MakeWallpaperBackend(QStringLiteral("X-Cinnamon"));
        read = backend->Read(state);
        shown = backend->Show(QStringLiteral("/d/wp-1.bmp"));
    }
    // Both results are taken inside the scope and checked once the environment is back; neither
    // call may succeed.
    EXPECT_FALSE(read);
    EXPECT_FALSE(shown);
}

// ---- Xfce and Plasma through fakes of their tools ---------------------------

// Xfconf's channel in memory, answering the argument lists xfconf-query takes.
class TFakeXfconf
{
public:
    // Answers only xfconf-query on the xfce4-desktop channel; any other program reports that it
    // did not run. -l lists scalar properties and marks arrays unsupported, -r removes, -s sets
    // (creating only with -n), and a plain -p read prints a scalar or an array's header followed
    // by its items.
    TCommandResult operator()(const QString& program, const QStringList& args)
    {
        // Every call is recorded with its program first, so tests can look for an exact argument
        // list.
        Calls << (QStringList{program} + args);
        TCommandResult r;
        r.Ran = program == QLatin1String("xfconf-query");
        if (!r.Ran) return r;
        if (args.mid(0, 2) != QStringList{QStringLiteral("-c"), QStringLiteral("xfce4-desktop")}) return r;
        if (args.contains(QStringLiteral("-l"))) {
            QString out;
            // Each listed name is padded to 60 columns before its value.
            for (auto it = Props.cbegin(); it != Props.cend(); ++it)
                out += it.key().leftJustified(60) + QLatin1Char(' ') + it.value() + QLatin1Char('\n');
            for (auto it = Arrays.cbegin(); it != Arrays.cend(); ++it)
                out += it.key().leftJustified(60) + QStringLiteral(" <<UNSUPPORTED>>\n");
            r.Output = out.toUtf8();
            r.ExitCode = 0;
            return r;
        }
        const qsizetype p = args.indexOf(QStringLiteral("-p"));
        const QString prop = p >= 0 ? args.value(p + 1) : QString();
        const bool create = args.contains(QStringLiteral("-n"));
        if (args.contains(QStringLiteral("-r"))) {
            r.ExitCode = Props.remove(prop) ? 0 : 1;
        } else if (const qsizetype s = args.indexOf(QStringLiteral("-s")); s >= 0) {
            // Setting an absent property fails unless -n is given, so a back-end that creates a
            // property must pass -n.
            if (!Props.contains(prop) && !create) {
                r.ExitCode = 1;
                return r;
            }
            Props[prop] = args.value(s + 1);
            r.ExitCode = 0;
        } else if (Arrays.contains(prop)) {
            // The header claims 4 items whatever the array holds; the items follow after a blank
            // line, one per line.
            r.Output = "Value is an array with 4 items:\n\n" + Arrays[prop].toUtf8();
            r.ExitCode = 0;
        } else if (Props.contains(prop)) {
            r.Output = Props[prop].toUtf8() + '\n';
            r.ExitCode = 0;
        } else {
            r.ExitCode = 1;
        }
        return r;
    }

    // Scalar properties by full path; tests compare the whole map before and after a restore.
    QMap<QString, QString> Props;
    // Array properties, stored as their printed items; -s never touches them.
    QMap<QString, QString> Arrays;
    QList<QStringList> Calls;
};

class XfceDesk : public ::testing::Test
{
protected:
    // Two outputs, one of them with two workspaces, and eDP-1 given as the primary output below.
    // The shell metacharacters in one path check that names pass through untouched.
    // /desktop-icons/style lies outside the backdrop tree and must be neither read nor kept.
    XfceDesk()
    {
        fake.Props = {{W + "HDMI-1/workspace0/last-image", QStringLiteral("/img/left side.png")},
                      {W + "HDMI-1/workspace0/image-style", QStringLiteral("5")},
                      {W + "eDP-1/workspace0/last-image", QStringLiteral("/img/main; rm -rf ~.jpg")},
                      {W + "eDP-1/workspace0/image-style", QStringLiteral("2")},
                      {W + "eDP-1/workspace1/last-image", QStringLiteral("/img/second.jpg")},
                      {QStringLiteral("/desktop-icons/style"), QStringLiteral("2")}};
        // Four parts between 0 and 1; the first three must read as 0 128 255.
        fake.Arrays = {
            {W + "eDP-1/workspace0/rgba1", QStringLiteral("0.000000\n0.501961\n1.000000\n1.000000\n")}};
    }

    const QString W = QStringLiteral("/backdrop/screen0/monitor");
    TFakeXfconf fake;
    // Every command the back-end runs goes to the fake for as long as the fixture lives.
    TScopedHook<TCommandResult(const QString&, const QStringList&)> runner{
        CommandRunner(), [this](const QString& p, const QStringList& a) { return fake(p, a); }};
    std::unique_ptr<TWallpaperBackend> backend =
        MakeWallpaperBackend(QStringLiteral("XFCE"), QStringLiteral("eDP-1"));
};

TEST_F(XfceDesk, ReadsThePrimaryOutputsFirstWorkspace)
{
    // The primary output's first workspace gives the picture and the style, and its style 2 reads
    // as Tiled.
    TWallpaperState state;
    ASSERT_TRUE(backend->Read(state));
    EXPECT_EQ(state.Picture, QStringLiteral("/img/main; rm -rf ~.jpg"));
    EXPECT_EQ(state.Style, TWallpaperStyle::Tiled);
    EXPECT_EQ(state.Background, QStringLiteral("0 128 255"));
    // Every picture setting is kept to be put back, nothing else.
    EXPECT_EQ(state.Values.size(), 5);
    EXPECT_FALSE(state.Values.contains(QStringLiteral("/desktop-icons/style")));
}

TEST_F(XfceDesk, ShowsOnEveryWorkspaceAndRestoresExactly)
{
    // The full map is compared after Restore, so the style that Show created for eDP-1/workspace1
    // must be removed again.
    TWallpaperState user;
    ASSERT_TRUE(backend->Read(user));
    const auto before = fake.Props;
    ASSERT_TRUE(backend->Show(QStringLiteral("/home/u/Kestrova5/wp-1.bmp")));
    for (const QString& image :
         QStringList{W + "HDMI-1/workspace0/last-image", W + "eDP-1/workspace0/last-image",
                     W + "eDP-1/workspace1/last-image"})
        EXPECT_EQ(fake.Props.value(image), QStringLiteral("/home/u/Kestrova5/wp-1.bmp"))
            << image.toStdString();
    // workspace1 had no style before, so Show had to create this one.
    EXPECT_EQ(fake.Props.value(W + "eDP-1/workspace1/image-style"), QStringLiteral("3"));
    // The file name went to the tool as one argument, untouched.
    EXPECT_TRUE(fake.Calls.contains(QStringList{QStringLiteral("xfconf-query"), QStringLiteral("-c"),
                                                QStringLiteral("xfce4-desktop"), QStringLiteral("-p"),
                                                W + "eDP-1/workspace0/last-image", QStringLiteral("-s"),
                                                QStringLiteral("/home/u/Kestrova5/wp-1.bmp")}));

    ASSERT_TRUE(backend->Restore(user));
    EXPECT_EQ(fake.Props, before);
}

TEST_F(XfceDesk, ToolMissingIsAFailure)
{
    // Every command is answered with a default-built result, and both calls must then fail.
    TScopedHook<TCommandResult(const QString&, const QStringList&)> none(
        CommandRunner(), [](const QString&, const QStringList&) { return TCommandResult(); });
    TWallpaperState state;
    EXPECT_FALSE(backend->Read(state));
    EXPECT_FALSE(backend->Show(QStringLiteral("/x.bmp")));
}

class PlasmaDesk : public ::testing::Test
{
protected:
    // Replaces the applets settings file that the back-end was given; each test writes its own.
    void Write(const QByteArray& text)
    {
        QFile f(config);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }

    QTemporaryDir dir;
    QString config = dir.path() + QStringLiteral("/plasma-org.kde.plasma.desktop-appletsrc");
    // Each command the back-end runs is recorded, and each one is answered as run with exit code
    // 0.
    QList<QStringList> calls;
    TScopedHook<TCommandResult(const QString&, const QStringList&)> runner{
        CommandRunner(), [this](const QString& p, const QStringList& a) {
            calls << (QStringList{p} + a);
            TCommandResult r;
            r.Ran = true;
            r.ExitCode = 0;
            return r;
        }};
    std::unique_ptr<TWallpaperBackend> backend =
        MakeWallpaperBackend(QStringLiteral("KDE"), QString(), config);
};

TEST_F(PlasmaDesk, ReadsTheDesktopOfTheFirstScreen)
{
    // Containment 1 sits on screen 1, and containment 2 is a panel with no wallpaper plugin, so
    // the expected picture is containment 7's, on screen 0. Its FillMode 6 reads as Centred, the
    // escaped space comes back as a space, and Color 10,20,30 reads as 10 20 30.
    Write("[Containments][1]\nlastScreen=1\nplugin=org.kde.plasma.folder\nwallpaperplugin=org.kde.image\n\n"
          "[Containments][1][Wallpaper][org.kde.image][General]\nImage=file:///img/second.png\n\n"
          "[Containments][2]\nplugin=org.kde.panel\nlastScreen=0\n\n"
          "[Containments][7]\nlastScreen=0\nwallpaperplugin=org.kde.image\n\n"
          "[Containments][7][Wallpaper][org.kde.image][General]\nColor=10,20,30\nFillMode=6\n"
          "Image=file:///img/main%20one.png\n");
    TWallpaperState state;
    ASSERT_TRUE(backend->Read(state));
    EXPECT_EQ(state.Picture, QStringLiteral("/img/main one.png"));
    EXPECT_EQ(state.Style, TWallpaperStyle::Centred);
    EXPECT_EQ(state.Background, QStringLiteral("10 20 30"));

    ASSERT_TRUE(backend->Show(QStringLiteral("/d/wp-1.bmp")));
    ASSERT_TRUE(backend->Restore(state));
    // Show and Restore each run the apply tool once with a plain path, and no other command runs.
    EXPECT_EQ(calls,
              (QList<QStringList>{
                  {QStringLiteral("plasma-apply-wallpaperimage"), QStringLiteral("/d/wp-1.bmp")},
                  {QStringLiteral("plasma-apply-wallpaperimage"), QStringLiteral("/img/main one.png")}}));
}

TEST_F(PlasmaDesk, PlainColourDesktopCannotBePutBack)
{
    // A desktop using the colour plugin has no picture; with nothing to apply, Restore fails and
    // runs no command.
    Write("[Containments][3]\nlastScreen=0\nwallpaperplugin=org.kde.color\n\n"
          "[Containments][3][Wallpaper][org.kde.color][General]\nColor=0,128,0\n");
    TWallpaperState state;
    ASSERT_TRUE(backend->Read(state));
    EXPECT_TRUE(state.Picture.isEmpty());
    EXPECT_EQ(state.Background, QStringLiteral("0 128 0"));
    EXPECT_FALSE(backend->Restore(state));
    EXPECT_TRUE(calls.isEmpty());
}

TEST_F(PlasmaDesk, NoSettingsFileIsAFailure)
{
    // The settings file was never written here.
    TWallpaperState state;
    EXPECT_FALSE(backend->Read(state));
}

// ---- Choosing the back-end, and GVariant strings ----------------------------

TEST(WallpaperBackend, ChosenFromTheCurrentDesktop)
{
    // Desktop names as sessions give them, colon-separated lists included; unknown and empty names
    // give "none".
    const std::pair<const char*, const char*> cases[] = {{"GNOME", "gnome"},
                                                         {"ubuntu:GNOME", "gnome"},
                                                         {"Budgie:GNOME", "gnome"},
                                                         {"Unity", "gnome"},
                                                         {"X-Cinnamon", "cinnamon"},
                                                         {"MATE", "mate"},
                                                         {"XFCE", "xfce"},
                                                         {"KDE", "plasma"},
                                                         {"LXQt", "none"},
                                                         {"sway", "none"},
                                                         {"", "none"}};
    for (const auto& [desktop, name] : cases) {
        const auto backend = MakeWallpaperBackend(QString::fromLatin1(desktop));
        EXPECT_EQ(backend->Name(), QString::fromLatin1(name)) << desktop;
        // Only a desktop we cannot talk to says beforehand that it takes no picture.
        EXPECT_EQ(backend->CanShow(), backend->Name() != QLatin1String("none")) << desktop;
    }
}

TEST(WallpaperBackend, UnknownDesktopHasNoPictureAndSetsNothing)
{
    // Read succeeds, but it clears the picture already in the state and sets a black background.
    const auto backend = MakeWallpaperBackend(QStringLiteral("LXDE"));
    TWallpaperState state;
    state.Picture = QStringLiteral("/x.png");
    ASSERT_TRUE(backend->Read(state));
    EXPECT_TRUE(state.Picture.isEmpty());
    EXPECT_EQ(state.Background, QStringLiteral("0 0 0"));
    EXPECT_FALSE(backend->Show(QStringLiteral("/x.bmp")));
}

TEST(GVariantText, QuotesAndReadsBack)
{
    // Each text must come back unchanged through quoting and parsing.
    const QString texts[] = {QStringLiteral(""), QStringLiteral("file:///a b.png"), QStringLiteral("l'été"),
                             QStringLiteral("back\\slash"), QStringLiteral("$(echo x); `y`")};
    for (const QString& text : texts) {
        QString back;
        ASSERT_TRUE(ParseGVariantString(GVariantString(text), back)) << text.toStdString();
        EXPECT_EQ(back, text);
    }
    // Quoting uses single quotes and escapes an inner one with a backslash. Parsing also accepts a
    // double-quoted string, but it refuses two strings, an unclosed string and a value that is not
    // a string.
    EXPECT_EQ(GVariantString(QStringLiteral("it's")), QStringLiteral("'it\\'s'"));
    QString out;
    EXPECT_TRUE(ParseGVariantString(QStringLiteral("\"it's\""), out));
    EXPECT_EQ(out, QStringLiteral("it's"));
    EXPECT_FALSE(ParseGVariantString(QStringLiteral("'a' 'b'"), out));
    EXPECT_FALSE(ParseGVariantString(QStringLiteral("'open"), out));
    EXPECT_FALSE(ParseGVariantString(QStringLiteral("42"), out));
}

} // namespace

// ---- Background colours, read without Qt Gui ---------------------------------

namespace {

struct ColourCase
{
    const char* Setting; // GNOME's primary-color as stored
    const char* Background;
};

class GnomeBackground : public ::testing::TestWithParam<ColourCase>
{
};

} // namespace

TEST_P(GnomeBackground, EveryHexFormIsReadAsRedGreenBlue)
{
    const ColourCase c = GetParam();
    // In a gsettings get call the key is the third argument. Only the picture and primary-color
    // keys answer, and every other key exits with 1, yet Read must still succeed.
    TScopedHook<TCommandResult(const QString&, const QStringList&)> runner{
        CommandRunner(), [&](const QString&, const QStringList& arguments) {
            TCommandResult r;
            r.Ran = true;
            r.ExitCode = 0;
            const QString key = arguments.value(2);
            if (key == QLatin1String("picture-uri"))
                r.Output = "'file:///img/a.png'";
            else if (key == QLatin1String("primary-color"))
                r.Output = GVariantString(QString::fromLatin1(c.Setting)).toUtf8();
            else
                r.ExitCode = 1;
            return r;
        }};
    TWallpaperState state;
    ASSERT_TRUE(MakeWallpaperBackend(QStringLiteral("GNOME"))->Read(state));
    EXPECT_EQ(state.Background, QLatin1String(c.Background)) << c.Setting;
}

// The three-digit form doubles each digit, so #ABC gives 170 187 204. The eight-digit form drops
// its first two digits, and parts longer than two digits keep their first two. A wrong length, a
// digit that is not hex, a missing # or a sign gives black.
INSTANTIATE_TEST_SUITE_P(Forms, GnomeBackground,
                         ::testing::Values(ColourCase{"#00807f", "0 128 127"},
                                           ColourCase{"#ABC", "170 187 204"},
                                           ColourCase{"#8000807f", "0 128 127"},     // the alpha is dropped
                                           ColourCase{"#fff808000", "255 128 0"},    // three digits a part
                                           ColourCase{"#ffff80800000", "255 128 0"}, // four digits a part
                                           ColourCase{"#12345", "0 0 0"}, ColourCase{"#00807g", "0 0 0"},
                                           ColourCase{"00807f", "0 0 0"}, ColourCase{"#+0807f", "0 0 0"}));

TEST_F(XfceDesk, AColourPartOutsideZeroToOneGivesBlack)
{
    // A part of 1.5 makes the whole colour black rather than being clamped. In range, each part is
    // scaled by 255 and rounded, so 0.5 gives 128 and 0.25 gives 64.
    fake.Arrays[W + "eDP-1/workspace0/rgba1"] = QStringLiteral("1.5\n0.5\n0.25\n1\n");
    TWallpaperState state;
    ASSERT_TRUE(backend->Read(state));
    EXPECT_EQ(state.Background, QStringLiteral("0 0 0"));
    fake.Arrays[W + "eDP-1/workspace0/rgba1"] = QStringLiteral("1\n0.5\n0.25\n1\n");
    ASSERT_TRUE(backend->Read(state));
    EXPECT_EQ(state.Background, QStringLiteral("255 128 64"));
}
