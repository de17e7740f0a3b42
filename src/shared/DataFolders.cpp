#include "shared/DataFolders.h"

#include "platform/FileCopy.h"
#include "platform/FileNames.h"
#include "shared/UDeclar.h"
#include "shared/UtilFil1.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// Folders that hold the private contacts are readable by the user only.
constexpr QFileDevice::Permissions kPrivate =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

bool MakePrivateFolder(const QString& path)
{
    const QString clean = QDir::cleanPath(path);
    const QFileInfo info(clean);
    if (!QDir().mkpath(info.absolutePath())) return false;
    return QDir().mkdir(clean, kPrivate);
}

// One silent copy of shipped files, without confirmation; a failure is not
// reported (each file's user reports it missing).
void CopyShipped(const QString& source, const QString& dest)
{
    static_cast<void>(ShellCopyFiles(
        source, dest, platform::CopySilent | platform::CopyNoConfirmation | platform::CopyFilesOnly));
}

} // namespace

QString UserDataLocation()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

QString DataRootFor(const QString& documentsDir, const QString& dataLocation)
{
    const bool haveDocuments = !documentsDir.isEmpty() && QFileInfo(documentsDir).isDir();
    const QString root = platform::WithTrailingSlash(haveDocuments ? documentsDir : dataLocation) +
                         QStringLiteral("Kestrova5/");
    if (!QFileInfo::exists(root)) MakePrivateFolder(root);
    return root;
}

void SetDataFolders(UDeclar& d, const QString& exeDir, const QString& documentsDir,
                    const QString& dataLocation)
{
    d.SetFolders(exeDir, DataRootFor(documentsDir, dataLocation));

    // A new data folder gets the shipped defaults.
    if (!QFileInfo::exists(d.PersodatDir) && MakePrivateFolder(d.PersodatDir)) {
        const auto copy = [&](const QString& from, const QString& to) {
            CopyShipped(platform::FindFileNoCase(d.PrgdatDir, from), d.PersodatDir + to);
        };
        copy(QStringLiteral("Astuces.sav"), QStringLiteral("Astuces.fic"));
        copy(QStringLiteral("Envelop.cfg"), QStringLiteral("Envelop.cfg"));
        copy(QStringLiteral("Fetes.dat"), QStringLiteral("Fetes.dat"));
        copy(QStringLiteral("Kestrova.cfg"), QStringLiteral("Kestrova.cfg"));
    }
    // A new template folder gets the shipped e-mail templates.
    if (!QFileInfo::exists(d.EmailDir) && QDir().mkpath(d.EmailDir))
        CopyShipped(d.ExeDir + QStringLiteral("Email/*.eml"), d.EmailDir);
}
