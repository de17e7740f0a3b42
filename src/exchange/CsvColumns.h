#pragma once

#include "shared/ByteCodec.h"
#include "shared/Records.h"

#include <QString>
#include <QStringList>

// The columns of an address file, in the order the export writes them and
// the import's default mapping reads them: an exported book maps back
// column by column.
enum TCsvColumn : int
{
    ccNom,
    ccPrenom,
    ccAdresse1,
    ccAdresse2,
    ccCodePostal,
    ccVille,
    ccPays,
    ccTel1,
    ccTel2,
    ccMobile,
    ccTelPro,
    ccPoste,
    ccFax,
    ccEMail,
    ccWeb,
    ccDateAniv,
    ccDateFete,
    ccDateAutre,
    CsvColumnCount
};

// "Nom", "Prénom", ... "Autre date": the header texts and the import's targets.
QString CsvColumnName(int column);
QStringList CsvColumnNames();
// The column of a header text; -1 when it names none.
int CsvColumnOf(const QString& name);

bool IsDateColumn(int column);
// The text field of a contact that a text column holds; nullptr for a date.
QString* CsvTextField(TDataPerso& rec, int column);
const QString* CsvTextField(const TDataPerso& rec, int column);
// Where a text column lies in a contact's bytes; {} for a date.
TTextField CsvTextLayout(int column);
// The characters the contact file keeps of a text column.
int CsvTextCapacity(int column);

// A C0 control character, the characters a value must not hold. The five
// Windows-1252 bytes without a character (81, 8D, 8F, 90, 9D) read as C1
// controls; they are data of the file and stay as they are.
inline bool IsCsvControl(QChar ch)
{
    return ch.unicode() < 0x20;
}

// A stored or imported value as one line of text: each run of tabs, carriage
// returns and line feeds becomes one blank, other C0 control characters go.
QString CleanCsvValue(const QString& value);
