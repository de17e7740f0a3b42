/*
 * Reads and writes the [OnDesk] section of the settings file to and from the fields of a UDeclar,
 * one key per field. Colours are stored as signed integers and cast back to unsigned when read, so
 * every bit of a colour survives a write and read.
 */
#include "shared/IniKeys.h"

#include "shared/IniFile.h"
#include "shared/UDeclar.h"

namespace inikeys {

namespace {

// Every read and write uses this one section name, so the reader and the writer cannot drift
// apart.
const QString kOnDesk = QStringLiteral("OnDesk");

} // namespace

quint8 ReadSmallInt(const TIniFile& ini, const QString& section, const QString& key, qint32 def)
{
    // The mask keeps the value in 0..255 whatever is stored: 300 reads as 44, and -1 reads as 255.
    return static_cast<quint8>(ini.ReadInteger(section, key, def) & 0xFF);
}

quint32 ReadColor(const TIniFile& ini, const QString& section, const QString& key, quint32 def)
{
    // A negative stored value comes back as its bit pattern, so -1 reads as 0xFFFFFFFF.
    return static_cast<quint32>(ini.ReadInteger(section, key, static_cast<qint32>(def)));
}

void ReadOnDesk(const TIniFile& ini, UDeclar& d)
{
    d.OnDeskTitle = ini.ReadString(kOnDesk, QStringLiteral("Title"), QStringLiteral("Memo de Kestrova"));
    d.OnDeskBirthColor = ReadColor(ini, kOnDesk, QStringLiteral("BirthColor"), 255);
    d.OnDeskDaysColor = ReadColor(ini, kOnDesk, QStringLiteral("DaysColor"), 0x0080FF);
    d.OnDeskOtherColor = ReadColor(ini, kOnDesk, QStringLiteral("OtherColor"), 0x098EBB);
    d.OnDeskMemoColor = ReadColor(ini, kOnDesk, QStringLiteral("MemoColor"), 0xBF682D);
    d.OnDeskMemoBkColor = ReadColor(ini, kOnDesk, QStringLiteral("MemoBkColor"), 0xFFFFFF);
    // A missing key takes the default given here, because each default is passed as the read's
    // fallback.
    d.OnDeskLeft = ini.ReadInteger(kOnDesk, QStringLiteral("Left"), 0);
    d.OnDeskTop = ini.ReadInteger(kOnDesk, QStringLiteral("Top"), 0);
    d.OnDeskStepHz = ini.ReadInteger(kOnDesk, QStringLiteral("StepHz"), 80);
    d.OnDeskStepVert = ini.ReadInteger(kOnDesk, QStringLiteral("StepVert"), 80);
    d.OnDeskMemoPos = ReadSmallInt(ini, kOnDesk, QStringLiteral("MemoPos"), 597);
    d.OnDeskFontName = ini.ReadString(kOnDesk, QStringLiteral("FontName"), QStringLiteral("Arial"));
}

bool WriteOnDesk(TIniFile& ini, const UDeclar& d)
{
    // This is the reverse of ReadColor's cast: a colour above 0x7FFFFFFF is written as a negative
    // integer and reads back to the same bits.
    const auto color = [](quint32 c) { return static_cast<qint32>(c); };
    return ini.WriteString(kOnDesk, QStringLiteral("Title"), d.OnDeskTitle) &&
           ini.WriteInteger(kOnDesk, QStringLiteral("BirthColor"), color(d.OnDeskBirthColor)) &&
           ini.WriteInteger(kOnDesk, QStringLiteral("DaysColor"), color(d.OnDeskDaysColor)) &&
           ini.WriteInteger(kOnDesk, QStringLiteral("OtherColor"), color(d.OnDeskOtherColor)) &&
           ini.WriteInteger(kOnDesk, QStringLiteral("MemoColor"), color(d.OnDeskMemoColor)) &&
           ini.WriteInteger(kOnDesk, QStringLiteral("MemoBkColor"), color(d.OnDeskMemoBkColor)) &&
           ini.WriteInteger(kOnDesk, QStringLiteral("Left"), d.OnDeskLeft) &&
           ini.WriteInteger(kOnDesk, QStringLiteral("Top"), d.OnDeskTop) &&
           ini.WriteInteger(kOnDesk, QStringLiteral("StepHz"), d.OnDeskStepHz) &&
           ini.WriteInteger(kOnDesk, QStringLiteral("StepVert"), d.OnDeskStepVert) &&
           ini.WriteInteger(kOnDesk, QStringLiteral("MemoPos"), d.OnDeskMemoPos) &&
           ini.WriteString(kOnDesk, QStringLiteral("FontName"), d.OnDeskFontName);
}

} // namespace inikeys
