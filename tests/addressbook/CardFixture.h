#pragma once

// A world for the contact card: a data folder with the contact file, the
// date index and a small name-day calendar, a set clock, every message box
// and sound recorded, the card and the shared edit menu.
#include "MessageRecorder.h"
#include "ModalAnswer.h"
#include "SoundRecorder.h"
#include "TestEnv.h"
#include "UrlRecorder.h"
#include "addressbook/Fiche_Alarmes.h"
#include "addressbook/Fiche_Perso.h"
#include "platform/Shell.h"
#include "platform/gui/Sound.h"
#include "shared/FilePerso.h"
#include "shared/UDeclar.h"
#include "shared/UtilDate.h"
#include "shared/widgets/FEdition.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QUrl>

#include <memory>

class TCardWorld
{
public:
    explicit TCardWorld(const QString& country = QStringLiteral("France"))
    {
        UDeclar& decl = d();
        decl.Clock.SetToday(QDate(2024, 3, 15));
        decl.LandCountry = country;
        decl.OptPlaySound = true;
        decl.AlarmBirthDay = 3;
        decl.AlarmSaintsDay = 2;
        decl.AlarmOther = 1;
        EXPECT_TRUE(decl.PersoFile.OpenOrCreate(decl.PersoFileName));
        EXPECT_TRUE(decl.BirthDayFile.OpenOrCreate(decl.BirthDayFileName));
        TDataFete fete;
        fete.Prenom = QStringLiteral("MARIE");
        fete.NumDate = DayMonthToNumDate(15, 8);
        TDataFete other;
        other.Prenom = QStringLiteral("JEAN-PIERRE");
        other.NumDate = DayMonthToNumDate(24, 6);
        WriteFileBytes(decl.PersodatDir + QStringLiteral("Fetes.dat"), fete.encode() + other.encode());
        Edition = std::make_unique<TF_Edition>();
    }

    UDeclar& d() { return env.Decl(); }
    QString Persodat() { return d().PersodatDir; }

    TFiche_Perso& Card()
    {
        if (!m_card) m_card = std::make_unique<TFiche_Perso>(d(), Edition.get());
        return *m_card;
    }

    // Shows the card for a tag and lets its activation run.
    void Show(qint32 tag)
    {
        Card().SetTag(tag);
        Card().show();
        Card().activateWindow();
        // Focus and the checks on leaving a box need the card active; a
        // loaded machine activates it late.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&Card()));
        QCoreApplication::processEvents();
    }

    QLineEdit* Box(const char* name) { return Card().findChild<QLineEdit*>(QString::fromLatin1(name)); }
    QPushButton* Button(const char* name)
    {
        return Card().findChild<QPushButton*>(QString::fromLatin1(name));
    }
    QCheckBox* Prive() { return Card().findChild<QCheckBox*>(QStringLiteral("CheckBox_Prive")); }
    QLabel* Label(const char* name) { return Card().findChild<QLabel*>(QString::fromLatin1(name)); }
    void Set(const char* name, const QString& text) { Box(name)->setText(text); }
    void SetDate(const char* jour, const char* mois, const char* day, const char* month)
    {
        Set(jour, QString::fromLatin1(day));
        Set(mois, QString::fromLatin1(month));
    }

    // A contact appended to the file as it stands (no date-index entry).
    TDataPerso AddContact(const QString& nom, const QString& prenom)
    {
        TDataPerso rec;
        rec.NumFiche = static_cast<qint32>(d().PersoFile.Count()) + 1;
        rec.Nom = nom;
        rec.Prenom = prenom;
        rec.NumRecAniv = rec.NumRecFete = rec.NumRecAutre = -1;
        EXPECT_TRUE(d().PersoFile.Append(rec));
        return rec;
    }
    void WriteContact(qint32 index, const TDataPerso& rec) { EXPECT_TRUE(d().PersoFile.Write(index, rec)); }
    TDataPerso Contact(qint32 index)
    {
        TDataPerso rec;
        EXPECT_TRUE(d().PersoFile.Read(index, rec));
        return rec;
    }
    qint64 Contacts() { return d().PersoFile.Count(); }
    TDataBirthDay Entry(qint32 index)
    {
        TDataBirthDay e;
        EXPECT_TRUE(d().BirthDayFile.Read(index, e));
        return e;
    }
    qint64 Entries() { return d().BirthDayFile.Count(); }
    void AddEntry(const TDataBirthDay& e) { EXPECT_TRUE(d().BirthDayFile.Append(e)); }

    // A picture file in the data folder (or elsewhere), drawn in one colour.
    QString Picture(const QString& path, QSize size, QColor colour)
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        image.save(path, "BMP");
        return path;
    }
    // The photo the frame shows, as the card would save it.
    QImage Shown() { return Card().Photo()->pixmap().toImage(); }

    QStringList Texts()
    {
        QStringList texts;
        for (const TMessageRequest& r : messages.Boxes)
            texts << r.Text;
        return texts;
    }

    TTestEnv env;
    TMessageRecorder messages;
    TSoundRecorder SoundRecorder;
    QStringList& Sounds = SoundRecorder.Played;
    TUrlRecorder UrlRecorder;
    QList<QUrl>& OpenedUrls = UrlRecorder.Opened;
    std::unique_ptr<TF_Edition> Edition;

private:
    std::unique_ptr<TFiche_Perso> m_card;
};
