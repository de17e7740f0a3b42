// The viewer as the logon starts it (the decision, the hand-over of its
// open files, the window) beside the address book's own code on one data
// folder: what either program writes is neither lost nor moved to another
// person.
#include "alarmviewer/AlarmItems.h"
#include "memos/Fiche_ListeRdv.h"
#include "memos/Fiche_Rdv.h"
#include "memos/MemoList.h"
#include "shared/BackupSet.h"
#include "shared/ContactLifecycle.h"
#include "shared/DateIndexEntries.h"
#include "shared/UtilDate.h"
#include "shared/UtilFil4.h"

#include "../desktop/DeskFixture.h"
#include "LogonRun.h"
#include "MessageRecorder.h"
#include "ModalAnswer.h"
#include "RecordBytes.h"
#include "TestEnv.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

// The logon runs on the system's clock: the data is made around today.
NumDate TodayCode()
{
    // The logon reads the system clock, so the birthdays are coded for today's day and month
    // rather than for a fixed date.
    const QDate today = QDate::currentDate();
    return DayMonthToNumDate(today.day(), static_cast<quint16>(today.month()));
}

// Entry is the record number of this person's birthday in Birthday.fic (0 for the first 52-byte
// record); the other two record numbers are set to -1.
TDataPerso Person(qint32 numFiche, const char* nom, const char* prenom, qint32 entry)
{
    TDataPerso p;
    p.NumFiche = numFiche;
    p.Nom = QString::fromUtf8(nom);
    p.Prenom = QString::fromUtf8(prenom);
    p.DateAniv = TodayCode();
    p.NumRecAniv = entry;
    p.NumRecFete = -1;
    p.NumRecAutre = -1;
    return p;
}

// One 52-byte date index entry for today, encoded as the book writes it; shown false writes it
// already dismissed, with its Show byte at offset 48 zero.
QByteArray Birthday(qint32 numFiche, bool shown = true)
{
    TDataBirthDay e = MakeDataBirthday(numFiche, 0, dkAnniversaire, TodayCode(), QString());
    e.Show = shown;
    return e.encode();
}

// A one-off memo dated now with lead 0, so the logon's decision finds it due and opens the window.
QByteArray MemoToday(const char* text, bool shown = true)
{
    const double today = FromQDate(QDate::currentDate());
    return RdvImage({.Periodicite = prUnique, .DateRef = today, .Libelle = text, .Delai = 0, .Show = shown});
}

// A memo added from the window ("Ajouter"), as the user types it.
void AddMemo(TF_Alarm& window, const QString& text)
{
    // The answer is registered before the click: the click opens the memo form as a modal, and the
    // handler fills E_Libelle, saves through B_EnregistrerClick, then closes the form with reject.
    AnswerNextModal([text](QWidget* modal) {
        auto* entry = qobject_cast<TFiche_Rdv*>(modal);
        ASSERT_NE(entry, nullptr);
        entry->findChild<QLineEdit*>(QStringLiteral("E_Libelle"))->setText(text);
        EXPECT_TRUE(entry->B_EnregistrerClick());
        entry->reject();
    });
    ClickAlarm(window, "L_AddMemo");
}

class ViewerBesideTheBook : public ::testing::Test
{
protected:
    // The test's own UDeclar plays the address book; the viewer works on a separate UDeclar
    // decoded from the hand-over, so both sides hold their own handles on one data folder.
    UDeclar& book() { return env.Decl(); }
    QString Path(const char* name) { return book().PersodatDir + QString::fromLatin1(name); }
    void Write(const char* name, const QByteArray& bytes) { ASSERT_TRUE(WriteFileBytes(Path(name), bytes)); }
    // The Show byte of each record of the date index, or of the memo file.
    QList<int> Shown(const char* name, int size, int offset)
    {
        // Reads byte offset, then offset plus size, while inside the file: for a 104-byte
        // Birthday.fic with size 52 and offset 48 it returns bytes 48 and 100.
        const QByteArray bytes = ReadFileBytes(Path(name));
        QList<int> shown;
        for (qsizetype at = offset; at < bytes.size(); at += size)
            shown << static_cast<unsigned char>(bytes[at]);
        return shown;
    }
    bool RunAtLogon(const std::function<void(TF_Alarm&, UDeclar&)>& drive)
    {
        // Passes the book's ExeDir and DataRoot so the viewer runs on the same Persodat files,
        // with default hooks.
        return ::RunAtLogon(book().ExeDir, book().DataRoot, drive);
    }

    TTestEnv env;
    // Each recorded text reads as routine, a colon, then the message, as checked below.
    TMessageRecorder boxes;
    TFakeDesktop desktop;
};

} // namespace

TEST_F(ViewerBesideTheBook, TheWindowStartedAtLogonSavesADismissalAMemosDismissalAndAnAddedMemo)
{
    Write("Filepers.fic", Person(1, "Dupont", "Jean", 0).encode() + Person(2, "Martin", "Anne", 1).encode());
    Write("Birthday.fic", Birthday(1) + Birthday(2));
    Write("Memo.fic", MemoToday("Dentiste") + MemoToday("Garage"));

    ASSERT_TRUE(RunAtLogon([&](TF_Alarm& window, UDeclar&) {
        // Dupont's record comes first in the index, so his birthday is the one on screen.
        ClickAlarm(window, "CB_Hide"); // Dupont's birthday
        ClickAlarm(window, "L_Memo");
        ClickAlarm(window, "CB_Hide"); // Dentiste
        AddMemo(window, QStringLiteral("Pharmacie"));
    }));

    // The only message is the information shown after the memo form saved; the dismissals save
    // without any box.
    EXPECT_EQ(boxes.Texts(), QStringList{QStringLiteral("ShowInformation:Mémo enregistré.")});
    EXPECT_EQ(Shown("Birthday.fic", 52, 48), QList<int>({0, 1}));
    const QByteArray memos = ReadFileBytes(Path("Memo.fic"));
    ASSERT_EQ(memos.size(), 3 * 224);
    // The added memo is appended as a third 224-byte record, shown; the first two keep their
    // order, Dentiste dismissed.
    EXPECT_EQ(Shown("Memo.fic", 224, 216), QList<int>({0, 1, 1}));
    EXPECT_EQ(TDataRdv::decode(memos.constData() + 2 * 224).Libelle, QStringLiteral("Pharmacie"));
}

TEST_F(ViewerBesideTheBook, APurgeWhileTheWindowIsOpenMovesNoDismissalToAnotherPerson)
{
    // Two birthdays today at neighbouring contacts after a removed one: the
    // purge numbers Bruno 1 and Claire 2, and rebuilds the index so.
    TDataPerso removed = Person(-1, "Alpha", "Zoé", 0);
    Write("Filepers.fic",
          removed.encode() + Person(2, "Bruno", "Luc", 1).encode() + Person(3, "Claire", "Léa", 2).encode());
    // The removed contact's index entry has no date, so the window opens on Bruno's record 1
    // instead.
    TDataBirthDay emptied = MakeDataBirthday(1, 0, dkAnniversaire, 0, QString());
    Write("Birthday.fic", emptied.encode() + Birthday(2) + Birthday(3));

    // The purge runs while the window still holds Bruno as record 1; the dismissal must follow him
    // to his renumbered record 0 rather than land on Claire.
    ASSERT_TRUE(RunAtLogon([&](TF_Alarm& window, UDeclar&) {
        EXPECT_EQ(AlarmControl<QLabel>(window, "L_Nom")->text(), QStringLiteral("Bruno"));
        ClickAlarm(window, "CB_Hide");
        const TPurgeResult purged = PurgeContacts(book(), true);
        ASSERT_TRUE(purged.Ok());
        EXPECT_EQ(purged.Dropped, 1);
    }));

    EXPECT_TRUE(boxes.Boxes.isEmpty()) << boxes.Texts().join(u'|').toStdString();
    const QByteArray contacts = ReadFileBytes(Path("Filepers.fic"));
    // Each person record is 680 bytes: two remain after the purge dropped the one with NumFiche
    // -1.
    ASSERT_EQ(contacts.size(), 2 * 680);
    EXPECT_EQ(TDataPerso::decode(contacts.constData()).Nom, QStringLiteral("Bruno"));
    // Bruno's birthday is the one dismissed, under his new number.
    EXPECT_EQ(Shown("Birthday.fic", 52, 48), QList<int>({0, 1}));
}

TEST_F(ViewerBesideTheBook, ADismissedPersonNoLongerInTheBookIsSaidAndNobodyElseIsDismissed)
{
    Write("Filepers.fic", Person(1, "Bruno", "Luc", 0).encode() + Person(2, "Claire", "Léa", 1).encode());
    Write("Birthday.fic", Birthday(1) + Birthday(2));

    ASSERT_TRUE(RunAtLogon([&](TF_Alarm& window, UDeclar&) {
        ClickAlarm(window, "CB_Hide"); // Bruno
        // The address book removes Bruno, then purges: Claire is number 1.
        ASSERT_TRUE(book().PersoFile.OpenOrCreate(book().PersoFileName));
        ASSERT_TRUE(book().BirthDayFile.OpenOrCreate(book().BirthDayFileName));
        ASSERT_TRUE(RemoveContact(book(), 0).Ok());
        ASSERT_TRUE(PurgeContacts(book(), true).Ok());
    }));

    // Only Claire's entry is left and it stays shown; the lost dismissal is reported by exactly
    // one ShowError box naming the removed person.
    EXPECT_EQ(Shown("Birthday.fic", 52, 48), QList<int>({1}));
    ASSERT_EQ(boxes.Boxes.size(), 1);
    EXPECT_EQ(boxes.Boxes[0].Routine, QStringLiteral("ShowError"));
    EXPECT_EQ(boxes.Boxes[0].Text,
              QStringLiteral("Le choix \"Ne plus afficher\" de « Anniversaire de Luc Bruno » n'a pas été "
                             "enregistré :\rla fiche a été modifiée ou supprimée depuis l'ouverture de la "
                             "fenêtre."));
}

TEST_F(ViewerBesideTheBook, ARestoreWhileTheWindowIsOpenKeepsItsSettingsAndTheDismissalFindsItsPerson)
{
    Write("Filepers.fic", Person(1, "Bruno", "Luc", 0).encode() + Person(2, "Claire", "Léa", 1).encode());
    Write("Birthday.fic", Birthday(1) + Birthday(2));
    ASSERT_TRUE(WriteFileBytes(book().IniFileName, "[Alarm]\r\nShowOnDesk=1\r\n"));
    // A set made elsewhere: the same people in the other order, the note on
    // the desktop turned off.
    const QString set = env.TempDir() + QStringLiteral("/Kesbk_1/");
    ASSERT_TRUE(
        WriteFileBytes(set + QStringLiteral("Persodat/Filepers.fic"),
                       Person(1, "Claire", "Léa", 0).encode() + Person(2, "Bruno", "Luc", 1).encode()));
    ASSERT_TRUE(WriteFileBytes(set + QStringLiteral("Persodat/Birthday.fic"), Birthday(1) + Birthday(2)));
    ASSERT_TRUE(WriteFileBytes(set + QStringLiteral("Kestrova.ini"), "[Alarm]\r\nShowOnDesk=0\r\n"));

    ASSERT_TRUE(RunAtLogon([&](TF_Alarm& window, UDeclar&) {
        ClickAlarm(window, "CB_Hide"); // Bruno, number 1 until the restore
        ASSERT_TRUE(RestoreBackupSet(book(), set).Ok());
    }));

    EXPECT_TRUE(boxes.Boxes.isEmpty()) << boxes.Texts().join(u'|').toStdString();
    // Bruno's dismissal is saved on his restored record 1, and closing the window leaves the
    // restored ShowOnDesk=0 in place.
    EXPECT_EQ(Shown("Birthday.fic", 52, 48), QList<int>({1, 0}));
    const QString ini = QString::fromLatin1(ReadFileBytes(book().IniFileName));
    EXPECT_TRUE(ini.contains(QStringLiteral("ShowOnDesk=0"))) << ini.toStdString();
}

TEST_F(ViewerBesideTheBook, TheMemoListSavedAfterTheWindowKeepsItsDismissalsAndTheMemoItAdded)
{
    Write("Memo.fic", MemoToday("Dentiste") + MemoToday("Garage"));
    // The address book's memo list is open, the garage's text being changed.
    ASSERT_TRUE(OpenMemoFile(book()));
    TFiche_ListeRdv list(book());
    list.show();
    // Row 2 holds the second memo, Garage; its text is changed in the grid and not yet saved.
    ASSERT_EQ(list.Model()->Cell(2, TRdvGridModel::ColLibelle), QStringLiteral("Garage"));
    list.Model()->SetCell(2, TRdvGridModel::ColLibelle, QStringLiteral("Garage Renault"));

    ASSERT_TRUE(RunAtLogon([&](TF_Alarm& window, UDeclar&) {
        // L_Memo turns the window to the memos; after the first dismissal L_NextMemo moves to
        // Garage for the second.
        ClickAlarm(window, "L_Memo");
        ClickAlarm(window, "CB_Hide"); // Dentiste
        ClickAlarm(window, "L_NextMemo");
        ClickAlarm(window, "CB_Hide"); // Garage
        AddMemo(window, QStringLiteral("Pharmacie"));
    }));
    // Drops the window's own boxes, such as the memo form's confirmation, so the check below
    // covers only the list's save.
    boxes.Boxes.clear();

    // The list saves after the window closed: the file must keep both dismissals and the appended
    // memo alongside the list's edit.
    ASSERT_TRUE(list.SaveDataRdv());

    EXPECT_TRUE(boxes.Boxes.isEmpty()) << boxes.Texts().join(u'|').toStdString();
    const QByteArray memos = ReadFileBytes(Path("Memo.fic"));
    ASSERT_EQ(memos.size(), 3 * 224);
    QStringList texts;
    for (int i = 0; i < 3; ++i)
        texts << TDataRdv::decode(memos.constData() + i * 224).Libelle;
    EXPECT_EQ(texts, QStringList({QStringLiteral("Dentiste"), QStringLiteral("Garage Renault"),
                                  QStringLiteral("Pharmacie")}));
    // Both dismissals survive the list's save, and the memo the window added stays shown.
    EXPECT_EQ(Shown("Memo.fic", 224, 216), QList<int>({0, 0, 1}));
}
