// The phone view of one contact and the reverse phone search, on a small
// contact file, through their widgets; and the main window's commands that
// open them.
#include "ContactsWorld.h"
#include "FakeOpener.h"
#include "MainFixture.h"
#include "UrlRecorder.h"
#include "addressbook/Fiche_SearchName.h"
#include "addressbook/Fiche_Tel.h"
#include "addressbook/GrilleRep.h"
#include "addressbook/PhoneSearch.h"
#include "shared/FilePerso.h"
#include "shared/widgets/HelpContext.h"
#include "shared/widgets/WindowHelpers.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// The standard file: a contact with every number, one without e-mail nor
// web, a removed one and a private one.
QList<TDataPerso> StandardContacts()
{
    // The numbers are written with spaces or dots; the search results show them as digits only.
    TDataPerso full = Contact(1, "MARTIN", "Paul");
    full.Tel1 = QStringLiteral("01 45 67 89 10");
    full.Tel2 = QStringLiteral("01.06.03.04.05");
    full.Mobile = QStringLiteral("06 45 12 34 56");
    full.TelPro = QStringLiteral("04 78 45 00 00");
    full.Poste = QStringLiteral("245");
    full.Fax = QStringLiteral("04 78 45 00 01");
    full.eMail = QStringLiteral("paul.martin@example.org");
    // The spaces around the web address are trimmed by the view (see GetUrl below).
    full.Web = QStringLiteral("  www.example.org/paul  ");
    TDataPerso bare = Contact(2, "DURAND", "Zoé");
    bare.Tel1 = QStringLiteral("02 99 45 11 11");
    // A negative number marks a removed contact, which no window may show.
    TDataPerso removed = Contact(-1, "ABADIE", "Jean");
    removed.Tel1 = QStringLiteral("06 45 45 45 45");
    TDataPerso secret = Contact(4, "SECRET", "Agent");
    secret.Prive = true;
    secret.Mobile = QStringLiteral("06 45 99 99 99");
    return {full, bare, removed, secret};
}

} // namespace

// ---- Phone view --------------------------------------------------------------------

namespace {

class PhoneView : public ::testing::Test
{
protected:
    void Open(qint32 tag, const QString& identity = QStringLiteral("Paul MARTIN"))
    {
        view = std::make_unique<TFiche_Tel>(w.d());
        // The identity goes into L_Nom before SetTag, and the title and link hints checked below
        // end with that text.
        view->L_Nom()->setText(identity);
        view->SetTag(tag);
        view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    }
    QString Text(const char* name) const
    {
        // A field is either a label or a line edit (E_Email); labels are tried first.
        if (auto* label = view->findChild<QLabel*>(QString::fromLatin1(name))) return label->text();
        return view->findChild<QLineEdit*>(QString::fromLatin1(name))->text();
    }
    QLabel* Label(const char* name) const { return view->findChild<QLabel*>(QString::fromLatin1(name)); }

    TContactsWorld w;
    std::unique_ptr<TFiche_Tel> view;
};

} // namespace

TEST_F(PhoneView, ShowsTheNumbersOfItsTagsContactWithLinksAndTitleColours)
{
    w.Write(StandardContacts());
    Open(1);
    EXPECT_EQ(Text("L_Tel1"), u"01 45 67 89 10");
    EXPECT_EQ(Text("L_Tel2"), u"01.06.03.04.05");
    EXPECT_EQ(Text("L_Mobile"), u"06 45 12 34 56");
    EXPECT_EQ(Text("L_TelPro"), u"04 78 45 00 00");
    EXPECT_EQ(Text("L_Poste"), u"245");
    EXPECT_EQ(Text("L_Fax"), u"04 78 45 00 01");
    EXPECT_EQ(Text("E_Email"), u"paul.martin@example.org");
    EXPECT_EQ(view->GetUrl(), u"www.example.org/paul");
    // The e-mail field opens with no text selected.
    EXPECT_TRUE(view->findChild<QLineEdit*>(QStringLiteral("E_Email"))->selectedText().isEmpty());

    EXPECT_EQ(view->findChild<QWidget*>(QStringLiteral("P_Nom"))->palette().color(QPalette::Window),
              QColor(0x20, 0x40, 0x80));
    EXPECT_EQ(Label("L_Nom")->palette().color(QPalette::WindowText), QColor(0xFF, 0xFF, 0));

    EXPECT_TRUE(view->EmailIsLink());
    EXPECT_TRUE(view->WebIsLink());
    EXPECT_EQ(Label("L_Email")->toolTip(), u"Envoyer un email à Paul MARTIN");
    EXPECT_EQ(Label("L_Web")->toolTip(), u"Visiter le site web de Paul MARTIN");
    EXPECT_EQ(Label("L_Email")->cursor().shape(), Qt::PointingHandCursor);
    // Opening plays Carillon.wav. Closing stops the sound, counted in Stops.
    EXPECT_EQ(w.Sounds, QStringList({"Carillon.wav"}));
    EXPECT_EQ(HelpContext(view.get()), 48);

    view->findChild<QPushButton*>(QStringLiteral("B_Close"))->click();
    EXPECT_FALSE(view->isVisible());
    EXPECT_EQ(w.Stops, 1);
}

TEST_F(PhoneView, TheTitleEndsWithTheContactsIdentity)
{
    w.Write(StandardContacts());
    // "de" becomes "d'" before the names starting with É or H, in the title and in the web hint
    // alike.
    const struct
    {
        const char* Identity;
        const char* Title;
        const char* WebHint;
    } cases[] = {
        {"Paul MARTIN", "Numéros de téléphones de Paul MARTIN", "Visiter le site web de Paul MARTIN"},
        {"Émilie MARTIN", "Numéros de téléphones d'Émilie MARTIN", "Visiter le site web d'Émilie MARTIN"},
        {"Hélène MARTIN", "Numéros de téléphones d'Hélène MARTIN", "Visiter le site web d'Hélène MARTIN"},
    };
    for (const auto& c : cases) {
        Open(1, QString::fromUtf8(c.Identity));
        EXPECT_EQ(view->windowTitle(), QString::fromUtf8(c.Title));
        // Wide enough for the title bar to show it whole.
        EXPECT_GE(view->width(), WholeTitleWidth(view.get())) << c.Identity;
        EXPECT_EQ(Label("L_Web")->toolTip(), QString::fromUtf8(c.WebHint));
        view->close();
    }
}

TEST_F(PhoneView, LinksOpenByClickAndByTheKeysEAndW)
{
    w.Write(StandardContacts());
    Open(1);
    // There are four ways in: a click on the e-mail link, W on the focused close button, Alt+E in
    // the e-mail field, and a click on the web link. The keys work from a child with or without
    // Alt.
    QTest::mouseClick(Label("L_Email"), Qt::LeftButton);
    QTest::keyClick(view->findChild<QPushButton*>(QStringLiteral("B_Close")), Qt::Key_W);
    QTest::keyClick(view->findChild<QLineEdit*>(QStringLiteral("E_Email")), Qt::Key_E, Qt::AltModifier);
    QTest::mouseClick(Label("L_Web"), Qt::LeftButton);
    ASSERT_EQ(w.OpenedUrls.size(), 4);
    EXPECT_EQ(w.OpenedUrls[0].toString(), u"mailto:paul.martin@example.org");
    EXPECT_EQ(w.OpenedUrls[1].toString(), u"http://www.example.org/paul");
    EXPECT_EQ(w.OpenedUrls[2], w.OpenedUrls[0]);
    EXPECT_EQ(w.OpenedUrls[3], w.OpenedUrls[1]);
    EXPECT_TRUE(view->isVisible());

    // A web program that cannot be started: the standard message.
    {
        // While the recorder refuses, opening fails, and a single box gives the address after a
        // \r.
        TUrlRecorder refuse(false);
        QTest::mouseClick(Label("L_Web"), Qt::LeftButton);
        ASSERT_EQ(w.messages.Boxes.size(), 1);
        EXPECT_EQ(w.messages.Boxes[0].Text, u"Impossible d'ouvrir la page :\rwww.example.org/paul");
    }

    // The desktop's opener finds a program (0), then none (3): only the second says so, once it has ended.
    TFakeOpener opener(w.env.TempDir());
    for (const int code : {0, 3}) {
        w.messages.Boxes.clear();
        ASSERT_TRUE(opener.Install(code));
        QTest::keyClick(view->findChild<QPushButton*>(QStringLiteral("B_Close")), Qt::Key_W);
        // Right after the key, the opener is still running, so no box has appeared yet. Any
        // message comes only after the opener ends and the events are processed.
        EXPECT_TRUE(w.messages.Boxes.isEmpty()) << "the window waited for the opener";
        ASSERT_TRUE(TFakeOpener::WaitUntilEnded());
        QCoreApplication::processEvents();
        ASSERT_EQ(w.messages.Boxes.size(), code == 0 ? 0 : 1) << code;
    }
    EXPECT_EQ(w.messages.Boxes[0].Text, u"Impossible d'ouvrir la page :\rwww.example.org/paul");
    // The opener received the same http URL both times.
    EXPECT_EQ(opener.Arguments(), QStringList(2, QStringLiteral("http://www.example.org/paul")));
}

TEST_F(PhoneView, WithoutEmailNorWebNeitherLabelIsALink)
{
    w.Write(StandardContacts());
    // The second contact has neither an e-mail nor a web address, so clicks and the E and W keys
    // open nothing and raise no box.
    Open(2, QStringLiteral("Zoé DURAND"));
    EXPECT_EQ(Text("L_Tel1"), u"02 99 45 11 11");
    EXPECT_FALSE(view->EmailIsLink());
    EXPECT_FALSE(view->WebIsLink());
    EXPECT_TRUE(Label("L_Email")->toolTip().isEmpty());
    EXPECT_EQ(Label("L_Web")->cursor().shape(), Qt::ArrowCursor);
    QTest::mouseClick(Label("L_Email"), Qt::LeftButton);
    QTest::mouseClick(Label("L_Web"), Qt::LeftButton);
    QTest::keyClick(view.get(), Qt::Key_E);
    QTest::keyClick(view.get(), Qt::Key_W);
    EXPECT_TRUE(w.OpenedUrls.isEmpty());
    EXPECT_TRUE(w.messages.Boxes.isEmpty());
}

TEST_F(PhoneView, ATagBeyondTheFileWarnsAndStillOpensEmpty)
{
    w.Write(StandardContacts());
    // Tag 5 lies beyond the four records written. A ShowWarning box appears, and the view still
    // opens with empty fields.
    Open(5);
    ASSERT_EQ(w.messages.Boxes.size(), 1);
    EXPECT_EQ(w.messages.Boxes[0].Routine, u"ShowWarning");
    EXPECT_EQ(w.messages.Boxes[0].Text, u"Lecture au-delà de la fin de fichier !");
    EXPECT_TRUE(view->isVisible());
    EXPECT_TRUE(Text("L_Tel1").isEmpty());
    EXPECT_FALSE(view->EmailIsLink());
}

TEST_F(PhoneView, HoveringALinkColoursItAndLeavingItPutsItBack)
{
    w.Write(StandardContacts());
    Open(1);
    QLabel* email = Label("L_Email");
    const QColor normal = email->palette().color(QPalette::Window);
    // The colours change on enter and leave events, so WaitUntil lets them be delivered before
    // checking.
    QTest::mouseMove(email);
    ASSERT_TRUE(
        WaitUntil([&] { return email->palette().color(QPalette::Window) == QColor(0x20, 0x40, 0x80); }));
    EXPECT_EQ(email->palette().color(QPalette::WindowText), QColor(0xFF, 0xFF, 0));
    QTest::mouseMove(view->findChild<QPushButton*>(QStringLiteral("B_Close")));
    ASSERT_TRUE(WaitUntil([&] { return email->palette().color(QPalette::Window) == normal; }));
    EXPECT_NE(email->palette().color(QPalette::WindowText), QColor(0xFF, 0xFF, 0));
}

// ---- Reverse search: the matches ----------------------------------------------------

namespace {

// Count is the number of matching phone numbers, not of contacts; one contact can count twice.
struct TSearchCase
{
    const char* Name;
    const char* Search;
    bool IncludeFax;
    bool StartOnly;
    bool PrivateAccess;
    int Count;
    std::vector<const char*> Lines; // headings and lines, in order
};

void PrintTo(const TSearchCase& c, std::ostream* os)
{
    *os << c.Name;
}

class ReverseSearch : public ::testing::TestWithParam<TSearchCase>
{
};

} // namespace

TEST_P(ReverseSearch, ListLiveVisibleContactsInFileOrder)
{
    const TSearchCase c = GetParam();
    TContactsWorld w;
    w.Write(StandardContacts());
    w.d().PrivateAccess = c.PrivateAccess;
    const TPhoneSearch found =
        FindPhoneMatches(w.d(), QString::fromLatin1(c.Search), c.IncludeFax, c.StartOnly);
    EXPECT_EQ(found.Count, c.Count);
    QStringList lines;
    for (const TPhoneContact& contact : found.Contacts) {
        lines << contact.Heading;
        // Matches come in groups of three, and the third of each group is the printed line, hence
        // indices 2, 5, 8 and so on.
        for (qsizetype i = 2; i < contact.Matches.size(); i += 3)
            lines << contact.Matches[i];
    }
    QStringList expected;
    for (const char* line : c.Lines)
        expected << QString::fromUtf8(line);
    EXPECT_EQ(lines, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReverseSearch,
    ::testing::Values(
        // "45" inside "0145...", "0645...", "0478450000" and in the other contact's "0299451111".
        TSearchCase{"Inside",
                    "45",
                    false,
                    false,
                    false,
                    4,
                    {"Paul MARTIN", " - Téléphone primaire...: 0145678910",
                     " - Téléphone bureau.....: 0478450000", " - Téléphone Mobile.....: 0645123456",
                     "Zoé DURAND", " - Téléphone primaire...: 0299451111"}},
        TSearchCase{
            "FaxIncluded",
            "784500",
            true,
            false,
            false,
            2,
            {"Paul MARTIN", " - Téléphone bureau.....: 0478450000", " - Fax .................: 0478450001"}},
        TSearchCase{"FaxExcluded", "0478450001", false, false, false, 0, {}},
        TSearchCase{"StartOnly",
                    "06",
                    false,
                    true,
                    false,
                    1,
                    {"Paul MARTIN", " - Téléphone Mobile.....: 0645123456"}},
        TSearchCase{
            "AnywhereFindsThe0106Too",
            "06",
            false,
            false,
            false,
            2,
            {"Paul MARTIN", " - Téléphone secondaire.: 0106030405", " - Téléphone Mobile.....: 0645123456"}},
        TSearchCase{"PrivateWithAccess",
                    "064599",
                    false,
                    true,
                    true,
                    1,
                    {"Agent SECRET", " - Téléphone Mobile.....: 0645999999"}},
        TSearchCase{"PrivateLocked", "064599", false, true, false, 0, {}},
        TSearchCase{"RemovedNever", "0645454545", true, false, true, 0, {}}),
    [](const ::testing::TestParamInfo<TSearchCase>& info) { return std::string(info.param.Name); });

TEST(PhoneResult, NamesAreShownAsTypedAndOnlyTheMatchingDigitsAreBoldRed)
{
    TContactsWorld w;
    TDataPerso odd = Contact(1, "<b>GRAS</b>", "&amp;");
    odd.Tel1 = QStringLiteral("0145");
    w.Write({odd});
    const TPhoneSearch found = FindPhoneMatches(w.d(), QStringLiteral("45"), false, false);
    QTextDocument doc;
    AppendPhoneResult(doc, found);
    // The names are inserted as plain text, so markup-like text shows literally, first name first.
    // A trailing line follows the matches.
    EXPECT_EQ(doc.toPlainText(), u"&amp; <b>GRAS</b>\n - Téléphone primaire...: 0145\n ");

    const QTextBlock heading = doc.begin();
    // The heading's first fragment carries the heading format: bold, dark blue, 9 points, Arial.
    const QTextCharFormat headingFormat = heading.begin().fragment().charFormat();
    EXPECT_EQ(headingFormat.fontWeight(), QFont::Bold);
    EXPECT_EQ(headingFormat.foreground().color(), QColor(0, 0, 0x80));
    EXPECT_EQ(headingFormat.fontPointSize(), 9);
    EXPECT_TRUE(headingFormat.fontFamilies().toStringList().contains(u"Arial"));

    // In the line, the 26-character label and "01" are plain, "45" bold red.
    QString bold;
    QString plain;
    // Sorts the fragments of the second block into bold red text and the rest.
    for (auto it = heading.next().begin(); !it.atEnd(); ++it) {
        const QTextFragment f = it.fragment();
        const bool red =
            f.charFormat().fontWeight() == QFont::Bold && f.charFormat().foreground().color() == Qt::red;
        (red ? bold : plain) += f.text();
    }
    EXPECT_EQ(bold, u"45");
    EXPECT_EQ(plain, u" - Téléphone primaire...: 01");
}

TEST(PhoneResult, CountTexts)
{
    // Zero and one are written in words; from two on, the number and the plural appear.
    EXPECT_EQ(PhoneCountText(0), u"Aucune correspondance trouvée");
    EXPECT_EQ(PhoneCountText(1), u"Une correspondance trouvée");
    EXPECT_EQ(PhoneCountText(2), u"2 correspondances trouvées");
    EXPECT_EQ(PhoneCountText(3), u"3 correspondances trouvées");
}

// ---- Reverse search: the window ----------------------------------------------------

namespace {

class SearchWindow : public ::testing::Test
{
protected:
    void Open()
    {
        // The standard file is written before the window is built, so the window reads it when
        // created.
        w.Write(StandardContacts());
        window = std::make_unique<TFiche_SearchName>(w.d());
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    template <class T> T* Find(const char* name) const
    {
        return window->findChild<T*>(QString::fromLatin1(name));
    }
    void Type(const QString& text)
    {
        auto* edit = Find<QLineEdit>("E_NumSearch");
        // Focusing and typing key by key lets the field's input filtering act, as a user's typing
        // would.
        edit->setFocus();
        QTest::keyClicks(edit, text);
    }

    TContactsWorld w;
    std::unique_ptr<TFiche_SearchName> window;
};

} // namespace

TEST_F(SearchWindow, OpensWithBothBoxesTickedAndNoResult)
{
    Open();
    EXPECT_EQ(window->windowTitle(), u"Recherche d'après le n° de téléphone");
    EXPECT_TRUE(Find<QCheckBox>("CB_Start")->isChecked());
    EXPECT_TRUE(Find<QCheckBox>("CB_NumFax")->isChecked());
    // With CB_NumFax ticked, IncludeFax() reports false.
    EXPECT_TRUE(window->StartNumOnly());
    EXPECT_FALSE(window->IncludeFax());
    // The result area stays hidden until a search runs.
    EXPECT_FALSE(window->RE_Result()->isVisible());
    EXPECT_TRUE(Find<QLabel>("P_Info")->text().isEmpty());
    EXPECT_FALSE(Find<QPushButton>("B_Search")->isEnabled());
    EXPECT_EQ(HelpContext(window.get()), 40);
}

TEST_F(SearchWindow, OneDigitCannotSearchNotEvenWithEnter)
{
    Open();
    // The "a" is dropped, leaving the two digits "06", which is enough to search.
    Type(QStringLiteral("0a6"));
    EXPECT_EQ(window->GetNumSearch(), u"06"); // digits only
    EXPECT_TRUE(Find<QPushButton>("B_Search")->isEnabled());
    // Back to one digit: the button turns off, Return does nothing, and no sound plays.
    QTest::keyClick(Find<QLineEdit>("E_NumSearch"), Qt::Key_Backspace);
    EXPECT_FALSE(Find<QPushButton>("B_Search")->isEnabled());
    QTest::keyClick(Find<QLineEdit>("E_NumSearch"), Qt::Key_Return);
    EXPECT_FALSE(window->RE_Result()->isVisible());
    EXPECT_TRUE(w.Sounds.isEmpty());
}

TEST_F(SearchWindow, SearchShowsTheResultCountsAndPlaysItsSound)
{
    Open();
    // The window's place is kept so it can be checked after the result appears.
    const QRect place = window->geometry();
    Type(QStringLiteral("45"));
    // With "start only" off, "45" matches four numbers, as in the "Inside" case.
    Find<QCheckBox>("CB_Start")->setChecked(false);
    QTest::keyClick(Find<QLineEdit>("E_NumSearch"), Qt::Key_Return); // the default button
    EXPECT_TRUE(window->RE_Result()->isVisible());
    EXPECT_EQ(Find<QLabel>("P_Info")->text(), u"4 correspondances trouvées");
    EXPECT_TRUE(
        window->RE_Result()->toPlainText().startsWith(u"Paul MARTIN\n - Téléphone primaire...: 0145678910"));
    // The cursor goes back to the start, so the result shows from its top.
    EXPECT_EQ(window->RE_Result()->textCursor().position(), 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(window->geometry(), place); // the result fills the place kept for it

    Find<QCheckBox>("CB_Start")->setChecked(true);
    Find<QPushButton>("B_Search")->click();
    // No number starts with "45". No result plays Haha.wav and empties the result text.
    EXPECT_EQ(Find<QLabel>("P_Info")->text(), u"Aucune correspondance trouvée");
    EXPECT_TRUE(window->RE_Result()->toPlainText().isEmpty());

    Find<QLineEdit>("E_NumSearch")->setText(QStringLiteral("0299"));
    Find<QPushButton>("B_Search")->click();
    EXPECT_EQ(Find<QLabel>("P_Info")->text(), u"Une correspondance trouvée");
    EXPECT_EQ(w.Sounds, QStringList({"Carillon.wav", "Haha.wav", "Carillon.wav"}));

    Find<QPushButton>("B_Close")->click();
    EXPECT_EQ(w.Sounds.last(), u"Cancel.wav");
}

TEST_F(SearchWindow, AContactWithTwoMatchingNumbersCountsTwice)
{
    Open();
    // The office number and the fax both begin with "0478": the count is 2, yet the contact's
    // heading is printed once.
    EXPECT_EQ(window->SearchNumTel(QStringLiteral("0478"), true, true), 2);
    window->SetInfo(2);
    EXPECT_EQ(Find<QLabel>("P_Info")->text(), u"2 correspondances trouvées");
    EXPECT_EQ(window->RE_Result()->toPlainText().count(u"Paul MARTIN"), 1);
}

// ---- From the main window ---------------------------------------------------------

TEST(PhoneCommands, PhoneViewOfTheSelectedContactFromEachPlaceAndTheSearchFromTheMenu)
{
    TMainWorld w;
    w.QuietSettings();
    TDataPerso paul = Contact(1, "MARTIN", "Paul");
    paul.Tel1 = QStringLiteral("01 45");
    TDataPerso zoe = Contact(2, "DURAND", "Zoé");
    zoe.Tel1 = QStringLiteral("02 99");
    // The records are written in file order, Paul then Zoé. The grid sorts by name, so row 1 is
    // MARTIN.
    WriteFileBytes(w.Persodat() + QStringLiteral("Filepers.fic"), paul.encode() + zoe.encode());
    auto main = w.MakeMain();
    ASSERT_TRUE(w.ShowAndActivate(*main));
    main->Grille_Rep()->setCurrentIndex(main->GridModel()->index(1, 1)); // MARTIN, after DURAND

    QStringList shown;
    // Every way in is answered alike: the identity and first number are recorded, then the view is
    // rejected.
    const auto answer = [&](QWidget* modal) {
        auto* view = qobject_cast<TFiche_Tel*>(modal);
        ASSERT_NE(view, nullptr);
        shown << view->L_Nom()->text() + QLatin1Char('=') +
                     view->findChild<QLabel*>(QStringLiteral("L_Tel1"))->text();
        view->reject();
    };
    AnswerNextModal(answer);
    main->Action(QStringLiteral("M_Telephones"))->trigger();
    AnswerNextModal(answer);
    main->ToolButton(QStringLiteral("Bouton_Telephones"))->click();
    AnswerNextModal(answer);
    // F3 reaches the grid only once the main window is active and the grid has focus.
    main->activateWindow();
    main->Grille_Rep()->setFocus();
    ASSERT_TRUE(WaitUntil([&] { return main->Grille_Rep()->hasFocus(); }));
    QTest::keyClick(main->Grille_Rep(), Qt::Key_F3);
    EXPECT_EQ(shown, QStringList({"Paul MARTIN=01 45", "Paul MARTIN=01 45", "Paul MARTIN=01 45"}));

    QString title;
    AnswerNextModal([&](QWidget* modal) {
        title = modal->windowTitle();
        qobject_cast<QDialog*>(modal)->reject();
    });
    main->Action(QStringLiteral("M_SearchNumber"))->trigger();
    EXPECT_EQ(title, u"Recherche d'après le n° de téléphone");
    // After each rejection, no phone view or search window is left among the main window's
    // children.
    EXPECT_TRUE(main->findChildren<TFiche_Tel*>().isEmpty()); // each released
    EXPECT_TRUE(main->findChildren<TFiche_SearchName*>().isEmpty());
    EXPECT_TRUE(w.UnexpectedModals.isEmpty());
}
