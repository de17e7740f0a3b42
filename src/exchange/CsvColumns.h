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

// A control character (C0, DEL or C1), the characters a value must not hold.
inline bool IsCsvControl(QChar ch)
{
    const char16_t u = ch.unicode();
    return u < 0x20 || (u >= 0x7F && u <= 0x9F);
}

// A stored or imported value as one line of text: each run of tabs, carriage
// returns and line feeds becomes one blank, other control characters go.
QString CleanCsvValue(const QString& value);
