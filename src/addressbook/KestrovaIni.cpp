/*
 * Reads and writes the settings file through TIniFile with shared section and key names.
 * ReadIniFile loads every key at start with start defaults; WriteIniFile writes them back in a
 * fixed order; MiseAjourIni re-reads a subset after a restore with restore defaults. Both readers
 * finish by capping the alarm leads through LimitLeads.
 */
#include "addressbook/KestrovaIni.h"

#include "shared/IniFile.h"
#include "shared/IniKeys.h"
#include "shared/UDeclar.h"

using inikeys::ReadColor;
using inikeys::ReadSmallInt;

namespace {

// Section names, followed by key names, shared by the readers and the writer so both use the same
// keys.
const QString kLand = QStringLiteral("Land");
const QString kAlarm = QStringLiteral("Alarm");
const QString kOptions = QStringLiteral("Options");
const QString kMails = QStringLiteral("Mails");
const QString kWWW = QStringLiteral("WWW");

const QString kCountry = QStringLiteral("Country");
const QString kBirthDay = QStringLiteral("BirthDay");
const QString kSaintsDay = QStringLiteral("Saint's Day");
const QString kOther = QStringLiteral("Other");
const QString kDelay = QStringLiteral("Delay");
const QString kShowOnDesk = QStringLiteral("ShowOnDesk");
const QString kFormatTel = QStringLiteral("FormatTel");
const QString kFormatName = QStringLiteral("FormatName");
const QString kFormatFirstName = QStringLiteral("FormatFirstName");
const QString kBackColor = QStringLiteral("BackColor");
const QString kTextColor = QStringLiteral("TextColor");
const QString kShowDay = QStringLiteral("ShowDay");
const QString kShowHelp = QStringLiteral("ShowHelp");
const QString kPlaySound = QStringLiteral("PlaySound");
const QString kMenuColors = QStringLiteral("MenuColors");
const QString kMailNumber = QStringLiteral("MailNumber");
const QString kUpperCase = QStringLiteral("UpperCase");

// Caps the three alarm leads at 10; AlarmDelay is not limited here.
void LimitLeads(UDeclar& d)
{
    d.AlarmBirthDay = qMin<quint8>(d.AlarmBirthDay, 10);
    d.AlarmSaintsDay = qMin<quint8>(d.AlarmSaintsDay, 10);
    d.AlarmOther = qMin<quint8>(d.AlarmOther, 10);
}

} // namespace

bool ReadIniFile(UDeclar& d)
{
    // A const TIniFile: reading never writes the file.
    const TIniFile ini(d.IniFileName);
    d.LandCountry = ini.ReadString(kLand, kCountry, QStringLiteral("Undefined"));
    d.AlarmBirthDay = ReadSmallInt(ini, kAlarm, kBirthDay, 5);
    d.AlarmSaintsDay = ReadSmallInt(ini, kAlarm, kSaintsDay, 5);
    d.AlarmOther = ReadSmallInt(ini, kAlarm, kOther, 5);
    d.AlarmDelay = ReadSmallInt(ini, kAlarm, kDelay, 5);
    d.AlarmShowOnDesk = ini.ReadBool(kAlarm, kShowOnDesk, true);
    d.OptFormatTel = ini.ReadBool(kOptions, kFormatTel, true);
    d.OptFormatName = ini.ReadBool(kOptions, kFormatName, true);
    d.OptFormatFirstName = ini.ReadBool(kOptions, kFormatFirstName, true);
    d.OptBackColor = ReadColor(ini, kOptions, kBackColor, 0xB14438);
    d.OptTextColor = ReadColor(ini, kOptions, kTextColor, 0xFFFFFF);
    const bool showDay = ini.ReadBool(kOptions, kShowDay, true);
    d.OptShowHelp = ini.ReadBool(kOptions, kShowHelp, true);
    d.OptPlaySound = ini.ReadBool(kOptions, kPlaySound, true);
    d.OptMenuColors = ReadSmallInt(ini, kOptions, kMenuColors, 0);
    d.MailsNumber = ini.ReadInteger(kMails, kMailNumber, 0);
    d.MailsUpperCase = ini.ReadBool(kMails, kUpperCase, false);
    d.WWWUrl = ini.ReadString(kWWW, QStringLiteral("Url"), kMakerWebAddress);
    inikeys::ReadOnDesk(ini, d);

    // Limits apply to the stored byte: a lead of 266 is 10, one of 261 is 5.
    LimitLeads(d);
    // Schemes run 0 to 6; a stored 9 becomes 0.
    if (d.OptMenuColors > 6) d.OptMenuColors = 0;
    // ShowDay is returned to the caller, not stored in d.
    return showDay;
}

bool WriteIniFile(const UDeclar& d, bool showDay, QString* error)
{
    TIniFile ini(d.IniFileName);
    // Colours are written as signed 32-bit values: 0xFFFFFFFF is written as -1.
    const auto color = [](quint32 c) { return static_cast<qint32>(c); };
    // The && chain stops at the first failed write; keys already written stay written.
    const bool ok =
        ini.WriteString(kLand, kCountry, d.LandCountry) &&
        ini.WriteInteger(kAlarm, kBirthDay, d.AlarmBirthDay) &&
        ini.WriteInteger(kAlarm, kSaintsDay, d.AlarmSaintsDay) &&
        ini.WriteInteger(kAlarm, kOther, d.AlarmOther) && ini.WriteInteger(kAlarm, kDelay, d.AlarmDelay) &&
        ini.WriteBool(kAlarm, kShowOnDesk, d.AlarmShowOnDesk) &&
        ini.WriteBool(kOptions, kFormatTel, d.OptFormatTel) &&
        ini.WriteBool(kOptions, kFormatName, d.OptFormatName) &&
        ini.WriteBool(kOptions, kFormatFirstName, d.OptFormatFirstName) &&
        ini.WriteInteger(kOptions, kBackColor, color(d.OptBackColor)) &&
        ini.WriteInteger(kOptions, kTextColor, color(d.OptTextColor)) &&
        ini.WriteBool(kOptions, kShowDay, showDay) && ini.WriteBool(kOptions, kShowHelp, d.OptShowHelp) &&
        ini.WriteBool(kOptions, kPlaySound, d.OptPlaySound) &&
        ini.WriteInteger(kOptions, kMenuColors, d.OptMenuColors) &&
        ini.WriteInteger(kMails, kMailNumber, d.MailsNumber) &&
        ini.WriteBool(kMails, kUpperCase, d.MailsUpperCase) && inikeys::WriteOnDesk(ini, d);
    // The error text is copied only when the caller passed a place for it.
    if (!ok && error) *error = ini.ErrorString();
    return ok;
}

void MiseAjourIni(UDeclar& d, bool& showDay)
{
    // Country, ShowOnDesk, MailNumber, Url and the on-desk keys are not re-read and keep their
    // current values.
    const TIniFile ini(d.IniFileName);
    d.AlarmBirthDay = ReadSmallInt(ini, kAlarm, kBirthDay, 5);
    d.AlarmSaintsDay = ReadSmallInt(ini, kAlarm, kSaintsDay, 5);
    d.AlarmOther = ReadSmallInt(ini, kAlarm, kOther, 5);
    // 11 is above every valid delay, so it marks a missing key.
    d.AlarmDelay = ReadSmallInt(ini, kAlarm, kDelay, 11);
    d.OptFormatTel = ini.ReadBool(kOptions, kFormatTel, true);
    d.OptFormatName = ini.ReadBool(kOptions, kFormatName, true);
    d.OptFormatFirstName = ini.ReadBool(kOptions, kFormatFirstName, true);
    // The restore defaults differ from the start defaults in ReadIniFile.
    d.OptBackColor = ReadColor(ini, kOptions, kBackColor, 0xFFFF00);
    d.OptTextColor = ReadColor(ini, kOptions, kTextColor, 0x000000);
    showDay = ini.ReadBool(kOptions, kShowDay, false);
    d.OptShowHelp = ini.ReadBool(kOptions, kShowHelp, true);
    d.OptPlaySound = ini.ReadBool(kOptions, kPlaySound, true);
    // 10 marks a missing scheme; any stored value below 10 is taken as it is.
    const quint8 menuColors = ReadSmallInt(ini, kOptions, kMenuColors, 10);
    d.MailsUpperCase = ini.ReadBool(kMails, kUpperCase, false);

    // A missing Delay reads 11 and so becomes 5; a missing scheme keeps the one in use.
    if (d.AlarmDelay > 10) d.AlarmDelay = 5;
    if (menuColors < 10) d.OptMenuColors = menuColors;
    LimitLeads(d);
}
