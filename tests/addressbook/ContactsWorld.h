#pragma once

// A data folder with the contact file open as the main window holds it, a
// set clock, and the sounds, pages and message boxes recorded: the world of
// the windows that read the contacts without the main window.
#include "MessageRecorder.h"
#include "SoundRecorder.h"
#include "TestEnv.h"
#include "UrlRecorder.h"
#include "platform/Shell.h"
#include "platform/gui/Sound.h"
#include "shared/Records.h"
#include "shared/UDeclar.h"

#include <QFileInfo>
#include <QUrl>

#include <gtest/gtest.h>

inline TDataPerso Contact(qint32 numFiche, const char* nom, const char* prenom)
{
    TDataPerso rec;
    rec.NumFiche = numFiche;
    rec.Nom = QString::fromUtf8(nom);
    rec.Prenom = QString::fromUtf8(prenom);
    return rec;
}

class TContactsWorld
{
public:
    TContactsWorld()
    {
        d().Clock.SetToday(QDate(2024, 3, 15));
        d().OptPlaySound = true;
        d().OptBackColor = 0x00804020;
        d().OptTextColor = 0x0000FFFF;
    }

    UDeclar& d() { return env.Decl(); }

    void Write(const QList<TDataPerso>& contacts)
    {
        QByteArray bytes;
        for (const TDataPerso& rec : contacts)
            bytes += rec.encode();
        WriteFileBytes(d().PersoFileName, bytes);
        d().PersoFile.Close();
        EXPECT_TRUE(d().PersoFile.OpenOrCreate(d().PersoFileName));
    }

    TTestEnv env;
    TMessageRecorder messages;
    TSoundRecorder SoundRecorder;
    QStringList& Sounds = SoundRecorder.Played;
    int& Stops = SoundRecorder.Stops;
    TUrlRecorder UrlRecorder;
    QList<QUrl>& OpenedUrls = UrlRecorder.Opened;
};
