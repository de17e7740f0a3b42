#pragma once

// Contacts for the printing tests: a contact file written from records and
// held open as the program holds it, the main window's name list built from
// it, and the print dialog's checked entries for it.
#include "TestEnv.h"
#include "printing/PrintSelection.h"
#include "shared/ListeNoms.h"
#include "shared/Records.h"
#include "shared/UDeclar.h"

#include <QList>

#include <gtest/gtest.h>

inline TDataPerso Contact(const QString& nom, const QString& prenom = QString())
{
    TDataPerso p;
    p.Nom = nom;
    p.Prenom = prenom;
    return p;
}

class TContactBook
{
public:
    // Contact i is record i, NumFiche i + 1.
    TContactBook(UDeclar& d, QList<TDataPerso> contacts)
    {
        QByteArray bytes;
        for (qsizetype i = 0; i < contacts.size(); ++i) {
            contacts[i].NumFiche = qint32(i + 1);
            bytes += contacts[i].encode();
        }
        WriteFileBytes(d.PersoFileName, bytes);
        EXPECT_TRUE(d.PersoFile.OpenOrCreate(d.PersoFileName));
        BuildListeNoms(d.PersoFile, UDeclar::MaxRecords, true, Liste);
    }

    // Every contact of the name list, in its order, as the dialog hands them on.
    TPrintSelection Entries() const
    {
        TPrintSelection entries;
        for (int i = 0; i < Liste.Count(); ++i) {
            const QString item = Liste.Item(i);
            entries.append(
                TPrintEntry{QString(GetNom(item).trimmed() + QLatin1Char(' ') + GetPrenom(item)).trimmed(),
                            GetNumRec(item) - 1});
        }
        return entries;
    }

    TListeNoms Liste;
};
