/*
 * Reads, sets and restores the desktop wallpaper by driving each desktop's own settings tool
 * through CommandRunner, a hook that runs one program synchronously and returns its exit status
 * and standard output. MakeWallpaperBackend picks a backend from the desktop names: a GSettings
 * class shared by three schemas, an xfconf class for Xfce, a Plasma class that parses its config
 * file and applies pictures through its tool, and a fallback that does nothing. Read fills a
 * TWallpaperState with picture, style, background and the raw Values seen; Restore writes those
 * Values back, so it needs a state read before Show.
 */
#include "platform/Wallpaper.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTextStream>
#include <QUrl>

namespace platform {

namespace {

TCommandResult Run(const QString& program, const QStringList& arguments)
{
    // Every tool call goes through this hook, so a replaced CommandRunner intercepts all the
    // backends at once.
    return CommandRunner()(program, arguments);
}

// A picture setting as a local path: file: URIs and plain absolute paths;
// anything else (a resource, a web address) is no file we can read.
QString LocalPathOf(const QString& value)
{
    // A value starting with "/" is taken as a path without URL parsing, so characters such as "%"
    // or "#" in it stay literal.
    if (value.startsWith(QLatin1Char('/'))) return value;
    const QUrl url(value);
    return url.isLocalFile() ? url.toLocalFile() : QString();
}

// Colours are read without Qt Gui: the viewer puts the wallpaper back at its
// start, before it knows whether it will load the libraries of its window.

QString RgbText(int red, int green, int blue)
{
    return QStringLiteral("%1 %2 %3").arg(red).arg(green).arg(blue);
}

// A 16-bit component on the 0..255 scale, rounded as Qt rounds its colours.
int EightBits(int sixteen)
{
    // Maps 0..65535 onto 0..255: 65535 gives (65535 - 255 + 128) >> 8 = 255, and 0x8080 gives
    // (32896 - 128 + 128) >> 8 = 128.
    return (sixteen - (sixteen >> 8) + 0x80) >> 8;
}

// "#rgb", "#rrggbb", "#aarrggbb", "#rrrgggbbb" or "#rrrrggggbbbb" in any
// case, as "red green blue"; empty for any other text.
QString HexColorText(const QString& text)
{
    if (!text.startsWith(QLatin1Char('#'))) return QString();
    QStringView digits = QStringView(text).mid(1);
    // Eight digits are read as alpha first, so "#80ff0000" keeps "ff0000" and gives red.
    if (digits.size() == 8) digits = digits.mid(2); // the alpha goes
    int width = 0;
    switch (digits.size()) {
    case 3:
    case 6:
    case 9:
    case 12:
        width = int(digits.size() / 3);
        break;
    default:
        return QString();
    }
    int parts[3];
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        // The same digits are also checked for a leading sign, which toInt would otherwise accept.
        const int value = digits.mid(i * width, width).toInt(&ok, 16);
        if (!ok || digits.mid(i * width, width).startsWith(QLatin1Char('+')) ||
            digits.mid(i * width, width).startsWith(QLatin1Char('-')))
            return QString();
        // Each width stretched to 16 bits as Qt stretches it.
        const int sixteen = width == 1   ? value * 0x1111
                            : width == 2 ? value * 0x101
                            : width == 3 ? (value << 4) | (value >> 8)
                                         : value;
        // Worked through: in "#abc", a = 10 becomes 10 * 0x1111 = 43690 and then 170; with width
        // 3, 0xfff becomes (0xfff0 | 0xf) = 0xffff.
        parts[i] = EightBits(sixteen);
    }
    return RgbText(parts[0], parts[1], parts[2]);
}

// Red, green and blue from 0 to 1 as "red green blue"; black when one is outside.
QString FractionColorText(double red, double green, double blue)
{
    const double parts[3] = {red, green, blue};
    int out[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i) {
        // The negated test also sends NaN to black, since every comparison with NaN is false;
        // black replaces the whole colour, not just that component.
        if (!(parts[i] >= 0.0 && parts[i] <= 1.0)) return RgbText(0, 0, 0);
        // Each fraction takes the same 16-bit path as hex: 0.5 gives qRound(32767.5) = 32768, then
        // 128.
        out[i] = EightBits(qRound(parts[i] * 65535.0));
    }
    return RgbText(out[0], out[1], out[2]);
}

// The name of the primary screen of the running Gui application, asked
// through Qt's properties so that this library needs no Qt Gui; empty
// without one (before it exists, or in a program without windows).
QString PrimaryScreenName()
{
    const QCoreApplication* app = QCoreApplication::instance();
    if (!app) return QString();
    // value<QObject*>() gives null when the property is missing, so a core-only application yields
    // an empty name.
    const QObject* screen = app->property("primaryScreen").value<QObject*>();
    return screen ? screen->property("name").toString() : QString();
}

// GNOME, Cinnamon and MATE keep their wallpaper in one GSettings schema each.
class TGSettingsWallpaper final : public TWallpaperBackend
{
public:
    // Pictures are stored as file: URIs when uris is true and as plain paths otherwise; the first
    // picture key is the one required and shown by default.
    TGSettingsWallpaper(QString name, QString schema, QStringList pictureKeys, bool uris)
        : m_name(std::move(name)), m_schema(std::move(schema)), m_pictureKeys(std::move(pictureKeys)),
          m_uris(uris)
    {
    }

    QString Name() const override { return m_name; }

    bool Read(TWallpaperState& state) override
    {
        state = TWallpaperState();
        // The first picture key is read first, so a missing tool or schema returns false before
        // the optional keys, the options and the colour are tried.
        const QStringList keys = m_pictureKeys + QStringList{kOptions, kColor};
        for (const QString& key : keys) {
            const TCommandResult r = Run(kTool, {QStringLiteral("get"), m_schema, key});
            if (!r.Ok()) {
                // No tool, no schema: nothing to read. A key that only newer
                // versions have (the dark picture) may be missing.
                if (key == m_pictureKeys.first()) return false;
                continue;
            }
            // Values keep the tool's printed form, a GVariant literal, which Restore hands back to
            // set unchanged.
            state.Values.insert(key, QString::fromUtf8(r.Output).trimmed());
        }
        QString shownKey = m_pictureKeys.first();
        // The dark key is shown only when it was read and the interface asks for prefer-dark;
        // otherwise the light key gives the picture.
        if (m_pictureKeys.size() > 1 && state.Values.contains(m_pictureKeys[1]) && PrefersDark())
            shownKey = m_pictureKeys[1];
        QString picture;
        if (ParseGVariantString(state.Values.value(shownKey), picture))
            state.Picture = m_uris ? LocalPathOf(picture) : picture;
        QString options;
        ParseGVariantString(state.Values.value(kOptions), options);
        // The option "none" means no picture, whatever the picture key holds; an unknown or
        // unreadable option falls back to Centred.
        if (options == QLatin1String("none")) state.Picture.clear();
        if (options == QLatin1String("wallpaper"))
            state.Style = TWallpaperStyle::Tiled;
        else if (options == QLatin1String("stretched"))
            state.Style = TWallpaperStyle::Stretched;
        else if (options == QLatin1String("zoom") || options == QLatin1String("spanned"))
            state.Style = TWallpaperStyle::Zoomed;
        else if (options == QLatin1String("scaled"))
            state.Style = TWallpaperStyle::Scaled;
        else
            state.Style = TWallpaperStyle::Centred;
        QString color;
        // Background keeps its default when the colour cannot be parsed or is not in a hex form
        // HexColorText knows.
        if (ParseGVariantString(state.Values.value(kColor), color)) {
            const QString rgb = HexColorText(color);
            if (!rgb.isEmpty()) state.Background = rgb;
        }
        return true;
    }

    bool Show(const QString& file) override
    {
        // The file goes in as a quoted GVariant string, as a fully encoded file: URI where the
        // schema wants URIs.
        const QString value =
            GVariantString(m_uris ? QUrl::fromLocalFile(file).toString(QUrl::FullyEncoded) : file);
        // Only the first picture key must accept the value; failures on later keys are ignored,
        // and the style is then forced to stretched.
        if (!Set(m_pictureKeys.first(), value)) return false;
        // The dark picture exists only from GNOME 42 on; where it is missing
        // the light one is all there is.
        for (qsizetype i = 1; i < m_pictureKeys.size(); ++i)
            (void)Set(m_pictureKeys[i], value);
        return Set(kOptions, GVariantString(QStringLiteral("stretched")));
    }

    bool Restore(const TWallpaperState& state) override
    {
        // An empty state counts as failure; every key is still tried after one fails, because Set
        // runs before "&& ok" is evaluated.
        bool ok = !state.Values.isEmpty();
        for (auto it = state.Values.cbegin(); it != state.Values.cend(); ++it)
            ok = Set(it.key(), it.value()) && ok;
        return ok;
    }

private:
    bool Set(const QString& key, const QString& value)
    {
        return Run(kTool, {QStringLiteral("set"), m_schema, key, value}).Ok();
    }

    bool PrefersDark() const
    {
        // The colour scheme is read from the GNOME interface schema whichever schema this backend
        // uses; any failure reads as not dark.
        const TCommandResult r =
            Run(kTool, {QStringLiteral("get"), QStringLiteral("org.gnome.desktop.interface"),
                        QStringLiteral("color-scheme")});
        QString scheme;
        return r.Ok() && ParseGVariantString(QString::fromUtf8(r.Output).trimmed(), scheme) &&
               scheme == QLatin1String("prefer-dark");
    }

    inline static const QString kTool = QStringLiteral("gsettings");
    inline static const QString kOptions = QStringLiteral("picture-options");
    inline static const QString kColor = QStringLiteral("primary-color");
    QString m_name;
    QString m_schema;
    QStringList m_pictureKeys;
    bool m_uris;
};

// Xfce keeps one picture per output and workspace in its "xfce4-desktop"
// channel: /backdrop/screen0/monitor<output>/workspace<n>/last-image.
class TXfceWallpaper final : public TWallpaperBackend
{
public:
    // screenName picks the monitor whose first workspace counts as the main one; it may be empty.
    explicit TXfceWallpaper(QString screenName) : m_screen(std::move(screenName)) {}

    QString Name() const override { return QStringLiteral("xfce"); }

    bool Read(TWallpaperState& state) override
    {
        state = TWallpaperState();
        QMap<QString, QString> props;
        // One listing gives every property; only picture keys under /backdrop/ and the image-style
        // keys beside them are kept in Values.
        if (!List(props)) return false;
        const QStringList images = Images(props);
        for (const QString& image : images) {
            state.Values.insert(image, props.value(image));
            const QString style = Prefix(image) + kStyle;
            if (props.contains(style)) state.Values.insert(style, props.value(style));
        }
        // With no picture configured, the default state is returned and still counts as read.
        if (images.isEmpty()) return true;
        const QString main = MainImage(images);
        state.Picture = props.value(main);
        // A missing style reads as 5; 0 means no picture, and 5 or any unlisted value counts as
        // Zoomed.
        switch (props.value(Prefix(main) + kStyle, QStringLiteral("5")).toInt()) {
        case 0:
            state.Picture.clear();
            break;
        case 1:
            state.Style = TWallpaperStyle::Centred;
            break;
        case 2:
            state.Style = TWallpaperStyle::Tiled;
            break;
        case 3:
            state.Style = TWallpaperStyle::Stretched;
            break;
        case 4:
            state.Style = TWallpaperStyle::Scaled;
            break;
        default:
            state.Style = TWallpaperStyle::Zoomed;
            break;
        }
        // The colour is an array of four doubles (red, green, blue, alpha),
        // printed one per line after a heading.
        const TCommandResult rgba =
            Run(kTool, {kChannelOpt, kChannel, QStringLiteral("-p"), Prefix(main) + "rgba1"});
        // Lines that are not numbers, such as the heading and blanks, are skipped; the alpha is
        // ignored, and with fewer than three numbers Background keeps its default.
        if (rgba.Ok()) {
            QList<double> parts;
            for (const QString& line : QString::fromUtf8(rgba.Output).split(QLatin1Char('\n'))) {
                bool isNumber = false;
                const double v = line.trimmed().toDouble(&isNumber);
                if (isNumber) parts << v;
            }
            if (parts.size() >= 3) state.Background = FractionColorText(parts[0], parts[1], parts[2]);
        }
        return true;
    }

    bool Show(const QString& file) override
    {
        QMap<QString, QString> props;
        if (!List(props)) return false;
        QStringList images = Images(props);
        bool ok = true;
        if (images.isEmpty()) {
            // A desktop never configured: create the settings of the primary output.
            const QString prefix = QStringLiteral("/backdrop/screen0/monitor%1/workspace0/")
                                       .arg(m_screen.isEmpty() ? QStringLiteral("0") : m_screen);
            // Both commands run even when the first fails, and the result is true only if both
            // succeeded; with no screen name the prefix is
            // "/backdrop/screen0/monitor0/workspace0/".
            ok = Run(kTool,
                     {kChannelOpt, kChannel, QStringLiteral("-p"), prefix + kImage, QStringLiteral("-n"),
                      QStringLiteral("-t"), QStringLiteral("string"), QStringLiteral("-s"), file})
                     .Ok();
            // Style 3 is the value that Read calls Stretched.
            return Run(kTool, {kChannelOpt, kChannel, QStringLiteral("-p"), prefix + kStyle,
                               QStringLiteral("-n"), QStringLiteral("-t"), QStringLiteral("int"),
                               QStringLiteral("-s"), QStringLiteral("3")})
                       .Ok() &&
                   ok;
        }
        // Every output and workspace gets the picture; a style property that was absent is created
        // with -n, and Restore removes it later because Read did not record it.
        for (const QString& image : images) {
            ok = SetValue(image, file) && ok;
            const QString style = Prefix(image) + kStyle;
            if (props.contains(style)) {
                ok = SetValue(style, QStringLiteral("3")) && ok;
            } else {
                ok = Run(kTool, {kChannelOpt, kChannel, QStringLiteral("-p"), style, QStringLiteral("-n"),
                                 QStringLiteral("-t"), QStringLiteral("int"), QStringLiteral("-s"),
                                 QStringLiteral("3")})
                         .Ok() &&
                     ok;
            }
        }
        return ok;
    }

    bool Restore(const TWallpaperState& state) override
    {
        QMap<QString, QString> props;
        if (!List(props)) return false;
        bool ok = true;
        // What Show() created did not exist before: remove it.
        for (auto it = props.cbegin(); it != props.cend(); ++it) {
            // Only last-image and image-style keys under /backdrop/ that the saved state lacks are
            // removed; other properties stay.
            const bool ours = it.key().endsWith(kImage) || it.key().endsWith(kStyle);
            if (ours && it.key().startsWith(QLatin1String("/backdrop/")) && !state.Values.contains(it.key()))
                ok = Run(kTool, {kChannelOpt, kChannel, QStringLiteral("-p"), it.key(), QStringLiteral("-r")})
                         .Ok() &&
                     ok;
        }
        // Every saved value is then written back as its listed text, and each failure is reflected
        // in the result.
        for (auto it = state.Values.cbegin(); it != state.Values.cend(); ++it)
            ok = SetValue(it.key(), it.value()) && ok;
        return ok;
    }

private:
    // Every property with its value ("<<UNSUPPORTED>>" for arrays), from
    // one listing: "name   value" per line.
    bool List(QMap<QString, QString>& props) const
    {
        const TCommandResult r =
            Run(kTool, {kChannelOpt, kChannel, QStringLiteral("-l"), QStringLiteral("-v")});
        if (!r.Ok()) return false;
        // The name is the first run of non-space characters and the rest, possibly empty, is the
        // value; an empty line gives no match.
        static const QRegularExpression line(QStringLiteral("^(\\S+)\\s*(.*)$"));
        for (const QString& text : QString::fromUtf8(r.Output).split(QLatin1Char('\n'))) {
            const QRegularExpressionMatch m = line.match(text);
            if (m.hasMatch()) props.insert(m.captured(1), m.captured(2));
        }
        return true;
    }

    bool SetValue(const QString& prop, const QString& value) const
    {
        return Run(kTool, {kChannelOpt, kChannel, QStringLiteral("-p"), prop, QStringLiteral("-s"), value})
            .Ok();
    }

    // Keys need both the /backdrop/ prefix and a final "/last-image", which keeps out names that
    // merely end in last-image.
    static QStringList Images(const QMap<QString, QString>& props)
    {
        QStringList images;
        for (auto it = props.cbegin(); it != props.cend(); ++it)
            if (it.key().startsWith(QLatin1String("/backdrop/")) &&
                it.key().endsWith(QLatin1Char('/') + kImage))
                images << it.key();
        return images;
    }

    // Cuts off "last-image" but keeps the "/": ".../workspace0/last-image" gives
    // ".../workspace0/", to which image-style or rgba1 is appended.
    static QString Prefix(const QString& image) { return image.left(image.size() - kImage.size()); }

    // The first workspace of the primary output, else the first listed.
    QString MainImage(const QStringList& images) const
    {
        // For screen "HDMI-1" the wanted part is "/monitorHDMI-1/workspace0/"; an empty name falls
        // back to the first image in the map's key order, and callers pass a non-empty list.
        const QString wanted = QStringLiteral("/monitor%1/workspace0/").arg(m_screen);
        for (const QString& image : images)
            if (!m_screen.isEmpty() && image.contains(wanted)) return image;
        return images.first();
    }

    inline static const QString kTool = QStringLiteral("xfconf-query");
    inline static const QString kChannelOpt = QStringLiteral("-c");
    inline static const QString kChannel = QStringLiteral("xfce4-desktop");
    inline static const QString kImage = QStringLiteral("last-image");
    inline static const QString kStyle = QStringLiteral("image-style");
    QString m_screen;
};

// Plasma's settings file is read directly (there is no tool that prints
// them); its own tool sets the picture of every desktop.
class TPlasmaWallpaper final : public TWallpaperBackend
{
public:
    // config is the path of Plasma's applets settings file; Read only reads it, while Show and
    // Restore go through the tool.
    explicit TPlasmaWallpaper(QString config) : m_config(std::move(config)) {}

    QString Name() const override { return QStringLiteral("plasma"); }

    bool Read(TWallpaperState& state) override
    {
        state = TWallpaperState();
        // A missing or unreadable file means nothing could be read.
        QFile file(m_config);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return false;
        // [Containments][N] holds the plugin and the screen of a desktop,
        // [Containments][N][Wallpaper][<plugin>][General] its picture and colour.
        struct TContainment
        {
            QString Plugin;
            int Screen = -1;
            QMap<QString, QMap<QString, QString>> Wallpapers;
        };
        QMap<int, TContainment> containments;
        // Matches a containment header on its own or its wallpaper General group, capturing the
        // number and, for the latter, the plugin.
        static const QRegularExpression group(QStringLiteral(
            "^\\[Containments\\]\\[(\\d+)\\](?:\\[Wallpaper\\]\\[([^\\]]+)\\]\\[General\\])?$"));
        TContainment* current = nullptr;
        QString plugin;
        QTextStream in(&file);
        while (!in.atEnd()) {
            const QString line = in.readLine().trimmed();
            if (line.startsWith(QLatin1Char('['))) {
                const QRegularExpressionMatch m = group.match(line);
                // Any other group header clears current, so its keys are ignored until the next
                // matching header.
                current = m.hasMatch() ? &containments[m.captured(1).toInt()] : nullptr;
                plugin = m.hasMatch() ? m.captured(2) : QString();
                continue;
            }
            const qsizetype eq = line.indexOf(QLatin1Char('='));
            // Lines without "=", lines with an empty key, and lines outside a matching group are
            // skipped.
            if (!current || eq <= 0) continue;
            const QString key = line.left(eq).trimmed();
            const QString value = line.mid(eq + 1).trimmed();
            // Inside a wallpaper group, keys go to that plugin's map; in the containment group,
            // only wallpaperplugin and lastScreen are kept.
            if (!plugin.isEmpty())
                current->Wallpapers[plugin].insert(key, value);
            else if (key == QLatin1String("wallpaperplugin"))
                current->Plugin = value;
            else if (key == QLatin1String("lastScreen"))
                current->Screen = value.toInt();
        }
        // Panels have no wallpaper plugin; the desktop of screen 0 is the primary one.
        const TContainment* desk = nullptr;
        // Containments are visited in ascending number: the first with a plugin is taken, then
        // replaced once by the first on screen 0, so containments 3 (screen 1) and 7 (screen 0)
        // pick 7.
        for (const TContainment& c : std::as_const(containments)) {
            if (c.Plugin.isEmpty()) continue;
            if (!desk || (c.Screen == 0 && desk->Screen != 0)) desk = &c;
        }
        // With no desktop containment, the default state counts as a successful read.
        if (!desk) return true;
        const QMap<QString, QString> general = desk->Wallpapers.value(desk->Plugin);
        // The first three comma-separated parts are used as written, so "30,30,30" gives "30 30
        // 30".
        const QStringList rgb = general.value(QStringLiteral("Color")).split(QLatin1Char(','));
        if (rgb.size() >= 3)
            state.Background =
                QStringLiteral("%1 %2 %3").arg(rgb[0].trimmed(), rgb[1].trimmed(), rgb[2].trimmed());
        // Another plugin can still give a colour, but it gives no picture and no Image value, so
        // Restore refuses that state.
        if (desk->Plugin != QLatin1String("org.kde.image")) return true;
        const QString image = general.value(QStringLiteral("Image"));
        state.Values.insert(QStringLiteral("Image"), image);
        state.Picture = LocalPathOf(image);
        // A missing FillMode reads as 2, which, like any unlisted mode, counts as Zoomed.
        switch (general.value(QStringLiteral("FillMode"), QStringLiteral("2")).toInt()) {
        case 0:
            state.Style = TWallpaperStyle::Stretched;
            break;
        case 1:
            state.Style = TWallpaperStyle::Scaled;
            break;
        case 3:
        case 4:
        case 5:
            state.Style = TWallpaperStyle::Tiled;
            break;
        case 6:
            state.Style = TWallpaperStyle::Centred;
            break;
        default:
            state.Style = TWallpaperStyle::Zoomed;
            break;
        }
        return true;
    }

    // The tool is given only the file, and its exit code alone decides the result.
    bool Show(const QString& file) override { return Run(kTool, {file}).Ok(); }

    bool Restore(const TWallpaperState& state) override
    {
        // The tool sets a picture only: a plain-colour desktop cannot be put back.
        const QString picture = LocalPathOf(state.Values.value(QStringLiteral("Image")));
        // A stored Image that is not a local file also gives false without running the tool.
        return !picture.isEmpty() && Run(kTool, {picture}).Ok();
    }

private:
    inline static const QString kTool = QStringLiteral("plasma-apply-wallpaperimage");
    QString m_config;
};

// A desktop we cannot talk to: no picture, black, nothing can be set.
class TNoWallpaper final : public TWallpaperBackend
{
public:
    QString Name() const override { return QStringLiteral("none"); }
    bool CanShow() const override { return false; }
    bool Read(TWallpaperState& state) override
    {
        // Read always succeeds with the default state, while Show and Restore always fail.
        state = TWallpaperState();
        return true;
    }
    bool Show(const QString&) override { return false; }
    bool Restore(const TWallpaperState&) override { return false; }
};

} // namespace

THook<TCommandResult(const QString&, const QStringList&)>& CommandRunner()
{
    // The default runner discards standard error and gives up after 5 s to start or 10 s to
    // finish, killing a process that overran; either way it returns the default result.
    static THook<TCommandResult(const QString&, const QStringList&)> hook(
        [](const QString& program, const QStringList& arguments) {
            TCommandResult result;
            QProcess process;
            process.setStandardErrorFile(QProcess::nullDevice());
            process.start(program, arguments);
            if (!process.waitForStarted(5000)) return result;
            if (!process.waitForFinished(10000)) {
                process.kill();
                process.waitForFinished(1000);
                return result;
            }
            // A crash leaves Ran false, while the exit code and any output are still recorded.
            result.Ran = process.exitStatus() == QProcess::NormalExit;
            result.ExitCode = process.exitCode();
            result.Output = process.readAllStandardOutput();
            return result;
        });
    return hook;
}

std::unique_ptr<TWallpaperBackend>
MakeWallpaperBackend(const QString& currentDesktop, const QString& screenName, const QString& plasmaConfig)
{
    // Each colon-separated name is tried in order, without regard to case, and the first known one
    // wins: "ubuntu:GNOME" skips UBUNTU and picks the GNOME backend.
    for (const QString& part : currentDesktop.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        const QString name = part.trimmed().toUpper();
        if (name == QLatin1String("GNOME") || name == QLatin1String("GNOME-CLASSIC") ||
            name == QLatin1String("GNOME-FLASHBACK") || name == QLatin1String("UNITY") ||
            name == QLatin1String("BUDGIE") || name == QLatin1String("PANTHEON"))
            return std::make_unique<TGSettingsWallpaper>(
                QStringLiteral("gnome"), QStringLiteral("org.gnome.desktop.background"),
                QStringList{QStringLiteral("picture-uri"), QStringLiteral("picture-uri-dark")}, true);
        if (name == QLatin1String("X-CINNAMON") || name == QLatin1String("CINNAMON"))
            return std::make_unique<TGSettingsWallpaper>(QStringLiteral("cinnamon"),
                                                         QStringLiteral("org.cinnamon.desktop.background"),
                                                         QStringList{QStringLiteral("picture-uri")}, true);
        if (name == QLatin1String("MATE"))
            return std::make_unique<TGSettingsWallpaper>(
                QStringLiteral("mate"), QStringLiteral("org.mate.background"),
                QStringList{QStringLiteral("picture-filename")}, false);
        if (name == QLatin1String("XFCE")) return std::make_unique<TXfceWallpaper>(screenName);
        // An empty plasmaConfig means the applets file in the user's generic config folder.
        if (name == QLatin1String("KDE")) {
            const QString config =
                plasmaConfig.isEmpty()
                    ? QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                          QStringLiteral("/plasma-org.kde.plasma.desktop-appletsrc")
                    : plasmaConfig;
            return std::make_unique<TPlasmaWallpaper>(config);
        }
    }
    // When no name is known, including when the variable is empty, the backend that shows nothing
    // is returned.
    return std::make_unique<TNoWallpaper>();
}

THook<std::shared_ptr<TWallpaperBackend>()>& WallpaperBackendSource()
{
    // Each call builds a new backend, reading the environment and the primary screen at that
    // moment.
    static THook<std::shared_ptr<TWallpaperBackend>()> hook([] {
        return std::shared_ptr<TWallpaperBackend>(
            MakeWallpaperBackend(qEnvironmentVariable("XDG_CURRENT_DESKTOP"), PrimaryScreenName()));
    });
    return hook;
}

// Wraps text in single quotes and backslash-escapes quotes and backslashes, so it's becomes
// 'it\'s'; other characters, newlines included, pass unchanged.
QString GVariantString(const QString& text)
{
    QString out = QStringLiteral("'");
    for (const QChar c : text) {
        if (c == QLatin1Char('\'') || c == QLatin1Char('\\')) out += QLatin1Char('\\');
        out += c;
    }
    return out + QLatin1Char('\'');
}

// Accepts one single- or double-quoted literal; \n and \t become newline and tab, and any other
// escaped character stands for itself, so 'it\'s' gives it's.
bool ParseGVariantString(const QString& literal, QString& text)
{
    const QString s = literal.trimmed();
    if (s.size() < 2) return false;
    const QChar quote = s.front();
    if (quote != QLatin1Char('\'') && quote != QLatin1Char('"')) return false;
    QString out;
    for (qsizetype i = 1; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c == quote) {
            if (i != s.size() - 1) return false; // more than one value
            text = out;
            return true;
        }
        // An escaped quote is taken as text, so 'ab\' has no closing quote and fails.
        if (c == QLatin1Char('\\') && i + 1 < s.size()) {
            const QChar e = s[++i];
            out += e == QLatin1Char('n')   ? QChar(QLatin1Char('\n'))
                   : e == QLatin1Char('t') ? QChar(QLatin1Char('\t'))
                                           : e;
            continue;
        }
        out += c;
    }
    // Text is set only at a closing quote; an unterminated literal leaves text unchanged and gives
    // false.
    return false;
}

} // namespace platform
