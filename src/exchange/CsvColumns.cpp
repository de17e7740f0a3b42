/*
 * One table, kColumns, indexed by TCsvColumn value, ties each address-file column to its header
 * text, the TDataPerso member that holds it and its byte layout. The three date columns have
 * neither a member nor a layout. Each lookup checks the column's range first and gives an empty
 * result outside it: an empty string, nullptr, a default layout or -1. CleanCsvValue flattens a
 * value to one line on its own.
 */
#include "exchange/CsvColumns.h"

#include "shared/RecordLayouts.h"

#include <algorithm>
#include <array>

namespace {

struct TColumnDef
{
    const char* Name; // UTF-8
    // A pointer to a QString member, applied to a record as rec.*Field.
    QString TDataPerso::*Field;
    TTextField Layout;
};

using L = TPersoLayout;

// Entries must follow the TCsvColumn order, because a column's enum value is its index here.
const std::array<TColumnDef, CsvColumnCount> kColumns = {{
    {"Nom", &TDataPerso::Nom, L::Nom},
    {"Prénom", &TDataPerso::Prenom, L::Prenom},
    {"Adresse1", &TDataPerso::Adresse1, L::Adresse1},
    {"Adresse2", &TDataPerso::Adresse2, L::Adresse2},
    {"Code postal", &TDataPerso::CodePostal, L::CodePostal},
    {"Ville", &TDataPerso::Ville, L::Ville},
    {"Pays", &TDataPerso::Pays, L::Pays},
    {"Téléphone Primaire", &TDataPerso::Tel1, L::Tel1},
    {"Téléphone Secondaire", &TDataPerso::Tel2, L::Tel2},
    {"Téléphone mobile", &TDataPerso::Mobile, L::Mobile},
    {"Téléphone bureau", &TDataPerso::TelPro, L::TelPro},
    {"Poste", &TDataPerso::Poste, L::Poste},
    {"Fax", &TDataPerso::Fax, L::Fax},
    {"Adresse e-mail", &TDataPerso::eMail, L::eMail},
    {"Site Web", &TDataPerso::Web, L::Web},
    {"Date anniversaire", nullptr, {}},
    {"Fête", nullptr, {}},
    {"Autre date", nullptr, {}},
}};

bool InRange(int column)
{
    return column >= 0 && column < CsvColumnCount;
}

} // namespace

QString CsvColumnName(int column)
{
    // The names are stored as UTF-8 because some hold accented letters.
    return InRange(column) ? QString::fromUtf8(kColumns[column].Name) : QString();
}

QStringList CsvColumnNames()
{
    QStringList names;
    for (int column = 0; column < CsvColumnCount; ++column)
        names << CsvColumnName(column);
    return names;
}

// An exact, case-sensitive match where the first hit wins: "Ville" gives 5, "ville" gives -1.
int CsvColumnOf(const QString& name)
{
    for (int column = 0; column < CsvColumnCount; ++column) {
        if (name == QString::fromUtf8(kColumns[column].Name)) return column;
    }
    return -1;
}

bool IsDateColumn(int column)
{
    return column == ccDateAniv || column == ccDateFete || column == ccDateAutre;
}

QString* CsvTextField(TDataPerso& rec, int column)
{
    // Date columns have a null Field, so they give nullptr just as an out-of-range column does.
    return InRange(column) && kColumns[column].Field ? &(rec.*kColumns[column].Field) : nullptr;
}

const QString* CsvTextField(const TDataPerso& rec, int column)
{
    return InRange(column) && kColumns[column].Field ? &(rec.*kColumns[column].Field) : nullptr;
}

TTextField CsvTextLayout(int column)
{
    return InRange(column) ? kColumns[column].Layout : TTextField{};
}

int CsvTextCapacity(int column)
{
    // A date or out-of-range column gives the Capacity of a default-constructed TTextField.
    return CsvTextLayout(column).Capacity;
}

QString CleanCsvValue(const QString& value)
{
    const auto isBreak = [](QChar ch) {
        return ch == QLatin1Char('\t') || ch == QLatin1Char('\r') || ch == QLatin1Char('\n');
    };
    // Tab, CR and LF are all below 0x20, so a value with no C0 control at all comes back
    // unchanged.
    if (std::none_of(value.begin(), value.end(), IsCsvControl)) return value;
    QString out;
    out.reserve(value.size());
    bool inBreak = false;
    for (const QChar ch : value) {
        if (isBreak(ch)) {
            if (!inBreak) out += QLatin1Char(' ');
            inBreak = true;
            continue;
        }
        // A non-break control is dropped without clearing inBreak, so it does not split a run:
        // "a\r\x01\nb" becomes "a b", and "a\r\n\tb" also becomes "a b".
        if (IsCsvControl(ch)) continue;
        inBreak = false;
        out += ch;
    }
    return out;
}
