// The tips of the day and the tip entry dialog through their widgets.
#include "FileSizeLimit.h"
#include "MainFixture.h"
#include "SoundRecorder.h"
#include "StepFailure.h"
#include "addressbook/Fiche_Ajout.h"
#include "addressbook/Fiche_Astuces.h"
#include "platform/gui/Sound.h"
#include "shared/TypedFile.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>

#include <gtest/gtest.h>

namespace {

// Each test builds its own TTestEnv, so every file written here lives under that environment's
// directories. messages captures every message box the window raises and gives back the answer
// queued with Answer.
class Tips : public ::testing::Test
{
protected:
    // Runs before each test body, so every window opened later sees these settings.
    Tips()
    {
        // The restore tests put Astuces.sav in this directory, so it has to lie inside the
        // temporary tree.
        d().PrgdatDir = env.TempDir() + QStringLiteral("Prgdat/");
        // The option starts on, which is why the check box is expected to be ticked when the
        // window opens.
        d().OptShowHelp = true;
        // A constant tick makes every start see the same moment, and the test of repeated starts
        // depends on that.
        d().Clock.SetTickSource([] { return 12345u; });
    }
    UDeclar& d() { return env.Decl(); }

    // Reads the counter label, such as "2/3" while browsing or "Page 0" when no file could be
    // read.
    QString Page() const { return window->findChild<QLabel*>(QStringLiteral("L_Page"))->text(); }
    QString Tip() const { return window->findChild<QLabel*>(QStringLiteral("L_Astuces"))->text(); }
    // The click is delivered synchronously, so the window has reacted, and any modal dialog it
    // opened has closed, by the time Click returns.
    void Click(const char* name) { window->findChild<QPushButton*>(QString::fromLatin1(name))->click(); }

    // Assigning a new window destroys the old one only after the new one is built, so tests that
    // need the file closed between starts reset the pointer first.
    void Open()
    {
        window = std::make_unique<TFiche_Astuces>(d());
        window->show();
    }

    // Splits the tips file into 256-byte records, each a length byte followed by the text, and
    // ignores a trailing piece shorter than 256 bytes. For a 600-byte file only offsets 0 and 256
    // are read, because 512 + 256 is more than 600.
    QList<QByteArray> Records()
    {
        const QByteArray bytes = ReadFileBytes(d().AstucesFileName);
        QList<QByteArray> records;
        for (qsizetype i = 0; i + 256 <= bytes.size(); i += 256)
            records << bytes.mid(i + 1, static_cast<unsigned char>(bytes[i]));
        return records;
    }

    // Members are destroyed in reverse order: the window first, then the recorder, then the
    // environment.
    TTestEnv env;
    TMessageRecorder messages;
    std::unique_ptr<TFiche_Astuces> window;
};

} // namespace

// The first tip is not fixed, so the checks are relative to it. With first = 1, three Suivant
// clicks show trois 3/3, un 1/3 and deux 2/3, ending back on the first tip.
TEST_F(Tips, BrowsingWrapsAroundAndTheCounterShowsPositionAndTotal)
{
    ASSERT_TRUE(WriteFileBytes(d().AstucesFileName, TipsImage({"un", "deux", "trois"})));
    Open();
    ASSERT_TRUE(window->TipsOpen());
    const int first = window->TipIndex();
    ASSERT_GE(first, 0);
    ASSERT_LT(first, 3);
    const char* texts[] = {"un", "deux", "trois"};
    EXPECT_EQ(Tip(), QString::fromLatin1(texts[first]));
    EXPECT_EQ(Page(), QStringLiteral("%1/3").arg(first + 1));

    for (int step = 1; step <= 3; ++step) {
        Click("B_Suivant");
        const int k = (first + step) % 3;
        EXPECT_EQ(Tip(), QString::fromLatin1(texts[k]));
        EXPECT_EQ(Page(), QStringLiteral("%1/3").arg(k + 1));
    }
    // Moves to index 0 so that Precedent has to wrap from the first tip to the last.
    while (window->TipIndex() != 0)
        Click("B_Suivant");
    Click("B_Precedent"); // before the first comes the last
    EXPECT_EQ(Tip(), u"trois");
    EXPECT_EQ(Page(), u"3/3");
}

TEST_F(Tips, StartsAtTheSameMomentShowDifferentTips)
{
    // Every start opens the tips about as long after it began: the same tick
    // must not give the same tip.
    QByteArray image;
    // Concatenating one-tip images gives a 35-record file with one tip per record.
    for (int i = 0; i < 35; ++i)
        image += TipsImage({QByteArray("astuce " + QByteArray::number(i)).constData()});
    ASSERT_TRUE(WriteFileBytes(d().AstucesFileName, image));
    QSet<int> shown;
    // Each pass opens a new window at the same fixed tick and then destroys it, so 20 starts draw
    // 20 first tips.
    for (int start = 0; start < 20; ++start) {
        Open();
        ASSERT_TRUE(window->TipsOpen());
        shown.insert(window->TipIndex());
        // Resetting closes the window, and with it the file, before the next Open builds another
        // window on the same file.
        window.reset();
    }
    // 20 draws among 35 tips give about 15 different ones; 5 or fewer would
    // come once in far more than a billion runs.
    EXPECT_GT(shown.size(), 5);
}

// The expected order is Astuce.wav when the window shows its tip, Menu.wav for each of the two
// browse clicks, Cancel.wav for the rejected entry dialog and Record.wav for the accepted one.
TEST_F(Tips, SoundsOfShowingBrowsingAndAdding)
{
    TSoundRecorder recorder;
    // This is a reference, so the final check sees every sound recorded up to that point.
    const QStringList& sounds = recorder.Played;
    d().OptPlaySound = true;
    ASSERT_TRUE(WriteFileBytes(d().AstucesFileName, TipsImage({"un", "deux"})));
    Open();
    Click("B_Suivant");
    Click("B_Precedent");
    // The answer is queued before the click because the entry dialog is modal and the click
    // returns only after it closes.
    AnswerNextModal([](QWidget* modal) { static_cast<QDialog*>(modal)->reject(); });
    Click("B_Ajouter");
    AnswerNextModal([](QWidget* modal) {
        // A one-letter text gives the accepted dialog something to store, so the Record sound
        // follows.
        static_cast<TFiche_Ajout*>(modal)->SetAstuce(QStringLiteral("x"));
        static_cast<QDialog*>(modal)->accept();
    });
    Click("B_Ajouter");
    EXPECT_EQ(sounds, QStringList({QStringLiteral("Astuce.wav"), QStringLiteral("Menu.wav"),
                                   QStringLiteral("Menu.wav"), QStringLiteral("Cancel.wav"),
                                   QStringLiteral("Record.wav")}));
}

// No file is written first, so the window cannot read astuces.fic.
TEST_F(Tips, MissingTipsFileLeavesTheErrorTextAndTheButtonsDoNothing)
{
    Open();
    EXPECT_FALSE(window->TipsOpen());
    EXPECT_EQ(Tip(), u"Erreur de lecture du fichier : astuces.fic");
    EXPECT_EQ(Page(), u"Page 0");
    // Both browse buttons are pressed with no tips loaded, and the counter must not move.
    Click("B_Suivant");
    Click("B_Precedent");
    EXPECT_EQ(Page(), u"Page 0");
    EXPECT_FALSE(QFile::exists(d().AstucesFileName)); // the window never creates it
}

// The dialog is filled through its edit control. The new tip becomes the third record, while the
// window keeps its current tip and the counter's total grows to 3.
TEST_F(Tips, AddedTipGoesLastAndTheSameTipStaysShownWithTheNewTotal)
{
    ASSERT_TRUE(WriteFileBytes(d().AstucesFileName, TipsImage({"un", "deux"})));
    Open();
    const QString shown = Tip();
    AnswerNextModal([](QWidget* modal) {
        auto* ajout = qobject_cast<TFiche_Ajout*>(modal);
        ASSERT_NE(ajout, nullptr);
        // The accented text goes in through insertPlainText, and the record must hold each é as a
        // single byte.
        ajout->E_Astuce()->insertPlainText(QStringLiteral("Ligne été"));
        // Return in the edit becomes the two bytes CR LF in the stored record, as the expected
        // bytes below show.
        QTest::keyClick(ajout->E_Astuce(), Qt::Key_Return);
        QTest::keyClicks(ajout->E_Astuce(), QStringLiteral("deux"));
        ajout->findChild<QPushButton*>(QStringLiteral("Bouton_Ok"))->click();
    });
    Click("B_Ajouter");
    EXPECT_EQ(Tip(), shown);
    // ShownTip gives the index of the tip on screen, so the counter shows that index plus one over
    // the new total.
    EXPECT_EQ(Page(), QStringLiteral("%1/3").arg(window->ShownTip() + 1));
    const QList<QByteArray> records = Records();
    ASSERT_EQ(records.size(), 3);
    EXPECT_EQ(records[2], QByteArray("Ligne \xe9t\xe9\r\ndeux")); // Windows-1252, CR LF
}

// The dialog is rejected while still empty, so the file keeps its single record.
TEST_F(Tips, CancelledEntryAddsNothing)
{
    ASSERT_TRUE(WriteFileBytes(d().AstucesFileName, TipsImage({"un"})));
    Open();
    AnswerNextModal([](QWidget* modal) { static_cast<QDialog*>(modal)->reject(); });
    Click("B_Ajouter");
    EXPECT_EQ(Records().size(), 1);
    EXPECT_TRUE(messages.Boxes.isEmpty()); // an empty entry closes without a question
}

// Once the confirmation is answered Yes, the four user records are replaced by the two shipped
// ones, and the window reloads and shows the first shipped tip.
TEST_F(Tips, RestoreReplacesTheUsersTipsWithTheShippedOnes)
{
    ASSERT_TRUE(WriteFileBytes(d().AstucesFileName, TipsImage({"a", "b", "c", "ajout"})));
    ASSERT_TRUE(WriteFileBytes(d().PrgdatDir + QStringLiteral("Astuces.sav"), TipsImage({"un", "deux"})));
    Open();
    // The answer is queued before the click because the confirmation box is shown during it.
    messages.Answer(mrYes);
    Click("B_Restaure");
    ASSERT_EQ(messages.Boxes.size(), 1);
    EXPECT_EQ(messages.Boxes[0].Text,
              QStringLiteral("Si vous restaurez le fichier d'origine\rles astuces ajoutées "
                             "seront supprimées !\r\rEtes-vous sûr de vouloir continuer ?"));
    // The file holds exactly the shipped records, so the user's added tip "ajout" is gone.
    EXPECT_EQ(Records(), QList<QByteArray>({"un", "deux"}));
    EXPECT_EQ(Tip(), u"un");
    EXPECT_EQ(Page(), u"1/2");
}

TEST_F(Tips, ARestoreThatCannotBeWrittenIsReportedAndKeepsTheTips)
{
    // The disk fills up after two of the shipped tips.
    const QByteArray users = TipsImage({"a", "b", "c", "ajout"});
    ASSERT_TRUE(WriteFileBytes(d().AstucesFileName, users));
    ASSERT_TRUE(
        WriteFileBytes(d().PrgdatDir + QStringLiteral("Astuces.sav"), TipsImage({"un", "deux", "trois"})));
    Open();
    messages.Answer(mrYes);
    {
        // While this object exists, writes are capped at 512 bytes, which is room for two of the
        // three 256-byte shipped records. The braces lift the cap before the checks read the file.
        TFileSizeLimit full(512);
        ASSERT_TRUE(full.Ok());
        Click("B_Restaure");
    }
    // The first box is the confirmation and the second is the error report.
    ASSERT_EQ(messages.Boxes.size(), 2);
    EXPECT_EQ(messages.Boxes[1].Routine, u"ShowError");
    EXPECT_TRUE(messages.Boxes[1].Text.startsWith(
        QStringLiteral("Le fichier des astuces n'a pas pu être restauré :\r") + d().AstucesFileName))
        << messages.Boxes[1].Text.toStdString();
    EXPECT_EQ(ReadFileBytes(d().AstucesFileName), users);
    // Only the tips file remains in the user directory, so nothing written during the failed
    // restore is left behind.
    EXPECT_EQ(QDir(d().PersodatDir).entryList(QDir::Files), QStringList({QStringLiteral("Astuces.fic")}));
    // The window goes on with the user's tips.
    EXPECT_TRUE(window->TipsOpen());
    // After one click the counter ends in "/4", so the window still counts the user's four tips.
    Click("B_Suivant");
    EXPECT_TRUE(Page().endsWith(QStringLiteral("/4")));
}

// Only reopening after the write is refused. The shipped records are in place, yet the second box
// reports that the file could not be opened again.
TEST_F(Tips, ARestoreWhoseNewFileCannotBeOpenedAgainIsSaidAsDone)
{
    ASSERT_TRUE(WriteFileBytes(d().AstucesFileName, TipsImage({"a", "b"})));
    ASSERT_TRUE(WriteFileBytes(d().PrgdatDir + QStringLiteral("Astuces.sav"), TipsImage({"un", "deux"})));
    Open();
    messages.Answer(mrYes);
    {
        // While this object is in scope, opening this path is refused.
        const TReopenRefused refused({d().AstucesFileName});
        Click("B_Restaure");
    }
    ASSERT_EQ(messages.Boxes.size(), 2);
    EXPECT_EQ(messages.Boxes[1].Text, ReopenFailedMessage(d().AstucesFileName));
    EXPECT_EQ(Records(), QList<QByteArray>({"un", "deux"}));
}

TEST_F(Tips, RestoreTakesTheShippedFileWholeRecordsAsTheyAre)
{
    // A shipped file read to its last whole record, each record's bytes
    // as they stand (what follows a tip's text included).
    QByteArray shipped = TipsImage({"un", "deux"});
    // Offset 200 lies inside the first record (bytes 0 to 255) and past its text at bytes 1 and 2,
    // so the check below shows it is copied unchanged.
    shipped[200] = 'x';
    ASSERT_TRUE(WriteFileBytes(d().AstucesFileName, TipsImage({"a"})));
    // The seven bytes of "partial" are less than a record and are dropped. Since only the
    // confirmation box appears, the upper-case name is found as the shipped file.
    ASSERT_TRUE(WriteFileBytes(d().PrgdatDir + QStringLiteral("ASTUCES.SAV"), shipped + "partial"));
    Open();
    messages.Answer(mrYes);
    Click("B_Restaure");
    EXPECT_EQ(messages.Boxes.size(), 1);
    EXPECT_EQ(ReadFileBytes(d().AstucesFileName), shipped);
    // Two whole records were taken, so the counter reads 1/2.
    EXPECT_EQ(Page(), u"1/2");
}

TEST_F(Tips, RestoreWithoutTheShippedFileReportsItAndKeepsTheTips)
{
    // No Astuces.sav is written, so after Yes the restore reports the missing file and both
    // records stay.
    ASSERT_TRUE(WriteFileBytes(d().AstucesFileName, TipsImage({"a", "b"})));
    Open();
    messages.Answer(mrYes);
    Click("B_Restaure");
    ASSERT_EQ(messages.Boxes.size(), 2);
    EXPECT_EQ(messages.Boxes[1].Routine, u"ShowError");
    EXPECT_EQ(messages.Boxes[1].Text,
              u"le fichier d'origine : astuce.sav, n'existe pas\rRestauration du fichier impossible !");
    EXPECT_EQ(Records(), QList<QByteArray>({"a", "b"}));

    messages.Boxes.clear();
    // With No queued, the confirmation is the only box shown.
    messages.Answer(mrNo);
    Click("B_Restaure");
    EXPECT_EQ(messages.Boxes.size(), 1); // "Non": nothing more
}

// The option is written back when the window closes, both by the close box, which leaves the
// result Rejected, and by Esc, which gives Accepted.
TEST_F(Tips, ClosingStoresTheCheckBoxHoweverTheWindowIsClosed)
{
    ASSERT_TRUE(WriteFileBytes(d().AstucesFileName, TipsImage({"un"})));
    Open();
    EXPECT_TRUE(window->findChild<QCheckBox*>(QStringLiteral("CB_ShowAstuces"))->isChecked());
    window->findChild<QCheckBox*>(QStringLiteral("CB_ShowAstuces"))->setChecked(false);
    window->close(); // the title bar's close box: not "&Fermer"
    EXPECT_EQ(window->result(), QDialog::Rejected);
    EXPECT_FALSE(d().OptShowHelp);
    // Closing the window also closes the tips file.
    EXPECT_FALSE(d().AstucesFile.IsOpen());

    Open();
    window->findChild<QCheckBox*>(QStringLiteral("CB_ShowAstuces"))->setChecked(true);
    QTest::keyClick(window.get(), Qt::Key_Escape); // Esc presses "&Fermer", which answers OK
    EXPECT_EQ(window->result(), QDialog::Accepted);
    EXPECT_TRUE(d().OptShowHelp);
}

// ---- The entry dialog --------------------------------------------------------

TEST(TipEntry, CounterShowsWhatIsLeftAndALineBreakCountsTwo)
{
    // The counter starts at 255 and drops by one per character and by two per line break. Twenty
    // letters give 235, and Return then gives 233.
    TFiche_Ajout ajout;
    ajout.show();
    QLabel* left = ajout.findChild<QLabel*>(QStringLiteral("L_Nombre"));
    EXPECT_EQ(left->text(), u"255");
    QTest::keyClicks(ajout.E_Astuce(), QStringLiteral("abcdefghijklmnopqrst")); // 20 characters
    EXPECT_EQ(left->text(), u"235");
    QTest::keyClick(ajout.E_Astuce(), Qt::Key_Return);
    EXPECT_EQ(left->text(), u"233");

    // A 300-character text is cut to 255, so nothing is left.
    ajout.SetAstuce(QString(300, QLatin1Char('x')));
    EXPECT_EQ(ajout.Astuce().size(), 255);
    EXPECT_EQ(left->text(), u"0");
}

// Characters the stored encoding cannot hold become '?', one per character, even for the emoji
// made of two UTF-16 units. The 9 stored characters leave 246.
TEST(TipEntry, TheTextShowsAsItIsStored)
{
    TFiche_Ajout ajout;
    ajout.show();
    QTest::keyClicks(ajout.E_Astuce(), QStringLiteral("ab"));
    ajout.E_Astuce()->insertPlainText(QString::fromUtf16(u"\u0141\u00f3d\u017a \U0001F600"));
    QTest::keyClicks(ajout.E_Astuce(), QStringLiteral("c"));
    EXPECT_EQ(ajout.Astuce(), QString::fromUtf16(u"ab?ód? ?c"));
    EXPECT_EQ(ajout.findChild<QLabel*>(QStringLiteral("L_Nombre"))->text(), u"246");
}

// Esc on a non-empty text asks first: No keeps the dialog open and Yes closes it.
TEST(TipEntry, EscAsksBeforeDroppingATextAndClosesAtOnceWhenBlank)
{
    TMessageRecorder messages;
    TFiche_Ajout ajout;
    ajout.show();
    QTest::keyClicks(ajout.E_Astuce(), QStringLiteral("abcdefghijklmnopqrst"));

    messages.Answer(mrNo);
    QTest::keyClick(&ajout, Qt::Key_Escape);
    ASSERT_EQ(messages.Boxes.size(), 1);
    EXPECT_EQ(messages.Boxes[0].Text, u"Quitter sans sauvegarder ?");
    EXPECT_EQ(messages.Boxes[0].Routine, u"ShowConfirmation");
    EXPECT_TRUE(ajout.isVisible());

    messages.Answer(mrYes);
    QTest::keyClick(&ajout, Qt::Key_Escape);
    EXPECT_FALSE(ajout.isVisible());

    messages.Boxes.clear();
    // Spaces and CR LF only count as blank, so Esc closes the dialog without asking.
    ajout.SetAstuce(QStringLiteral("   \r\n  "));
    ajout.show();
    QTest::keyClick(&ajout, Qt::Key_Escape);
    EXPECT_FALSE(ajout.isVisible());
    EXPECT_TRUE(messages.Boxes.isEmpty());
}
