#include "shared/DataFolders.h"

#include "platform/FileCopy.h"
#include "platform/FileNames.h"
#include "platform/FolderAccess.h"
#include "shared/PrivateFiles.h"
#include "shared/RecordLayouts.h"
#include "shared/Records.h"
#include "shared/UDeclar.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

bool MakePrivateFolder(const QString& path)
{
    const QString clean = QDir::cleanPath(path);
    const QFileInfo info(clean);
    if (!QDir().mkpath(info.absolutePath())) return false;
    return QDir().mkdir(clean, kPrivateFolder);
}

// One silent copy of shipped files, without confirmation; the first file
// that could not be copied is returned, empty when none.
QString CopyShipped(const QString& source, const QString& dest)
{
    const platform::TCopyResult copied = platform::CopyFiles(
        source, dest, platform::CopySilent | platform::CopyNoConfirmation | platform::CopyFilesOnly);
    return copied.Ok ? QString() : (copied.FailedPath.isEmpty() ? dest : copied.FailedPath);
}

// Whether a contact of the file (records of RecordSize bytes, the current or
// the earlier layout) is private, removed ones included: the recovery shows
// those only behind the password too. A file that cannot be read counts as
// holding one.
bool HoldsPrivateContact(const QString& fileName, int recordSize)
{
    QFile file(platform::ResolvePathNoCase(fileName));
    if (!file.exists()) return false;
    if (!platform::FileOpener()(file, QIODevice::ReadOnly)) return true;
    const qint64 block = 2048LL * recordSize;
    for (;;) {
        const QByteArray bytes = file.read(block);
        for (qsizetype at = 0; at + recordSize <= bytes.size(); at += recordSize) {
            if (TByteReader(bytes.constData() + at).Read(TPersonHeadLayout::Prive)) return true;
        }
        if (bytes.size() < block) return file.error() != QFileDevice::NoError;
    }
}

} // namespace

QString UserDataLocation()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

QString DataRootFor(const QString& documentsDir, const QString& dataLocation)
{
    const QString name = QStringLiteral("Kestrova5/");
    const bool haveDocuments = !documentsDir.isEmpty() && QFileInfo(documentsDir).isDir();
    const QString inDocuments = haveDocuments ? platform::WithTrailingSlash(documentsDir) + name : QString();
    const QString inDataLocation = platform::WithTrailingSlash(dataLocation) + name;
    // A root that exists is the user's, wherever it is: a documents folder
    // that appears later must not move the user to a new, empty one.
    QString root;
    if (haveDocuments && QFileInfo(inDocuments).isDir())
        root = inDocuments;
    else if (QFileInfo(inDataLocation).isDir())
        root = inDataLocation;
    else
        root = haveDocuments ? inDocuments : inDataLocation;
    if (!QFileInfo::exists(root)) MakePrivateFolder(root);
    return root;
}

QStringList CopyMissingDefaults(UDeclar& d)
{
    QStringList failed;
    if (!QFileInfo(d.PersodatDir).isDir()) return failed;
    const auto copy = [&](const QString& shippedName, const QString& dest) {
        if (QFileInfo::exists(platform::ResolvePathNoCase(dest))) return;
        // A build may not ship every default file yet.
        const QString shipped = platform::FindFileNoCase(d.PrgdatDir, shippedName);
        if (!QFileInfo(shipped).isFile()) return;
        if (!CopyShipped(shipped, dest).isEmpty()) {
            failed << dest;
            return;
        }
        QFile::setPermissions(dest, kPrivateFile);
    };
    copy(QStringLiteral("Astuces.sav"), d.AstucesFileName);
    copy(QStringLiteral("Envelop.cfg"), d.EnveloppeFileName);
    copy(QStringLiteral("Fetes.dat"), d.FetesFileName);
    // Whenever it is missing while no contact is private: a first start that
    // could not copy it (a full disk) must not leave the book without a
    // password file for good. Once a contact is private, a missing file (a
    // partial copy, a sync tool) must lock them, not open them unasked.
    if (!QFileInfo::exists(platform::ResolvePathNoCase(d.SecurityFileName)) &&
        !HoldsPrivateContact(d.PersoFileName, TDataPerso::Size) &&
        !HoldsPrivateContact(d.OldPersoFileName, TOldDataPerso::Size))
        copy(QStringLiteral("Kestrova.cfg"), d.SecurityFileName);
    return failed;
}

QString NotCopiedMessage(const QStringList& files)
{
    return QStringLiteral("Les fichiers suivants n'ont pas pu être copiés dans le dossier des données :\r") +
           files.join(QLatin1Char('\r'));
}

QString DataFileOpenError(const QString& fileName)
{
    QString message = QStringLiteral("Impossible d'ouvrir le fichier %1").arg(fileName);
    const QFileInfo file(fileName);
    const QString folder = file.absolutePath();
    switch (platform::FolderAccess()(folder)) {
    case platform::TFolderAccess::ReadOnlyMedium:
        return message + QStringLiteral("\r\rLe dossier des données %1 est sur un support en lecture seule : "
                                        "rien ne peut y être enregistré.")
                             .arg(folder);
    case platform::TFolderAccess::NotAllowed:
        return message +
               QStringLiteral("\r\rVous n'avez pas le droit d'écrire dans le dossier des données %1.")
                   .arg(folder);
    case platform::TFolderAccess::Missing:
        return message + QStringLiteral("\r\rLe dossier des données %1 n'existe pas et n'a pas pu être créé.")
                             .arg(folder);
    case platform::TFolderAccess::Writable:
        break;
    }
    if (file.exists() && !file.isWritable())
        message += QStringLiteral("\r\rCe fichier est en lecture seule.");
    return message;
}

QStringList SetDataFolders(UDeclar& d, const QString& exeDir, const QString& documentsDir,
                           const QString& dataLocation)
{
    return SetDataFoldersAt(d, exeDir, DataRootFor(documentsDir, dataLocation));
}

QStringList SetDataFoldersAt(UDeclar& d, const QString& exeDir, const QString& dataRoot)
{
    d.SetFolders(exeDir, dataRoot);
    if (!QFileInfo::exists(d.PersodatDir)) MakePrivateFolder(d.PersodatDir);
    // A command that a kill or a power cut left unfinished is put back or
    // finished before anything is read, or a missing default copied.
    d.Recovery = platform::ApplyJournals(d.PersodatDir, {d.DataRoot});
    QStringList failed = CopyMissingDefaults(d);
    // A new template folder gets the shipped e-mail templates.
    if (!QFileInfo::exists(d.EmailDir) && MakePrivateFolder(d.EmailDir)) {
        const QString notCopied = CopyShipped(d.ShippedDir + QStringLiteral("Email/*.eml"), d.EmailDir);
        if (!notCopied.isEmpty()) failed << notCopied;
        for (const QFileInfo& copied : QDir(d.EmailDir).entryInfoList(QDir::Files))
            QFile::setPermissions(copied.filePath(), kPrivateFile);
    }
    return failed;
}
