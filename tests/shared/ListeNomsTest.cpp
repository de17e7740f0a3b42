// The name list without a window: what a contact file puts into it, its
// order, and the letter ranges of the tabs.
#include "shared/ListeNoms.h"
#include "TestEnv.h"
#include "shared/FilePerso.h"

#include <gtest/gtest.h>

#include <QCollator>
#include <QRegularExpression>

#include <algorithm>

#include <ostream>

namespace {

TDataPerso Contact(qint32 numFiche, const char* nom, const char* prenom, bool prive = false)
{
    TDataPerso rec;
    rec.NumFiche = numFiche;
    rec.Nom = QString::fromUtf8(nom);
    rec.Prenom = QString::fromUtf8(prenom);
    rec.Tel1 = QStringLiteral("01 02 03 04 %1").arg(numFiche, 2, 10, QLatin1Char('0'));
    rec.Mobile = QStringLiteral("06");
    rec.Prive = prive;
    return rec;
}

// Live, removed (-1), discarded (-2) and private contacts, in file order.
class NameList : public ::testing::Test
{
protected:
    NameList()
    {
        const QString path = env.Decl().PersodatDir + QStringLiteral("Filepers.fic");
        EXPECT_TRUE(file.OpenOrCreate(path));
        for (const TDataPerso& rec :
             {Contact(1, "LEEB", "Zoé"), Contact(2, "dupont", "Bernard"), Contact(-1, "MARTIN", "Paul"),
              Contact(4, "ÉTIENNE", "Luc"), Contact(5, "LEE", "Albert"), Contact(-2, "BERNARD", "Jean"),
              Contact(7, "SECRET", "Agent", true), Contact(8, "DUPONT", "Anne"), Contact(9, "123 SARL", ""),
              Contact(10, "UNTEL", "Jean")})
            EXPECT_TRUE(file.Append(rec));
    }

    // The last names of the list, trimmed, in order.
    QStringList Names(const TListeNoms& list) const
    {
        QStringList names;
        for (int i = 0; i < list.Count(); ++i)
            names << GetNom(list.Item(i)).trimmed();
        return names;
    }

    TTestEnv env;
    TFileOf<TDataPerso> file;
};

} // namespace

TEST_F(NameList, HoldsLiveContactsInLocaleOrderWithBlanksSignificant)
{
    TListeNoms list;
    int added = 0;
    ASSERT_TRUE(BuildListeNoms(file, UDeclar::MaxRecords, false, list, [&added] { ++added; }));
    EXPECT_EQ(added, 7);
    EXPECT_EQ(Names(list),
              QStringList({QStringLiteral("123 SARL"), QStringLiteral("DUPONT"), QStringLiteral("dupont"),
                           QStringLiteral("ÉTIENNE"), QStringLiteral("LEE"), QStringLiteral("LEEB"),
                           QStringLiteral("UNTEL")}));
    // Same last name without regard to case: the first names decide.
    EXPECT_EQ(GetPrenom(list.Item(1)).trimmed(), u"Anne");
    EXPECT_EQ(list.Item(1), MakeNameItem(QStringLiteral("DUPONT"), QStringLiteral("Anne"),
                                         QStringLiteral("01 02 03 04 08"), QStringLiteral("06"), 8));
    EXPECT_EQ(GetNumRec(list.Item(1)), 8);
}

TEST(NameListFromFile, HyphensAndApostrophesDoNotMoveANameToTheFrontOfItsLetter)
{
    TTestEnv env;
    TFileOf<TDataPerso> file;
    ASSERT_TRUE(file.OpenOrCreate(env.Decl().PersodatDir + QStringLiteral("Filepers.fic")));
    int n = 0;
    for (const char* nom : {"LUCAS", "L\u2019HERMITE", "DASSAULT", "D'ARC", "LAMBERT", "DARC", "DABADIE",
                            "LHOTE", "JEANLUC", "JEAN-LUC", "JEAN\u2013LOUP", "JEAN LOUIS", "JEANNE"})
        ASSERT_TRUE(file.Append(Contact(++n, nom, "Marie")));
    TListeNoms list;
    ASSERT_TRUE(BuildListeNoms(file, UDeclar::MaxRecords, false, list));
    QStringList names;
    for (int i = 0; i < list.Count(); ++i)
        names << GetNom(list.Item(i)).trimmed();
    // Padded to the same width, a name with an apostrophe has one letter
    // less before its blanks: it stays beside its twin, just before it.
    EXPECT_EQ(names.join(u'|'),
              QString::fromUtf8("DABADIE|D'ARC|DARC|DASSAULT|JEAN LOUIS|JEAN\u2013LOUP|"
                                "JEAN-LUC|JEANLUC|JEANNE|LAMBERT|L\u2019HERMITE|LHOTE|LUCAS"));
}

TEST_F(NameList, PrivateContactsOnlyWithAccess)
{
    TListeNoms list;
    ASSERT_TRUE(BuildListeNoms(file, UDeclar::MaxRecords, true, list));
    EXPECT_EQ(list.Count(), 8);
    EXPECT_TRUE(Names(list).contains(QStringLiteral("SECRET")));
    ASSERT_TRUE(BuildListeNoms(file, UDeclar::MaxRecords, false, list)); // rebuilt: emptied first
    EXPECT_FALSE(Names(list).contains(QStringLiteral("SECRET")));
}

TEST_F(NameList, ReadsNoMoreThanTheRecordLimit)
{
    TListeNoms list;
    ASSERT_TRUE(BuildListeNoms(file, 4, false, list)); // LEEB, dupont, (MARTIN removed), ÉTIENNE
    EXPECT_EQ(Names(list),
              QStringList({QStringLiteral("dupont"), QStringLiteral("ÉTIENNE"), QStringLiteral("LEEB")}));
}

TEST(NameListFile, ClosedFileGivesAnEmptyListAndFalse)
{
    TFileOf<TDataPerso> closed;
    TListeNoms list;
    list.Add(QStringLiteral("X\n"));
    EXPECT_FALSE(BuildListeNoms(closed, UDeclar::MaxRecords, true, list));
    EXPECT_EQ(list.Count(), 0);
}

TEST(NameListOrder, AddPutsAnItemAtItsSortedPlaceAfterEqualOnes)
{
    TListeNoms list;
    const auto item = [](const char* nom, const char* prenom, int n) {
        return MakeNameItem(QString::fromUtf8(nom), QString::fromUtf8(prenom), QString(), QString(), n);
    };
    list.Assign(
        {item("LEEB", "A", 1), item("LEE", "B", 2), item("DE LA TOUR", "C", 3), item("DELATOUR", "D", 4)});
    EXPECT_EQ(GetNumRec(list.Item(0)), 3); // "DE LA" before "DELA": the blank counts
    EXPECT_EQ(GetNumRec(list.Item(1)), 4);
    EXPECT_EQ(GetNumRec(list.Item(2)), 2); // "LEE" before "LEEB"
    EXPECT_EQ(GetNumRec(list.Item(3)), 1);

    EXPECT_EQ(list.Add(item("Lee", "B", 5)), 3); // equal to item 2 without regard to case: after it
    EXPECT_EQ(list.Add(item("ABEL", "", 6)), 0);
    EXPECT_EQ(list.Add(item("Élodie", "", 7)), 3); // É sorts with E, between DELATOUR and LEE
    list.Delete(0);
    EXPECT_EQ(GetNumRec(list.Item(0)), 3);
    list.Delete(99); // out of range: nothing
    EXPECT_EQ(list.Count(), 6);
}

TEST(NameListFields, LineBreaksInTheStoredTextsNeverShiftTheFields)
{
    // From the file (the list's build) and from texts (a contact added or
    // changed), line breaks in every text field: each shows as a blank.
    TTestEnv env;
    TFileOf<TDataPerso> file;
    ASSERT_TRUE(file.OpenOrCreate(env.Decl().PersodatDir + QStringLiteral("Filepers.fic")));
    TDataPerso rec = Contact(7, "AUBERT\n2", "Anne\r\nMarie");
    rec.Tel1 = QStringLiteral("01\n02");
    rec.Mobile = QStringLiteral("06\r");
    ASSERT_TRUE(file.Append(Contact(2, "AUBERT", "Paul")));
    ASSERT_TRUE(file.Append(rec));
    TListeNoms built;
    ASSERT_TRUE(BuildListeNoms(file, UDeclar::MaxRecords, false, built));
    TListeNoms added;
    added.Add(MakeNameItem(rec.Nom, rec.Prenom, rec.Tel1, rec.Mobile, rec.NumFiche));
    for (const QString& item : {built.Item(1), added.Item(0)}) {
        EXPECT_EQ(item.count(QLatin1Char('\n')), 5) << item.toStdString();
        EXPECT_FALSE(item.contains(QLatin1Char('\r')));
        EXPECT_EQ(GetNom(item), u"AUBERT 2" + QString(22, QLatin1Char(' ')));
        EXPECT_EQ(GetPrenom(item), u"Anne  Marie" + QString(14, QLatin1Char(' ')));
        EXPECT_EQ(GetTel(item), u"01 02");
        EXPECT_EQ(GetMobile(item), u"06 ");
        EXPECT_EQ(GetNumRec(item), 7);
    }
    EXPECT_EQ(GetNumRec(built.Item(0)), 2);
    // The record itself keeps its texts.
    TDataPerso stored;
    ASSERT_TRUE(file.Read(1, stored));
    EXPECT_EQ(stored.Nom, u"AUBERT\n2");
}

TEST(NameListFields, NumberFieldThatIsNoNumberGivesMinusOne)
{
    EXPECT_EQ(GetNumRec(QStringLiteral("A\nB\n\n\nx12\n")), -1);
    EXPECT_EQ(GetNumRec(QStringLiteral("A\nB\n\n\n12\n")), 12);
    EXPECT_EQ(GetTel(QStringLiteral("A\nB\n01\n06\n12\n")), u"01");
    EXPECT_EQ(GetMobile(QStringLiteral("A\nB\n01\n06\n12\n")), u"06");
}

// ---- Letter ranges ---------------------------------------------------------------

namespace {

struct TRangeCase
{
    int Tab;
    bool Found;
    QStringList Names;
};

void PrintTo(const TRangeCase& c, std::ostream* os)
{
    *os << "tab " << c.Tab;
}

class LetterRange : public NameList, public ::testing::WithParamInterface<TRangeCase>
{
};

} // namespace

TEST_P(LetterRange, HoldsTheNamesBetweenItsLetters)
{
    const TRangeCase c = GetParam();
    TListeNoms list;
    ASSERT_TRUE(BuildListeNoms(file, UDeclar::MaxRecords, false, list));
    const TTabRange range = TabRange(c.Tab);
    qint32 first = -5, last = -5;
    EXPECT_EQ(GetRange(list, range.First, range.Last, first, last), c.Found);
    QStringList names;
    if (c.Found) {
        for (qint32 i = first; i <= last; ++i)
            names << GetNom(list.Item(i)).trimmed();
    }
    EXPECT_EQ(names, c.Names);
}

// List: 123 SARL, DUPONT, dupont, ÉTIENNE, LEE, LEEB, UNTEL. A digit or an
// accented capital never starts or ends a range; ÉTIENNE sorts inside "CD".
INSTANTIATE_TEST_SUITE_P(
    Tabs, LetterRange,
    ::testing::Values(
        TRangeCase{1, false, {}},
        TRangeCase{2, true, {QStringLiteral("DUPONT"), QStringLiteral("dupont"), QStringLiteral("ÉTIENNE")}},
        TRangeCase{3, false, {}}, TRangeCase{6, true, {QStringLiteral("LEE"), QStringLiteral("LEEB")}},
        TRangeCase{9, false, {}}, // names from U on, none from R to T
        TRangeCase{10, true, {QStringLiteral("UNTEL")}}, TRangeCase{11, false, {}}));

TEST(LetterRange, TabsMapToTheirLettersAndAnyOtherIndexIsAll)
{
    const char* expected[] = {"AZ", "AB", "CD", "EF", "GH", "IK", "LM", "NO", "PQ", "RT", "UW", "XZ"};
    for (int tab = 0; tab < 12; ++tab) {
        const TTabRange r = TabRange(tab);
        EXPECT_EQ(QString(r.First) + r.Last, QString::fromLatin1(expected[tab])) << tab;
    }
    EXPECT_EQ(TabRange(12).First, QLatin1Char('A'));
    EXPECT_EQ(TabRange(-1).Last, QLatin1Char('Z'));
}

TEST(LetterRange, EmptyListHasNoRange)
{
    TListeNoms list;
    qint32 first = 7, last = 7;
    EXPECT_FALSE(GetRange(list, QLatin1Char('A'), QLatin1Char('B'), first, last));
    EXPECT_EQ(first, 0);
    EXPECT_EQ(last, 0);
}

// ---- Order of real names ---------------------------------------------------------

TEST(NameListOrder, RealNamesSortAsTheLocaleSortsThem)
{
    // French names with particles, hyphens, apostrophes and accents, some
    // alike but for case or accents: the table keeps the order that the
    // locale's collation gives them (case aside, blanks counting), once
    // hyphens and apostrophes are out of the items (they only break ties,
    // and no two items here tie without them).
    const char* names[][2] = {
        {"Lefèvre", "Hélène"},
        {"Lefebvre", "Hélène"},
        {"LEFEVRE", "Helene"},
        {"Lefèvre", "Héloïse"},
        {"D'Artagnan", "Charles"},
        {"Dartagnan", "Charles"},
        {"D'ARTAGNAN", "Ange"},
        {"de la Tour", "Anne"},
        {"Delatour", "Anne"},
        {"De La Tour", "Ève"},
        {"Le Goff", "Yann"},
        {"Legoff", "Yann"},
        {"Le Gall", "Maëlys"},
        {"Lê", "Anh"},
        {"Lé", "Anh"},
        {"Le", "Anh"},
        {"Martin-Dupont", "Jean-Pierre"},
        {"Martin Dupont", "Jean Pierre"},
        {"Martin", "Jean-Pierre"},
        {"Martin", "Jean Pierre"},
        {"Martin", "Jean"},
        {"Martin", "Jeanne"},
        {"MARTIN", "jean"},
        {"Œuvray", "Noël"},
        {"Oeuvray", "Noel"},
        {"Côté", "Rémi"},
        {"Coté", "Rémi"},
        {"Côte", "Rémi"},
        {"Cote", "Remi"},
        {"Ç", "a"},
        {"Ça", "b"},
        {"Müller", "Jürgen"},
        {"Muller", "Jurgen"},
        {"Østergaard", "Søren"},
        {"Ostergaard", "Soren"},
        {"Garçon", "Émile"},
        {"Garcon", "Emile"},
        {"1er Cru", ""},
        {"2 Rives SARL", ""},
        {"", "Zoé"},
        {"Élodie", ""},
        {"Ange", "Élodie"},
        {"Angé", "Elodie"},
    };
    // One record number for all, so that names equal but for their accents
    // are ordered by them.
    QStringList items;
    for (const auto& name : names)
        items << MakeNameItem(QString::fromUtf8(name[0]), QString::fromUtf8(name[1]), QString(), QString(),
                              1);

    QCollator collator(QLocale(QLocale::French, QLocale::France));
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setIgnorePunctuation(false);
    const auto withoutJoiners = [](QString text) {
        return text.remove(QRegularExpression(QStringLiteral("[-'\u2013\u2014\u2019]")));
    };
    QStringList expected = items;
    std::stable_sort(expected.begin(), expected.end(), [&](const QString& a, const QString& b) {
        return collator.compare(withoutJoiners(a), withoutJoiners(b)) < 0;
    });

    TListeNoms list;
    list.Assign(items);
    EXPECT_EQ(list.Items().join(u'|').toStdString(), expected.join(u'|').toStdString());
}
