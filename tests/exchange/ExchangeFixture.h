#pragma once

#include "MessageRecorder.h"
#include "TestEnv.h"
#include "shared/UDeclar.h"

#include <QDate>
#include <QString>

#include <gtest/gtest.h>

// A book of contacts in a temporary data root: the contact file and the date
// index open as the main window keeps them, the date separator "/", today
// 15 June 2024, and every message box recorded.
struct TBookWorld
{
    TBookWorld()
    {
        UDeclar& decl = d();
        decl.UserFormatSettings.DateSeparator = QLatin1Char('/');
        decl.Clock.SetToday(QDate(2024, 6, 15));
        EXPECT_TRUE(decl.PersoFile.OpenOrCreate(decl.PersoFileName));
        EXPECT_TRUE(decl.BirthDayFile.OpenOrCreate(decl.BirthDayFileName));
    }

    UDeclar& d() { return env.Decl(); }

    void Add(TDataPerso rec)
    {
        if (rec.NumFiche == 0) rec.NumFiche = Contacts() + 1;
        ASSERT_TRUE(d().PersoFile.Append(rec));
    }
    int Contacts() { return static_cast<int>(d().PersoFile.Count()); }
    TDataPerso Contact(int index)
    {
        TDataPerso rec;
        EXPECT_TRUE(d().PersoFile.Read(index, rec)) << index;
        return rec;
    }
    int Entries() { return static_cast<int>(d().BirthDayFile.Count()); }
    TDataBirthDay Entry(int index)
    {
        TDataBirthDay rec;
        EXPECT_TRUE(d().BirthDayFile.Read(index, rec)) << index;
        return rec;
    }
    // A name-day file in the data folder with the given names and day codes.
    void WriteFetes(std::initializer_list<std::pair<const char*, NumDate>> names)
    {
        TFileOf<TDataFete> file;
        ASSERT_TRUE(file.OpenOrCreate(d().FetesFileName));
        for (const auto& [name, code] : names) {
            TDataFete fete;
            fete.Prenom = QString::fromUtf8(name);
            fete.NumDate = code;
            ASSERT_TRUE(file.Append(fete));
        }
    }

    TTestEnv env;
    TMessageRecorder messages;
};

inline TDataPerso Person(const char* nom, const char* prenom)
{
    TDataPerso rec;
    rec.Nom = QString::fromUtf8(nom);
    rec.Prenom = QString::fromUtf8(prenom);
    rec.NumRecAniv = -1;
    rec.NumRecFete = -1;
    rec.NumRecAutre = -1;
    return rec;
}
