#pragma once

#include "shared/Records.h"
#include "shared/UDeclar.h"

#include <QByteArrayView>
#include <QString>

#include <algorithm>
#include <charconv>

// The record layer of the contact file, the name-day file and the postal-code
// files, on the open files and buffers of the program's UDeclar.

// ---- Contacts (Filepers.fic, PersoFile open) ---------------------------------

// The NumFiche a contact appended now will carry: record count + 1.
qint32 GetNextNumFiche(UDeclar& decl);
// A blank new contact: the next NumFiche, empty texts, no dates, the default
// alarm leads of the settings and no date-index entries (-1).
void InitPersoRecord(UDeclar& decl, TDataPerso& rec);
// The same with the record number given (the file is not asked).
void InitPersoRecord(const UDeclar& decl, TDataPerso& rec, qint32 numFiche);
// Record Index (0-based). On failure Rec is left blank (no date-index
// entries) and false is returned; nothing is shown.
[[nodiscard]] bool ReadPersoRecord(UDeclar& decl, qint32 index, TDataPerso& rec);
// Writes at Index (Index = record count appends) as a command of its own
// (kept first, put on the disk, put back when it fails); false when it
// failed, for the caller to report.
[[nodiscard]] bool WritePersoRecord(UDeclar& decl, qint32 index, const TDataPerso& rec);
// The name-list item: Nom padded to 30, Prenom padded to 25, Tel1, Mobile,
// NumFiche, each followed by a line feed; a line break stored in a text
// shows as a blank (the stored text keeps it).
QString MakeNameItem(const QString& nom, const QString& prenom, const QString& tel1, const QString& mobile,
                     qint32 numFiche);
// The same item written piece by piece straight from a contact's bytes to
// Out, which takes Append(QByteArrayView) of Windows-1252 bytes and
// AppendBlanks(count); the item is at most MaxNameItemLength characters.
constexpr qsizetype MaxNameItemLength = 30 + 25 + 20 + 20 + 11 + 5;
template <class Out> void WriteNameItem(const TPersoNames& names, Out& out)
{
    const QByteArrayView lf("\n");
    // A line break stored in a text would end its field early: a blank.
    const auto field = [&](QByteArrayView text) {
        for (;;) {
            const auto at =
                std::find_if(text.begin(), text.end(), [](char c) { return c == '\n' || c == '\r'; });
            if (at == text.end()) break;
            const qsizetype n = at - text.begin();
            out.Append(text.first(n));
            out.AppendBlanks(1);
            text = text.sliced(n + 1);
        }
        out.Append(text);
    };
    const auto padded = [&](QByteArrayView text, qsizetype width) {
        const QByteArrayView cut = text.first(std::min(text.size(), width));
        field(cut);
        out.AppendBlanks(width - cut.size());
        out.Append(lf);
    };
    padded(names.Nom, 30);
    padded(names.Prenom, 25);
    field(names.Tel1);
    out.Append(lf);
    field(names.Mobile);
    out.Append(lf);
    char digits[12];
    out.Append(QByteArrayView(digits, std::to_chars(digits, digits + sizeof digits, names.NumFiche).ptr));
    out.Append(lf);
}
// True when the contact file already holds a person of that name, blanks,
// hyphens, apostrophes, accents and case aside. Recoverable removed contacts
// (-1) do not count.
bool FicheExiste(UDeclar& decl, const QString& nom, const QString& prenom);
// What FicheExiste compares: the letters and digits of name and first name,
// without accents, upper-cased (callers that ask for many names keep these).
QString FicheKey(const QString& nom, const QString& prenom);

// ---- Name days (Fetes.dat) ----------------------------------------------------

// The warning both programs give when Fetes.dat is missing.
QString MissingFetesFileMessage();
// Opens FetesFileName when it
// exists; a missing file is reported with a warning and gives false.
[[nodiscard]] bool OpenFetesFile(UDeclar& decl);
void CloseFetesFile(UDeclar& decl);
// Exact look-up (import): the day code of the first entry named as the
// trimmed, upper-cased Prenom; 0 when none, for an empty name or on error.
NumDate GetFeteNumDate(UDeclar& decl, const QString& prenom);
// Tolerant look-up (contact card, name-day search): the day and month of the
// first entry from StartRec on whose name matches Prenom without regard to
// case, accents or anything but letters; 0 and 0 when none matches. Returns
// the position behind the record read last (the record count when none
// matched), from where the next call lists the name's next date. On an error
// (file not open, unreadable) Day and Month are left as they are.
qint64 GetFeteDayMonth(UDeclar& decl, qint64 startRec, const QString& prenom, quint16& day, quint16& month);

// ---- Postal codes (Cp??.dat in Prgdat) -------------------------------------------

// PrgdatDir + "Cp" + the first two characters of the code upper-cased +
// ".dat"; empty unless those two characters are ASCII letters or digits, so
// that a typed code can never name another path.
QString CPostalFileName(const UDeclar& decl, const QString& codePostal);
// Opens the file for reading when it exists (false without a message when
// it does not, or for an empty name); when it cannot be opened the error
// "Impossible d'ouvrir le fichier ..." is shown and false returned.
[[nodiscard]] bool OpenCPostalFile(UDeclar& decl, const QString& fileName);
void CloseCPostalFile(UDeclar& decl);
