// The contact card through its real widgets: its modes, the save into the
// contact file, the date index and the photo file, the close question, the
// record limit, the address layouts and the alarm-lead dialog.
#include "../shared/widgets/KeyTyping.h"
#include "CardFixture.h"
#include "StepFailure.h"
#include "shared/DateIndexEntries.h"
#include "shared/MessageBoxes.h"
#include "shared/widgets/HelpContext.h"

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QScreen>
#include <QTabWidget>

#include "shared/widgets/TrackBar.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

namespace {

// A contact appended with a birthday, a name day and an other date, whose
// three entries are appended to the date index (dismissed in the viewer).
TDataPerso DatedContact(TCardWorld& w)
{
    // Appended after any earlier contacts; contacts the caller appends later follow it.
    TDataPerso rec = w.AddContact(QStringLiteral("DUPONT"), QStringLiteral("Anne"));
    rec.Ville = QStringLiteral("Lyon");
    rec.eMail = QStringLiteral("anne@exemple.fr");
    rec.Annee = 1980;
    rec.Description = QStringLiteral("Mariage");
    rec.DateAniv = DayMonthToNumDate(10, 1);
    rec.DateFete = DayMonthToNumDate(26, 7);
    rec.DateAutre = DayMonthToNumDate(20, 6);
    rec.AlarmeAniv = 5;
    rec.AlarmeFete = 6;
    rec.AlarmeAutre = 7;
    // The three entries are appended in order, so their indices are the current count and the next
    // two. These are stored as the record's slots before it is written.
    const qint32 first = static_cast<qint32>(w.Entries());
    rec.NumRecAniv = first;
    rec.NumRecFete = first + 1;
    rec.NumRecAutre = first + 2;
    w.WriteContact(rec.NumFiche - 1, rec);
    for (int kind = 0; kind < 3; ++kind) {
        TDataBirthDay e;
        e.NumFiche = rec.NumFiche;
        // Kinds 0, 1 and 2 are the birthday, name day and other date, in the same order as the
        // slots.
        e.NumDate = kind == 0 ? rec.DateAniv : kind == 1 ? rec.DateFete : rec.DateAutre;
        e.Description = GetDescript(kind, rec.Description);
        e.Show = false; // dismissed in the viewer
        w.AddEntry(e);
    }
    return rec;
}

// The bytes of a date-index entry by hand (see the record layout).
QByteArray EntryBytes(const char* numFiche, const char* code, const char* lead, const QByteArray& description,
                      const char* show)
{
    // A 41-byte field: a length byte, then the description, then zeros.
    QByteArray field(41, '\0');
    field[0] = static_cast<char>(description.size());
    field.replace(1, description.size(), description);
    // Joins the hex parts, the field, the show flag and three zero bytes into one entry.
    return Hex(numFiche) + Hex(code) + Hex(lead) + field + Hex(show) + Hex("000000");
}

} // namespace

// ---- Modes -----------------------------------------------------------------

TEST(Card, NewContactWithBirthdayAndNameDayAppendsTheRecordAndTwoEntries)
{
    // An earlier contact and one entry exist first, so both the new contact's number and its
    // entries' indices start after something.
    TCardWorld w;
    w.AddContact(QStringLiteral("AUTRE"), QString());
    TDataBirthDay earlier;
    earlier.NumFiche = 1;
    earlier.NumDate = 4;
    w.AddEntry(earlier);
    w.Show(0);
    // Tag 0 opens a new card: no record is edited, and OK stays off until a name is typed.
    EXPECT_EQ(w.Card().EditIndex(), -1);
    EXPECT_EQ(w.Card().Tag(), 0);
    EXPECT_FALSE(w.Button("Bouton_Ok")->isEnabled());
    EXPECT_TRUE(w.Card().isVisible());

    // Blanks around the name show that the save trims it.
    w.Set("E_Nom", QStringLiteral("  MARTIN "));
    w.Set("E_Prenom", QStringLiteral("Paul"));
    w.Set("E_Ville", QStringLiteral("Paris"));
    w.SetDate("E_JourAniv", "E_MoisAniv", "12", "05");
    w.SetDate("E_JourFete", "E_MoisFete", "29", "06");
    w.Button("Bouton_Ok")->click();

    EXPECT_EQ(w.Card().result(), mrOk);
    EXPECT_FALSE(w.Card().isVisible());
    ASSERT_EQ(w.Contacts(), 2);
    const TDataPerso saved = w.Contact(1);
    EXPECT_EQ(saved.NumFiche, 2);
    EXPECT_EQ(saved.Nom, u"MARTIN"); // trimmed
    EXPECT_EQ(saved.Prenom, u"Paul");
    EXPECT_EQ(saved.Ville, u"Paris");
    EXPECT_EQ(saved.DateAniv, DayMonthToNumDate(12, 5));
    EXPECT_EQ(saved.DateFete, DayMonthToNumDate(29, 6));
    EXPECT_EQ(saved.DateAutre, 0);
    EXPECT_EQ(saved.AlarmeAniv, 3); // the settings' leads for new contacts
    EXPECT_EQ(saved.AlarmeFete, 2);
    // One entry existed already, so the birthday takes slot 1 and the name day slot 2. The unused
    // other date's slot is -1.
    EXPECT_EQ(saved.NumRecAniv, 1);
    EXPECT_EQ(saved.NumRecFete, 2);
    EXPECT_EQ(saved.NumRecAutre, -1);
    EXPECT_EQ(saved.Photo, QString());
    // 12 May is day code 73 ($49), 29 June 121 ($79).
    EXPECT_EQ(ReadFileBytes(w.d().BirthDayFileName).mid(52).toHex(),
              QByteArray(EntryBytes("02000000", "4900", "03", "#Anniversaire", "01") +
                         EntryBytes("02000000", "7900", "02", QByteArray("#F\xEAte"), "01"))
                  .toHex());
    EXPECT_EQ(w.d().DataPerso.NumFiche, 2); // the caller reads the saved contact here
    EXPECT_TRUE(w.Sounds.contains(QStringLiteral("Record.wav")));
    EXPECT_TRUE(w.messages.Boxes.isEmpty());
}

TEST(Card, EditShowsTheRecordOfItsTagAndRewritesItInPlace)
{
    TCardWorld w;
    // DatedContact fills the first record, and another contact follows it, so the rewrite can be
    // seen to stay in place.
    const TDataPerso before = DatedContact(w);
    w.AddContact(QStringLiteral("TROISIEME"), QString());
    w.Show(1);
    EXPECT_EQ(w.Card().EditIndex(), 0);
    EXPECT_EQ(w.Card().Tag(), 0); // reset once read
    EXPECT_EQ(w.Box("E_Nom")->text(), u"DUPONT");
    EXPECT_EQ(w.Box("E_Ville")->text(), u"Lyon");
    EXPECT_EQ(w.Box("E_Annee")->text(), u"1980");
    EXPECT_EQ(w.Box("E_JourAniv")->text(), u"10");
    EXPECT_EQ(w.Box("E_MoisAniv")->text(), u"01");
    EXPECT_EQ(w.Box("E_JourFete")->text(), u"26");
    EXPECT_EQ(w.Box("E_Description")->text(), u"Mariage");
    EXPECT_EQ(w.Card().Fiche_Alarmes()->TB_Fete()->value(), 6);
    // The same age text as the year test's age case for 10/01/1980.
    EXPECT_EQ(w.Label("L_Age")->text(), u"44 ans 2 mois et 5 jours");
    // Just opened, nothing counts as changed yet.
    EXPECT_FALSE(w.Card().Modifie());

    w.SetDate("E_JourAutre", "E_MoisAutre", "", ""); // the other date cleared
    w.Set("E_Ville", QStringLiteral("Lille"));
    w.Button("Bouton_Ok")->click();
    EXPECT_EQ(w.Card().result(), mrOk);
    ASSERT_EQ(w.Contacts(), 2);
    const TDataPerso saved = w.Contact(0);
    EXPECT_EQ(saved.NumFiche, 1);
    EXPECT_EQ(saved.Ville, u"Lille");
    EXPECT_EQ(saved.DateAutre, 0);
    EXPECT_EQ(saved.NumRecAutre, before.NumRecAutre); // the slot is kept
    EXPECT_EQ(saved.AlarmeFete, 6);
    EXPECT_EQ(w.Contact(1).Nom, u"TROISIEME");
    ASSERT_EQ(w.Entries(), 3);
    EXPECT_TRUE(w.Entry(0).Show); // a save re-arms the dates it keeps
    EXPECT_TRUE(w.Entry(1).Show);
    // The cleared date's entry keeps its label but gets date 0 and no show.
    EXPECT_EQ(w.Entry(2).NumDate, 0);
    EXPECT_FALSE(w.Entry(2).Show);
    EXPECT_EQ(w.Entry(2).Description, u"Mariage");
}

TEST(Card, AddingABirthdayToAnEditedContactAppendsOneEntry)
{
    TCardWorld w;
    DatedContact(w);
    w.AddContact(QStringLiteral("SANS"), QStringLiteral("Date"));
    // Show(2) opens the second record, which has no dates.
    w.Show(2);
    w.SetDate("E_JourAniv", "E_MoisAniv", "02", "03");
    w.Button("Bouton_Ok")->click();
    ASSERT_EQ(w.Entries(), 4);
    // The dated contact's three entries take indices 0 to 2, so the new birthday gets 3.
    EXPECT_EQ(w.Contact(1).NumRecAniv, 3);
    EXPECT_EQ(w.Contact(1).NumRecFete, -1);
    EXPECT_EQ(w.Entry(3).NumFiche, 2);
    EXPECT_EQ(w.Entry(3).NumDate, DayMonthToNumDate(2, 3));
    EXPECT_EQ(w.Entry(3).Description, u"#Anniversaire");
}

TEST(Card, DuplicateAppendsACopyWithItsOwnEntriesAndPhoto)
{
    TCardWorld w;
    TDataPerso original = DatedContact(w);
    // Image1.bmp is named after contact 1.
    w.Picture(w.Persodat() + QStringLiteral("Image1.bmp"), QSize(80, 80), Qt::red);
    original.Photo = QStringLiteral("Image1.bmp");
    w.WriteContact(0, original);
    const QByteArray originalBytes = original.encode();
    // A tag of -1 opens the first record as a copy, to be saved as a new contact.
    w.Show(-1);
    EXPECT_EQ(w.Card().EditIndex(), -1);
    EXPECT_EQ(w.Box("E_Nom")->text(), u"DUPONT");
    EXPECT_TRUE(w.Card().HasPhoto());
    w.Set("E_Prenom", QStringLiteral("Luc"));
    w.Button("Bouton_Ok")->click();

    ASSERT_EQ(w.Contacts(), 2);
    EXPECT_EQ(w.Contact(0).encode(), originalBytes); // the copied record is untouched
    const TDataPerso copy = w.Contact(1);
    EXPECT_EQ(copy.NumFiche, 2);
    EXPECT_EQ(copy.Prenom, u"Luc");
    // The copy gets three new entries after the original's three, all shown again.
    EXPECT_EQ(copy.NumRecAniv, 3);
    EXPECT_EQ(copy.NumRecFete, 4);
    EXPECT_EQ(copy.NumRecAutre, 5);
    ASSERT_EQ(w.Entries(), 6);
    for (int i = 3; i < 6; ++i) {
        EXPECT_EQ(w.Entry(i).NumFiche, 2);
        EXPECT_TRUE(w.Entry(i).Show);
    }
    EXPECT_EQ(w.Entry(5).Description, u"Mariage");
    // The photo is copied under the copy's own number, and the original file keeps its red
    // picture.
    EXPECT_EQ(copy.Photo, u"Image2.bmp");
    EXPECT_TRUE(QFile::exists(w.Persodat() + QStringLiteral("Image2.bmp")));
    EXPECT_EQ(QImage(w.Persodat() + QStringLiteral("Image1.bmp")).pixelColor(40, 40), QColor(Qt::red));
}

TEST(Card, ReadingPastTheEndWarnsAndShowsAnEmptyCardSavedAsNew)
{
    TCardWorld w;
    DatedContact(w);
    w.Show(1);
    w.Card().done(mrCancel);
    w.Show(2); // the file holds one record: the card's index would append
    EXPECT_EQ(w.Texts(), QStringList({"Lecture au-delà de la fin de fichier !"}));
    EXPECT_EQ(w.Box("E_Nom")->text(), QString());
    EXPECT_EQ(w.Box("E_JourAniv")->text(), QString());
    EXPECT_FALSE(w.Card().HasPhoto());
    // EditIndex -1: the empty card is handled as a new contact.
    EXPECT_EQ(w.Card().EditIndex(), -1);
    // Saving it appends a contact of its own, with entries of its own.
    w.Set("E_Nom", QStringLiteral("NOUVEAU"));
    w.SetDate("E_JourAniv", "E_MoisAniv", "01", "01");
    w.Button("Bouton_Ok")->click();
    ASSERT_EQ(w.Contacts(), 2);
    EXPECT_EQ(w.Contact(1).NumFiche, 2);
    EXPECT_EQ(w.Contact(1).NumRecAniv, 3);
    // The first entry still belongs to contact 1.
    EXPECT_EQ(w.Entry(0).NumFiche, 1);
}

// ---- OK, the change test and the close question ------------------------------

TEST(Card, OkIsEnabledByANameOrAFirstNameNotByBlanks)
{
    TCardWorld w;
    w.Show(0);
    const struct
    {
        const char* Nom;
        const char* Prenom;
        bool Enabled;
    } cases[] = {
        {"", "", false}, {"   ", "  ", false}, {"MARTIN", "", true}, {"", "Anne", true}, {" ", "", false}};
    // Blanks alone do not count as a name. One non-blank name or first name enables OK.
    for (const auto& c : cases) {
        w.Set("E_Nom", QString::fromLatin1(c.Nom));
        w.Set("E_Prenom", QString::fromLatin1(c.Prenom));
        EXPECT_EQ(w.Button("Bouton_Ok")->isEnabled(), c.Enabled) << c.Nom << "/" << c.Prenom;
    }
}

TEST(Card, WhichChangesCount)
{
    // Each row changes one thing on an opened dated contact that has a photo, and says whether
    // Modifie should report it. Trimmed blanks, leads alone, removing the photo alone and clearing
    // both names do not count.
    const struct
    {
        const char* What;
        std::function<void(TCardWorld&)> Change;
        bool Changed;
    } cases[] = {
        {"nothing", [](TCardWorld&) {}, false},
        {"a text field", [](TCardWorld& w) { w.Set("E_Fax", QStringLiteral("01")); }, true},
        {"the web address", [](TCardWorld& w) { w.Set("E_Web", QStringLiteral("x.fr")); }, true},
        {"blanks around a text", [](TCardWorld& w) { w.Set("E_Ville", QStringLiteral(" Lyon  ")); }, false},
        {"the year", [](TCardWorld& w) { w.Set("E_Annee", QStringLiteral("1981")); }, true},
        {"the private flag", [](TCardWorld& w) { w.Prive()->setChecked(true); }, true},
        {"a date", [](TCardWorld& w) { w.Set("E_MoisFete", QStringLiteral("08")); }, true},
        {"the description", [](TCardWorld& w) { w.Set("E_Description", QStringLiteral("Noces")); }, true},
        {"only the leads", [](TCardWorld& w) { w.d().DataPerso.AlarmeAniv = 9; }, false},
        {"only removing the photo", [](TCardWorld& w) { w.Card().Photo()->clear(); }, false},
        {"no name left",
         [](TCardWorld& w) {
             w.Set("E_Nom", QString());
             w.Set("E_Prenom", QString());
         },
         false},
    };
    for (const auto& c : cases) {
        TCardWorld w;
        TDataPerso rec = DatedContact(w);
        // A photo file exists, so removing it really empties the photo box.
        w.Picture(w.Persodat() + QStringLiteral("Image1.bmp"), QSize(8, 8), Qt::blue);
        rec.Photo = QStringLiteral("Image1.bmp");
        w.WriteContact(0, rec);
        w.Show(1);
        c.Change(w);
        EXPECT_EQ(w.Card().Modifie(), c.Changed) << c.What;
    }
}

TEST(Card, CloseQuestionOnAnnulerEscAndTheCloseBox)
{
    const struct
    {
        const char* How;
        std::function<void(TCardWorld&)> Leave;
        const char* Sound;
    } ways[] = {
        {"Annuler", [](TCardWorld& w) { w.Button("Bouton_Annuler")->click(); }, "Cancel.wav"},
        {"Esc", [](TCardWorld& w) { QTest::keyClick(w.Box("E_Prenom"), Qt::Key_Escape); }, "Cancel.wav"},
        {"close box", [](TCardWorld& w) { w.Card().close(); }, nullptr},
    };
    const QString question =
        QStringLiteral("La fiche a été modifiée, voulez-vous sauvegarder\ravant de quitter ?");
    // Each way of leaving is tried with each answer. Cancel keeps the card open; No closes without
    // saving; Yes saves and closes with mrOk.
    for (const auto& way : ways) {
        for (const int answer : {int(mrCancel), int(mrNo), int(mrYes)}) {
            TCardWorld w;
            w.Show(0);
            // A first name alone makes the card worth asking about.
            w.Set("E_Prenom", QStringLiteral("Anne"));
            w.messages.Answer(answer);
            way.Leave(w);
            ASSERT_EQ(w.Texts(), QStringList({question})) << way.How;
            // Routine names the message function that showed the question.
            EXPECT_EQ(w.messages.Boxes[0].Routine, u"ShowConfirmationCancel");
            if (way.Sound) {
                EXPECT_TRUE(w.Sounds.contains(QString::fromLatin1(way.Sound))) << way.How;
            }
            EXPECT_EQ(w.Card().isVisible(), answer == mrCancel) << way.How << answer;
            EXPECT_EQ(w.Contacts(), answer == mrYes ? 1 : 0) << way.How << answer;
            if (answer != mrCancel) {
                EXPECT_EQ(w.Card().result(), answer == mrYes ? mrOk : mrCancel);
            }
        }
    }
}

TEST(Card, NoQuestionWithoutAChangeOrWithoutAName)
{
    TCardWorld w;
    w.Show(0);
    // The name is only blanks: even with a town, nothing is worth keeping, so no question is
    // asked.
    w.Set("E_Nom", QStringLiteral("   "));
    w.Set("E_Ville", QStringLiteral("Lyon")); // no name: nothing worth keeping
    w.Button("Bouton_Annuler")->click();
    EXPECT_FALSE(w.Card().isVisible());
    EXPECT_EQ(w.Card().result(), mrCancel);

    // The same world reopens the first record, and closing it unchanged asks nothing.
    DatedContact(w);
    w.Show(1);
    w.Card().close();
    EXPECT_FALSE(w.Card().isVisible());
    EXPECT_TRUE(w.messages.Boxes.isEmpty());
}

TEST(Card, ChecksAtOkKeepTheCardOpen)
{
    const struct
    {
        const char* What;
        std::function<void(TCardWorld&)> Enter;
        const char* Message;
        const char* Focus;
    } cases[] = {
        {"name day with only a day", [](TCardWorld& w) { w.Set("E_JourFete", QStringLiteral("12")); },
         "La date de fête n'est pas valide !", "E_JourFete"},
        {"31 April as name day", [](TCardWorld& w) { w.SetDate("E_JourFete", "E_MoisFete", "31", "04"); },
         "La date de fête n'est pas valide !", "E_JourFete"},
        {"31 April as birthday", [](TCardWorld& w) { w.SetDate("E_JourAniv", "E_MoisAniv", "31", "04"); },
         "31 et 04 ne forment pas une date valide", "E_JourAniv"},
        {"30 February as other date",
         [](TCardWorld& w) { w.SetDate("E_JourAutre", "E_MoisAutre", "30", "02"); },
         "30 et 02 ne forment pas une date valide", "E_JourAutre"},
        {"two-digit year", [](TCardWorld& w) { w.Set("E_Annee", QStringLiteral("80")); },
         "Attention ! Vous devez saisir l'année sur 4 chiffres.", "E_Annee"},
        {"year without a birthday", [](TCardWorld& w) { w.Set("E_Annee", QStringLiteral("1980")); },
         "  1980\rn'est pas une date valide !", "E_Annee"},
        {"the birthday's mark as label",
         [](TCardWorld& w) { w.Set("E_Description", QStringLiteral(" #anniversaire")); }, nullptr,
         "E_Description"},
        {"the name day's mark as label",
         [](TCardWorld& w) { w.Set("E_Description", QStringLiteral("#FÊTE")); }, nullptr, "E_Description"},
    };
    // Each case puts one bad value next to a name. OK must show exactly one message, save nothing,
    // keep the card open and put the focus on the box holding that value. The two label cases
    // refuse the birthday's or the name day's mark as a description, whatever its case and blanks;
    // the message names #Anniversaire in both.
    for (const auto& c : cases) {
        TCardWorld w;
        w.Show(0);
        w.Set("E_Nom", QStringLiteral("MARTIN"));
        c.Enter(w);
        w.Button("Bouton_Ok")->click();
        EXPECT_TRUE(w.Card().isVisible()) << c.What;
        EXPECT_EQ(w.Contacts(), 0) << c.What;
        ASSERT_EQ(w.messages.Boxes.size(), 1) << c.What;
        if (c.Message) {
            EXPECT_EQ(w.messages.Boxes[0].Text, QString::fromUtf8(c.Message)) << c.What;
        } else {
            EXPECT_TRUE(w.messages.Boxes[0].Text.contains(QStringLiteral("#Anniversaire"))) << c.What;
        }
        EXPECT_EQ(QApplication::focusWidget(), w.Box(c.Focus)) << c.What;
    }
}

TEST(Card, CheckedDatesAreEmptiedAndTheYearRemovedAtOk)
{
    TCardWorld w;
    w.Show(0);
    w.Set("E_Nom", QStringLiteral("MARTIN"));
    w.SetDate("E_JourAniv", "E_MoisAniv", "31", "04");
    // The first OK empties the impossible 31/04, and the card stays open.
    w.Button("Bouton_Ok")->click();
    EXPECT_EQ(w.Box("E_JourAniv")->text(), QString());
    EXPECT_EQ(w.Box("E_MoisAniv")->text(), QString());
    w.SetDate("E_JourAniv", "E_MoisAniv", "29", "02");
    w.Set("E_Annee", QStringLiteral("2023"));
    // The second OK keeps 29/02 but removes 2023, a year with no 29 February.
    w.Button("Bouton_Ok")->click();
    EXPECT_EQ(w.Box("E_Annee")->text(), QString()); // no 29 February in 2023
    // A third OK, with nothing left to check, saves.
    w.Button("Bouton_Ok")->click();
    EXPECT_FALSE(w.Card().isVisible());
    // 29/02 is stored as 366.
    EXPECT_EQ(w.Contact(0).DateAniv, 366);
    EXPECT_EQ(w.Contact(0).Annee, 0);
}

TEST(Card, InvalidEmailKeptOnlyWhenTheUserSaysSo)
{
    TCardWorld w;
    w.Show(0);
    w.Set("E_Nom", QStringLiteral("MARTIN"));
    w.Set("E_eMail", QStringLiteral("martin"));
    // No keeps the card open on the web page with the focus on the address. Yes keeps the address
    // as typed and saves.
    w.messages.Answer(mrNo);
    w.Button("Bouton_Ok")->click();
    EXPECT_TRUE(w.Card().isVisible());
    EXPECT_EQ(w.Card().findChild<QTabWidget*>(QStringLiteral("PageInfos"))->currentWidget()->objectName(),
              u"TabWeb");
    EXPECT_EQ(QApplication::focusWidget(), w.Box("E_eMail"));
    w.messages.Answer(mrYes);
    w.Button("Bouton_Ok")->click();
    EXPECT_FALSE(w.Card().isVisible());
    EXPECT_EQ(w.Contact(0).eMail, u"martin");
}

// ---- Record limit ------------------------------------------------------------

TEST(Card, RecordLimitRefusesANewContactButAnEditStillSaves)
{
    TCardWorld w;
    DatedContact(w);
    // The rest of the 32,500 records (removed ones count too) as a hole.
    QFile file(w.d().PersoFileName);
    // Grows the file to the limit times the record size without writing any records, so Contacts()
    // counts the limit.
    ASSERT_TRUE(file.resize(qint64(UDeclar::MaxRecords) * TDataPerso::Size));
    // Tags 0 and -1 both append, so both are refused with mrNo, the card closes, and no entry is
    // added.
    for (const qint32 tag : {0, -1}) {
        w.messages.Boxes.clear();
        w.Show(tag);
        w.Set("E_Nom", QStringLiteral("ENCORE"));
        w.Button("Bouton_Ok")->click();
        EXPECT_EQ(w.Texts(), QStringList({"Vous ne pouvez pas enregistrer plus de 32500 fiches"})) << tag;
        EXPECT_EQ(w.Card().result(), mrNo);
        EXPECT_FALSE(w.Card().isVisible());
        EXPECT_EQ(w.Contacts(), UDeclar::MaxRecords);
        EXPECT_EQ(w.Entries(), 3);
    }
    w.messages.Boxes.clear();
    // Editing an existing record takes no new slot, so it still saves.
    w.Show(1);
    w.Set("E_Nom", QStringLiteral("MODIFIE"));
    w.Button("Bouton_Ok")->click();
    EXPECT_EQ(w.Card().result(), mrOk);
    EXPECT_EQ(w.Contact(0).Nom, u"MODIFIE");
    EXPECT_TRUE(w.messages.Boxes.isEmpty());
}

TEST(Card, TextBoxesShowTheStoredFormAsTheUserTypes)
{
    TCardWorld w;
    w.Show(0);
    // Typed: a letter outside Windows-1252 is "?" at once.
    w.Box("E_Ville")->setFocus();
    TypeKeys(w.Box("E_Ville"), QString::fromUtf16(u"\u0141\u00f3d\u017a"));
    // The two letters outside the code page become ?, and ó is kept.
    EXPECT_EQ(w.Box("E_Ville")->text(), QString::fromUtf16(u"?ód?"));
    // Pasted into every text box, a character outside the BMP too.
    const char* const boxes[] = {"E_Nom",        "E_Prenom", "E_Adresse1", "E_Adresse2",
                                 "E_CodePostal", "E_Ville",  "E_Pays",     "E_Tel1",
                                 "E_Tel2",       "E_Mobile", "E_TelPro",   "E_Poste",
                                 "E_Fax",        "E_eMail",  "E_Web",      "E_Description"};
    for (const char* name : boxes) {
        QLineEdit* box = w.Box(name);
        ASSERT_NE(box, nullptr) << name;
        box->clear();
        // The emoji is one character made of two UTF-16 units and gives a single ?, so each box
        // holds two.
        box->insert(QString::fromUtf16(u"\u0142\U0001F600"));
        EXPECT_EQ(box->text(), u"??") << name;
    }
    for (const char* name : boxes)
        w.Box(name)->clear();
    w.Set("E_Nom", QStringLiteral("MARTIN"));
    w.Box("E_Ville")->insert(QString::fromUtf16(u"\u0142\U0001F600"));
    w.Button("Bouton_Ok")->click();
    ASSERT_EQ(w.Contacts(), 1);
    EXPECT_EQ(w.Contact(0).Ville, u"??");
}

// ---- Photos ---------------------------------------------------------------------

TEST(CardPhoto, MissingPhotoFileOpensEmptyAndSavesNoName)
{
    TCardWorld w;
    TDataPerso rec = DatedContact(w);
    rec.Photo = QStringLiteral("Image1.bmp"); // no such file
    w.WriteContact(0, rec);
    // Opening finds no file and shows no photo.
    w.Show(1);
    EXPECT_FALSE(w.Card().HasPhoto());
    w.Set("E_Ville", QStringLiteral("Nice"));
    w.Button("Bouton_Ok")->click();
    // The save then stores an empty photo name.
    EXPECT_EQ(w.Contact(0).Photo, QString());
}

TEST(CardPhoto, ASaveAfterARenumberingNeverWritesOverAnotherContactsPhoto)
{
    TCardWorld w;
    // After a purge, the first contact (once the second) still names its
    // photo after its old number, which is now the second contact's.
    TDataPerso first = w.AddContact(QStringLiteral("PREMIER"), QString());
    first.Photo = QStringLiteral("Image2.bmp");
    w.WriteContact(0, first);
    w.Picture(w.Persodat() + QStringLiteral("Image2.bmp"), QSize(80, 80), Qt::red);
    w.AddContact(QStringLiteral("SECOND"), QString());
    const QString chosen = w.Picture(w.env.TempDir() + QStringLiteral("bleu.bmp"), QSize(40, 40), Qt::blue);
    w.Card().SetPictureChooser([chosen](TFiche_Perso&) { return chosen; });

    // The second contact gets a new photo while the first contact names Image2.bmp.
    w.Show(2);
    w.Button("Bouton_Photo")->click();
    EXPECT_TRUE(w.Card().PhotoChanged());
    EXPECT_TRUE(w.Card().Modifie());
    w.Button("Bouton_Ok")->click();
    // It is written as Image3.bmp, not over the first contact's Image2.bmp.
    EXPECT_EQ(w.Contact(1).Photo, u"Image3.bmp");
    EXPECT_EQ(QImage(w.Persodat() + QStringLiteral("Image2.bmp")).pixelColor(1, 1), QColor(Qt::red));
    EXPECT_EQ(QImage(w.Persodat() + QStringLiteral("Image3.bmp")).pixelColor(1, 1), QColor(Qt::blue));

    // The first contact keeps writing its own file.
    w.Show(1);
    // The first contact still shows its red photo.
    EXPECT_EQ(w.Shown().pixelColor(1, 1), QColor(Qt::red));
    w.Set("E_Prenom", QStringLiteral("Paul"));
    w.Button("Bouton_Ok")->click();
    // It keeps Image2.bmp, and Image3.bmp stays blue.
    EXPECT_EQ(w.Contact(0).Photo, u"Image2.bmp");
    EXPECT_EQ(QImage(w.Persodat() + QStringLiteral("Image3.bmp")).pixelColor(1, 1), QColor(Qt::blue));
}

TEST(CardPhoto, APhotoNameThatIsNoBareFileNameIsNeverOpenedNorWritten)
{
    TCardWorld w;
    const QString outside =
        w.Picture(w.env.TempDir() + QStringLiteral("outside.bmp"), QSize(8, 8), Qt::green);
    TDataPerso rec = w.AddContact(QStringLiteral("MARTIN"), QString());
    // A name with a folder part points outside the photo folder.
    rec.Photo = QStringLiteral("../outside.bmp");
    w.WriteContact(0, rec);
    const QString chosen = w.Picture(w.env.TempDir() + QStringLiteral("bleu.bmp"), QSize(8, 8), Qt::blue);
    w.Card().SetPictureChooser([chosen](TFiche_Perso&) { return chosen; });
    w.Show(1);
    // That file is not opened, so the card shows no photo.
    EXPECT_FALSE(w.Card().HasPhoto());
    w.Button("Bouton_Photo")->click();
    w.Button("Bouton_Ok")->click();
    // The new photo goes to the numbered Image1.bmp, and the outside file stays green.
    EXPECT_EQ(w.Contact(0).Photo, u"Image1.bmp");
    EXPECT_EQ(QImage(outside).pixelColor(1, 1), QColor(Qt::green));
}

TEST(CardPhoto, AStoredNameOtherThanANumberedPhotosIsReplacedNotWritten)
{
    // Names of data files a damaged or foreign record may hold.
    const char* const names[] = {"Memo.fic", "Filepers.fic", "Kestrova.cfg",
                                 "../x.bmp", "Image.bmp",    "Image1.bmp.fic"};
    for (const char* stored : names) {
        SCOPED_TRACE(stored);
        TCardWorld w;
        // cleanPath resolves the ../ name to the file it would reach.
        const QString target = QDir::cleanPath(w.Persodat() + QString::fromLatin1(stored));
        TDataPerso rec = w.AddContact(QStringLiteral("MARTIN"), QString());
        rec.Photo = QString::fromLatin1(stored);
        w.WriteContact(0, rec);
        // Files that do not exist yet are made, so every name has bytes to compare.
        if (!QFile::exists(target)) WriteFileBytes(target, "kept as it is");
        const QByteArray before = ReadFileBytes(target);
        const QString chosen = w.Picture(w.env.TempDir() + QStringLiteral("bleu.bmp"), QSize(8, 8), Qt::blue);
        w.Card().SetPictureChooser([chosen](TFiche_Perso&) { return chosen; });

        w.Show(1);
        w.Button("Bouton_Photo")->click();
        w.Button("Bouton_Ok")->click();
        EXPECT_FALSE(w.Card().isVisible());
        // A bitmap starts with BM, as SavedPhotoIsTheFittedBitmap shows, so unchanged first two
        // bytes mean none was written. When the target is the contact file itself, the save
        // rewrites its records, so only these two bytes are compared.
        EXPECT_EQ(ReadFileBytes(target).left(2), before.left(2)); // no bitmap written over it
        if (target != w.d().PersoFileName) {
            EXPECT_EQ(ReadFileBytes(target), before);
        }
        // Each such name is replaced by the numbered name.
        EXPECT_EQ(w.Contact(0).Photo, u"Image1.bmp");
        EXPECT_EQ(QImage(w.Persodat() + QStringLiteral("Image1.bmp")).pixelColor(1, 1), QColor(Qt::blue));
    }
}

TEST(CardPhoto, AFailedSaveLeavesThePhotoFilesAsTheyWere)
{
    // The contact file is read-only when the card saves, after the photo.
    struct TCase
    {
        const char* Name;
        qint32 Tag;
        bool OwnPhoto; // the edited contact has its own photo file
    };
    const TCase cases[] = {
        {"new contact", 0, false}, {"edited, no photo yet", 1, false}, {"edited, own photo", 1, true}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TCardWorld w;
        TDataPerso rec = w.AddContact(QStringLiteral("MARTIN"), QString());
        const QString own = w.Persodat() + QStringLiteral("Image1.bmp");
        if (c.OwnPhoto) {
            rec.Photo = QStringLiteral("Image1.bmp");
            w.WriteContact(0, rec);
            w.Picture(own, QSize(8, 8), Qt::red);
        }
        const QByteArray ownBefore = ReadFileBytes(own);
        const QString chosen = w.Picture(w.env.TempDir() + QStringLiteral("bleu.bmp"), QSize(8, 8), Qt::blue);
        w.Card().SetPictureChooser([chosen](TFiche_Perso&) { return chosen; });
        w.Show(c.Tag);
        if (c.Tag == 0) w.Set("E_Nom", QStringLiteral("DURAND"));
        w.messages.Answer(mrNo); // the photo there is replaced, not removed
        w.Button("Bouton_Photo")->click();
        // The question's box is cleared so that only the failed save's message is counted.
        w.messages.Boxes.clear();
        w.d().PersoFile.Close();
        // Reopening read-only makes the record write fail after the photo step.
        ASSERT_TRUE(w.d().PersoFile.OpenReadOnly(w.d().PersoFileName));
        w.Button("Bouton_Ok")->click();

        EXPECT_TRUE(w.Card().isVisible());
        ASSERT_EQ(w.messages.Boxes.size(), 1);
        EXPECT_EQ(w.messages.Boxes[0].Routine, u"ShowError");
        // No own photo file is created, an existing one keeps its bytes, and no other numbered
        // file appears.
        EXPECT_EQ(QFile::exists(own), c.OwnPhoto);
        EXPECT_EQ(ReadFileBytes(own), ownBefore);
        EXPECT_FALSE(QFile::exists(w.Persodat() + QStringLiteral("Image2.bmp")));
    }
}

TEST(CardPhoto, SavedPhotoIsTheFittedBitmap)
{
    TCardWorld w;
    const QString chosen =
        w.Picture(w.env.TempDir() + QStringLiteral("large.bmp"), QSize(1000, 500), Qt::blue);
    w.Card().SetPictureChooser([chosen](TFiche_Perso&) { return chosen; });
    w.Show(0);
    w.Set("E_Nom", QStringLiteral("MARTIN"));
    w.Button("Bouton_Photo")->click();
    // 1000 by 500 fitted to the 80-wide box is 80 by 40. It is centred by moving down (80 - 40) /
    // 2 = 20, so it sits at 341,79.
    EXPECT_EQ(w.Card().Photo()->geometry(), QRect(341, 79, 80, 40));
    EXPECT_EQ(w.Sounds.count(QStringLiteral("Photo.wav")), 1);
    w.Button("Bouton_Ok")->click();
    const QImage saved(w.Persodat() + QStringLiteral("Image1.bmp"));
    // The saved file has the fitted size, not the chosen one, and is written as a bitmap.
    EXPECT_EQ(saved.size(), QSize(80, 40));
    EXPECT_EQ(ReadFileBytes(w.Persodat() + QStringLiteral("Image1.bmp")).left(2), "BM");
}

TEST(CardPhoto, RemovingAPhotoAsksAndSavesNoName)
{
    TCardWorld w;
    TDataPerso rec = w.AddContact(QStringLiteral("MARTIN"), QString());
    rec.Photo = QStringLiteral("Image1.bmp");
    w.WriteContact(0, rec);
    w.Picture(w.Persodat() + QStringLiteral("Image1.bmp"), QSize(80, 80), Qt::red);
    // Fails the test if the chooser is called: answering Yes removes the photo without choosing
    // another.
    w.Card().SetPictureChooser([](TFiche_Perso&) -> QString {
        ADD_FAILURE() << "the picture dialog opened";
        return {};
    });
    // 35 shows that only removing leaves the help context alone.
    SetHelpContext(&w.Card(), 35);
    w.Show(1);
    w.messages.Answer(mrYes);
    w.Button("Bouton_Photo")->click();
    EXPECT_EQ(w.Texts(),
              QStringList({"Une photo existe déjà pour cette fiche, voulez-vous simplement la retirer ?"}));
    EXPECT_FALSE(w.Card().HasPhoto());
    EXPECT_EQ(w.Card().CurrentHelpContext(), 35);
    w.Set("E_Prenom", QStringLiteral("Paul"));
    w.Button("Bouton_Ok")->click();
    EXPECT_EQ(w.Contact(0).Photo, QString());
    EXPECT_TRUE(QFile::exists(w.Persodat() + QStringLiteral("Image1.bmp"))); // the file stays
}

// ---- Failed saves ------------------------------------------------------------------

TEST(CardSave, AContactThatCannotBeWrittenLeavesNoAlarmBehind)
{
    TCardWorld w;
    DatedContact(w);
    // The contact file can be read but no longer written.
    w.d().PersoFile.Close();
    ASSERT_TRUE(w.d().PersoFile.OpenReadOnly(w.d().PersoFileName));
    w.Show(0);
    w.Set("E_Nom", QStringLiteral("MARTIN"));
    w.SetDate("E_JourAniv", "E_MoisAniv", "12", "05");
    w.SetDate("E_JourAutre", "E_MoisAutre", "01", "09");
    // Two dates are filled, so two entries are appended before the record write fails.
    w.Button("Bouton_Ok")->click();

    ASSERT_EQ(w.messages.Boxes.size(), 1);
    EXPECT_EQ(w.messages.Boxes[0].Routine, u"ShowError");
    // The message names the contact file.
    EXPECT_TRUE(w.messages.Boxes[0].Text.contains(w.d().PersoFileName));
    EXPECT_TRUE(w.Card().isVisible());
    EXPECT_EQ(w.Contacts(), 1);
    EXPECT_EQ(w.Entries(), 3); // the two it appended are cut off again
    EXPECT_FALSE(w.Sounds.contains(QStringLiteral("Record.wav")));

    // Once the file can be written again, the same card saves.
    w.d().PersoFile.Close();
    // OpenOrCreate opens the existing file for writing again.
    ASSERT_TRUE(w.d().PersoFile.OpenOrCreate(w.d().PersoFileName));
    w.Button("Bouton_Ok")->click();
    EXPECT_FALSE(w.Card().isVisible());
    ASSERT_EQ(w.Contacts(), 2);
    // Cutting off the first try's entries left indices 3 and 4 free again, so they are reused.
    EXPECT_EQ(w.Contact(1).NumRecAniv, 3);
    EXPECT_EQ(w.Contact(1).NumRecAutre, 4);
}

TEST(CardSave, AFailedSaveSaysTheFileAndTheSystemsWords)
{
    TCardWorld w;
    DatedContact(w);
    const QByteArray before = ReadFileBytes(w.d().PersoFileName);
    w.Show(0);
    w.Set("E_Nom", QStringLiteral("MARTIN"));
    {
        // Writes on the contact file's handle fail with EIO while refused is in scope.
        const TWriteRefusal refused(w.d().PersoFile.Handle(), EIO);
        w.Button("Bouton_Ok")->click();
        EXPECT_TRUE(refused.Refused());
    }
    ASSERT_EQ(w.messages.Boxes.size(), 1);
    EXPECT_EQ(w.messages.Boxes[0].Routine, u"ShowError");
    // The message gives the file name and the system's text for the error, each on its own line.
    EXPECT_EQ(w.messages.Boxes[0].Text,
              QStringLiteral("Impossible d'écrire dans le fichier %1\r%2\r"
                             "La fiche n'a pas été enregistrée.")
                  .arg(w.d().PersoFileName, QString::fromLocal8Bit(std::strerror(EIO))));
    EXPECT_TRUE(w.Card().isVisible());
    // The contact file is left byte for byte as it was.
    EXPECT_EQ(ReadFileBytes(w.d().PersoFileName), before);
}

TEST(CardSave, AFailedEditPutsBackTheEntriesItRewrote)
{
    TCardWorld w;
    DatedContact(w);
    const QByteArray before = ReadFileBytes(w.d().BirthDayFileName);
    // The changed birthday rewrites its entry before the record write fails.
    w.Show(1);
    w.SetDate("E_JourAniv", "E_MoisAniv", "11", "11");
    w.d().PersoFile.Close();
    ASSERT_TRUE(w.d().PersoFile.OpenReadOnly(w.d().PersoFileName));
    w.Button("Bouton_Ok")->click();
    EXPECT_TRUE(w.Card().isVisible());
    // Byte for byte: the entries keep even their dismissals.
    EXPECT_EQ(ReadFileBytes(w.d().BirthDayFileName), before);
}

// ---- Address layout --------------------------------------------------------------

namespace {

// The next control Tab may move to after Widget.
QWidget* NextTabStop(QWidget* widget)
{
    // Walks the focus chain past widgets that Tab skips. It assumes the chain holds at least one
    // widget that Tab takes.
    QWidget* next = widget->nextInFocusChain();
    while (!(next->focusPolicy() & Qt::TabFocus))
        next = next->nextInFocusChain();
    return next;
}

} // namespace

TEST(CardLayout, CanadaReadsTownThenProvinceAndPostalCode)
{
    // The country is given in lowercase, and the Canada layout is still used.
    TCardWorld w(QStringLiteral("canada"));
    TFiche_Perso& card = w.Card();
    EXPECT_EQ(w.Label("L_Pays")->text(), u"Province");
    EXPECT_EQ(w.Box("E_Ville")->pos(), QPoint(50, 115));
    EXPECT_EQ(w.Box("E_Pays")->pos(), QPoint(16, 155));
    EXPECT_EQ(w.Box("E_CodePostal")->pos(), QPoint(227, 155));
    EXPECT_EQ(w.Label("L_CodePostal")->pos(), QPoint(228, 139));
    EXPECT_EQ(card.findChild<QListWidget*>(QStringLiteral("L_CPostal"))->pos(), QPoint(50, 115));
    auto* list = card.findChild<QListWidget*>(QStringLiteral("L_CPostal"));
    EXPECT_EQ(NextTabStop(w.Box("E_Adresse2")), list); // hidden but for the town look-up
    EXPECT_EQ(NextTabStop(list), w.Box("E_Ville"));
    EXPECT_EQ(NextTabStop(w.Box("E_Ville")), w.Box("E_Pays"));
    EXPECT_EQ(NextTabStop(w.Box("E_Pays")), w.Box("E_CodePostal"));

    // Another country later in the run moves nothing back.
    w.d().LandCountry = QStringLiteral("France");
    // Rebuilding the address zone for France leaves the Canada layout in place.
    card.CreateAdresseZone();
    EXPECT_EQ(w.Label("L_Pays")->text(), u"Province");
    EXPECT_EQ(w.Box("E_CodePostal")->pos(), QPoint(227, 155));
}

TEST(CardLayout, OtherCountriesKeepTheFormsPlaces)
{
    TCardWorld w(QStringLiteral("Belgique"));
    EXPECT_EQ(w.Label("L_Pays")->text(), u"Pays");
    EXPECT_EQ(w.Box("E_CodePostal")->pos(), QPoint(16, 126));
    EXPECT_EQ(w.Box("E_Ville")->pos(), QPoint(85, 126));
    EXPECT_EQ(w.Box("E_Pays")->pos(), QPoint(85, 155));
    EXPECT_EQ(NextTabStop(w.Box("E_CodePostal")), w.Box("E_Ville"));
    // The photo box that the picture tests fit into.
    EXPECT_EQ(w.Card().PhotoBox(), QRect(341, 59, 80, 80));
    EXPECT_EQ(w.Box("E_Ville")->maxLength(), 20); // what the record stores
    EXPECT_EQ(w.Box("E_Pays")->maxLength(), 20);
}

TEST(Card, LongStoredWebAddressIsShownAndSavedWhole)
{
    TCardWorld w;
    TDataPerso rec = w.AddContact(QStringLiteral("MARTIN"), QString());
    // A web address of 23 + 100 = 123 characters, longer than a new contact may type.
    rec.Web = QStringLiteral("https://www.exemple.fr/") + QString(100, QLatin1Char('a'));
    w.WriteContact(0, rec);
    w.Show(1);
    EXPECT_EQ(w.Box("E_Web")->text(), rec.Web);
    // Showing the address whole is not a change.
    EXPECT_FALSE(w.Card().Modifie());
    w.Set("E_Ville", QStringLiteral("Nice"));
    w.Button("Bouton_Ok")->click();
    EXPECT_EQ(w.Contact(0).Web, rec.Web);
    w.Show(0);
    EXPECT_EQ(w.Box("E_Web")->maxLength(), 45); // a new contact types 45 at most
}

// ---- Help, pages and links ---------------------------------------------------------

TEST(Card, HelpIdIsTheCallersAndNameDayFileOpensWhileShown)
{
    TCardWorld w;
    SetHelpContext(&w.Card(), 5);
    w.Show(0);
    EXPECT_EQ(w.Card().CurrentHelpContext(), 5);
    // The name-day file is open while the card is shown and closed once the card is left.
    EXPECT_TRUE(w.d().FetesFile.IsOpen());
    // The focus starts in the name box.
    EXPECT_EQ(QApplication::focusWidget(), w.Box("E_Nom"));
    w.Button("Bouton_Annuler")->click();
    EXPECT_FALSE(w.d().FetesFile.IsOpen());
}

TEST(Card, MissingNameDayFileIsReportedAtEachShowing)
{
    TCardWorld w;
    // With the name-day file removed, the card warns once when shown.
    QFile::remove(w.Persodat() + QStringLiteral("Fetes.dat"));
    w.Show(0);
    ASSERT_EQ(w.messages.Boxes.size(), 1);
    EXPECT_TRUE(w.messages.Boxes[0].Text.startsWith(QStringLiteral("Attention ! Le fichier")));
}

TEST(Card, WebPageButtonsWriteAndVisitThroughTheSafeCalls)
{
    TCardWorld w;
    TDataPerso rec = w.AddContact(QStringLiteral("MARTIN"), QString());
    // The blanks around the address are removed from the mailto path.
    rec.eMail = QStringLiteral(" anne@exemple.fr ");
    rec.Web = QStringLiteral("www.exemple.fr");
    w.WriteContact(0, rec);
    w.Show(1);
    w.Button("Bouton_Ecrire")->click();
    w.Button("Bouton_Visiter")->click();
    ASSERT_EQ(w.OpenedUrls.size(), 2);
    EXPECT_EQ(w.OpenedUrls[0].scheme(), u"mailto");
    EXPECT_EQ(w.OpenedUrls[0].path(), u"anne@exemple.fr");
    EXPECT_EQ(w.OpenedUrls[1].toString(), u"http://www.exemple.fr");
}

// ---- Alarm leads -------------------------------------------------------------------

TEST(CardLeads, DialogShowsThePositionsAndWordsTheDays)
{
    TCardWorld w;
    DatedContact(w);
    w.Show(1);
    TFiche_Alarmes* dialog = w.Card().Fiche_Alarmes();
    // The card is moved to a corner so that centring on the screen can be told apart from centring
    // on the card.
    w.Card().move(0, 0); // a card away from the screen's middle
    AnswerNextModal([&w](QWidget* modal) {
        EXPECT_EQ(modal->windowTitle(), u"Configuration des alarmes");
        // Centred on the screen, not over the card.
        const QPoint away = modal->geometry().center() - modal->screen()->availableGeometry().center();
        // Allows 2 pixels for rounding.
        EXPECT_LE(away.manhattanLength(), 2);
        EXPECT_EQ(modal->focusWidget(), modal->findChild<QSlider*>(QStringLiteral("TB_An")));
        const auto text = [modal](const char* name) {
            return modal->findChild<QLineEdit*>(QString::fromLatin1(name))->text();
        };
        const auto label = [modal](const char* name) {
            return modal->findChild<QLabel*>(QString::fromLatin1(name))->text();
        };
        EXPECT_EQ(text("E_AlarmeAniv"), u"5");
        EXPECT_EQ(text("E_AlarmeFete"), u"6");
        EXPECT_EQ(label("L_Aniv"), u"jours à l'avance");
        auto* bar = modal->findChild<QSlider*>(QStringLiteral("TB_An"));
        EXPECT_EQ(bar->maximum(), 10);
        EXPECT_NE(qobject_cast<TTrackBar*>(bar), nullptr); // marks its selection from 0 in every style
        bar->setValue(1);
        EXPECT_EQ(text("E_AlarmeAniv"), u"1");
        // 1 and 0 both take the singular word.
        EXPECT_EQ(label("L_Aniv"), u"jour à l'avance");
        bar->setValue(0);
        EXPECT_EQ(label("L_Aniv"), u"jour à l'avance");
        modal->findChild<QSlider*>(QStringLiteral("TB_Autre"))->setValue(10);
        modal->findChild<QPushButton*>(QStringLiteral("Bouton_Ok"))->click();
        EXPECT_TRUE(w.Sounds.contains(QStringLiteral("Carillon.wav")));
    });
    w.Button("Bouton_Alarmes")->click();
    // OK in the dialog copies the leads into the card's data at once.
    EXPECT_EQ(w.d().DataPerso.AlarmeAniv, 0);
    EXPECT_EQ(w.d().DataPerso.AlarmeAutre, 10);
    EXPECT_FALSE(w.Card().Modifie()); // leads alone are no change...
    w.Button("Bouton_Ok")->click();   // ...but Valider saves them
    EXPECT_EQ(w.Contact(0).AlarmeAniv, 0);
    EXPECT_EQ(w.Contact(0).AlarmeAutre, 10);
    EXPECT_EQ(w.Entry(2).Alarme, 10);
    // The name-day bar keeps the 6 the dialog showed.
    EXPECT_EQ(dialog->TB_Fete()->value(), 6);
}

TEST(CardLeads, CancelPutsThePositionsBackAndAnnulerDropsNewLeadsWithoutAQuestion)
{
    TCardWorld w;
    DatedContact(w);
    w.Show(1);
    // Cancel puts the bar back to 6 and leaves the data's lead at 6.
    AnswerNextModal([](QWidget* modal) {
        modal->findChild<QSlider*>(QStringLiteral("TB_Fete"))->setValue(9);
        modal->findChild<QPushButton*>(QStringLiteral("Bouton_Annuler"))->click();
    });
    w.Button("Bouton_Alarmes")->click();
    EXPECT_EQ(w.Card().Fiche_Alarmes()->TB_Fete()->value(), 6);
    EXPECT_EQ(w.d().DataPerso.AlarmeFete, 6);

    AnswerNextModal([](QWidget* modal) {
        modal->findChild<QSlider*>(QStringLiteral("TB_Fete"))->setValue(9);
        modal->findChild<QPushButton*>(QStringLiteral("Bouton_Ok"))->click();
    });
    // OK in the dialog, then Annuler on the card: leads alone bring no question and are not saved.
    w.Button("Bouton_Alarmes")->click();
    w.Button("Bouton_Annuler")->click();
    EXPECT_TRUE(w.messages.Boxes.isEmpty());
    EXPECT_FALSE(w.Card().isVisible());
    EXPECT_EQ(w.Contact(0).AlarmeFete, 6);

    // A new card starts from the settings' leads again.
    w.Show(0);
    EXPECT_EQ(w.Card().Fiche_Alarmes()->TB_An()->value(), 3);
    EXPECT_EQ(w.Card().Fiche_Alarmes()->TB_Fete()->value(), 2);
    // 3, 2 and 1 are the settings' leads for new contacts.
    EXPECT_EQ(w.d().DataPerso.AlarmeAutre, 1);
}
