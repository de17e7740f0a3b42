/*
 * Tests the alarm viewer's mail action. It picks a template file and a subject from a date entry's
 * label, fills the template's placeholders from the contact, and writes the result as Tmp_mel.eml
 * in the e-mail folder. It then turns that message into a mailto link handed to the desktop. The
 * Mail fixture builds a data root with one contact and its three date entries. It records message
 * boxes through TMessageRecorder and opened links through TUrlRecorder, whose Accept decides
 * whether an open succeeds. Tests that call Ecrire must call Template and Contact first, since
 * Contact opens the contact and date files that Ecrire reads.
 */
#include "alarmviewer/Ecrire.h"

#include "alarmviewer/AlarmItems.h"
#include "alarmviewer/logon/UFilMe.h"
#include "platform/Shell.h"
#include "shared/UDeclar.h"
#include "shared/UtilFil4.h"
#include "shared/widgets/ColoredMessage.h"

#include "MessageRecorder.h"
#include "TestEnv.h"
#include "UrlRecorder.h"

#include <QDir>
#include <QFile>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace {

using platform::TScopedHook;

// Reserved labels of a date entry. ChosenByTheEntrysLabel shows they match only when spelled
// exactly, so a lowercase spelling counts as an ordinary label.
const QString kBirthday = QStringLiteral("#Anniversaire");
const QString kNameDay = QStringLiteral("#Fête");

// The questions Ecrire asks when the contact has no address or an address IsMailLinkAddress
// refuses. The \r is the line break inside the box text.
const QString kNoAddress =
    QStringLiteral("Attention ! Il n'y a pas d'adresse e-mail.\rVoulez-vous continuer ?");
const QString kBadAddress =
    QStringLiteral("Attention ! l'adresse email n'est pas valide\rVoulez-vous continuer ?");

// Reads one query item of a link fully decoded, so tests compare plain text rather than
// percent-escapes.
QString Decoded(const QUrl& link, const char* key)
{
    return QUrlQuery(link).queryItemValue(QString::fromLatin1(key), QUrl::FullyDecoded);
}

// A data root with one contact, its date entries and the templates given;
// every link the desktop is asked to open is kept, and taken or refused as
// Accept says.
class Mail : public ::testing::Test
{
protected:
    // EmailDir is created up front so that Template and the message writer have a folder to write
    // into.
    Mail() { QDir().mkpath(d().EmailDir); }

    UDeclar& d() { return env.Decl(); }

    // ASSERT_TRUE inside a void helper returns only from this helper, so a failed write is
    // reported but the test body goes on.
    void Template(const char* name, const QByteArray& bytes)
    {
        ASSERT_TRUE(WriteFileBytes(d().EmailDir + QString::fromLatin1(name), bytes));
    }

    // Contact 1 (record 0) with its three dates at entries 0, 1 and 2.
    void Contact(const QString& eMail, const QString& prenom = QStringLiteral("Zoé"),
                 const QString& label = QStringLiteral("Mariage"))
    {
        // Record 0 holds contact number 1, and every entry written below points back to it through
        // NumFiche.
        TDataPerso p;
        p.NumFiche = 1;
        p.Nom = QStringLiteral("Martin");
        p.Prenom = prenom;
        p.eMail = eMail;
        p.Description = label;
        // All three dates share the code 100, so each entry's NumDate matches its contact. The
        // changed-entry test relies on this match.
        p.DateAniv = p.DateFete = p.DateAutre = 100;
        ASSERT_TRUE(WriteFileBytes(d().PersoFileName, p.encode()));
        QByteArray entries;
        // The order fixes the indexes: entry 0 is the birthday (Birth.eml), entry 1 the name day
        // (Day.eml) and entry 2 the given label (Other.eml).
        for (const QString& description : {kBirthday, kNameDay, label}) {
            TDataBirthDay e;
            e.NumFiche = 1;
            e.NumDate = 100;
            e.Description = description;
            e.Show = true;
            entries += e.encode();
        }
        ASSERT_TRUE(WriteFileBytes(d().AlarmBirthDayFileName, entries));
        // The files are opened only after both are written, so reads see the new contents. Tests
        // that call Contact again close them first.
        ASSERT_TRUE(OpenPersoFile(d()));
        ASSERT_TRUE(OpenBirthDayFile(d()));
    }

    // The filled message is always written to this one fixed name inside EmailDir.
    QByteArray Message() { return ReadFileBytes(d().EmailDir + QStringLiteral("Tmp_mel.eml")); }

    TTestEnv env;
    TMessageRecorder boxes;
    TUrlRecorder Urls;
    // These references alias the recorder's members, so tests read opened links and set Accept
    // directly. Setting Accept to false makes the desktop refuse the links.
    QList<QUrl>& Opened = Urls.Opened;
    bool& Accept = Urls.Accept;
};

// Two header lines and the blank line that ends the headers. #email# and #objet# are filled with
// the contact's address and the subject.
const QByteArray kHeaders = "To: #email#\r\nSubject: #objet#\r\n\r\n";

} // namespace

// ---- Template and subject --------------------------------------------------------------

struct LabelCase
{
    const char* label;
    const char* templateName;
    const char* subject;
};

// Each label maps to a template in EmailDir and to a subject. An unreserved label becomes the
// subject as it stands.
TEST(MailTemplate, ChosenByTheEntrysLabel)
{
    TTestEnv env;
    const LabelCase cases[] = {
        {"#Anniversaire", "Birth.eml", "Joyeux anniversaire"},
        {"#Fête", "Day.eml", "Bonne fête"},
        {"Mariage", "Other.eml", "Mariage"},
        // Only the exact reserved labels name a birthday or a name day.
        {"#anniversaire", "Other.eml", "#anniversaire"},
    };
    for (const LabelCase& c : cases) {
        TDataBirthDay entry;
        entry.Description = QString::fromUtf8(c.label);
        EXPECT_EQ(GetTextFileName(env.Decl(), entry),
                  env.Decl().EmailDir + QString::fromLatin1(c.templateName))
            << c.label;
        EXPECT_EQ(GetObjet(entry), QString::fromUtf8(c.subject)) << c.label;
    }
}

// The template is looked up regardless of case. The name returned is the spelling found on disk,
// here BIRTH.EML rather than Birth.eml.
TEST(MailTemplate, FoundInAnyCaseSpelling)
{
    TTestEnv env;
    ASSERT_TRUE(WriteFileBytes(env.Decl().EmailDir + QStringLiteral("BIRTH.EML"), "x"));
    TDataBirthDay entry;
    entry.Description = kBirthday;
    EXPECT_EQ(GetTextFileName(env.Decl(), entry), env.Decl().EmailDir + QStringLiteral("BIRTH.EML"));
}

// ---- Filling the template ----------------------------------------------------------------

TEST(ReplaceText, FirstOccurrenceOnly)
{
    // Only the first match is replaced. A placeholder absent from the line leaves the line
    // unchanged.
    QString line = QStringLiteral("#prenom# et #prenom#");
    ReplaceText(line, QStringLiteral("#prenom#"), QStringLiteral("Zoé"));
    EXPECT_EQ(line, u"Zoé et #prenom#");
    ReplaceText(line, QStringLiteral("#email#"), QStringLiteral("x"));
    EXPECT_EQ(line, u"Zoé et #prenom#");
}

TEST_F(Mail, PlaceholdersReplacedOncePerLineInTheirOrder)
{
    Template("Other.eml", "A #prenom# #prenom#\n"
                          // "#objet#" gives a value holding "#prenom#", replaced in turn;
                          // the "#email#" it brings stays, its turn being past.
                          "B #objet# #email#\n"
                          "C #email# #objet#\n");
    // The label itself holds placeholders, so #objet# brings #prenom# and #email# into lines B and
    // C.
    Contact(QStringLiteral("zoe@exemple.fr"), QStringLiteral("Zoé"), QStringLiteral("#prenom# #email#"));
    // ReadDataBirthDay and PersoFile.Read fill d().DataBirthDay and d().DataPerso, from which
    // ModifTextFile takes its values. Entry 2 is the one with the custom label.
    ASSERT_TRUE(ReadDataBirthDay(d(), 2));
    ASSERT_TRUE(d().PersoFile.Read(0, d().DataPerso));
    QStringList filled;
    // The list receives the filled lines without their line ends.
    ASSERT_TRUE(ModifTextFile(d(), GetTextFileName(d(), d().DataBirthDay), &filled));
    EXPECT_EQ(filled,
              QStringList({QStringLiteral("A Zoé #prenom#"), QStringLiteral("B Zoé #email# zoe@exemple.fr"),
                           QStringLiteral("C zoe@exemple.fr Zoé #email#")}));
}

TEST_F(Mail, MessageIsWrittenInWindows1252WithCrLf)
{
    // LF-ended template with a CR LF line and a last line without its end.
    Template("Birth.eml", "Subject: #objet#\n\r\nCh\xE8re #prenom#,\nfin");
    Contact(QStringLiteral("zoe@exemple.fr"));
    ASSERT_TRUE(ReadDataBirthDay(d(), 0));
    ASSERT_TRUE(d().PersoFile.Read(0, d().DataPerso));
    ASSERT_TRUE(ModifTextFile(d(), GetTextFileName(d(), d().DataBirthDay)));
    // Every line ends in CR LF whatever it ended with, and the unterminated last line gets one.
    // Accented letters come out as single Windows-1252 bytes.
    EXPECT_EQ(Message(), QByteArray("Subject: Joyeux anniversaire\r\n\r\nCh\xE8re Zo\xE9,\r\nfin\r\n"));
}

TEST_F(Mail, ValuesInHeaderLinesLoseTheirLineBreaks)
{
    // The address in the test contains a CR LF and a Bcc line.
    Template("Birth.eml", kHeaders + "#email#\r\n");
    Contact(QStringLiteral("zoe@exemple.fr\r\nBcc: espion@exemple.fr"));
    ASSERT_TRUE(ReadDataBirthDay(d(), 0));
    ASSERT_TRUE(d().PersoFile.Read(0, d().DataPerso));
    ASSERT_TRUE(ModifTextFile(d(), GetTextFileName(d(), d().DataBirthDay)));
    // In the header part, before the blank line, CR and LF are removed from the inserted address,
    // so it stays on the To line. The body keeps the same value with its line break.
    EXPECT_EQ(Message(), QByteArray("To: zoe@exemple.frBcc: espion@exemple.fr\r\n"
                                    "Subject: Joyeux anniversaire\r\n\r\n"
                                    "zoe@exemple.fr\r\nBcc: espion@exemple.fr\r\n"));
}

TEST_F(Mail, MissingAndEmptyTemplates)
{
    Contact(QStringLiteral("zoe@exemple.fr"));
    ASSERT_TRUE(ReadDataBirthDay(d(), 0));
    const QString name = GetTextFileName(d(), d().DataBirthDay);
    // A missing template makes ModifTextFile fail with an error box that names the expected file.
    EXPECT_FALSE(ModifTextFile(d(), name));
    EXPECT_EQ(boxes.Texts(),
              QStringList{QStringLiteral("ShowErrorStd:Impossible d'ouvrir le fichier ") + name});

    boxes.Boxes.clear();
    Template("Birth.eml", "");
    // An empty template also fails, but shows no box and writes no message.
    EXPECT_FALSE(ModifTextFile(d(), name));
    EXPECT_TRUE(boxes.Boxes.isEmpty());
    EXPECT_FALSE(QFile::exists(d().EmailDir + QStringLiteral("Tmp_mel.eml")));
}

// ---- Links -------------------------------------------------------------------------------

TEST(MessageMailLink, TakesToSubjectAndBody)
{
    // To gives the path, keeping only the address inside angle brackets. A line starting with a
    // space continues the header before it, so " fête" joins "Bonne". After the first empty line,
    // the body lines are joined by CR LF.
    const QUrl link =
        MessageMailLink({QStringLiteral("To: Zoé <zoe@exemple.fr>"), QStringLiteral("Subject: Bonne"),
                         QStringLiteral(" fête"), QStringLiteral("X-Unsent: 1"), QString(),
                         QStringLiteral("Bonjour Zoé,"), QString(), QStringLiteral("À bientôt")});
    EXPECT_EQ(link.scheme(), u"mailto");
    EXPECT_EQ(link.path(), u"zoe@exemple.fr");
    EXPECT_EQ(Decoded(link, "Subject"), u"Bonne fête");
    EXPECT_EQ(Decoded(link, "body"), u"Bonjour Zoé,\r\n\r\nÀ bientôt");
    // In encoded form the body is UTF-8 percent-escaped, including the comma and each CR LF.
    EXPECT_TRUE(link.toEncoded().contains("body=Bonjour%20Zo%C3%A9%2C%0D%0A%0D%0A"));

    // Without headers the whole text is the body.
    const QUrl plain = MessageMailLink({QStringLiteral("Bonjour"), QStringLiteral("toi")});
    // With no header lines the path is empty and every line belongs to the body.
    EXPECT_EQ(plain.path(), QString());
    EXPECT_EQ(Decoded(plain, "body"), u"Bonjour\r\ntoi");
}

TEST(MailLink, NothingCanAddAHeaderOrARecipient)
{
    // The address, subject and body in this test all hold link syntax.
    const QUrl link = MailLink(QStringLiteral("a@b.fr?attach=/etc/passwd&cc=x@y.fr,z@w.fr#f"),
                               QStringLiteral("Jean & Marie #2"), QStringLiteral("x&bcc=espion@y.fr"));
    const QByteArray encoded = link.toEncoded();
    // In the address, ?, =, /, &, comma and # are escaped, so the whole text stays in the path and
    // adds no query item or fragment.
    EXPECT_TRUE(encoded.startsWith("mailto:a@b.fr%3Fattach%3D%2Fetc%2Fpasswd%26cc%3Dx@y.fr%2Cz@w.fr%23f?"))
        << encoded.constData();
    const QUrlQuery query(link);
    // Subject and body are only ever query values, so & and # inside them add exactly nothing: two
    // items remain.
    EXPECT_EQ(query.queryItems().size(), 2);
    EXPECT_EQ(Decoded(link, "Subject"), u"Jean & Marie #2");
    EXPECT_EQ(Decoded(link, "body"), u"x&bcc=espion@y.fr");
    EXPECT_FALSE(link.hasFragment());
}

struct FallbackCase
{
    const char* label;
    const char* subject;
    const char* body;
};

TEST(FallbackMailLink, SubjectAndBodyByLabel)
{
    TDataPerso contact;
    contact.Prenom = QStringLiteral("Zoé");
    // An address as long as the field: kept whole.
    contact.eMail = QString(39, QLatin1Char('a')) + QStringLiteral("@exemple.fr");
    ASSERT_EQ(contact.eMail.size(), 50);
    const FallbackCase cases[] = {
        {"#Anniversaire", "Joyeux anniversaire", "Je te souhaite un joyeux anniversaire Zoé"},
        {"#Fête", "Bonne fête", "Je te souhaite une bonne fête Zoé"},
        {"Mariage", "Mariage", "Tapez votre message ici !"},
    };
    // Reserved labels give a greeting with the first name. Any other label gives its own text as
    // subject and a prompt as body.
    for (const FallbackCase& c : cases) {
        TDataBirthDay entry;
        entry.Description = QString::fromUtf8(c.label);
        const QUrl link = FallbackMailLink(contact, entry);
        EXPECT_EQ(link.path(), contact.eMail) << c.label;
        EXPECT_EQ(Decoded(link, "Subject"), QString::fromUtf8(c.subject)) << c.label;
        EXPECT_EQ(Decoded(link, "body"), QString::fromUtf8(c.body)) << c.label;
    }
}

TEST(IsMailLinkAddress, RefusesWhatALinkWouldRead)
{
    // A plain local@domain address passes. The list refuses empty text, text without @, and any ?,
    // &, #, %, comma, semicolon, angle bracket, space or line break.
    EXPECT_TRUE(IsMailLinkAddress(QStringLiteral("zoe.martin@exemple.fr")));
    for (const char* bad :
         {"", "zoe", "a@b.fr?attach=x", "a@b.fr&cc=c@d.fr", "a@b.fr#x", "a%40@b.fr", "a@b.fr,c@d.fr",
          "a@b.fr;c@d.fr", "Zoé <a@b.fr>", "a b@c.fr", "a@b.fr\r\nBcc: c@d.fr"})
        EXPECT_FALSE(IsMailLinkAddress(QString::fromUtf8(bad))) << bad;
}

// ---- The whole action ---------------------------------------------------------------------

TEST_F(Mail, TemplateRouteHandsTheFilledMessageOver)
{
    Template("Day.eml", kHeaders + "Bonne f\xEAte #prenom# !\r\n");
    // The first name holds & and #, which must stay inside the body value.
    Contact(QStringLiteral("zoe@exemple.fr"), QStringLiteral("Jean&Marie #2"));
    // Ecrire reads entry 1 and its contact, fills Day.eml, writes Tmp_mel.eml and opens a link
    // built from that message without asking anything.
    Ecrire(d(), 1, nullptr);
    EXPECT_TRUE(boxes.Boxes.isEmpty());
    ASSERT_EQ(Opened.size(), 1);
    EXPECT_EQ(Opened[0].path(), u"zoe@exemple.fr");
    EXPECT_EQ(Decoded(Opened[0], "Subject"), u"Bonne fête");
    EXPECT_EQ(Decoded(Opened[0], "body"), u"Bonne fête Jean&Marie #2 !");
    // Exactly two query items show that the & in the name did not split the body.
    EXPECT_EQ(QUrlQuery(Opened[0]).queryItems().size(), 2);
    // The file keeps ê as a Windows-1252 byte, while the link carries it decoded.
    EXPECT_EQ(Message(), QByteArray("To: zoe@exemple.fr\r\nSubject: Bonne f\xEAte\r\n\r\n"
                                    "Bonne f\xEAte Jean&Marie #2 !\r\n"));
}

TEST_F(Mail, AddressQuestions)
{
    Template("Birth.eml", kHeaders + "Bonjour #prenom#\r\n");
    const struct
    {
        const char* address;
        QString question;
    } cases[] = {{"", kNoAddress}, {"zoe", kBadAddress}, {"a@b.fr?attach=/etc/passwd", kBadAddress}};
    for (const auto& c : cases) {
        // Contact rewrites and reopens both files on every round, which is why they are closed at
        // the end of each one.
        Contact(QString::fromLatin1(c.address));
        // "Non": nothing is written nor opened, and nothing more is said.
        boxes.Boxes.clear();
        Opened.clear();
        // The next confirmation is answered "Non".
        boxes.Answer(mrNo);
        Ecrire(d(), 0, nullptr);
        EXPECT_EQ(boxes.Texts(), QStringList{QStringLiteral("ShowConfirmation:") + c.question}) << c.address;
        EXPECT_TRUE(Opened.isEmpty()) << c.address;
        EXPECT_FALSE(QFile::exists(d().EmailDir + QStringLiteral("Tmp_mel.eml"))) << c.address;

        // "Oui": the message goes on with the address as it is, encoded.
        boxes.Answer(mrYes);
        Ecrire(d(), 0, nullptr);
        ASSERT_EQ(Opened.size(), 1) << c.address;
        EXPECT_EQ(Opened[0].path(), QString::fromLatin1(c.address));
        EXPECT_EQ(QUrlQuery(Opened[0]).queryItems().size(), 2) << c.address;
        EXPECT_TRUE(Message().startsWith(QByteArray(QByteArray("To: ") + c.address + "\r\n"))) << c.address;
        // The message is removed so that the next round's "Non" check starts without one.
        QFile::remove(d().EmailDir + QStringLiteral("Tmp_mel.eml"));
        d().PersoFile.Close();
        d().BirthDayFile.Close();
    }
}

TEST_F(Mail, MissingTemplateFallsBackToTheShortLink)
{
    // No template is written, so Birth.eml is missing.
    Contact(QStringLiteral("zoe@exemple.fr"));
    Ecrire(d(), 0, nullptr);
    // The error box comes first; Ecrire then still opens the short link built from the contact and
    // label.
    EXPECT_EQ(boxes.Texts(), QStringList{QStringLiteral("ShowErrorStd:Impossible d'ouvrir le fichier ") +
                                         d().EmailDir + QStringLiteral("Birth.eml")});
    ASSERT_EQ(Opened.size(), 1);
    EXPECT_EQ(Decoded(Opened[0], "Subject"), u"Joyeux anniversaire");
    EXPECT_EQ(Decoded(Opened[0], "body"), u"Je te souhaite un joyeux anniversaire Zoé");
}

TEST_F(Mail, UnwritableMessageFallsBackToTheShortLink)
{
    Template("Other.eml", kHeaders + "x\r\n");
    // A folder at the message's path makes writing it fail.
    ASSERT_TRUE(QDir().mkpath(d().EmailDir + QStringLiteral("Tmp_mel.eml"))); // a folder in its place
    Contact(QStringLiteral("zoe@exemple.fr"));
    // Entry 2 carries the Mariage label, so the fallback body is the prompt.
    Ecrire(d(), 2, nullptr);
    EXPECT_EQ(boxes.Texts(), QStringList{QStringLiteral("ShowErrorStd:Impossible d'ouvrir le fichier ") +
                                         d().EmailDir + QStringLiteral("Tmp_mel.eml")});
    ASSERT_EQ(Opened.size(), 1);
    EXPECT_EQ(Decoded(Opened[0], "body"), u"Tapez votre message ici !");
}

TEST_F(Mail, BothRoutesRefusedIsReported)
{
    Template("Birth.eml", kHeaders + "x\r\n");
    Contact(QStringLiteral("zoe@exemple.fr"));
    // Both opens are refused.
    Accept = false;
    Ecrire(d(), 0, nullptr);
    // Two links are tried, the filled message's and then the fallback. A single warning follows
    // once both are refused.
    EXPECT_EQ(Opened.size(), 2);
    EXPECT_EQ(boxes.Texts(),
              QStringList{QStringLiteral("ShowWarningStd:Impossible d'ouvrir le programme de messagerie !")});
}

TEST_F(Mail, UnreadableEntryOrContactIsNamed)
{
    Contact(QStringLiteral("zoe@exemple.fr"));
    // An index past the end fails on the date file, and the warning names that file.
    Ecrire(d(), 3, nullptr); // past the date index's end
    EXPECT_EQ(boxes.Texts(),
              QStringList{QStringLiteral("ShowWarningStd:Impossible de lire ") + d().AlarmBirthDayFileName});

    boxes.Boxes.clear();
    // With the contact file closed, reading the contact fails. The warning names the file followed
    // by \r, and nothing is opened.
    d().PersoFile.Close();
    Ecrire(d(), 0, nullptr);
    EXPECT_EQ(boxes.Texts(),
              QStringList{QStringLiteral("ShowWarningStd:Impossible de lire ") + d().PersoFileName + u'\r'});
    EXPECT_TRUE(Opened.isEmpty());
}

TEST_F(Mail, AnEntryThatChangedSinceTheWindowOpenedIsToldAndNothingIsWritten)
{
    Template("Birth.eml", kHeaders + "Bonjour #prenom#\r\n");
    Contact(QStringLiteral("zoe@exemple.fr"));
    // listed holds the entry and names as read when the window opened. Ecrire compares them with
    // what it reads now.
    TBirthAlarm listed;
    ASSERT_TRUE(d().BirthDayFile.Read(0, listed.Entry));
    listed.Nom = QStringLiteral("Martin");
    listed.Prenom = QStringLiteral("Zoé");
    // The entry as it still is: the message goes.
    Ecrire(d(), 0, nullptr, &listed);
    EXPECT_EQ(Opened.size(), 1);
    EXPECT_TRUE(boxes.Boxes.isEmpty());

    // The address book re-indexed: entry 0 now is another contact's, another
    // date, or another kind of date; or it purged its contacts, and the
    // number now names another person with a birthday on the same day.
    TDataBirthDay other = listed.Entry;
    other.NumFiche = 2;
    TDataBirthDay otherDay = listed.Entry;
    otherDay.NumDate = 101;
    TDataBirthDay otherKind = listed.Entry;
    otherKind.Description = kNameDay;
    const QByteArray contact = ReadFileBytes(d().PersoFileName);
    TDataPerso renumbered = TDataPerso::decode(contact.constData());
    renumbered.Prenom = QStringLiteral("Paul");
    // The first three cases change the contact number, the date code and the label in turn. The
    // last case restores the entry but renames the contact, so only the person differs.
    for (const TDataBirthDay& now : {other, otherDay, otherKind, listed.Entry}) {
        ASSERT_TRUE(d().BirthDayFile.Write(0, now));
        // This is true only for the restored entry, the one case whose number, date and label all
        // match listed.
        if (now.NumDate == listed.Entry.NumDate && now.NumFiche == 1 && now.Description == kBirthday) {
            ASSERT_TRUE(d().PersoFile.Write(0, renumbered));
        }
        QFile::remove(d().EmailDir + QStringLiteral("Tmp_mel.eml"));
        boxes.Boxes.clear();
        Opened.clear();
        Ecrire(d(), 0, nullptr, &listed);
        // Each case gets the same warning, and neither the message nor a link is produced.
        EXPECT_EQ(boxes.Texts(), QStringList{QStringLiteral("ShowWarningStd:") + ContactChangedMessage()});
        EXPECT_TRUE(Opened.isEmpty());
        EXPECT_FALSE(QFile::exists(d().EmailDir + QStringLiteral("Tmp_mel.eml")));
    }
}

TEST(ContactChangedMessage, BreaksAfterItsFirstClauseAsTheReadOnlyMessageDoes)
{
    // The width of the box each message opens, as the viewer shows it.
    const auto boxWidth = [](const QString& text, bool standard) {
        int width = 0;
        // The handler measures a box instead of showing it: it builds the box the viewer would
        // display, keeps its preferred width and answers mrOk. The previous handler is restored
        // afterwards.
        const TMessageHandler previous = SetMessageHandler([&](const TMessageRequest& request) {
            TColoredMessage box(request);
            width = box.sizeHint().width();
            return mrOk;
        });
        // The standard and plain variants go through the same handler; the flag picks which one is
        // called.
        standard ? ShowWarningStd(text) : ShowWarning(text);
        SetMessageHandler(previous);
        return width;
    };
    EXPECT_TRUE(ContactChangedMessage().startsWith(
        QStringLiteral("Ce contact a été modifié depuis l'ouverture de la fenêtre :\r")));
    const int changed = boxWidth(ContactChangedMessage(), true);
    const int readOnly = boxWidth(
        RollNotSavedMessage(QStringLiteral("/home/marie/Documents/Kestrova5/Persodat/Memo.fic"), true),
        false);
    EXPECT_GT(changed, 0);
    // The changed-contact box must not be wider than the box for the read-only roll message.
    EXPECT_LE(changed, readOnly);
}

// ---- The shipped templates -----------------------------------------------------------------

TEST_F(Mail, ShippedTemplatesDeclareTheirCharsetAndFillIn)
{
    Contact(QStringLiteral("zoe@exemple.fr"), QStringLiteral("Zoé"), QStringLiteral("Mariage"));
    const struct
    {
        const char* name;
        int entry;
        const char* subject;
    } cases[] = {
        {"Birth.eml", 0, "Joyeux anniversaire"}, {"Day.eml", 1, "Bonne fête"}, {"Other.eml", 2, "Mariage"}};
    for (const auto& c : cases) {
        // These are the templates shipped in the program's Email folder. Each must be non-empty
        // and declare windows-1252, the encoding the message is written in.
        const QByteArray shipped = ReadFileBytes(TTestEnv::ProgramDir() + QStringLiteral("Email/") + c.name);
        ASSERT_FALSE(shipped.isEmpty()) << c.name;
        EXPECT_TRUE(shipped.contains("charset=windows-1252")) << c.name;
        // The shipped file is copied into the data root, where Ecrire looks for it.
        Template(c.name, shipped);
        Opened.clear();
        Ecrire(d(), c.entry, nullptr);
        ASSERT_EQ(Opened.size(), 1) << c.name;
        EXPECT_EQ(Opened[0].path(), u"zoe@exemple.fr") << c.name;
        EXPECT_EQ(Decoded(Opened[0], "Subject"), QString::fromUtf8(c.subject)) << c.name;
        // Every shipped template must fill in to the contact's address, the label's subject and a
        // body opening with the greeting.
        EXPECT_TRUE(Decoded(Opened[0], "body").startsWith(QStringLiteral("Bonjour Zoé,"))) << c.name;
    }
    EXPECT_TRUE(boxes.Boxes.isEmpty());
}
