#pragma once

#include "shared/Records.h"
#include "shared/UDeclar.h"

#include <QByteArray>
#include <QString>

// The private-records password file Kestrova.cfg: one TDataPassWord record.
//
// The password itself is never stored: PassWord holds a random salt of
// SaltSize bytes and Control the first KeySize bytes of a slow salted key
// derivation of the password. A record with Actif off and both fields empty
// means that no password is set (the shipped file).

// SecurityFileName opened when it exists.
// False only on an error; a missing file gives true with the file closed.
[[nodiscard]] bool OpenSecurityFile(UDeclar& decl);
void CloseSecurityFile(UDeclar& decl);

// The start-up check (the file opened read only): reads the record into DataPassWord (tries clamped to
// 1..3) and sets PassWordActive and PrivateAccess; a missing, unreadable or
// inconsistent file is reported and locks private contacts for the run (no
// typed password is then accepted).
// CurrentPassWord is cleared: it holds a password only after an entry.
void CheckSecurityFile(UDeclar& decl);
// What the user is told of a password file that cannot be used.
QString BadSecurityFileMessage();

// ---- Derivation and check: the one place that knows how a password is kept ----

namespace passwordkey {
constexpr int SaltSize = 8;
constexpr int KeySize = 8;
constexpr int Rounds = 100000; // PBKDF2-HMAC-SHA256
} // namespace passwordkey

// The stored key of Password with Salt.
QByteArray DerivePassWordKey(const QString& password, const QByteArray& salt);
// The record for a new password (a fresh salt each time) and Essais clamped
// to 1..3; the empty password gives the record of no password.
TDataPassWord MakePassWordRecord(const QString& password, quint8 essais);
// Either no password (Actif off, both fields empty) or a password (Actif on,
// a salt and a key of their full sizes); anything else is a damaged file.
bool IsPassWordRecordValid(const TDataPassWord& rec);
// Whether Typed is the password of Rec; with no password set only the empty
// text is. Always false for a damaged record.
bool CheckPassWord(const TDataPassWord& rec, const QString& typed);
// Checks Typed against DataPassWord; when right, CurrentPassWord := Typed
// (memory only) and true.
bool EnterPassWord(UDeclar& decl, const QString& typed);

// ---- The print settings file Print.cfg: record 0 is PrintCfg ----

// Binds PrintFile to PrintFileName and opens it when it exists (a missing
// file reads as the defaults and is made by the first save); false when an
// existing file cannot be opened.
[[nodiscard]] bool OpenPrintCfg(UDeclar& decl);
// Record 0 into PrintCfg, its damaged fields replaced (SanePrintCfg); the
// defaults when the file holds no whole record or cannot be read.
void ReadPrintCfg(UDeclar& decl);
// PrintCfg := the default settings (in memory only).
void SetPrintCfgDefaults(UDeclar& decl);
// PrintCfg as record 0. The file is written aside and renamed into place, so
// a full disk leaves the previous settings, not a cut record; on failure the
// user is warned and false is returned.
[[nodiscard]] bool WritePrintCfg(UDeclar& decl);
void ClosePrintCfg(UDeclar& decl);
// Open, read and close: PrintCfg as stored, or the defaults. False when the
// file cannot be opened (PrintCfg then holds the defaults).
[[nodiscard]] bool LoadPrintCfg(UDeclar& decl);
// What the user is told when Print.cfg cannot be opened.
QString PrintCfgOpenErrorMessage(const UDeclar& decl);
