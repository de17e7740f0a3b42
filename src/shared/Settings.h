#pragma once

#include "shared/UDeclar.h"

#include <QString>
#include <QStringView>

#include <limits>
#include <span>
#include <variant>

// The settings file Kestrova.ini (UDeclar::IniFileName), shared by both
// programs. Every section and key is one row of one table (Settings.cpp):
// its value form, where the value lives while a program runs, the default
// and the limit each reader applies, and which writers write it. The
// routines below are the only ones that read or write these keys; none of
// them repeats a key name or a default.
//
//   Who                           Reads                 Writes
//   main program, at start        ReadIniFile           -
//   main program, after restore   MiseAjourIni          -
//   main program, at close and
//     before a backup             -                     WriteIniFile
//   desktop display dialog        -                     WriteOnDesk
//   viewer, at start              ReadShowDay           -
//   viewer's window               ReadViewerIniFile     WriteViewerIniFile (at close)
//
// Reading: a missing file, section or key, or a value that does not read,
// gives the reader's default silently. Each reader opens the file once.
// Writing: each writer puts all its keys in one pass under the file's lock
// (see TIniFile::Write); the keys of the other program and every other line
// stay as they are. A failed pass writes nothing and reports
// "Impossible d'écrire dans <path>".

// [WWW] Url when the settings file has none: the maker's web address.
inline constexpr char16_t kMakerWebAddress[] = u"https://www.quelso.fr/";

// ---- The main program ---------------------------------------------------
// [Options] ShowDay is the check mark of the main window's "show name days at
// start" action, so it is passed in and out rather than kept in UDeclar.

// Every key the main program uses, with the start defaults, into d; then
// the alarm leads above 10 become 10 and a colour scheme above 6 becomes 0
// ([Alarm] Delay is not limited). Returns ShowDay.
bool ReadIniFile(UDeclar& d);

// After a restore: [Alarm] BirthDay, Saint's Day, Other, Delay, [Options]
// FormatTel, FormatName, FormatFirstName, BackColor, TextColor, ShowDay,
// ShowHelp, PlaySound, MenuColors and [Mails] UpperCase with the restore
// defaults. Then a Delay above 10 becomes 5, the scheme read is taken only
// when below 10 (a missing key keeps the scheme in use) and the leads above
// 10 become 10. The other options keep their values in memory; the caller
// then brings the colours in line.
void MiseAjourIni(UDeclar& d, bool& showDay);

// Every key the main program uses except [WWW] Url, from d and showDay.
[[nodiscard]] bool WriteIniFile(const UDeclar& d, bool showDay, QString* error = nullptr);

// ---- The desktop display dialog -----------------------------------------

// The twelve [OnDesk] keys from d's OnDesk options.
[[nodiscard]] bool WriteOnDesk(const UDeclar& d, QString* error = nullptr);

// ---- The viewer ---------------------------------------------------------

// [Options] ShowDay with the viewer's default (false): whether the name days
// are shown at logon.
bool ReadShowDay(const UDeclar& d);

// The keys of the viewer's window, with the viewer's defaults, into d:
// [Options] PlaySound, BackColor, TextColor, MenuColors (above 6 -> 0); [WWW]
// Url; [Alarm] Center, Left, Top (d.AlarmCenter, d.AlarmLeft, d.AlarmTop),
// ShowOnDesk; every [OnDesk] key but Title, which the viewer always sets to
// "Memo de Kestrova". The keys the viewer does not use keep their values.
void ReadViewerIniFile(UDeclar& d);

// [Alarm] Center, ShowOnDesk, Left and Top from d.AlarmCenter,
// d.AlarmShowOnDesk, d.AlarmLeft and d.AlarmTop. Creates the file when missing.
[[nodiscard]] bool WriteViewerIniFile(const UDeclar& d, QString* error = nullptr);

// The values of those four keys as they would be written, in the table's
// order: taken when the window has read them, so that its close writes only
// the keys changed in the window (the address book may have written others
// meanwhile, a restore all of them).
using TViewerKeys = QStringList;
TViewerKeys ViewerKeyValues(const UDeclar& d);
// At the window's close: those of the four keys whose value in D is not the
// one Read holds (the caller puts the window's position in d first); all of
// them when the file is missing; nothing, and true, when none changed.
[[nodiscard]] bool WriteViewerIniFile(const UDeclar& d, const TViewerKeys& read, QString* error = nullptr);

// ---- The table ----------------------------------------------------------

namespace settings {

// How a value is written and read back (integers read as decimal or as
// hexadecimal after "$", "0x" or "0X").
enum class TForm : quint8
{
    Text,     // as written
    Integer,  // written in decimal
    Boolean,  // written "1" or "0"; any integer but 0 reads as true
    Color,    // an integer, $00BBGGRR, written in decimal
    SmallInt, // an integer of which only the low 8 bits are kept
};

// Where a key's value lives while a program runs: an option of UDeclar whose
// type follows the form (QString, qint32, bool, TColor, quint8), or nothing
// for [Options] ShowDay, which each program keeps itself.
using TField = std::variant<std::monostate, QString UDeclar::*, qint32 UDeclar::*, bool UDeclar::*,
                            TColor UDeclar::*, quint8 UDeclar::*>;

constexpr qint32 kNoLimit = std::numeric_limits<qint32>::max();

// How one reader takes a key.
struct TRead
{
    enum TKind : quint8
    {
        Skip,  // not read: the value in memory stays
        Read,  // read, with the default below
        Fixed, // not read: the value is set to the default below
    };
    TKind Kind = Skip;
    qint32 Number = 0;              // default of every form but Text
    const char16_t* Text = nullptr; // default of a Text
    // After every key is read, a stored value above LimitAbove becomes
    // LimitTo, or with KeepCurrent leaves the value that was in memory.
    qint32 LimitAbove = kNoLimit;
    qint32 LimitTo = 0;
    bool KeepCurrent = false;
};

// The readers, one column of defaults each.
enum class TReader : quint8
{
    Start,   // ReadIniFile
    Restore, // MiseAjourIni
    Viewer,  // ReadShowDay and ReadViewerIniFile
};

// The writers, as flags.
enum TWriter : quint8
{
    kMainWrites = 1,   // WriteIniFile
    kDeskWrites = 2,   // WriteOnDesk
    kViewerWrites = 4, // WriteViewerIniFile
};

struct TKey
{
    const char16_t* Section;
    const char16_t* Name;
    TForm Form;
    TField Field;
    TRead Start;
    TRead Restore;
    TRead Viewer;
    quint8 Writers;

    const TRead& For(TReader reader) const;
};

// Every key, in the order of the file: the order a writer adds missing keys.
std::span<const TKey> Keys();

// The row of a key (names without regard to case); nullptr when none.
const TKey* FindKey(QStringView section, QStringView name);

} // namespace settings
