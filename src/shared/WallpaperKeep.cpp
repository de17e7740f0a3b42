/*
 * Keeps a record of the user's wallpaper settings under the data root while our bitmap is shown,
 * and uses it to put them back. SaveOwnWallpaper writes the desktop name, picture, aside copy,
 * style, background and desktop values as one JSON object, and LoadOwnWallpaper reads them back.
 * RestoreWallpaper loads that record, copies any aside picture home, and restores the settings
 * through the backend only when our bitmap is still shown on the same desktop. It then removes the
 * record and our files. While the record exists, IsOurPicture treats a bitmap under our names as
 * ours.
 */
#include "shared/WallpaperKeep.h"

#include "platform/FileWrite.h"
#include "shared/UDeclar.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

QString WallpaperBitmapName(const UDeclar& d)
{
    return d.DataRoot + QStringLiteral("wp.bmp");
}

QString OwnWallpaperFile(const UDeclar& d)
{
    return d.DataRoot + QStringLiteral("wp-own.json");
}

QStringList ShownBitmapNames(const QString& fileName)
{
    const QFileInfo info(fileName);
    // For "/data/wp.bmp" this gives "/data/wp-1.bmp" and "/data/wp-2.bmp"; completeBaseName drops
    // only the last suffix, and a name without a suffix gets no dot.
    const QString stem = info.path() + QLatin1Char('/') + info.completeBaseName();
    const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    return {stem + QStringLiteral("-1") + suffix, stem + QStringLiteral("-2") + suffix};
}

bool NamesOurBitmap(const UDeclar& d, const QString& picture)
{
    // With no wallpaper set, nothing can match.
    if (picture.isEmpty()) return false;
    const QFileInfo shown(picture);
    const QString ownBitmap = WallpaperBitmapName(d);
    QStringList ours = ShownBitmapNames(ownBitmap);
    ours << ownBitmap;
    for (const QString& name : std::as_const(ours)) {
        const QFileInfo candidate(name);
        if (shown.absoluteFilePath() == candidate.absoluteFilePath()) return true;
        // Absolute paths are compared first, as they need no file on disk. Canonical paths, which
        // resolve links, are compared only when both files exist, because a missing file has an
        // empty canonical path and two missing files would otherwise match.
        if (shown.exists() && candidate.exists() &&
            shown.canonicalFilePath() == candidate.canonicalFilePath())
            return true;
    }
    return false;
}

bool IsOurPicture(const UDeclar& d, const QString& picture)
{
    return NamesOurBitmap(d, picture) && QFileInfo::exists(OwnWallpaperFile(d));
}

bool CopyWholeFile(const QString& from, const QString& to)
{
    QFile source(from);
    // An open failure stops before anything is written to To.
    return source.open(QIODevice::ReadOnly) && platform::SaveWholeFile(to, source.readAll()).Ok();
}

QString AsideBitmapName(const UDeclar& d)
{
    return d.DataRoot + QStringLiteral("wp-own.bmp");
}

bool SaveOwnWallpaper(const UDeclar& d, const QString& desktop, const platform::TWallpaperState& state,
                      const QString& aside)
{
    QJsonObject values;
    // Each key of Values becomes a key of the "values" object; LoadOwnWallpaper reads each one
    // back with toString.
    for (auto it = state.Values.cbegin(); it != state.Values.cend(); ++it)
        values.insert(it.key(), it.value());
    const QJsonObject root{{QStringLiteral("desktop"), desktop},
                           {QStringLiteral("picture"), state.Picture},
                           {QStringLiteral("aside"), aside},
                           {QStringLiteral("style"), int(state.Style)},
                           {QStringLiteral("background"), state.Background},
                           {QStringLiteral("values"), values}};
    // The record is replaced whole on each save.
    return platform::SaveWholeFile(OwnWallpaperFile(d), QJsonDocument(root).toJson()).Ok();
}

bool LoadOwnWallpaper(const UDeclar& d, QString& desktop, platform::TWallpaperState& state, QString& aside)
{
    QFile file(OwnWallpaperFile(d));
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll());
    // An empty or damaged record counts as no record.
    if (!doc.isObject()) return false;
    const QJsonObject root = doc.object();
    desktop = root.value(QStringLiteral("desktop")).toString();
    // Reset first, so fields the record lacks get their defaults rather than what the caller
    // passed in.
    state = platform::TWallpaperState();
    state.Picture = root.value(QStringLiteral("picture")).toString();
    aside = root.value(QStringLiteral("aside")).toString();
    state.Style = platform::TWallpaperStyle(
        std::clamp(root.value(QStringLiteral("style")).toInt(), 0, int(platform::TWallpaperStyle::Scaled)));
    state.Background = root.value(QStringLiteral("background")).toString(QStringLiteral("0 0 0"));
    const QJsonObject values = root.value(QStringLiteral("values")).toObject();
    for (auto it = values.begin(); it != values.end(); ++it)
        state.Values.insert(it.key(), it.value().toString());
    return true;
}

bool RestoreWallpaper(const UDeclar& d)
{
    QString desktop;
    QString aside;
    platform::TWallpaperState own;
    // Without a readable record nothing was replaced, so there is nothing left to do.
    if (!LoadOwnWallpaper(d, desktop, own, aside)) return true;
    const std::shared_ptr<platform::TWallpaperBackend> backend = platform::WallpaperBackendSource()();
    platform::TWallpaperState current;
    // The current settings decide whether our picture is still shown; without them the record
    // stays for a later run.
    if (!backend || !backend->Read(current)) return false;
    // The user's own picture that bore our name goes back to its place first,
    // whatever the desktop shows now: the file is the user's.
    if (!aside.isEmpty() && QFileInfo(aside).isFile() && !CopyWholeFile(aside, own.Picture)) return false;
    // A wallpaper the user chose after ours stays.
    if (IsOurPicture(d, current.Picture) && desktop == backend->Name() && !backend->Restore(own))
        return false;
    // Reached only once every step above succeeded.
    QFile::remove(OwnWallpaperFile(d));
    if (!aside.isEmpty()) QFile::remove(aside);
    const QFileInfo userPicture(own.Picture);
    // When a copy was set aside, the user's picture bore one of the shown names and has just been
    // copied back there, so that name is kept: with own.Picture at wp-1.bmp, only wp-2.bmp is
    // removed.
    for (const QString& name : ShownBitmapNames(WallpaperBitmapName(d)))
        if (aside.isEmpty() || QFileInfo(name).absoluteFilePath() != userPicture.absoluteFilePath())
            QFile::remove(name);
    return true;
}
