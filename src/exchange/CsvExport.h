#pragma once

#include "shared/Records.h"

#include <QByteArray>
#include <QChar>
#include <QString>
#include <QStringList>

#include <array>

struct UDeclar;

// The address file the export writes: one header line, then one line per
// live contact, Windows-1252, lines ended by CR LF, no byte-order mark,
// values ended by ";" but the last of the line. A stored text is written on
// one line (each run of tabs, CRs and LFs one blank, other control characters
// left out) with ";" as ","; a text that begins with a double quote is
// enclosed in double quotes with its own doubled, so that it reads back as
// stored.

// The fields the user ticks, in the list's order: the columns of the file
// but "Poste", which comes with "Téléphone bureau".
constexpr int ExportFieldCount = 17;
constexpr int ExportFieldTelPro = 10;
using TExportTicks = std::array<bool, ExportFieldCount>;

// The list's item texts.
QStringList ExportFieldNames();
// The first 14 ticked, the three dates not.
TExportTicks DefaultExportTicks();

// "Carnet adresses kestrova.csv"
QString DefaultExportFileName();

// The separator a date is written with: the user's, but "/" in place of
// ";", which would shift the columns.
QChar ExportDateSeparator(QChar userSeparator);
// Day and month of the day code as two digits each, then, when Annee is not
// 0, the year; empty for a code that gives no day and month.
QString DateToSDate(NumDate code, quint16 annee, QChar separator);
QString ExportHeader(const TExportTicks& ticks);

// The whole file's bytes for the contacts of the open contact file. False,
// with Error, when a record cannot be read.
[[nodiscard]] bool BuildExportFile(UDeclar& decl, const TExportTicks& ticks, QByteArray& bytes,
                                   QString& error);
// Builds the file and writes it whole in place of FileName (the old file
// stays as it was when anything fails). False with Error.
[[nodiscard]] bool WriteExportFile(UDeclar& decl, const QString& fileName, const TExportTicks& ticks,
                                   QString& error);

// The extension is ".csv" in any case and the folder exists.
bool ExistFileCsv(const QString& fileName);
// The first of Name, then Name without its last 4 characters followed by 1,
// 2, 3 ... and ".csv", that does not exist in Folder (ending in "/").
QString GetNonExistFileName(const QString& folder, const QString& name);
