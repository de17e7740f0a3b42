#pragma once

#include <QString>

struct UDeclar;

// The main program's side of the settings file Kestrova.ini (at
// d.IniFileName). The [Options] ShowDay value is the check mark of the main
// window's "show name days at start" action, so it is passed in and out
// rather than kept in the shared options.

// The maker's web address: [WWW] Url when the settings file has none.
inline const QString kMakerWebAddress = QStringLiteral("https://www.quelso.fr/");

// Every key the main program uses, with its start defaults, then the limits
// (alarm leads above 10 -> 10, colour scheme above 6 -> 0). Returns ShowDay.
bool ReadIniFile(UDeclar& d);

// Every key the main program uses except [WWW] Url, one by one in the fixed
// order; the first write that fails ends the pass (false, Error set).
bool WriteIniFile(const UDeclar& d, bool showDay, QString* error = nullptr);

// After a restore: the re-read keys with their restore defaults and limits.
// ShowDay is changed only through its argument; the caller then brings the
// colours in line (UpDateColors).
void MiseAjourIni(UDeclar& d, bool& showDay);
