#include "shared/FilePerso.h"

#include "shared/MessageBoxes.h"
#include "shared/RecordJournal.h"
#include "shared/RecordScan.h"
#include "shared/UtilDate.h"
#include "shared/UtilFil1.h"
#include "shared/UtilFil4.h"

#include <QLocale>

#include <algorithm>

namespace {

TDataPerso BlankPersoRecord()
{
    TDataPerso rec;
    for (const auto& date : ContactDates(rec))
        date.Index = -1;
    return rec;
}

QString Upper(const QString& text)
{
    return QLocale().toUpper(text);
}

bool IsDeletedFete(const TDataFete& fete)
{
    return fete.Prenom.startsWith(QLatin1Char('?'));
}

// The name as the tolerant look-up compares it: letters only, no accents.
QString FeteKey(const QString& name)
{
    return KeepLetters(RemoveAccents(name));
}

} // namespace

// ---- Contacts ----------------------------------------------------------------

qint32 GetNextNumFiche(UDeclar& decl)
{
    return static_cast<qint32>(decl.PersoFile.Count()) + 1;
}

void InitPersoRecord(UDeclar& decl, TDataPerso& rec)
{
    InitPersoRecord(decl, rec, GetNextNumFiche(decl));
}

void InitPersoRecord(const UDeclar& decl, TDataPerso& rec, qint32 numFiche)
{
    rec = BlankPersoRecord();
    rec.NumFiche = numFiche;
    // The leads of the settings, by kind.
    const quint8 leads[] = {decl.AlarmBirthDay, decl.AlarmSaintsDay, decl.AlarmOther};
    const auto dates = ContactDates(rec);
    for (int kind = 0; kind < kContactDates; ++kind)
        dates[std::size_t(kind)].Lead = leads[kind];
}

bool ReadPersoRecord(UDeclar& decl, qint32 index, TDataPerso& rec)
{
    if (decl.PersoFile.Read(index, rec)) return true;
    rec = BlankPersoRecord();
    return false;
}

bool WritePersoRecord(UDeclar& decl, qint32 index, const TDataPerso& rec)
{
    // As every record write, a command of its own: kept first, synced, put back on a failure.
    TRecordJournal journal(QStringLiteral("l'enregistrement d'une fiche"));
    if (journal.Write(decl.PersoFile, index, rec) && journal.Sync()) return true;
    static_cast<void>(journal.Undo());
    return false;
}

QString MakeNameItem(const QString& nom, const QString& prenom, const QString& tel1, const QString& mobile,
                     qint32 numFiche)
{
    // Written straight into one buffer: the whole list is made of these items.
    constexpr qsizetype NomWidth = 30;
    constexpr qsizetype PrenomWidth = 25;
    const QString number = QString::number(numFiche);
    QString item(NomWidth + PrenomWidth + tel1.size() + mobile.size() + number.size() + 5, Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(item.data());
    // Text with its line breaks as blanks, cut or padded to Width (none when 0), then a line feed.
    const auto put = [&out](const QString& text, qsizetype width) {
        const qsizetype n = width > 0 ? std::min(text.size(), width) : text.size();
        const char16_t* in = reinterpret_cast<const char16_t*>(text.constData());
        for (qsizetype i = 0; i < n; ++i)
            *out++ = in[i] == u'\n' || in[i] == u'\r' ? u' ' : in[i];
        for (qsizetype i = n; i < width; ++i)
            *out++ = u' ';
        *out++ = u'\n';
    };
    put(nom, NomWidth);
    put(prenom, PrenomWidth);
    put(tel1, 0);
    put(mobile, 0);
    put(number, 0);
    return item;
}

bool FicheExiste(UDeclar& decl, const QString& nom, const QString& prenom)
{
    if (QString(nom + prenom).trimmed().isEmpty()) return false;
    const QString key = FicheKey(nom, prenom);
    bool found = false;
    // An unreadable file ends the scan with what was found.
    static_cast<void>(ScanRecords(decl.PersoFile, 0, [&](qint64, const TDataPerso& rec) {
        if (rec.NumFiche != FicheEnlevee && FicheKey(rec.Nom, rec.Prenom) == key) found = true;
        return !found;
    }));
    return found;
}

QString FicheKey(const QString& nom, const QString& prenom)
{
    // Accents go first, so that a letter whose capital has no plain form (ÿ) still counts.
    return KeepLettersDigits(Upper(RemoveAccents(nom + prenom)));
}

// ---- Name days -------------------------------------------------------------------

QString MissingFetesFileMessage()
{
    return QStringLiteral("Attention ! Le fichier .\\Persodat\\Fetes.dat n'existe pas.\r\r"
                          "En conséquence, les dates de fêtes ne seront pas trouvées");
}

bool OpenFetesFile(UDeclar& decl)
{
    decl.FetesFile.Assign(decl.FetesFileName);
    if (!decl.FetesFile.Exists()) {
        ShowWarning(MissingFetesFileMessage());
        return false;
    }
    return decl.FetesFile.OpenExisting();
}

void CloseFetesFile(UDeclar& decl)
{
    decl.FetesFile.Close();
}

NumDate GetFeteNumDate(UDeclar& decl, const QString& prenom)
{
    const QString key = Upper(prenom.trimmed());
    NumDate found = 0;
    if (key.isEmpty()) return 0;
    // An unreadable file ends the search: no name day, as for an unknown name.
    static_cast<void>(ScanRecords(decl.FetesFile, 0, [&](qint64, const TDataFete& fete) {
        decl.DataFete = fete;
        if (IsDeletedFete(fete) || fete.Prenom != key) return true;
        found = fete.NumDate;
        return false;
    }));
    return found;
}

qint64 GetFeteDayMonth(UDeclar& decl, qint64 startRec, const QString& prenom, quint16& day, quint16& month)
{
    const qint64 count = decl.FetesFile.Count();
    const QString key = Upper(FeteKey(prenom));
    NumDate found = 0;
    qint64 position = count;
    const bool read =
        startRec >= 0 && ScanRecords(decl.FetesFile, startRec, [&](qint64 index, const TDataFete& fete) {
            decl.DataFete = fete;
            if (IsDeletedFete(fete) || fete.NumDate == 0 || FeteKey(fete.Prenom) != key) return true;
            found = fete.NumDate;
            position = index + 1;
            return false;
        });
    if (!read) return count;              // not open or unreadable: Day and Month untouched
    NumDateToDayMonth(found, day, month); // 0 and 0 when nothing matched
    return position;
}

// ---- Postal codes ------------------------------------------------------------------

QString CPostalFileName(const UDeclar& decl, const QString& codePostal)
{
    if (codePostal.size() < 2) return {};
    const QString nn = codePostal.left(2);
    for (const QChar ch : nn) {
        const bool asciiAlnum = (ch >= QLatin1Char('A') && ch <= QLatin1Char('Z')) ||
                                (ch >= QLatin1Char('a') && ch <= QLatin1Char('z')) ||
                                (ch >= QLatin1Char('0') && ch <= QLatin1Char('9'));
        if (!asciiAlnum) return {};
    }
    return decl.PrgdatDir + QStringLiteral("Cp") + nn.toUpper() + QStringLiteral(".dat");
}

bool OpenCPostalFile(UDeclar& decl, const QString& fileName)
{
    if (fileName.isEmpty()) return false;
    decl.CPostalFile.Assign(fileName);
    if (!decl.CPostalFile.Exists()) return false;
    if (!decl.CPostalFile.OpenReadOnly(fileName)) {
        ShowError(QStringLiteral("Impossible d'ouvrir le fichier %1").arg(fileName));
        return false;
    }
    return true;
}

void CloseCPostalFile(UDeclar& decl)
{
    decl.CPostalFile.Close();
}
