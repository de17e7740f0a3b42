// The envelope print dialog through its widgets: the layouts, both
// addresses, the sender file, the checks before printing and the print.
#include "ContactBook.h"
#include "FakePrinterBackend.h"
#include "MessageRecorder.h"
#include "ModalAnswer.h"
#include "TestEnv.h"
#include "platform/SystemInfo.h"
#include "printing/EnveloppeAdresse.h"
#include "printing/EnveloppeLayouts.h"
#include "printing/Fiche_ConfigEnveloppe.h"
#include "printing/Fiche_Imprime_Enveloppe.h"
#include "printing/Fiche_Presentation.h"
#include "shared/widgets/HelpContext.h"
#include "shared/widgets/TypingLimit.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The three-button question asked when the dialog closes with a changed sender. The prefix is how
// the recorder names the kind of box.
const QString kSaveQuestion =
    QStringLiteral("ShowConfirmationCancel:Les coordonnées de l'expéditeur ont été modifiées,\r"
                   "Voulez-vous les sauvegarder ?");

// An automatic layout with the given name and sizes, with the sender printed and orientation 0,
// which is the value GetOrientation reports before any click.
TDataEnveloppe Layout(const char* nom, quint16 largeur, quint16 hauteur)
{
    TDataEnveloppe l = enveloppe::AutomaticLayout(QString::fromLatin1(nom), largeur, hauteur);
    l.ImprimeExp = true;
    l.Orientation = 0;
    return l;
}

// A contact with a complete Paris address. The country defaults to France, the LandCountry that
// SetUp sets.
TDataPerso Person(const QString& nom, const QString& prenom, const QString& pays = QStringLiteral("France"))
{
    TDataPerso p = Contact(nom, prenom);
    p.Adresse1 = QStringLiteral("1 place Ronde");
    p.CodePostal = QStringLiteral("75001");
    p.Ville = QStringLiteral("Paris");
    p.Pays = pays;
    return p;
}

class EnvelopeDialog : public ::testing::Test
{
protected:
    void SetUp() override
    {
        d.LandCountry = QStringLiteral("France");
        // Unlike the list dialog's tests, the printer is built directly on the fake backend.
        d.ThePrinter = std::make_shared<TPrinter>(backend);
    }
    void Layouts(const QList<TDataEnveloppe>& layouts)
    {
        // The layout file is the encoded records one after another, and the combo lists them in
        // this order.
        QByteArray bytes;
        for (const TDataEnveloppe& l : layouts)
            bytes += l.encode();
        ASSERT_TRUE(WriteFileBytes(d.EnveloppeFileName, bytes));
    }
    void Sender(const TDataAdresse& a) { ASSERT_TRUE(WriteFileBytes(d.ExpFileName, a.encode())); }
    static TDataAdresse SenderAddress()
    {
        TDataAdresse a;
        a.Nom = QStringLiteral("Dupré Anne");
        a.Adresse1 = QStringLiteral("3 rue Haute");
        a.CodePostal = QStringLiteral("44000");
        a.Ville = QStringLiteral("Nantes");
        a.Pays = QStringLiteral("Québec");
        return a;
    }
    std::unique_ptr<TFiche_Imprime_Enveloppe> Open(int tag)
    {
        // The book is made once, with Martin Paul as its one contact, unless the test set its own
        // first. With that book, tag 1 shows Martin Paul, 2 is past the end and -1 selects no
        // contact. The presentation prompt is replaced by a counter that accepts every time, so
        // printing never waits on a modal.
        if (!book) book = std::make_unique<TContactBook>(d, QList<TDataPerso>{Person("Martin", "Paul")});
        auto dialog = std::make_unique<TFiche_Imprime_Enveloppe>(d);
        dialog->SetTag(tag);
        dialog->SetPresentationPrompt([this](int, const QString&) {
            ++prompts;
            return true;
        });
        dialog->show();
        return dialog;
    }
    QLineEdit* Edit(QWidget& w, const char* name)
    {
        // findChild returns null for an unknown name, and the helpers use the result as it is.
        return w.findChild<QLineEdit*>(QString::fromLatin1(name));
    }
    QString Text(QWidget& w, const char* name) { return Edit(w, name)->text(); }
    QAction* Action(QWidget& w, const char* name) { return w.findChild<QAction*>(QString::fromLatin1(name)); }
    QPushButton* Button(QWidget& w, const char* name)
    {
        return w.findChild<QPushButton*>(QString::fromLatin1(name));
    }
    QComboBox* Liste(QWidget& w) { return w.findChild<QComboBox*>(QStringLiteral("E_ListeEnveloppes")); }
    QString Taille(QWidget& w) { return w.findChild<QLabel*>(QStringLiteral("L_Taille"))->text(); }
    // Typed character by character, accents included.
    static void Type(QLineEdit* edit, const QString& text)
    {
        // Each character is sent as a key press carrying its text, so the dialog's own key
        // handling runs as it would for real typing, unlike setText.
        for (const QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(edit, &press);
        }
    }
    void Retype(QWidget& w, const char* name, const QString& text)
    {
        // Clears the box first, so the typed text replaces its content.
        Edit(w, name)->clear();
        Type(Edit(w, name), text);
    }

    TTestEnv env;
    UDeclar& d = env.Decl();
    TMessageRecorder messages;
    std::shared_ptr<TFakePrinterBackend> backend = std::make_shared<TFakePrinterBackend>();
    std::unique_ptr<TContactBook> book;
    // While the fixture lives, the login name the code reads is "anne"; the empty-sender test
    // relies on it.
    platform::TScopedHook<QString()> user{platform::UserNameSource(), [] { return QStringLiteral("anne"); }};
    int prompts = 0;
};

} // namespace

TEST_F(EnvelopeDialog, TheLayoutListBringsTheStoredIndexBackIntoTheFile)
{
    Layouts({Layout("DL", 220, 110), Layout("C5", 229, 162), Layout("C6", 162, 114)});
    Sender(SenderAddress());
    d.MailsNumber = 5;
    auto dialog = Open(1);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Imprimer une enveloppe"));
    EXPECT_EQ(HelpContext(dialog.get()), 26);
    EXPECT_EQ(Liste(*dialog)->count(), 3);
    // The stored index 5 is past the three layouts, so the dialog takes the last one, 2, and
    // writes it back to MailsNumber.
    EXPECT_EQ(Liste(*dialog)->currentIndex(), 2);
    EXPECT_EQ(d.MailsNumber, 2);
    // The label reads the second size, then the first: C6 made as 162, 114 shows "114 x 162", and
    // DL made as 220, 110 shows "110 x 220".
    EXPECT_EQ(Taille(*dialog), QStringLiteral("114 x 162"));
    EXPECT_TRUE(Button(*dialog, "B_Imprimer")->isEnabled());

    // A click in the list updates the stored index, the size label and the current layout
    // together, with no message.
    dialog->E_ListeEnveloppesClick(0);
    EXPECT_EQ(d.MailsNumber, 0);
    EXPECT_EQ(Taille(*dialog), QStringLiteral("110 x 220"));
    EXPECT_EQ(d.DataEnveloppe.Nom, QStringLiteral("DL"));
    EXPECT_TRUE(messages.Boxes.isEmpty());
}

TEST_F(EnvelopeDialog, WithoutALayoutTheEditorOpensAndALayoutMadeThereIsSelected)
{
    Sender(SenderAddress());
    bool editorShown = false;
    // Runs when the dialog's first modal opens. It records whether that modal is the layout
    // editor, appends one layout to the file as a user would, and closes the editor.
    AnswerNextModal([&](QWidget* modal) {
        editorShown = qobject_cast<TFiche_ConfigEnveloppe*>(modal) != nullptr;
        ASSERT_TRUE(d.EnveloppeFile.Append(Layout("DL", 220, 110)));
        modal->close();
    });
    auto dialog = Open(1);
    EXPECT_FALSE(Button(*dialog, "B_Imprimer")->isEnabled());
    // The editor opens only after Open returns, so the test waits until it has run and the list
    // holds the new layout.
    ASSERT_TRUE(QTest::qWaitFor([&] { return editorShown && Liste(*dialog)->count() == 1; }));
    EXPECT_EQ(messages.Texts(),
              QStringList(QStringLiteral("ShowWarning:Attention, vous devez d'abord configurer "
                                         "une enveloppe \r\ravant de pouvoir Imprimer une "
                                         "enveloppe !")));
    EXPECT_EQ(Liste(*dialog)->currentIndex(), 0);
    EXPECT_EQ(d.MailsNumber, 0);
    EXPECT_TRUE(Button(*dialog, "B_Imprimer")->isEnabled());
}

TEST_F(EnvelopeDialog, TheRecipientIsTheContactOfTheTag)
{
    Layouts({Layout("DL", 220, 110)});
    Sender(SenderAddress());
    {
        // Each dialog lives in its own block and is destroyed before the next one opens.
        auto dialog = Open(1);
        EXPECT_EQ(Text(*dialog, "E_Dest"), QStringLiteral("Martin Paul"));
        EXPECT_EQ(Text(*dialog, "E_DestCp"), QStringLiteral("75001"));
        EXPECT_EQ(Text(*dialog, "E_DestVille"), QStringLiteral("Paris"));
        EXPECT_TRUE(dialog->DestReadOnly());
        EXPECT_TRUE(dialog->ExpReadOnly());
        EXPECT_FALSE(Edit(*dialog, "E_Dest")->hasFrame());
    }
    {
        // Past the end: said, and the contact read before stays.
        auto dialog = Open(2);
        EXPECT_EQ(messages.Texts(),
                  QStringList(QStringLiteral("ShowWarning:Lecture au-delà de la fin de fichier !")));
        EXPECT_EQ(Text(*dialog, "E_Dest"), QStringLiteral("Martin Paul"));
    }
    {
        // No contact selected: an empty recipient to type.
        auto dialog = Open(-1);
        EXPECT_EQ(Text(*dialog, "E_Dest"), QString());
        EXPECT_EQ(Text(*dialog, "E_DestVille"), QString());
        EXPECT_FALSE(dialog->DestReadOnly());
        EXPECT_TRUE(Edit(*dialog, "E_Dest")->hasFrame());
    }
}

TEST_F(EnvelopeDialog, AnIncompleteRecipientAsksBeforePrinting)
{
    Layouts({Layout("DL", 220, 110)});
    Sender(SenderAddress());
    auto dialog = Open(-1);
    // Answer 7 refuses here, so printing stops before the presentation prompt and no job starts.
    messages.Answer(7);
    Button(*dialog, "B_Imprimer")->click();
    EXPECT_EQ(messages.Texts(),
              QStringList(QStringLiteral("ShowConfirmation:Il n'y a pas de nom de destinataire\r"
                                         "Voulez-vous imprimer malgré tout ?")));
    EXPECT_EQ(prompts, 0);
    EXPECT_TRUE(backend->Jobs.isEmpty());

    // With a name and a first address line typed, the next missing part is the postal code. The
    // name is therefore checked before the postal code, and answer 6 goes on to print.
    Type(Edit(*dialog, "E_Dest"), QStringLiteral("Durand Léa"));
    Type(Edit(*dialog, "E_DestAdresse1"), QStringLiteral("2 rue Basse"));
    messages.Boxes.clear();
    messages.Answer(6);
    Button(*dialog, "B_Imprimer")->click();
    EXPECT_EQ(messages.Texts(), QStringList(QStringLiteral("ShowConfirmation:Il n'y a pas de code postal\r"
                                                           "Voulez-vous imprimer malgré tout ?")));
    ASSERT_EQ(backend->Jobs.size(), 1);
    EXPECT_EQ(backend->Jobs[0].Title, QStringLiteral("Impresion enveloppe Durand Léa"));
    // Printing leaves both blocks read-only; the dialog stays for more.
    EXPECT_TRUE(dialog->DestReadOnly());
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(EnvelopeDialog, PrintingTakesTheEditsTheOrientationAndSaysAFailure)
{
    Layouts({Layout("DL", 220, 110)});
    Sender(SenderAddress());
    auto dialog = Open(1);
    EXPECT_EQ(dialog->GetOrientation(), 0);
    QLabel* portrait = dialog->findChild<QLabel*>(QStringLiteral("ImagePortrait"));
    // A click on the portrait image switches GetOrientation to 1, which the job records as
    // Landscape.
    QTest::mouseClick(portrait, Qt::LeftButton);
    EXPECT_EQ(dialog->GetOrientation(), 1);
    Button(*dialog, "B_Imprimer")->click();
    ASSERT_EQ(backend->Jobs.size(), 1);
    EXPECT_EQ(backend->Jobs[0].Settings.Orientation, TPrinterOrientation::Landscape);
    EXPECT_EQ(d.DataDestPrint.Nom, QStringLiteral("Martin Paul"));
    EXPECT_EQ(d.DataExpPrint.Nom, QStringLiteral("Dupré Anne"));
    // The sender's stored country is kept while its edit is hidden.
    EXPECT_EQ(d.DataExpPrint.Pays, QStringLiteral("Québec"));
    EXPECT_EQ(d.DataDestPrint.Pays, QString());

    // The same dialog prints again, this time with the start failing: a warning is shown and the
    // dialog stays open.
    backend->FailStart = QStringLiteral("Imprimante hors ligne");
    Button(*dialog, "B_Imprimer")->click();
    EXPECT_EQ(messages.Texts(), QStringList(QStringLiteral("ShowWarning:Imprimante hors ligne")));
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(EnvelopeDialog, StoredAddressLinesAreShownAndPrintedWholeAndTypingStopsAt30)
{
    const QString line31 = QStringLiteral("1234 rue Sainte-Catherine Ouest");
    const QString line35 = QStringLiteral("12 boulevard Saint-Germain-des-Prés");
    // The lengths are asserted so the test still means 31 and 35 characters if the strings are
    // edited.
    ASSERT_EQ(line31.size(), 31);
    ASSERT_EQ(line35.size(), 35);
    Layouts({Layout("DL", 220, 110)});
    TDataAdresse sender = SenderAddress();
    sender.Adresse1 = line35;
    sender.Adresse2 = line31;
    Sender(sender);
    const QByteArray stored = ReadFileBytes(d.ExpFileName);
    TDataPerso recipient = Person("Martin", "Paul");
    recipient.Adresse1 = line31;
    recipient.Adresse2 = line35;
    book = std::make_unique<TContactBook>(d, QList<TDataPerso>{recipient});
    auto dialog = Open(1);
    EXPECT_EQ(Text(*dialog, "E_ExpAdresse1"), line35);
    EXPECT_EQ(Text(*dialog, "E_ExpAdresse2"), line31);
    EXPECT_EQ(Text(*dialog, "E_DestAdresse1"), line31);
    EXPECT_EQ(Text(*dialog, "E_DestAdresse2"), line35);
    // Loading lines longer than the typing limit does not count as a change to the sender.
    EXPECT_FALSE(dialog->ModifExp());
    // Whole on the screen too: the box shows the line from its first
    // character, and it fits in the box.
    for (const char* name : {"E_ExpAdresse1", "E_ExpAdresse2", "E_DestAdresse1", "E_DestAdresse2"}) {
        QLineEdit* box = Edit(*dialog, name);
        // A cursor at 0 means the box shows the line from its first character. TextRoom gives the
        // room inside the box for text.
        EXPECT_EQ(box->cursorPosition(), 0) << name;
        EXPECT_LE(QFontMetrics(box->font()).horizontalAdvance(box->text()), TextRoom(box)) << name;
    }

    Button(*dialog, "B_Imprimer")->click();
    ASSERT_EQ(backend->Jobs.size(), 1);
    EXPECT_EQ(d.DataExpPrint.Adresse1, line35);
    EXPECT_EQ(d.DataDestPrint.Adresse1, line31);
    EXPECT_EQ(d.DataDestPrint.Adresse2, line35);

    // Typed text stops at 30 characters, also in a box that held more.
    Action(*dialog, "M_ModifDest")->trigger();
    Retype(*dialog, "E_DestAdresse2", line35);
    EXPECT_EQ(Text(*dialog, "E_DestAdresse2"), line35.left(30));

    // The long sender lines are no change: nothing asked, nothing written.
    dialog->reject();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(messages.Boxes.isEmpty());
    EXPECT_EQ(ReadFileBytes(d.ExpFileName), stored);
}

TEST_F(EnvelopeDialog, AnEmptySenderTakesTheLoginNameWhichAloneIsNoChange)
{
    Layouts({Layout("DL", 220, 110)});
    auto dialog = Open(1);
    // With no sender file, the sender name is the login name from the hook. It stays editable and
    // does not count as a change.
    EXPECT_EQ(Text(*dialog, "E_Exp"), QStringLiteral("anne"));
    EXPECT_FALSE(dialog->ExpReadOnly());
    EXPECT_FALSE(dialog->ModifExp());
    dialog->reject();
    EXPECT_TRUE(messages.Boxes.isEmpty());
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(EnvelopeDialog, OnlyALetterChangedInTheSenderAsksToSaveIt)
{
    Layouts({Layout("DL", 220, 110)});
    Sender(SenderAddress());
    auto dialog = Open(1);
    Action(*dialog, "M_ModifExp")->trigger();
    EXPECT_FALSE(dialog->ExpReadOnly());
    EXPECT_TRUE(dialog->DestReadOnly());
    // A change only in letter case does not count as a modification, but a changed town does.
    Retype(*dialog, "E_Exp", QStringLiteral("DUPRÉ ANNE"));
    EXPECT_FALSE(dialog->ModifExp());
    Retype(*dialog, "E_ExpVille", QStringLiteral("Rennes"));
    EXPECT_TRUE(dialog->ModifExp());

    messages.Answer(2); // Annuler: the window stays
    dialog->reject();
    EXPECT_TRUE(dialog->isVisible());
    // Answer 6 saves and closes. The question is asked once per reject, and the saved name keeps
    // the case that was typed.
    messages.Answer(6);
    dialog->reject();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(messages.Texts(), (QStringList{kSaveQuestion, kSaveQuestion}));
    const TDataAdresse saved = TDataAdresse::decode(ReadFileBytes(d.ExpFileName).constData());
    EXPECT_EQ(saved.Ville, QStringLiteral("Rennes"));
    EXPECT_EQ(saved.Nom, QStringLiteral("DUPRÉ ANNE"));
}

TEST_F(EnvelopeDialog, AddressLinesShowAsTheyAreStored)
{
    Layouts({Layout("DL", 220, 110)});
    Sender(SenderAddress());
    auto dialog = Open(1);
    Action(*dialog, "M_ModifExp")->trigger();
    for (const char* name : {"E_Exp", "E_ExpAdresse1", "E_ExpVille"}) {
        Edit(*dialog, name)->clear();
        // insert() puts the text in directly rather than by key presses. Ł, ź and the emoji each
        // come back as one '?' while ó stays, and the upper-case comparison keeps the check apart
        // from the case option.
        Edit(*dialog, name)->insert(QString::fromUtf16(u"\u0141\u00f3d\u017a \U0001F600"));
        EXPECT_EQ(Text(*dialog, name).toUpper(), QString::fromUtf16(u"?ÓD? ?")) << name;
    }
    messages.Answer(7); // not saved
    dialog->reject();
}

TEST_F(EnvelopeDialog, AFailedSenderSaveIsSaidAndKeepsTheWindowOpen)
{
    Layouts({Layout("DL", 220, 110)});
    Sender(SenderAddress());
    auto dialog = Open(1);
    Action(*dialog, "M_ModifExp")->trigger();
    Retype(*dialog, "E_ExpVille", QStringLiteral("Rennes"));
    enveloppe::FermeFichierExp(d); // the file can no longer be written
    messages.Answer(6);
    dialog->reject();
    EXPECT_EQ(
        messages.Texts(),
        (QStringList{kSaveQuestion, QStringLiteral("ShowError:Erreur lors de l'écriture dans le fichier ") +
                                        d.ExpFileName}));
    // The save failure is reported with the file name, the window stays open and the typed town is
    // kept.
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(Text(*dialog, "E_ExpVille"), QStringLiteral("Rennes"));
}

TEST_F(EnvelopeDialog, TheCountryEditsFollowTheOptionAndTheSenderBlock)
{
    TDataEnveloppe noSender = Layout("SANS", 220, 110);
    noSender.ImprimeExp = false;
    Layouts({Layout("DL", 220, 110), noSender});
    Sender(SenderAddress());
    auto dialog = Open(1);
    // isHidden reads the widget's own state, so it answers whether or not the window is on screen.
    const auto shown = [&](const char* name) { return !Edit(*dialog, name)->isHidden(); };
    EXPECT_FALSE(shown("E_ExpPays"));
    EXPECT_FALSE(shown("E_DestPays"));
    EXPECT_FALSE(shown("E_ExpLand"));
    EXPECT_FALSE(shown("E_DestLand"));
    QAction* pays = Action(*dialog, "M_ImprimerPays");
    EXPECT_TRUE(pays->isVisible());
    EXPECT_EQ(pays->shortcut(), QKeySequence(QStringLiteral("Ctrl+Alt+P")));
    // The country option shows both country edits, and the recipient's is filled with France from
    // the contact.
    pays->trigger();
    EXPECT_TRUE(pays->isChecked());
    EXPECT_TRUE(shown("E_ExpPays"));
    EXPECT_TRUE(shown("E_DestPays"));
    EXPECT_EQ(Text(*dialog, "E_DestPays"), QStringLiteral("France"));

    // Layout 1 does not print the sender, so the sender block and its country edit are hidden and
    // the action for editing the sender is disabled, while the recipient's country stays.
    dialog->E_ListeEnveloppesClick(1);
    EXPECT_FALSE(shown("E_Exp"));
    EXPECT_FALSE(shown("E_ExpPays"));
    EXPECT_TRUE(shown("E_DestPays"));
    EXPECT_FALSE(Action(*dialog, "M_ModifExp")->isEnabled());
}

TEST_F(EnvelopeDialog, TheCanadianFormShowsProvinceCodesAndTheCountryLines)
{
    // With Canada as the home country, the dialog uses the Canadian form.
    d.LandCountry = QStringLiteral("Canada");
    Layouts({Layout("DL", 220, 110)});
    Sender(SenderAddress()); // province stored as "Québec"
    book = std::make_unique<TContactBook>(
        d, QList<TDataPerso>{
               Person(QStringLiteral("Tremblay"), QStringLiteral("Luc"), QStringLiteral("ontario"))});
    auto dialog = Open(1);
    ASSERT_TRUE(dialog->CanadaLayout());
    EXPECT_FALSE(Action(*dialog, "M_ImprimerPays")->isVisible());
    // In this form the country option is checked though hidden from the menu.
    EXPECT_TRUE(Action(*dialog, "M_ImprimerPays")->isChecked());
    // Provinces show as codes: the stored "Québec" gives QC and the lower-case "ontario" gives ON.
    EXPECT_EQ(Text(*dialog, "E_ExpPays"), QStringLiteral("QC"));
    EXPECT_EQ(Text(*dialog, "E_DestPays"), QStringLiteral("ON"));
    EXPECT_FALSE(Edit(*dialog, "E_ExpLand")->isHidden());
    EXPECT_FALSE(Edit(*dialog, "E_DestLand")->isHidden());
    // Town, province and postal code from left to right.
    EXPECT_LT(Edit(*dialog, "E_DestVille")->x(), Edit(*dialog, "E_DestPays")->x());
    EXPECT_LT(Edit(*dialog, "E_DestPays")->x(), Edit(*dialog, "E_DestCp")->x());
    EXPECT_EQ(Edit(*dialog, "E_ExpVille")->width(), 109);

    // The code differs from the stored name: closing asks to save.
    messages.Answer(7);
    dialog->reject();
    EXPECT_EQ(messages.Texts(), QStringList(kSaveQuestion));
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(EnvelopeDialog, UpperCaseOffBringsTheStoredCaseBackAfterAskingAboutEdits)
{
    Layouts({Layout("DL", 220, 110)});
    Sender(SenderAddress());
    // Set before opening, so the dialog opens with the upper-case option on and shows both
    // addresses in capitals.
    d.MailsUpperCase = true;
    auto dialog = Open(1);
    QAction* majuscule = Action(*dialog, "M_Majuscule");
    EXPECT_TRUE(majuscule->isChecked());
    EXPECT_EQ(Text(*dialog, "E_Exp"), QStringLiteral("DUPRÉ ANNE"));
    EXPECT_EQ(Text(*dialog, "E_Dest"), QStringLiteral("MARTIN PAUL"));

    Action(*dialog, "M_ModifDest")->trigger();
    Retype(*dialog, "E_DestVille", QStringLiteral("lyon"));
    EXPECT_EQ(Text(*dialog, "E_DestVille"), QStringLiteral("LYON"));
    messages.Answer(7);
    // Turning the option off with an edit pending asks first. Answer 7 keeps the option on, leaves
    // the setting unchanged and keeps the typed town.
    majuscule->trigger();
    EXPECT_EQ(messages.Texts(),
              QStringList(QStringLiteral("ShowConfirmation:Les modifications des adresses seront "
                                         "perdues.\rVoulez-vous continuer ?")));
    EXPECT_TRUE(majuscule->isChecked());
    EXPECT_TRUE(d.MailsUpperCase);
    EXPECT_EQ(Text(*dialog, "E_DestVille"), QStringLiteral("LYON"));

    messages.Answer(6);
    // Answer 6 turns the option off and reloads both addresses in their stored case, which drops
    // the typed town.
    majuscule->trigger();
    EXPECT_FALSE(majuscule->isChecked());
    EXPECT_FALSE(d.MailsUpperCase);
    EXPECT_EQ(Text(*dialog, "E_Exp"), QStringLiteral("Dupré Anne"));
    EXPECT_EQ(Text(*dialog, "E_DestVille"), QStringLiteral("Paris"));

    // Without edits nothing is asked.
    messages.Boxes.clear();
    // Off, then on again, with nothing edited asks nothing.
    majuscule->trigger();
    majuscule->trigger();
    EXPECT_TRUE(messages.Boxes.isEmpty());
    EXPECT_EQ(Text(*dialog, "E_Exp"), QStringLiteral("Dupré Anne"));
}

TEST_F(EnvelopeDialog, AnEditableEditShowsItsHint)
{
    Layouts({Layout("DL", 220, 110)});
    Sender(SenderAddress());
    auto dialog = Open(-1);
    // The window is activated so that setFocus gives the edits real focus events, and the waits
    // let them be handled.
    dialog->activateWindow();
    QLabel* info = dialog->findChild<QLabel*>(QStringLiteral("L_Info"));
    Edit(*dialog, "E_DestCp")->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return info->text() == QStringLiteral("Code Postal"); }));
    Edit(*dialog, "E_DestVille")->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return info->text() == QStringLiteral("Ville"); }));
}

TEST(PresentationPrompt, AsksForTheEnvelopeTheWayThePictureShows)
{
    TTestEnv env;
    TFiche_Presentation prompt(env.Decl());
    // Tag 3 selects the vertical presentation, shown by Image3 with Image1 hidden, and the printer
    // name goes into the title.
    prompt.SetTag(3, QStringLiteral("Laser Bureau"));
    prompt.show();
    EXPECT_EQ(prompt.windowTitle(), QStringLiteral("Impression de l'enveloppe"));
    EXPECT_EQ(
        prompt.findChild<QLabel*>(QStringLiteral("L_Title"))->text(),
        QStringLiteral("Imprimer l'enveloppe en présentation Verticale\navec l'imprimante : Laser Bureau"));
    EXPECT_EQ(
        prompt.findChild<QLabel*>(QStringLiteral("Label_Info"))->text(),
        QStringLiteral("Placer l'enveloppe dans l'imprimante. Cliquez sur le bouton OK pour imprimer."));
    EXPECT_FALSE(prompt.findChild<QLabel*>(QStringLiteral("Image3"))->isHidden());
    EXPECT_TRUE(prompt.findChild<QLabel*>(QStringLiteral("Image1"))->isHidden());
    // Cancel rejects the prompt and clears its instruction text.
    prompt.findChild<QPushButton*>(QStringLiteral("Bouton_Cancel"))->click();
    EXPECT_EQ(prompt.result(), QDialog::Rejected);
    EXPECT_TRUE(prompt.findChild<QLabel*>(QStringLiteral("Label_Info"))->text().isEmpty());

    // A printer name too long for the title's width goes on a line of its own.
    const QFont font(QStringLiteral("Arial"), 10, QFont::Bold);
    // Title lays the text out for the given font and width. At 315 pixels, the 60-character name
    // does not fit after "avec l'imprimante : ", so a line break goes before it.
    EXPECT_EQ(
        TFiche_Presentation::Title(QStringLiteral("Horizontale"), QString(60, QLatin1Char('W')), font, 315),
        QStringLiteral("Imprimer l'enveloppe en présentation Horizontale\navec l'imprimante : \n") +
            QString(60, QLatin1Char('W')));
}
