#include "shared/ContactPhoto.h"

#include "platform/FileNames.h"
#include "platform/FileWrite.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

bool IsBarePhotoName(const QString& name)
{
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) &&
           !name.contains(QStringLiteral(".."));
}

bool IsNumberedPhotoName(const QString& name)
{
    static const QRegularExpression pattern(QStringLiteral("\\Aimage[0-9]+\\.bmp\\z"),
                                            QRegularExpression::CaseInsensitiveOption);
    return pattern.match(name).hasMatch();
}

QString FreePhotoName(const QString& folder, qint32 numFiche)
{
    for (qint64 n = std::max<qint32>(numFiche, 1);; ++n) {
        const QString name = QStringLiteral("Image%1.bmp").arg(n);
        if (!QFileInfo::exists(platform::FindFileNoCase(folder, name))) return name;
    }
}

bool TPhotoWrite::Write(const QString& path, const QByteArray& bmp)
{
    std::optional<QByteArray> before;
    QFile old(path);
    if (old.exists()) {
        if (!old.open(QIODevice::ReadOnly)) return false;
        before = old.readAll();
        if (old.error() != QFileDevice::NoError) return false;
    }
    if (!platform::SaveWholeFile(path, bmp)) return false;
    m_path = path;
    m_before = std::move(before);
    return true;
}

void TPhotoWrite::Undo()
{
    if (m_path.isEmpty()) return;
    if (m_before)
        static_cast<void>(platform::SaveWholeFile(m_path, *m_before));
    else
        QFile::remove(m_path);
    m_path.clear();
}
