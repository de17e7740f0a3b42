#pragma once

#include "shared/Records.h"
#include "shared/UDeclar.h"

#include <QDate>
#include <QHash>
#include <QString>

#include <memory>
#include <vector>

// A realistic data root for tests and benchmarks: French contacts with their
// date index, memos of every kind and a settings file, all derived from one
// seed and one "today", so that the same arguments give the same bytes.
namespace k5bench {

// The fixed "today" of generated data unless another one is asked for.
QDate DefaultToday();
// The build's Prgdat/ folder (ends in "/"), where the shipped Fetes.dat lies.
QString DefaultPrgdatDir();

struct TGeneratorOptions
{
    qint32 Contacts = 1000;
    qint32 Memos = 1000;
    quint64 Seed = 1;
    QDate Today = DefaultToday();
    // Source of the name days and of the default files of a new data folder.
    QString PrgdatDir = DefaultPrgdatDir();
};

// The name days of a Fetes.dat by first name, found by the contact card's own
// tolerant look-up; each first name is looked up once.
class TNameDays
{
public:
    TNameDays();
    ~TNameDays();
    // False when the file cannot be opened; no name day is found then.
    bool Open(const QString& fetesPath);
    // 0 when the first name has no name day.
    NumDate Find(const QString& prenom);

private:
    std::unique_ptr<UDeclar> m_decl;
    QHash<QString, NumDate> m_found;
};

struct TGeneratedData
{
    std::vector<TDataPerso> Contacts;     // Filepers.fic
    std::vector<TDataBirthDay> BirthDays; // Birthday.fic
    std::vector<TDataRdv> Memos;          // Memo.fic
};

TGeneratedData GenerateData(const TGeneratorOptions& options, TNameDays& nameDays);

// The byte image of a whole typed file.
template <class T> QByteArray FileImage(const std::vector<T>& records)
{
    QByteArray bytes(static_cast<qsizetype>(records.size()) * T::Size, '\0');
    for (std::size_t i = 0; i < records.size(); ++i)
        records[i].encode(bytes.data() + static_cast<qsizetype>(i) * T::Size);
    return bytes;
}

// Writes a data root into DataRoot (created when missing): Kestrova.ini, and
// Persodat/ with Filepers.fic, Birthday.fic, Memo.fic and the default files
// that a new data folder receives (Astuces.fic, Envelop.cfg, Fetes.dat,
// Kestrova.cfg, those that Prgdat holds). False with Error set when Fetes.dat
// cannot be read or a file cannot be written.
bool WriteDataRoot(const TGeneratorOptions& options, const QString& dataRoot, QString& error);

} // namespace k5bench
