/*
 * Manages the private-records password file and the print settings file. At start-up
 * CheckSecurityFile reads the password record read-only, closes the file at once, and sets
 * PassWordActive and PrivateAccess; any failure stores a locked record that no typed text can
 * match. A password is checked by deriving a PBKDF2 key from the typed text and the stored salt
 * and comparing it with the stored key; EnterPassWord remembers the text only on a match.
 * LoadPrintCfg opens, reads and closes the print settings, and WritePrintCfg rewrites the whole
 * file and reopens the handle if it was open.
 */
#include "shared/UtilFil3.h"

#include "platform/FileNames.h"
#include "platform/FileWrite.h"
#include "shared/MessageBoxes.h"
#include "shared/PassWordKey.h"

#include <QCryptographicHash>
#include <QFile>
#include <QRandomGenerator>

#include <algorithm>

namespace {

quint8 ClampTries(quint8 essais)
{
    // Tries outside 1..3 are moved to the nearest bound: 0 gives 1, and 9 gives 3.
    return std::clamp<quint8>(essais, 1, 3);
}

bool SameBytes(const QByteArray& a, const QByteArray& b)
{
    // Keys of different lengths never match.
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
    // Actif on with an empty salt and key fails IsPassWordRecordValid, so CheckPassWord refuses
    // every text, the empty one included.
    TDataPassWord rec;
    rec.Essais = 1;
    rec.Actif = true;
    return rec;
}

} // namespace

bool OpenSecurityFile(UDeclar& decl)
{
    decl.SecurityFile.Assign(decl.SecurityFileName);
    // A missing file is not an error: the file stays closed and true is returned.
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
                          "Vous devez réinstaller le logiciel, pour avoir accès aux fiches privées !");
}

void CheckSecurityFile(UDeclar& decl)
{
    const QString badFile = BadSecurityFileMessage();
    decl.CurrentPassWord.clear();
    // Only read here: a data folder on a read-only medium still has a usable
    // password file.
    decl.SecurityFile.Assign(decl.SecurityFileName);
    if (decl.SecurityFile.Exists() && !decl.SecurityFile.OpenReadOnly(decl.SecurityFileName)) {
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
    // Tries are clamped before the validity check, which never looks at them, so an out-of-range
    // count alone does not make a record damaged.
    rec.Essais = ClampTries(rec.Essais);
    decl.DataPassWord = rec;
    if (IsPassWordRecordValid(rec)) {
        // A valid record with no password leaves PassWordActive off while still granting private
        // access.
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
    return Pbkdf2HmacSha256(password.toUtf8(), salt, passwordkey::Rounds, passwordkey::KeySize);
}

TDataPassWord MakePassWordRecord(const QString& password, quint8 essais)
{
    TDataPassWord rec;
    rec.Essais = ClampTries(essais);
    // The empty password returns before any salt is drawn, so both fields stay empty.
    if (password.isEmpty()) return rec;
    // SaltSize / 4 words of 32 bits (2 words for 8 bytes) are filled from the system generator and
    // copied out as the salt; a fresh salt makes two records of the same password differ.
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
    // With no password set, only the empty text is right, and no key is derived.
    if (IsNoPassWord(rec)) return typed.isEmpty();
    return SameBytes(DerivePassWordKey(typed, rec.PassWord), rec.Control);
}

bool EnterPassWord(UDeclar& decl, const QString& typed)
{
    if (!CheckPassWord(decl.DataPassWord, typed)) return false;
    // A wrong text leaves CurrentPassWord at its previous value.
    decl.CurrentPassWord = typed;
    return true;
}

// ---- Print.cfg ----------------------------------------------------------

bool OpenPrintCfg(UDeclar& decl)
{
    // A missing file is made by the first save, whole: a save that fails
    // then leaves no empty file behind.
    decl.PrintFile.Assign(decl.PrintFileName);
    if (!decl.PrintFile.Exists()) return true;
    return decl.PrintFile.OpenExisting();
}

void ReadPrintCfg(UDeclar& decl)
{
    // Read is tried only when the file holds at least one record; otherwise, or when the read
    // fails, the defaults are used.
    if (decl.PrintFile.Count() < 1 || !decl.PrintFile.Read(0, decl.PrintCfg))
        SetPrintCfgDefaults(decl);
    else
        decl.PrintCfg = SanePrintCfg(decl.PrintCfg);
}

void SetPrintCfgDefaults(UDeclar& decl)
{
    decl.PrintCfg = TPrintCfg();
}

bool WritePrintCfg(UDeclar& decl)
{
    const bool wasOpen = decl.PrintFile.IsOpen();
    // An open file keeps its own spelling; otherwise PrintFileName is resolved through
    // platform::ResolvePathNoCase.
    const QString path =
        wasOpen ? decl.PrintFile.FileName() : platform::ResolvePathNoCase(decl.PrintFileName);
    QByteArray bytes = decl.PrintCfg.encode();
    // Only record 0 is the program's: whatever follows it stays.
    QFile previous(path);
    if (previous.open(QIODevice::ReadOnly)) {
        const QByteArray old = previous.readAll();
        // A file of Size + 20 bytes keeps its last 20 bytes after the new record; a file of Size
        // bytes or fewer is replaced by the record alone.
        if (old.size() > TPrintCfg::Size) bytes += old.mid(TPrintCfg::Size);
    }
    const bool saved = platform::SaveWholeFile(path, bytes).Done;
    // The open handle still reads the file that was replaced.
    if (saved && wasOpen) (void)decl.PrintFile.OpenOrCreate(path);
    if (!saved)
        ShowWarning(
            QStringLiteral("Erreur pendant la sauvegarde du fichier\rde configuration pour l'impression"));
    return saved;
}

void ClosePrintCfg(UDeclar& decl)
{
    decl.PrintFile.Close();
}

bool LoadPrintCfg(UDeclar& decl)
{
    const bool opened = OpenPrintCfg(decl);
    // The read runs even when opening failed, so PrintCfg always ends up holding either the stored
    // settings or the defaults.
    ReadPrintCfg(decl);
    ClosePrintCfg(decl);
    return opened;
}

QString PrintCfgOpenErrorMessage(const UDeclar& decl)
{
    return QStringLiteral("Impossible d'ouvrir le fichier ") + decl.PrintFileName;
}
