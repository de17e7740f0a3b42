#pragma once

#include "exchange/CsvFormat.h"
#include "shared/ContactSave.h"
#include "shared/Records.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <utility>
#include <vector>

class TListeNoms;
struct UDeclar;

// The import of an address file, without its windows: the file as loaded,
// the mapping of its columns onto the contact's fields, the rows that will
// be imported with their preview, and the writing of the contacts.

// The refusal options (bits of ImportOptions): a row is not imported when
// the mapped value is empty, or (ioExist) when the person is in the book.
enum TImportOption : int
{
    ioFirstName = 1,
    ioAdress = 2,
    ioPhone = 4,
    ioGsm = 8,
    ioExist = 16,
};

// The file chosen for the import.
struct TCsvFile
{
    QString FileName;
    int Kind = fkText;
    QString Text;      // the file's text, in the characters of the contact file
    TCsvFormat Format; // as detected, then as the user corrects it

    // The header record and the data records under the current format.
    std::vector<TCsvRecord> Records() const { return SplitCsvRecords(Text, Format); }
};

enum class TLoadResult
{
    Loaded,
    CannotOpen,  // missing, a folder, or unreadable
    Unsupported, // UTF-16, RTF or an office document
};

// Reads the file, its kind and text, and guesses its format.
TLoadResult LoadCsvFile(const QString& fileName, TCsvFile& file, QString& error);

// One mapped pair: the file's column (by its index) onto a target column of
// the contact (TCsvColumn).
struct TFieldMatch
{
    int Column = 0;
    QString ColumnName;
    int Target = 0;
};
using TFieldMatches = std::vector<TFieldMatch>;

// A row that will be imported: each target with its value from the file.
struct TImportRow
{
    std::vector<std::pair<int, QString>> Values;
};

struct TImportPreview
{
    QString Text; // the preview's lines, each ended by a line feed but the last
    std::vector<TImportRow> Rows;

    QStringList Lines() const { return Text.split(QLatin1Char('\n')); }
};

// The preview's line that separates contacts.
QString PreviewSeparatorLine();

// Goes through the data records (all but the first) with the mapping and
// the options: a row is refused when an option's mapped value is empty, when
// both its name and first name are empty, and, with ioExist, when the book
// or an earlier row of the file already holds that person. OnRow runs after
// each record.
TImportPreview BuildImportPreview(UDeclar& decl, const std::vector<TCsvRecord>& records,
                                  const TFieldMatches& matches, int options,
                                  const std::function<void()>& onRow = {});
// The same rows without the preview's text.
std::vector<TImportRow> BuildImportRows(UDeclar& decl, const std::vector<TCsvRecord>& records,
                                        const TFieldMatches& matches, int options);

// A new contact (the next record number, the leads of the settings) with
// the row's values, trimmed, text cut to its field and dates read as typed
// dates; false for an empty row.
bool GetData(UDeclar& decl, const TImportRow& row, TDataPerso& rec);
// The same with the record number given.
bool GetData(const UDeclar& decl, const TImportRow& row, TDataPerso& rec, qint32 numFiche);
// Name and phones trimmed; the name upper-cased, the first name capitalised
// and the phones formatted as the options ask.
void FormatFields(const UDeclar& decl, TDataPerso& rec);
// Appends Rec to the contact file with its date-index entries (the name day
// looked up from the first name when it has none and FetesOpen). On
// success Rec holds what was written. When anything cannot be written, the
// entries it appended are blanked and false is returned with Error: the file
// that could not be written and the system's words for it (FailedFileLines).
[[nodiscard]] bool AppendDataPerso(UDeclar& decl, TDataPerso& rec, bool fetesOpen, QString& error);

// The same, at Ends, which are moved past what was written (taken again
// from the files when the contact fails); as a step of a larger command
// (the import) whose journal is Command, the caller puts the files on the
// disk.
[[nodiscard]] bool AppendDataPerso(UDeclar& decl, TDataPerso& rec, bool fetesOpen, QString& error,
                                   TContactEnds& ends, platform::TFileJournal* command = nullptr);

struct TImportResult
{
    int Imported = 0;
    bool LimitReached = false;
    int Failed = 0;
    QString FirstError; // the file the first failed contact could not write, and why
    // The file the import's contacts could not all be put on the disk in, and why.
    QString SyncFailed;
};

// Imports the rows: each is built, formatted and appended, and its item
// goes into List, which is sorted again once at the end. The import stops
// when the contact file holds MaxRecords contacts. OnRow(done) runs after
// each row. Messages are left to the caller.
TImportResult ImportRows(UDeclar& decl, const std::vector<TImportRow>& rows, bool fetesOpen, TListeNoms& list,
                         const std::function<void(int)>& onRow = {});
