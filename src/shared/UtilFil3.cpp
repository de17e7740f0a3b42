#include "shared/UtilFil3.h"

#include "shared/MessageBoxes.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>

#include <algorithm>

namespace {

quint8 ClampTries(quint8 essais)
{
    return std::clamp<quint8>(essais, 1, 3);
}

bool SameBytes(const QByteArray& a, const QByteArray& b)
{
    if (a.size() != b.size()) return false;
    // Every byte is compared, whatever the first difference.
    char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<char>(a[i] ^ b[i]);
    return diff == 0;
}

bool IsNoPassWord(const TDataPassWord& rec)
{
    return !rec.Actif && rec.PassWord.isEmpty() && rec.Control.isEmpty();
}

// What DataPassWord holds when the file could not be read: a password set
// that no typed text matches, so a locked run never accepts one.
TDataPassWord LockedRecord()
{
    TDataPassWord rec;
    rec.Essais = 1;
    rec.Actif = true;
    return rec;
}

} // namespace

bool OpenSecurityFile(UDeclar& decl)
{
    decl.SecurityFile.Assign(decl.SecurityFileName);
    if (!decl.SecurityFile.Exists()) return true;
    return decl.SecurityFile.OpenExisting();
}

void CloseSecurityFile(UDeclar& decl)
{
    decl.SecurityFile.Close();
}

QString BadSecurityFileMessage()
{
    return QStringLiteral("Le fichier sécurité n'est pas valide !\r"
                          "Vous devez réinstaller le logiciel, pour avoir accès aux fiches privées!");
}

void CheckSecurityFile(UDeclar& decl)
{
    const QString badFile = BadSecurityFileMessage();
    decl.CurrentPassWord.clear();
    if (!OpenSecurityFile(decl)) {
        CloseSecurityFile(decl);
        decl.DataPassWord = LockedRecord();
        ShowError(badFile);
        decl.PrivateAccess = false;
        return;
    }
    TDataPassWord rec;
    if (!decl.SecurityFile.Read(0, rec)) {
        CloseSecurityFile(decl);
        decl.DataPassWord = LockedRecord();
        ShowWarning(badFile);
        decl.PassWordActive = true;
        decl.PrivateAccess = false;
        return;
    }
    CloseSecurityFile(decl);
    rec.Essais = ClampTries(rec.Essais);
    decl.DataPassWord = rec;
    if (IsPassWordRecordValid(rec)) {
        decl.PassWordActive = rec.Actif;
        decl.PrivateAccess = true;
    } else {
        ShowWarning(badFile);
        decl.PassWordActive = true;
        decl.PrivateAccess = false;
    }
}

QByteArray DerivePassWordKey(const QString& password, const QByteArray& salt)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), salt,
                                              passwordkey::Rounds, passwordkey::KeySize);
}

TDataPassWord MakePassWordRecord(const QString& password, quint8 essais)
{
    TDataPassWord rec;
    rec.Essais = ClampTries(essais);
    if (password.isEmpty()) return rec;
    quint32 words[passwordkey::SaltSize / 4];
    QRandomGenerator::system()->fillRange(words);
    const QByteArray salt(reinterpret_cast<const char*>(words), passwordkey::SaltSize);
    rec.PassWord = salt;
    rec.Control = DerivePassWordKey(password, salt);
    rec.Actif = true;
    return rec;
}

bool IsPassWordRecordValid(const TDataPassWord& rec)
{
    return IsNoPassWord(rec) || (rec.Actif && rec.PassWord.size() == passwordkey::SaltSize &&
                                 rec.Control.size() == passwordkey::KeySize);
}

bool CheckPassWord(const TDataPassWord& rec, const QString& typed)
{
    if (!IsPassWordRecordValid(rec)) return false;
    if (IsNoPassWord(rec)) return typed.isEmpty();
    return SameBytes(DerivePassWordKey(typed, rec.PassWord), rec.Control);
}

bool EnterPassWord(UDeclar& decl, const QString& typed)
{
    if (!CheckPassWord(decl.DataPassWord, typed)) return false;
    decl.CurrentPassWord = typed;
    return true;
}
