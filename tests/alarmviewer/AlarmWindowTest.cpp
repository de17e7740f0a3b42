// The alarm window through its widgets, offscreen, on small data roots with
// a set clock.
#include "alarmviewer/F_Alarm.h"

#include "alarmviewer/logon/UFilMe.h"
#include "alarmviewer/logon/ViewerStart.h"
#include "memos/Fiche_Rdv.h"
#include "platform/FileNames.h"
#include "platform/gui/Sound.h"
#include "shared/UtilFil3.h"
#include "shared/UtilFil4.h"
#include "shared/widgets/Fiche_Pass.h"

#include "../desktop/DeskFixture.h"
#include "AlarmFixture.h"
#include "FolderSnapshot.h"
#include "MessageRecorder.h"
#include "ModalAnswer.h"
#include "SoundRecorder.h"
#include "StepFailure.h"
#include "TestEnv.h"
#include "UrlRecorder.h"

#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace alarmfixture;

namespace {

// Fixture for the alarm window: each test writes its data files with Data, builds the window with
// Show, then drives it by clicks and reads back labels, recorders and files. Sheet and e-mail
// requests go to the hooks below instead of real windows. Messages, sounds and the desktop picture
// are caught by the recorder members, so nothing reaches the screen or the speakers.
class AlarmWindow : public ::testing::Test
{
protected:
    // The fixed clock makes every date text and day distance in the tests deterministic.
    AlarmWindow()
    {
        d().Clock.SetToday(QDate(2025, 3, 14)); // a Friday
        // Each opened sheet is kept as "index:caption", the form the password tests compare
        // against.
        hooks.ShowDataSheet = [this](UDeclar&, qint32 index, const QString& caption, QWidget*) {
            sheets << QString::number(index) + QLatin1Char(':') + caption;
        };
        // Each e-mail request keeps the date number it was given and the NumFiche of the listed
        // entry, or -1 when none is passed.
        hooks.Ecrire = [this](UDeclar&, qint32 numDate, QWidget*, const TBirthAlarm* listed) {
            mails << numDate;
            listedFiches << (listed ? listed->Entry.NumFiche : -1);
        };
        // No password set, as shipped.
        EXPECT_TRUE(WriteFileBytes(d().SecurityFileName, MakePassWordRecord(QString(), 3).encode()));
    }
    // The window is destroyed before the viewer's files are closed, the reverse of the order Show
    // set them up in.
    ~AlarmWindow() override
    {
        window.reset();
        CloseViewerFiles(d());
    }

    // Every path, file handle and flag the tests touch hangs off this declaration of the test
    // environment.
    UDeclar& d() { return env.Decl(); }
    // No separator is inserted between PersodatDir and the name.
    QString Path(const char* name) { return d().PersodatDir + QString::fromLatin1(name); }
    QString Ini() { return QString::fromLatin1(ReadFileBytes(d().IniFileName)); }

    // An ASSERT inside a void helper only leaves the helper. A failed write is recorded, but the
    // calling test goes on. An empty memos argument still writes an empty memo file.
    void Data(const QByteArray& contacts, const QByteArray& entries, const QByteArray& memos = {})
    {
        ASSERT_TRUE(WriteFileBytes(Path("Filepers.fic"), contacts));
        ASSERT_TRUE(WriteFileBytes(Path("Birthday.fic"), entries));
        ASSERT_TRUE(WriteFileBytes(Path("Memo.fic"), memos));
    }
    // The viewer's start on those files, then the window shown.
    void Show(bool nameDays = false)
    {
        // The scan's result is kept in the fixture so tests can inspect it afterwards, for example
        // RearmNotSaved or ReadOnly.
        state = ScanViewerFiles(d(), nameDays);
        // The window works on the fixture's state and hooks.
        window = std::make_unique<TF_Alarm>(d(), state, hooks);
        window->show();
        // Waiting for exposure lets geometry and visibility checks see laid-out widgets.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    // The window's own control (the forms it holds have names of their own).
    template <class T = QLabel> T* W(const char* name)
    {
        T* widget = nullptr;
        for (T* candidate : window->findChildren<T*>(QString::fromLatin1(name)))
            if (!widget &&
                (!candidate->isWidgetType() || qobject_cast<QWidget*>(candidate)->window() == window.get()))
                widget = candidate;
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    QString Text(const char* name) { return W(name)->text(); }
    // isVisibleTo is judged against the window, so a widget counts as visible when it and its
    // ancestors up to the window are not hidden.
    bool Visible(const char* name) { return W<QWidget>(name)->isVisibleTo(window.get()); }
    // WindowText is the palette role labels draw their text with.
    QColor Colour(const char* name) { return W(name)->palette().color(QPalette::WindowText); }
    void Click(const char* name) { QTest::mouseClick(W<QWidget>(name), Qt::LeftButton); }
    void Close()
    {
        // The spy must exist before close() so it catches the signal. Exactly one Closed emission
        // is expected.
        QSignalSpy closed(window.get(), &TF_Alarm::Closed);
        window->close();
        EXPECT_EQ(closed.count(), 1);
    }

    TTestEnv env;
    TMessageRecorder boxes;
    TFakeDesktop desktop;
    TSoundRecorder SoundRecorder;
    // A reference into the recorder. It is valid because SoundRecorder is declared, and so
    // constructed, just before it.
    QStringList& sounds = SoundRecorder.Played;
    TViewerState state;
    TAlarmHooks hooks;
    QStringList sheets;
    QList<qint32> mails;
    QList<qint32> listedFiches; // the NumFiche of the entry each e-mail was asked for
    // Null until Show, and reset by tests that loop over cases within one fixture instance.
    std::unique_ptr<TF_Alarm> window;
};

// Two entries fall on the set today, for contacts 1 and 2 (a birthday and a name day). The third
// is for contact 3, three days later, with its own label.
QByteArray ThreeBirthdays()
{
    return Concat({DateEntryImage(1, Code(14, 3), 0, kBirthday), DateEntryImage(2, Code(14, 3), 0, kFete),
                   DateEntryImage(3, Code(17, 3), 5, "Mariage")});
}

// Only the first contact has a birth year, a date code and an e-mail address.
QByteArray ThreeContacts()
{
    return Contacts({Contact(1, "Dupont", "Jean", 1990, Code(14, 3), "jean@exemple.fr"),
                     Contact(2, "Martin", "Anne"), Contact(3, "Durand", "Paul")});
}

} // namespace

// ---- What the window shows --------------------------------------------------------------

TEST_F(AlarmWindow, OpensOnTheContactDatesWithTheirCountersAndPaging)
{
    Data(ThreeContacts(), ThreeBirthdays());
    Show();

    // The day line is built from the fixed clock.
    EXPECT_EQ(Text("L_Day"), QStringLiteral("Nous sommes le vendredi 14 mars 2025"));
    EXPECT_EQ(window->Category(), TF_Alarm::catBirth);
    EXPECT_TRUE(Visible("P_Birth"));
    EXPECT_TRUE(Visible("P_BirthButtons"));
    EXPECT_TRUE(Visible("CB_Hide"));
    // Three birth items are counted. The memo counter stays blank when there are no memos.
    EXPECT_EQ(Text("L_BirthNum"), QStringLiteral("3"));
    EXPECT_TRUE(Visible("S_BirthEvent"));
    EXPECT_EQ(Text("L_MemoNum"), QString());
    EXPECT_FALSE(Visible("S_MemoEvent"));
    // With no memos, the memo category is struck out and its label disabled, while the birth
    // strike-out stays hidden.
    EXPECT_TRUE(Visible("S_Memo"));
    EXPECT_FALSE(W("L_Memo")->isEnabled());
    EXPECT_FALSE(Visible("S_Birth"));
    // Opening on birth items plays exactly one sound.
    EXPECT_EQ(sounds, QStringList({QStringLiteral("Rappel.wav")}));

    // The first: today's birthday with its age.
    EXPECT_EQ(Text("L_Date"), QStringLiteral("AUJOURD'HUI"));
    EXPECT_TRUE(Visible("Surlignage"));
    EXPECT_EQ(Text("L_Description"), QStringLiteral("Anniversaire de"));
    EXPECT_EQ(Text("L_Nom"), QStringLiteral("Dupont"));
    EXPECT_EQ(Text("L_Prenom"), QStringLiteral("Jean"));
    // The age is the set year minus the contact's birth year: 35 here.
    EXPECT_TRUE(Visible("L_Age"));
    EXPECT_EQ(Text("L_Age"), QStringLiteral("35 ans"));
    // "position/count" of the shown item.
    EXPECT_EQ(Text("L_NumDate"), QStringLiteral("1/3"));
    EXPECT_EQ(W("L_Voir")->toolTip(), QStringLiteral("Voir la fiche de :\nJean Dupont"));
    // On the first item only "next" is usable.
    EXPECT_FALSE(W("L_PreviousBirth")->isEnabled());
    EXPECT_TRUE(W("L_NextBirth")->isEnabled());

    Click("L_NextBirth");
    EXPECT_EQ(Text("L_NumDate"), QStringLiteral("2/3"));
    // The first name below it begins with a vowel: "Fête d'" / "Anne".
    EXPECT_EQ(Text("L_Description"), QStringLiteral("Fête d'"));
    EXPECT_EQ(Text("L_Prenom"), QStringLiteral("Anne"));
    // The name day shows no age.
    EXPECT_FALSE(Visible("L_Age"));
    EXPECT_TRUE(W("L_PreviousBirth")->isEnabled());

    Click("L_NextBirth");
    EXPECT_EQ(Text("L_NumDate"), QStringLiteral("3/3"));
    // An entry three days ahead is written as a weekday and date, in italics, without the
    // highlight used for today.
    EXPECT_EQ(Text("L_Date"), QStringLiteral("Le lundi, 17 mars"));
    EXPECT_FALSE(Visible("Surlignage"));
    EXPECT_TRUE(W("L_Date")->font().italic());
    EXPECT_FALSE(W("L_NextBirth")->isEnabled());

    // The e-mail request is for the shown third entry: the window passes 2 as the date number and
    // the listed entry carries NumFiche 3.
    Click("L_Ecrire");
    EXPECT_EQ(mails, QList<qint32>({2}));
    EXPECT_EQ(listedFiches, QList<qint32>({3}));
}

TEST_F(AlarmWindow, MemosShowTheirDayInWordsAndColours)
{
    // No contacts and no entries, and three memos: today, tomorrow and three days on.
    Data({}, {},
         Concat({Memo("Dentiste", prUnique, D(2025, 3, 14), 0), Memo("Garage", prUnique, D(2025, 3, 15), 2),
                 Memo("Banque", prUnique, D(2025, 3, 17), 5)}));
    Show();

    // With no birth items the window opens on the memos and hides the dismissal buttons' panel.
    EXPECT_EQ(window->Category(), TF_Alarm::catMemo);
    EXPECT_TRUE(Visible("P_Memo"));
    EXPECT_FALSE(Visible("P_BirthButtons"));
    EXPECT_TRUE(Visible("S_Birth"));
    EXPECT_EQ(Text("L_MemoNum"), QStringLiteral("3"));

    EXPECT_EQ(Text("L_RdvDate"), QStringLiteral("AUJOURD'HUI"));
    // The date colour follows the distance: black for today, orange for tomorrow, grey further on.
    EXPECT_EQ(Colour("L_RdvDate"), QColor(Qt::black));
    EXPECT_TRUE(Visible("I_Surligne"));
    EXPECT_EQ(Text("L_RdvLibelle"), QStringLiteral("Dentiste"));
    EXPECT_EQ(Text("L_NumRdv"), QStringLiteral("1/3"));

    Click("L_NextMemo");
    EXPECT_EQ(Text("L_RdvDate"), QStringLiteral("DEMAIN"));
    EXPECT_EQ(Colour("L_RdvDate"), QColor(0xFF, 0x80, 0x00));
    EXPECT_FALSE(Visible("I_Surligne"));
    // The span text is blank for tomorrow. For the Friday-to-Monday memo it reads three days.
    EXPECT_EQ(Text("L_SpanRdv"), QString());

    Click("L_NextMemo");
    EXPECT_EQ(Text("L_RdvDate"), QStringLiteral("lundi 17 mars 2025"));
    EXPECT_EQ(Text("L_SpanRdv"), QStringLiteral("dans 3 jours"));
    EXPECT_EQ(Colour("L_RdvDate"), QColor(0x80, 0x80, 0x80));
    EXPECT_EQ(Text("L_NumRdv"), QStringLiteral("3/3"));
    EXPECT_FALSE(W("L_NextMemo")->isEnabled());
}

TEST_F(AlarmWindow, LongWordsKeepTheirStartInsideTheirLabels)
{
    // Words without blanks, far wider than the labels.
    const QByteArray memo = "Rendezvous_chez_le_dentiste_pour_le_controle_annuel_de_toute_la_famille_"
                            "et_des_enfants_aussi_puis_la_banque_puis_le_garage_pour_la_voiture_et_enfin_"
                            "le_marche_du_samedi_matin";
    Data(Contacts({Contact(1, "WWWWWWWWWWWWWWWWWWWWWWWWW", "WWWWWWWWWWWWWWWWWWWWWWWWW")}),
         Concat({DateEntryImage(1, Code(14, 3), 0, kBirthday)}),
         Concat({Memo(memo, prUnique, D(2025, 3, 14), 0)}));
    Show();
    // Checks that a label starts with the given text and ends with an ellipsis exactly when a cut
    // is expected. Each line must fit the label's width, and the lines must fit its height, where
    // a label shorter than one line still allows one line.
    const auto fitsAndStartsWith = [&](const char* name, const QString& start, bool cut) {
        QLabel* label = W(name);
        const QFontMetrics fm(label->font());
        const QStringList lines = label->text().split(QLatin1Char('\n'));
        EXPECT_TRUE(label->text().startsWith(start)) << name << ": " << label->text().toStdString();
        EXPECT_EQ(label->text().endsWith(QStringLiteral("…")), cut)
            << name << ": " << label->text().toStdString();
        for (const QString& line : lines)
            EXPECT_LE(fm.horizontalAdvance(line), label->width()) << name << ": " << line.toStdString();
        EXPECT_LE(lines.size() * fm.lineSpacing(), std::max(label->height(), fm.lineSpacing())) << name;
    };
    fitsAndStartsWith("L_Nom", QStringLiteral("WWWW"), true);
    fitsAndStartsWith("L_Prenom", QStringLiteral("WWWW"), true);
    // Switching to the memo category shows the memo label.
    Click("L_Memo");
    // The memo is broken inside its word over the label's lines, whole.
    fitsAndStartsWith("L_RdvLibelle", QStringLiteral("Rendezvous_chez"), false);
    EXPECT_GT(Text("L_RdvLibelle").count(QLatin1Char('\n')), 1);
    // Removing the line breaks gives back the whole memo, so breaks were only inserted and nothing
    // was dropped.
    EXPECT_EQ(Text("L_RdvLibelle").remove(QLatin1Char('\n')), QString::fromLatin1(memo));
}

TEST_F(AlarmWindow, TheCategoryMarkerStaysClearOfTheDateLine)
{
    Data(ThreeContacts(), ThreeBirthdays(), Concat({Memo("Dentiste", prUnique, D(2025, 3, 14), 0)}));
    ASSERT_TRUE(WriteFileBytes(Path("Fetes.dat"), QByteArray(28, '\0')));
    // The name-day category is asked for, so all three categories can be clicked.
    Show(true);
    QLabel* day = W("L_Day");
    // The date's whole line, as its font draws it, lies inside its label.
    EXPECT_LE(QFontMetrics(day->font()).height(), day->height());
    // For each category the marker must be shown, must not overlap the day line, and must sit
    // directly above the category. QRect's bottom is top + height - 1, so a marker at y 10 with
    // height 16 has bottom 25, and the category must start at y 26.
    for (const char* category : {"L_Birth", "L_Memo", "L_Fete"}) {
        Click(category);
        ASSERT_TRUE(Visible("I_Mark2")) << category;
        EXPECT_FALSE(W("I_Mark2")->geometry().intersects(day->geometry())) << category;
        // It still points at its category, just above it.
        EXPECT_EQ(W("I_Mark2")->geometry().bottom() + 1, W(category)->y()) << category;
    }
}

TEST_F(AlarmWindow, OnlyTheNameDaysOpenTheirPanelWithTheOtherCategoriesStruckOut)
{
    ASSERT_TRUE(WriteFileBytes(Path("Fetes.dat"), QByteArray("\x06MATHIL", 7).leftJustified(26, '\0') +
                                                      QByteArray("\x0e\x00", 2) +
                                                      QByteArray("\x04LOUI", 5).leftJustified(26, '\0') +
                                                      QByteArray("\x0f\x00", 2)));
    // No contacts, entries or memos, so only name days are due.
    Data({}, {});
    Show(true);

    EXPECT_EQ(window->Category(), TF_Alarm::catFete);
    EXPECT_TRUE(Visible("P_Fete"));
    // Name days have no dismissal box, and both other categories are struck out and disabled.
    EXPECT_FALSE(Visible("CB_Hide"));
    EXPECT_TRUE(Visible("S_Birth"));
    EXPECT_TRUE(Visible("S_Memo"));
    EXPECT_FALSE(W("L_Birth")->isEnabled());
    EXPECT_FALSE(W("L_Memo")->isEnabled());
    // Name days play their own sound instead of the one birth items use.
    EXPECT_EQ(sounds, QStringList({QStringLiteral("Cloches.wav")}));
    EXPECT_EQ(W<QPlainTextEdit>("M_FetesToday")->toPlainText(), QStringLiteral("MATHIL"));
    EXPECT_EQ(W<QPlainTextEdit>("M_FetesTomorrow")->toPlainText(), QStringLiteral("LOUI"));
}

TEST_F(AlarmWindow, WithSoundsOffNothingPlays)
{
    // The settings file in the data root turns sounds off.
    ASSERT_TRUE(
        WriteFileBytes(d().DataRoot + QStringLiteral("Kestrova.ini"), "[Options]\r\nPlaySound=0\r\n"));
    Data(ThreeContacts(), ThreeBirthdays());
    Show();
    // Paging plays nothing either.
    Click("L_NextBirth");
    EXPECT_TRUE(sounds.isEmpty());
}

// ---- Dismissals ------------------------------------------------------------------------------

TEST_F(AlarmWindow, ATickStaysWithItsItemAndOnlyTickedItemsAreWrittenAtClose)
{
    // Both the birth list and the memo list have due items, so ticks can be checked per item in
    // each list.
    Data(
        ThreeContacts(), ThreeBirthdays(),
        Concat({Memo("Dentiste", prUnique, D(2025, 3, 14), 0), Memo("Garage", prUnique, D(2025, 3, 15), 2)}));
    Show();

    Click("CB_Hide"); // Dupont's birthday
    EXPECT_TRUE(W<QCheckBox>("CB_Hide")->isChecked());
    EXPECT_TRUE(Visible("I_Mark1"));
    // Ticking plays a sound of its own.
    EXPECT_TRUE(sounds.contains(QStringLiteral("Del4.wav")));
    Click("L_NextBirth");
    // The next item shows its own unticked box and no mark.
    EXPECT_FALSE(W<QCheckBox>("CB_Hide")->isChecked());
    EXPECT_FALSE(Visible("I_Mark1"));
    Click("CB_Hide"); // Martin's name day: ticked, then unticked
    // Ticking twice leaves the item unticked.
    Click("CB_Hide");
    Click("L_PreviousBirth");
    // Going back shows the first item's tick still held.
    EXPECT_TRUE(W<QCheckBox>("CB_Hide")->isChecked());

    Click("L_Memo");
    // The memo category shows the shown memo's own tick, not the birth one.
    EXPECT_FALSE(W<QCheckBox>("CB_Hide")->isChecked());
    Click("L_NextMemo");
    Click("CB_Hide"); // Garage

    Close();

    // Entries are 52-byte records. The byte at 48 reads 0 for the dismissed first entry and 1 for
    // the two others.
    EXPECT_EQ(ShowByte(Path("Birthday.fic"), 52, 0, 48), 0);
    EXPECT_EQ(ShowByte(Path("Birthday.fic"), 52, 1, 48), 1);
    EXPECT_EQ(ShowByte(Path("Birthday.fic"), 52, 2, 48), 1);
    // Memos are 224-byte records, read at byte 216: only the ticked second memo reads 0.
    EXPECT_EQ(ShowByte(Path("Memo.fic"), 224, 0, 216), 1);
    EXPECT_EQ(ShowByte(Path("Memo.fic"), 224, 1, 216), 0);
    // A clean close raises no message box.
    EXPECT_TRUE(boxes.Boxes.isEmpty()) << boxes.Texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(AlarmWindow, AnIndexPurgedByTheMainProgramMeanwhileIsNotWritten)
{
    Data(ThreeContacts(), ThreeBirthdays());
    Show();
    Click("CB_Hide");
    // The main program's purge rebuilt the index: entry 0 is now Martin's.
    CloseBirthDayFile(d());
    ASSERT_TRUE(WriteFileBytes(Path("Birthday.fic"), Concat({DateEntryImage(1, Code(14, 3), 0, kFete)})));
    ASSERT_TRUE(OpenBirthDayFile(d()));

    Close();

    // The file is byte for byte unchanged: the tick made on the old entry is not written onto the
    // record now at index 0.
    EXPECT_EQ(ReadFileBytes(Path("Birthday.fic")), DateEntryImage(1, Code(14, 3), 0, kFete));
}

TEST_F(AlarmWindow, AWriteThatFailsIsToldAndTheCloseStillWritesTheSettingsAndTheDesktop)
{
    Data(ThreeContacts(), ThreeBirthdays());
    Show();
    Click("CB_Hide");
    CloseBirthDayFile(d());
    // Reopening read-only makes the write at close fail.
    ASSERT_TRUE(d().BirthDayFile.OpenReadOnly(Path("Birthday.fic")));

    Close();

    // Exactly one error, naming the file. The settings and the desktop picture are still written
    // after it.
    ASSERT_EQ(boxes.Boxes.size(), 1);
    EXPECT_EQ(boxes.Boxes[0].Routine, QStringLiteral("ShowError"));
    EXPECT_TRUE(boxes.Boxes[0].Text.contains(QStringLiteral("Birthday.fic")));
    EXPECT_TRUE(Ini().contains(QStringLiteral("ShowOnDesk=1")));
    EXPECT_EQ(desktop.Backend->Shown.size(), 1);
}

TEST_F(AlarmWindow, DismissalsFollowTheFilesTheMainProgramReplacedMeanwhile)
{
    // Fifteen memos due this week, of which every other is dismissed.
    QByteArray memos;
    // i % 3 spreads the memos over today and the next two days.
    for (int i = 0; i < 15; ++i)
        memos += Memo(QByteArray("Memo ") + QByteArray::number(i), prUnique, D(2025, 3, 14 + i % 3), 3);
    Data(ThreeContacts(), ThreeBirthdays(), memos);
    Show();
    Click("CB_Hide"); // Dupont's birthday
    Click("L_NextBirth");
    Click("L_NextBirth");
    Click("CB_Hide"); // Durand's wedding
    Click("L_Memo");
    QStringList dismissed;
    // Even positions 0, 2, … 14 are ticked, which is eight memos. The shown label is kept, so the
    // check below does not depend on the window's order.
    for (int i = 0; i < 15; ++i) {
        if (i % 2 == 0) {
            Click("CB_Hide");
            dismissed << Text("L_RdvLibelle");
        }
        Click("L_NextMemo");
    }
    ASSERT_EQ(dismissed.size(), 8);

    // Meanwhile the address book saves its memo list (the memos in reverse
    // order, one deleted) and rebuilds the date index (the entries in another
    // order), each a new file renamed over the old one.
    const auto replace = [](const QString& path, const QByteArray& bytes) {
        ASSERT_TRUE(WriteFileBytes(path + QStringLiteral(".new"), bytes));
        ASSERT_TRUE(QFile::rename(path + QStringLiteral(".new"), path) ||
                    (QFile::remove(path) && QFile::rename(path + QStringLiteral(".new"), path)));
    };
    QByteArray saved;
    // Records 13 down to 0 are kept, so the order is reversed and memo 14 is gone.
    for (int i = 13; i >= 0; --i)
        saved += memos.mid(i * 224, 224);
    replace(Path("Memo.fic"), saved);
    const QByteArray entries = ThreeBirthdays();
    // The three entries, reversed: third, second, first.
    replace(Path("Birthday.fic"), entries.mid(104, 52) + entries.mid(52, 52) + entries.left(52));

    Close();

    EXPECT_TRUE(boxes.Boxes.isEmpty()) << boxes.Texts().join(QLatin1Char('|')).toStdString();
    // Wherever the records now are, the dismissed ones are dismissed.
    ASSERT_EQ(ReadFileBytes(Path("Memo.fic")).size(), 14 * 224);
    for (int i = 0; i < 14; ++i) {
        // File position i now holds "Memo 13-i". It must read 0 exactly when that memo was ticked.
        const QString memo = QStringLiteral("Memo %1").arg(13 - i);
        EXPECT_EQ(ShowByte(Path("Memo.fic"), 224, i, 216), dismissed.contains(memo) ? 0 : 1)
            << memo.toStdString();
    }
    EXPECT_EQ(ShowByte(Path("Birthday.fic"), 52, 0, 48), 0); // Durand's wedding
    EXPECT_EQ(ShowByte(Path("Birthday.fic"), 52, 1, 48), 1); // Martin's name day
    EXPECT_EQ(ShowByte(Path("Birthday.fic"), 52, 2, 48), 0); // Dupont's birthday
}

TEST_F(AlarmWindow, AWriteBackThatFailedAtTheStartIsSaidOnceAtClose)
{
    // A dismissed entry whose day has passed is armed again at the start,
    // and that write fails; the dismissal made in the window still goes.
    const QByteArray entries = ThreeBirthdays() + DateEntryImage(2, Code(1, 3), 0, kBirthday, false);
    {
        // While this object lives, the write made during the scan fails; it is out of scope before
        // any click.
        const TWriteFailure failure(0);
        Data(ThreeContacts(), entries);
        Show();
    }
    // The scan records the file whose re-arm write failed, and no roll-forward failure.
    EXPECT_EQ(state.RearmNotSaved, Path("Birthday.fic"));
    EXPECT_TRUE(state.RollNotSaved.isEmpty());
    // The re-armed entry's day has passed, so only the three due entries are listed.
    EXPECT_EQ(window->BirthItems().size(), 3);
    Click("CB_Hide");

    Close();

    ASSERT_EQ(boxes.Boxes.size(), 1) << boxes.Texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(boxes.Boxes[0].Routine, QStringLiteral("ShowError"));
    // One error at close, its lines separated by \r, and only this one: the dismissal still
    // reaches the file.
    EXPECT_EQ(boxes.Boxes[0].Text,
              QStringLiteral("Les alarmes à réarmer n'ont pas pu être enregistrées\rdans le fichier %1.\r"
                             "Ce sera fait au prochain lancement.")
                  .arg(Path("Birthday.fic")));
    EXPECT_EQ(ShowByte(Path("Birthday.fic"), 52, 0, 48), 0);
    EXPECT_TRUE(Ini().contains(QStringLiteral("ShowOnDesk=1")));
}

TEST_F(AlarmWindow, AFileThatCannotBeWrittenIsNamedAtCloseWithWhatItCouldNotKeepAndNothingElse)
{
    // Which files can only be read; whether a dismissed date and a periodic
    // memo wait to be re-armed and rolled forward; what is dismissed in the
    // window; what the close says, file by file, and what it still saves.
    const QString birth = QStringLiteral("Birthday.fic");
    const QString memo = QStringLiteral("Memo.fic");
    const QString cannot = QStringLiteral("Les choix \"Ne plus afficher\" n'ont pas pu être enregistrés :\r"
                                          "le fichier %1 ne peut pas être modifié.");
    const QString rearm =
        QStringLiteral("Les alarmes à réarmer n'ont pas pu être enregistrées\rdans le fichier "
                       "%1 :\rce fichier ne peut pas être modifié.");
    const QString roll =
        QStringLiteral("Les prochaines dates des mémos n'ont pas pu être enregistrées\rdans le "
                       "fichier %1 :\rce fichier ne peut pas être modifié.");
    // One case per row: which files refuse writing, which pending writes exist, what is ticked,
    // and the expected warning lines and birth byte.
    const struct
    {
        QStringList ReadOnly;
        bool Rearm;
        bool Roll;
        bool DismissBirth;
        bool DismissMemo;
        QStringList Lines;   // with %1 the file each line names
        bool BirthDismissed; // written in Birthday.fic
    } cases[] = {
        {{birth, memo},
         false,
         false,
         true,
         true,
         {cannot.arg(Path("Birthday.fic")), cannot.arg(Path("Memo.fic"))},
         false},
        {{birth, memo}, false, false, false, false, {}, false},
        {{birth}, true, false, false, false, {rearm.arg(Path("Birthday.fic"))}, false},
        {{memo}, false, true, true, false, {roll.arg(Path("Memo.fic"))}, true},
        {{memo}, false, false, true, false, {}, true},
        {{memo}, false, false, false, true, {cannot.arg(Path("Memo.fic"))}, false},
    };
    // Each case reuses the same fixture instance, so the end of the loop body clears the window,
    // the files and the state.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ReadOnly.join(u'+').toStdString() + (c.Rearm ? " rearm" : "") +
                     (c.Roll ? " roll" : "") + (c.DismissBirth ? " dismiss-birth" : "") +
                     (c.DismissMemo ? " dismiss-memo" : ""));
        QByteArray entries = ThreeBirthdays();
        if (c.Rearm) entries += DateEntryImage(2, Code(1, 3), 0, kBirthday, false);
        QByteArray memos = Memo("Dentiste", prUnique, D(2025, 3, 14), 0);
        // A weekly memo whose date has passed, placed first so the scan has a roll-forward to
        // make.
        if (c.Roll) memos.prepend(Memo("Piscine", prHebdomadaire, D(2025, 3, 7), 0));
        Data(ThreeContacts(), entries, memos);
        QStringList refused;
        for (const QString& name : c.ReadOnly)
            refused << QDir(d().PersodatDir).absoluteFilePath(name);
        {
            // Opening for writing is refused for the listed files only while Show runs. What the
            // close does afterwards follows from what the scan recorded.
            platform::TScopedHook refuse(
                platform::FileOpener(), [&](QFileDevice& file, QIODevice::OpenMode mode) {
                    if ((mode & QIODevice::WriteOnly) &&
                        refused.contains(QFileInfo(file.fileName()).absoluteFilePath()))
                        return false;
                    return file.open(mode);
                });
            Show();
        }
        ASSERT_TRUE(state.ReadOnly);
        // The memo file as it stands after the scan, to prove the close leaves a read-only memo
        // file untouched.
        const QByteArray memosBefore = ReadFileBytes(Path("Memo.fic"));
        if (c.DismissBirth) Click("CB_Hide");
        if (c.DismissMemo) {
            Click("L_Memo");
            Click("CB_Hide");
        }
        // Only the close's messages are counted.
        boxes.Boxes.clear();
        Close();

        if (c.Lines.isEmpty()) {
            EXPECT_TRUE(boxes.Boxes.isEmpty()) << boxes.Texts().join(QLatin1Char('|')).toStdString();
        } else {
            // All lines come in one warning, birth file first, joined with \r. For example, the
            // first case names both files with the "cannot" line.
            ASSERT_EQ(boxes.Boxes.size(), 1);
            EXPECT_EQ(boxes.Boxes[0].Routine, QStringLiteral("ShowWarning"));
            EXPECT_EQ(boxes.Boxes[0].Text, c.Lines.join(QLatin1Char('\r')));
        }
        // The birth entry is written only when Birthday.fic was writable and ticked, as in the
        // fourth and fifth cases.
        EXPECT_EQ(ShowByte(Path("Birthday.fic"), 52, 0, 48), c.BirthDismissed ? 0 : 1);
        if (c.ReadOnly.contains(memo)) {
            EXPECT_EQ(ReadFileBytes(Path("Memo.fic")), memosBefore);
        }
        // Nothing is written beside data files that can only be read: neither
        // the settings nor the note's picture.
        EXPECT_FALSE(QFile::exists(d().IniFileName));
        EXPECT_TRUE(desktop.Backend->Shown.isEmpty());
        window.reset();
        CloseViewerFiles(d());
        // The scan state is reset so the next case starts from a fresh scan.
        state = TViewerState();
    }
}

TEST_F(AlarmWindow, TheWebLinkOpensOnlyThroughTheSharedOpenerWhichRefusesAnythingButAWebPage)
{
    TUrlRecorder urls;
    const struct
    {
        const char* setting;
        bool opened;
    } cases[] = {{"https://www.exemple.fr/agenda", true},
                 {"file:///etc/passwd", false},
                 {"javascript://alert(1)", false}};
    for (const auto& c : cases) {
        // Each case writes only a WWW section with its Url into the settings file.
        ASSERT_TRUE(WriteFileBytes(d().IniFileName, QByteArray("[WWW]\r\nUrl=") + c.setting + "\r\n"));
        Data(ThreeContacts(), ThreeBirthdays());
        Show();
        urls.Opened.clear();
        boxes.Boxes.clear();
        Click("L_Url");
        if (c.opened) {
            // Only the web page reaches the URL recorder, with no message. The other two open
            // nothing and raise exactly one box.
            EXPECT_EQ(urls.Opened, QList<QUrl>{QUrl(QString::fromLatin1(c.setting))});
            EXPECT_TRUE(boxes.Boxes.isEmpty());
        } else {
            EXPECT_TRUE(urls.Opened.isEmpty()) << c.setting;
            EXPECT_EQ(boxes.Boxes.size(), 1) << c.setting; // refused, and told
        }
        window.reset();
        CloseViewerFiles(d());
    }
}

// ---- The desktop and the settings at close ---------------------------------------------------

TEST_F(AlarmWindow, TheDaysRemindersGoToTheDesktopAtClose)
{
    Data(ThreeContacts(), ThreeBirthdays(), Concat({Memo("Dentiste", prUnique, D(2025, 3, 14), 0)}));
    Show();
    Close();
    ASSERT_EQ(desktop.Backend->Shown.size(), 1);
    // Either a picture appears in the data root or the shown path lies under it.
    EXPECT_TRUE(QFileInfo::exists(d().DataRoot + QStringLiteral("wp.bmp")) ||
                desktop.Backend->Shown[0].startsWith(d().DataRoot));
}

TEST_F(AlarmWindow, NothingForTodayLeavesTheWallpaperAlone)
{
    // Due, but not today; and today's birthday dismissed.
    Data(ThreeContacts(), Concat({DateEntryImage(1, Code(14, 3), 0, kBirthday),
                                  DateEntryImage(3, Code(17, 3), 5, "Mariage")}));
    Show();
    // Ticking today's only birthday leaves nothing for today, so no picture is shown.
    Click("CB_Hide");
    Close();
    EXPECT_TRUE(desktop.Backend->Shown.isEmpty());
}

TEST_F(AlarmWindow, ThePopupsChoicesAndThePositionAreWrittenAtClose)
{
    // Centring is off, with a saved position and ShowDay set.
    ASSERT_TRUE(WriteFileBytes(d().DataRoot + QStringLiteral("Kestrova.ini"),
                               "[Alarm]\r\nCenter=0\r\nLeft=100\r\nTop=50\r\n[Options]\r\nShowDay=1\r\n"));
    Data(ThreeContacts(), ThreeBirthdays());
    Show();
    EXPECT_EQ(window->pos(), QPoint(100, 50));
    EXPECT_FALSE(W<QAction>("PM_Center")->isChecked());
    // ShowDay=1 from the Options section shows up as the ShowOnDesk action being checked.
    EXPECT_TRUE(W<QAction>("PM_ShowOnDesk")->isChecked());
    // Triggering the action unchecks it. The close then writes ShowOnDesk=0 and shows no desktop
    // picture.
    W<QAction>("PM_ShowOnDesk")->trigger();
    window->move(120, 70);

    Close();

    const QString ini = Ini();
    EXPECT_TRUE(ini.contains(QStringLiteral("Center=0"))) << ini.toStdString();
    EXPECT_TRUE(ini.contains(QStringLiteral("ShowOnDesk=0")));
    // The position written is the one after the move, not the one read at start.
    EXPECT_TRUE(ini.contains(QStringLiteral("Left=120")));
    EXPECT_TRUE(ini.contains(QStringLiteral("Top=70")));
    EXPECT_TRUE(ini.contains(QStringLiteral("ShowDay=1")));
    EXPECT_TRUE(desktop.Backend->Shown.isEmpty());
}

TEST_F(AlarmWindow, ASavedPositionOffTheScreenIsBroughtBackOnIt)
{
    // Left far beyond any screen, Top negative.
    ASSERT_TRUE(WriteFileBytes(d().DataRoot + QStringLiteral("Kestrova.ini"),
                               "[Alarm]\r\nCenter=0\r\nLeft=30000\r\nTop=-400\r\n"));
    Data(ThreeContacts(), ThreeBirthdays());
    Show();
    const QRect screen = window->screen()->geometry();
    // The whole frame must end up inside the window's screen.
    EXPECT_TRUE(screen.contains(window->geometry())) << window->x() << "," << window->y();
}

// ---- The contact's sheet behind the password --------------------------------------------------

class AlarmWindowPassword : public AlarmWindow
{
protected:
    // Replaces the empty password the fixture constructor wrote.
    void SetPassword(const QString& password, quint8 tries)
    {
        ASSERT_TRUE(WriteFileBytes(d().SecurityFileName, MakePassWordRecord(password, tries).encode()));
    }
    // Two contacts built with the trailing flag set, with entries on today and the next day.
    void DataPrivate()
    {
        Data(
            Contacts(
                {Contact(1, "Dupont", "Jean", 0, 0, "", true), Contact(2, "Martin", "Anne", 0, 0, "", true)}),
            Concat({DateEntryImage(1, Code(14, 3), 0, kBirthday), DateEntryImage(2, Code(15, 3), 2, kFete)}));
    }
    // Types Text into the password window when it shows, keeping its tag.
    void Type(const QString& text, QList<int>* tags, std::function<void()> then = {})
    {
        AnswerNextModal([text, tags, then](QWidget* modal) {
            auto* pass = qobject_cast<TFiche_Pass*>(modal);
            ASSERT_NE(pass, nullptr);
            tags->append(pass->Tag());
            if (then) then();
            if (text.isNull()) {
                pass->reject();
                return;
            }
            pass->E_NewPassWord()->setText(text);
            pass->Bouton_OkClick();
        });
    }
};

TEST_F(AlarmWindowPassword, OneWrongEntryThenTheRightOneOpensThisAndLaterPrivateSheets)
{
    SetPassword(QStringLiteral("secret"), 3);
    DataPrivate();
    Show();
    QList<int> tags;
    // The first dialog gets the wrong password. The answer for the second is queued before it.
    Type(QStringLiteral("faux"), &tags, [&] { Type(QStringLiteral("secret"), &tags); });

    Click("L_Voir");

    // The two dialogs showed tags 2 then 1.
    EXPECT_EQ(tags, QList<int>({2, 1}));
    EXPECT_EQ(window->PassWordTries(), 2);
    // The first contact's sheet opens at index 0 once the right password is given.
    EXPECT_EQ(sheets, QStringList({QStringLiteral("0:Visualisation de la fiche de Dupont Jean")}));
    Click("L_NextBirth");
    // No further answer is queued, so the second private sheet opens with no password window.
    Click("L_Voir");
    EXPECT_EQ(sheets.size(), 2);
    EXPECT_EQ(sheets[1], QStringLiteral("1:Visualisation de la fiche de Martin Anne"));
}

TEST_F(AlarmWindowPassword, CancelDoesNotCountAndUsedUpTriesCloseEveryPrivateSheet)
{
    SetPassword(QStringLiteral("secret"), 1);
    DataPrivate();
    Show();
    QList<int> tags;
    // A null text cancels the dialog.
    Type(QString(), &tags);
    Click("L_Voir");
    // Cancelling leaves the count at 0. The wrong entry below raises it to 1, which uses the
    // single try.
    EXPECT_EQ(window->PassWordTries(), 0);
    Type(QStringLiteral("faux"), &tags);
    Click("L_Voir");
    EXPECT_EQ(tags, QList<int>({0, 0}));
    EXPECT_EQ(window->PassWordTries(), 1);
    EXPECT_FALSE(d().PrivateAccess);

    // No try left: nothing asks, nothing opens, for the rest of the run.
    Click("L_Voir");
    Click("L_NextBirth");
    Click("L_Voir");
    EXPECT_EQ(tags.size(), 2);
    EXPECT_TRUE(sheets.isEmpty());
    EXPECT_EQ(boxes.Texts()
                  .filter(QStringLiteral("ShowInformation:Désolé, la fiche n'est pas accessible !"))
                  .size(),
              2);
}

TEST_F(AlarmWindowPassword, WithoutAPasswordAPrivateSheetOpensAtOnce)
{
    // An empty password lets the sheet open without any dialog.
    SetPassword(QString(), 3);
    DataPrivate();
    Show();
    Click("L_Voir");
    EXPECT_EQ(sheets.size(), 1);
}

// ---- Adding a memo --------------------------------------------------------------------------------

TEST_F(AlarmWindow, AnAddedDueMemoEnablesTheMemosAndIsListed)
{
    Data(ThreeContacts(), ThreeBirthdays());
    Show();
    ASSERT_FALSE(W("L_Memo")->isEnabled());
    // In the memo form, the lead starts at 0. The label is set, the memo saved, and the form then
    // closed by reject.
    AnswerNextModal([](QWidget* modal) {
        auto* entry = qobject_cast<TFiche_Rdv*>(modal);
        ASSERT_NE(entry, nullptr);
        // The viewer never reads the settings' lead: each run starts at 0 days.
        EXPECT_EQ(entry->GetDataRdv().Delai, 0);
        entry->findChild<QLineEdit*>(QStringLiteral("E_Libelle"))->setText(QStringLiteral("Pharmacie"));
        EXPECT_TRUE(entry->B_EnregistrerClick());
        entry->reject();
    });

    Click("L_AddMemo");

    // The added due memo enables the memo category and is counted, while the window stays on the
    // birth items.
    EXPECT_TRUE(W("L_Memo")->isEnabled());
    EXPECT_FALSE(Visible("S_Memo"));
    EXPECT_EQ(Text("L_MemoNum"), QStringLiteral("1"));
    EXPECT_EQ(window->RdvItems().size(), 1);
    EXPECT_EQ(window->Category(), TF_Alarm::catBirth);
    Click("L_Memo");
    EXPECT_EQ(Text("L_RdvLibelle"), QStringLiteral("Pharmacie"));
}

TEST_F(AlarmWindow, AddingAMemoWhenTheRollForwardCannotBeWrittenStillListsWhatIsDue)
{
    Data(ThreeContacts(), ThreeBirthdays(), Concat({Memo("Dentiste", prUnique, D(2025, 3, 14), 0)}));
    Show();
    // The address book adds a weekly memo whose last date has passed: the
    // rescan after the addition rolls it forward, and that write fails.
    ASSERT_TRUE(WriteFileBytes(Path("Memo.fic"), Concat({Memo("Piscine", prHebdomadaire, D(2025, 3, 7), 0),
                                                         Memo("Dentiste", prUnique, D(2025, 3, 14), 0)})));
    // The entry form is closed without adding anything.
    AnswerNextModal([](QWidget* modal) { static_cast<QDialog*>(modal)->reject(); });
    {
        // Writes fail only during the click, so the rescan's roll-forward write fails.
        const TWriteFailure failure(0);
        Click("L_AddMemo");
    }
    // Both memos are still listed despite the failed write, and the close reports it once.
    EXPECT_EQ(window->RdvItems().size(), 2);
    EXPECT_TRUE(W("L_Memo")->isEnabled());
    EXPECT_EQ(state.RollNotSaved, Path("Memo.fic"));
    Close();
    ASSERT_EQ(boxes.Boxes.size(), 1) << boxes.Texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(boxes.Boxes[0].Text, RollNotSavedMessage(Path("Memo.fic"), false));
}

TEST_F(AlarmWindow, AfterAddingNothingDueTheOldMemosAreGoneAndTheirDismissalsKept)
{
    Data(ThreeContacts(), ThreeBirthdays(), Concat({Memo("Dentiste", prUnique, D(2025, 3, 14), 0)}));
    Show();
    Click("L_Memo");
    // The only memo is ticked before the addition.
    Click("CB_Hide");
    AnswerNextModal([](QWidget* modal) { static_cast<QDialog*>(modal)->reject(); });

    // Cancelling the form still rescans. The tick is written at once, the due list empties, and
    // the memo category goes back to struck out with a blank counter.
    Click("L_AddMemo");

    EXPECT_EQ(ShowByte(Path("Memo.fic"), 224, 0, 216), 0);
    EXPECT_TRUE(window->RdvItems().isEmpty());
    EXPECT_TRUE(Visible("S_Memo"));
    EXPECT_FALSE(W("L_Memo")->isEnabled());
    EXPECT_EQ(Text("L_MemoNum"), QString());
    EXPECT_EQ(window->Category(), TF_Alarm::catBirth);
}
