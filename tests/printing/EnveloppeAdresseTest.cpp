// The envelope address record against bytes written by hand, the sender
// file Exp.fic, and the address rules of the envelope dialog.
#include "printing/EnveloppeAdresse.h"
#include "StepFailure.h"
#include "TestEnv.h"
#include "shared/UDeclar.h"

#include <gtest/gtest.h>

namespace {

// Nom "Dupré Anne", Adresse1 "3 rue Haute", Adresse2 empty, CodePostal
// "H2X 1Y4", Ville "Montréal", Pays "Québec" (é is E9 in Windows-1252).
QByteArray SenderImage()
{
    // The record has a fixed size and starts zero-filled, so a field left unwritten, as Adresse2
    // is here, reads as empty text through its zero length byte.
    QByteArray bytes(TDataAdresse::Size, '\0');
    // Decodes the hex run and copies it over the record at offset, keeping the record's size.
    const auto put = [&](int offset, const char* hex) {
        const QByteArray run = Hex(hex);
        bytes.replace(offset, run.size(), run);
    };
    // The Nom field is 52 bytes, a length byte and up to 51 characters, so Adresse1 starts at 52.
    put(0, "0a 44757072e920416e6e65");    // 10 "Dupré Anne" (length then text)
    put(52, "0b 3320727565204861757465"); // "3 rue Haute"
    put(124, "07 48325820315934");        // "H2X 1Y4"
    put(132, "08 4d6f6e7472e9616c");      // "Montréal"
    put(153, "06 5175e9626563");          // "Québec"
    return bytes;
}

} // namespace

TEST(AdresseRecord, DecodesEachTextAtItsOffset)
{
    // decode reads from a raw pointer; the temporary from SenderImage() lives until the end of the
    // full expression, which covers the call.
    const TDataAdresse a = TDataAdresse::decode(SenderImage().constData());
    EXPECT_EQ(a.Nom, QStringLiteral("Dupré Anne"));
    EXPECT_EQ(a.Adresse1, QStringLiteral("3 rue Haute"));
    EXPECT_EQ(a.Adresse2, QString());
    EXPECT_EQ(a.CodePostal, QStringLiteral("H2X 1Y4"));
    EXPECT_EQ(a.Ville, QStringLiteral("Montréal"));
    EXPECT_EQ(a.Pays, QStringLiteral("Québec"));
    // Encoding the decoded record gives back the same bytes, zero padding included.
    EXPECT_EQ(a.encode(), SenderImage());
}

TEST(AdresseRecord, TextsAreCutToTheirFields)
{
    TDataAdresse a;
    a.Nom = QString(60, QLatin1Char('N'));
    a.CodePostal = QStringLiteral("123456789");
    a.Pays = QString(25, QLatin1Char('P'));
    const QByteArray bytes = a.encode();
    ASSERT_EQ(bytes.size(), 174);
    // Of the 60 characters in Nom, 51 are kept and the length byte says so.
    EXPECT_EQ(quint8(bytes[0]), 51);
    EXPECT_EQ(quint8(bytes[124]), 7);
    // CodePostal holds 7 characters at 125 to 131, just before Ville at 132, so the last two
    // digits are dropped.
    EXPECT_EQ(bytes.mid(125, 7), QByteArray("1234567"));
    // Pays starts at 153 and holds 20 characters, which ends the record at 174.
    EXPECT_EQ(quint8(bytes[153]), 20);
    EXPECT_EQ(bytes.mid(154, 20), QByteArray(20, 'P'));
    // CutAdresse applies the same limits to the texts themselves, so what the dialog keeps matches
    // what would be stored.
    const TDataAdresse cut = enveloppe::CutAdresse(a);
    EXPECT_EQ(cut.Nom.size(), 51);
    EXPECT_EQ(cut.CodePostal, QStringLiteral("1234567"));
    EXPECT_EQ(cut.Pays.size(), 20);
}

TEST(ExpFile, ANewFileGivesAnEmptySenderAndASaveMakesRecordZero)
{
    TTestEnv env;
    UDeclar& d = env.Decl();
    // A stale value shows that reading a file with no record clears the sender instead of leaving
    // it.
    d.DataExp.Nom = QStringLiteral("ancien");
    ASSERT_TRUE(enveloppe::OuvreFichierExp(d));
    // Opening a missing file succeeds, but there is no record to read, so the read gives false.
    EXPECT_FALSE(enveloppe::ReadFichierExp(d));
    EXPECT_EQ(d.DataExp, TDataAdresse());

    d.DataExp = TDataAdresse::decode(SenderImage().constData());
    ASSERT_TRUE(enveloppe::WriteFichierExp(d).Ok());
    enveloppe::FermeFichierExp(d);
    // The file holds exactly one record, record zero, and nothing else.
    EXPECT_EQ(ReadFileBytes(d.ExpFileName), SenderImage());

    d.DataExp = TDataAdresse();
    ASSERT_TRUE(enveloppe::OuvreFichierExp(d));
    // Reopening the saved file reads record zero back.
    EXPECT_TRUE(enveloppe::ReadFichierExp(d));
    EXPECT_EQ(d.DataExp.Ville, QStringLiteral("Montréal"));
    enveloppe::FermeFichierExp(d);
}

TEST(ExpFile, AClosedFileIsNotWritten)
{
    TTestEnv env;
    // Without OuvreFichierExp nothing is written, and the message names the file.
    EXPECT_FALSE(enveloppe::WriteFichierExp(env.Decl()).Done);
    EXPECT_EQ(enveloppe::WriteExpErrorMessage(env.Decl()),
              QStringLiteral("Erreur lors de l'écriture dans le fichier ") + env.Decl().ExpFileName);
}

TEST(ExpFile, AFirstSaveMakesTheFileAndOneThatFailsLeavesNone)
{
    TTestEnv env;
    UDeclar& d = env.Decl();
    // Opening a missing file makes nothing; the file only appears with the first save that
    // succeeds.
    ASSERT_TRUE(enveloppe::OuvreFichierExp(d)); // missing: nothing is made yet
    EXPECT_FALSE(QFileInfo::exists(d.ExpFileName));
    d.DataExp = TDataAdresse();
    d.DataExp.Nom = QStringLiteral("Premier");
    {
        const TFlushFailure failure(0);
        EXPECT_FALSE(enveloppe::WriteFichierExp(d).Done);
    }
    // A failed first save leaves neither Exp.fic nor any other file whose name starts with it.
    EXPECT_TRUE(QDir(d.PersodatDir).entryList({QStringLiteral("Exp.fic*")}, QDir::Files).isEmpty());
    ASSERT_TRUE(enveloppe::WriteFichierExp(d).Ok());
    EXPECT_EQ(ReadFileBytes(d.ExpFileName), d.DataExp.encode());
    // A save whose new file cannot be opened again is still a save.
    d.DataExp.Nom = QStringLiteral("Second");
    {
        // While TReopenRefused lives, opening the saved file again fails; the bytes are already on
        // disk, so Done is true with Reopened false.
        const TReopenRefused refused({d.ExpFileName});
        const platform::TWriteResult saved = enveloppe::WriteFichierExp(d);
        EXPECT_TRUE(saved.Done);
        EXPECT_FALSE(saved.Reopened);
    }
    EXPECT_EQ(ReadFileBytes(d.ExpFileName), d.DataExp.encode());
    enveloppe::FermeFichierExp(d);
}

TEST(ExpFile, ASenderThatCannotBeWrittenWholeLeavesTheFileAsItWas)
{
    TTestEnv env;
    UDeclar& d = env.Decl();
    const QByteArray old = SenderImage();
    ASSERT_TRUE(WriteFileBytes(d.ExpFileName, old));
    ASSERT_TRUE(enveloppe::OuvreFichierExp(d));
    d.DataExp = TDataAdresse();
    d.DataExp.Nom = QStringLiteral("Nouveau");
    {
        const TFlushFailure failure(0);
        // The failed save must neither truncate nor partly overwrite the previous sender.
        EXPECT_FALSE(enveloppe::WriteFichierExp(d).Done);
    }
    EXPECT_EQ(ReadFileBytes(d.ExpFileName), old);
    // Still open, and written once the disk takes it.
    ASSERT_TRUE(enveloppe::WriteFichierExp(d).Ok());
    EXPECT_EQ(ReadFileBytes(d.ExpFileName), d.DataExp.encode());
    enveloppe::FermeFichierExp(d);
}

TEST(GetProvince, KeysAnywhereInTheTextAndTheLastRowWins)
{
    const struct
    {
        const char* text;
        const char* code;
    } cases[] = {
        {"  québec ", "QC"},
        {"Quebec", "QC"},
        {"Nouvelle-Écosse", "NS"},
        {"Nouvelle-Ecosse", "NS"},
        {"Nova Scotia", "NS"},
        {"Colombie-Britannique", "BC"},
        {"British Columbia", "BC"},
        {"Alberta", "AB"},
        {"Île-du-Prince-Édouard", "PE"},
        {"Manitoba", "MB"},
        {"Nouveau-Brunswick", "NB"},
        {"Ontario", "ON"},
        {"Nunavut", "NU"},
        {"Saskatchewan", "SK"},
        {"Terre-Neuve", "NF"},
        {"terre neuve", "NF"},
        {"Newfoundland", "NF"},
        {"Territoires du Nord-Ouest", "NT"},
        {"Northwest Territories", "NT"},
        {"Yukon", "YT"},
        {"Ontario et Nunavut", "NU"}, // the later row wins
        {"Nunavut et Ontario", "NU"},
        {"Prince Yukon", "YT"},
        {" Bavière ", "BAVIÈRE"}, // no key: trimmed, in upper case
        {"", ""},
    };
    // Matching ignores case and accents and finds a key inside longer text; where two keys appear,
    // the one whose row comes later in the program's table wins whatever their order in the text,
    // as both Ontario and Nunavut rows give NU.
    for (const auto& c : cases)
        EXPECT_EQ(enveloppe::GetProvince(QString::fromUtf8(c.text)), QString::fromUtf8(c.code)) << c.text;
}

TEST(MissingDest, TheFirstMissingPartInOrder)
{
    using enveloppe::TDestLines;
    const QString nom = QStringLiteral("Il n'y a pas de nom de destinataire");
    const QString adresse = QStringLiteral("Il n'y a pas d'adresse");
    const QString cp = QStringLiteral("Il n'y a pas de code postal");
    const QString ville = QStringLiteral("Il n'y a pas de nom de ville");
    const struct
    {
        TDestLines dest;
        QString missing;
    } cases[] = {
        {{"", "", "", "", ""}, nom},
        {{"  ", "1 rue", "", "75001", "Paris"}, nom},
        {{"Anne", " ", "  ", "", ""}, adresse},
        {{"Anne", "", "Bât. B", " ", "Paris"}, cp},
        {{"Anne", "1 rue", "", "75001", "  "}, ville},
        {{"Anne", "1 rue", "", "75001", "Paris"}, QString()},
    };
    // Parts are checked in order name, address, postal code, city, and only the first missing one
    // is named; text of spaces counts as missing, and the third line alone is enough for the
    // address, as the "Bât. B" case shows.
    for (const auto& c : cases)
        EXPECT_EQ(enveloppe::MissingDest(c.dest), c.missing) << c.dest.Nom.toStdString();
    // The question is the missing-part message and the question joined by a carriage return.
    EXPECT_EQ(enveloppe::MissingDestQuestion(nom),
              QStringLiteral("Il n'y a pas de nom de destinataire\rVoulez-vous imprimer malgré tout ?"));
}

TEST(SameAdresse, CaseAloneIsNoChange)
{
    TDataAdresse a;
    a.Nom = QStringLiteral("Dupré Anne");
    a.Ville = QStringLiteral("Montréal");
    TDataAdresse b = a;
    b.Nom = QStringLiteral("DUPRÉ ANNE");
    b.Ville = QStringLiteral("MONTRÉAL");
    // Case differences are ignored, accented capitals included, so é and É match.
    EXPECT_TRUE(enveloppe::SameAdresse(a, b));
    // È and É are different letters, not a change of case.
    b.Nom = QStringLiteral("DUPRÈ ANNE");
    EXPECT_FALSE(enveloppe::SameAdresse(a, b));
    b = a;
    // A difference in Pays alone is enough.
    b.Pays = QStringLiteral("QC");
    EXPECT_FALSE(enveloppe::SameAdresse(a, b));
}
