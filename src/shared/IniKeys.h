#pragma once

#include <QString>

class TIniFile;
struct UDeclar;

// The [OnDesk] section of the settings file, read and written the same way by
// the main program, its desktop-display dialog and the alarm viewer.
namespace inikeys {

// Every [OnDesk] key with its default; MemoPos keeps only its low byte, so
// the default 597 is stored as 85.
void ReadOnDesk(const TIniFile& ini, UDeclar& d);

// The twelve [OnDesk] keys in their order: Title, BirthColor, DaysColor,
// OtherColor, MemoColor, MemoBkColor, Left, Top, StepHz, StepVert, MemoPos,
// FontName. Stops at the first write that fails (the keys before it stay
// written) and returns false; Ini.ErrorString() then names the file.
bool WriteOnDesk(TIniFile& ini, const UDeclar& d);

// A small integer of the settings file: only the low 8 bits are kept.
quint8 ReadSmallInt(const TIniFile& ini, const QString& section, const QString& key, qint32 def);
// A colour ($00BBGGRR) held as an integer.
quint32 ReadColor(const TIniFile& ini, const QString& section, const QString& key, quint32 def);

} // namespace inikeys
