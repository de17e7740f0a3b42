#pragma once

#include <QString>

// The digits of a phone number, grouped the way the given country writes
// them (the country name as the user chose it, in any case).
QString FormatNumTel(const QString& numTel, const QString& country);
