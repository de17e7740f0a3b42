// Entry aids of the contact forms that need no widget: dates, year and age,
// name comparison, postal codes, photo names and fitting.
#include "shared/ContactEntry.h"
#include "MessageRecorder.h"
#include "PostalRecords.h"
#include "TestEnv.h"
#include "platform/FileNames.h"
#include "shared/ContactPhoto.h"
#include "shared/UDeclar.h"
#include "shared/UtilDate.h"

#include <QFile>

#include <gtest/gtest.h>

// ---- Dates -----------------------------------------------------------------

namespace {

// One day and month as typed in the two boxes, with what GetDate and DateFeteNotValide are
// expected to make of it.
struct TPairCase
{
    const char* Day;
    const char* Month;
    bool IsDate;      // GetDate gives a date
    bool FeteRefused; // DateFeteNotValide
};

class DatePair : public ::testing::TestWithParam<TPairCase>
{
};

} // namespace

// GetDate gives zero when the boxes make no date, so the test compares it with zero instead of
// with a date value.
TEST_P(DatePair, GetDateAndTheNameDayCheck)
{
    const TPairCase& c = GetParam();
    const QString day = QString::fromLatin1(c.Day);
    const QString month = QString::fromLatin1(c.Month);
    EXPECT_EQ(GetDate(day, month) != 0, c.IsDate);
    EXPECT_EQ(DateFeteNotValide(day, month), c.FeteRefused);
}

// A pair left wholly empty is no date yet is not refused, while one box filled alone is refused;
// single digits such as "1" and "1" are accepted, and day "00" is not.
INSTANTIATE_TEST_SUITE_P(Cases, DatePair,
                         ::testing::Values(TPairCase{"29", "02", true, false}, // a leap year for both
                                           TPairCase{"31", "04", false, true},
                                           TPairCase{"30", "02", false, true},
                                           TPairCase{"", "", false, false}, // no name day
                                           TPairCase{"12", "", false, true}, TPairCase{"", "05", false, true},
                                           TPairCase{"05", "13", false, true},
                                           TPairCase{"1", "1", true, false},
                                           TPairCase{"00", "01", false, true}));

// ToQDate turns GetDate's value back into a calendar date in 1996, a leap year, which is why 29
// February counts as a date in the pair cases above.
TEST(GetDate, IsTheDateOfTheLeapYear1996)
{
    EXPECT_EQ(ToQDate(GetDate(QStringLiteral("29"), QStringLiteral("02"))), QDate(1996, 2, 29));
}

// DayMonthToNumDate serves as the reference for 1 January; an empty day box or an empty month box
// gives 0, the value for no date.
TEST(GetNumDate, IsZeroUnlessBothBoxesHoldNumbers)
{
    EXPECT_EQ(GetNumDate(QStringLiteral("01"), QStringLiteral("01")), DayMonthToNumDate(1, 1));
    EXPECT_EQ(GetNumDate(QStringLiteral("29"), QStringLiteral("02")), 366);
    EXPECT_EQ(GetNumDate(QString(), QStringLiteral("02")), 0);
    EXPECT_EQ(GetNumDate(QStringLiteral("5"), QString()), 0);
}

TEST(AfficheAnnee, IsEmptyForNoYear)
{
    // Year 0 stands for no year and gives empty text rather than "0".
    EXPECT_EQ(AfficheAnnee(0), QString());
    EXPECT_EQ(AfficheAnnee(1958), u"1958");
}

namespace {

// Elapsed years, months and days, with the French wording AgeToStr must give for them.
struct TAgeCase
{
    quint16 Years, Months, Days;
    const char* Text;
};

class AgeWording : public ::testing::TestWithParam<TAgeCase>
{
};

} // namespace

TEST_P(AgeWording, AgeToStr)
{
    const TAgeCase& c = GetParam();
    EXPECT_EQ(AgeToStr(c.Years, c.Months, c.Days), QString::fromUtf8(c.Text));
}

// The cases pin the wording: the last part is joined by "et" and the others by a space, "an" and
// "jour" stay singular at 1, every zero part is left out, no years leaves a leading space before
// the months, and all zeros give empty text.
INSTANTIATE_TEST_SUITE_P(Cases, AgeWording,
                         ::testing::Values(TAgeCase{30, 2, 5, "30 ans 2 mois et 5 jours"},
                                           TAgeCase{30, 2, 0, "30 ans et 2 mois"},
                                           TAgeCase{30, 0, 5, "30 ans et 5 jours"}, TAgeCase{1, 0, 0, "1 an"},
                                           TAgeCase{0, 0, 1, "1 jour"},
                                           TAgeCase{0, 2, 5, " 2 mois et 5 jours"}, TAgeCase{0, 0, 0, ""},
                                           TAgeCase{1, 1, 1, "1 an 1 mois et 1 jour"},
                                           TAgeCase{0, 1, 0, " 1 mois"}));

namespace {

// One birth date as typed in the day, month and year boxes, with the check BirthAge reports and
// the age text it should hold.
struct TBirthCase
{
    const char* Day;
    const char* Month;
    const char* Year;
    TAgeCheck Check;
    const char* Text;
};

class BirthAgeCases : public ::testing::TestWithParam<TBirthCase>
{
};

} // namespace

// BirthAge takes today from the given clock, so the case table does not depend on the day the
// tests run.
TEST_P(BirthAgeCases, FromTheBoxesOnTheProgramsToday)
{
    const TBirthCase& c = GetParam();
    TClock clock;
    // Traced for 10/01/1980: 10 January 2024 makes 44 years, 10 March makes 2 months more, and 15
    // March 5 days, hence "44 ans 2 mois et 5 jours".
    clock.SetToday(QDate(2024, 3, 15));
    const TAge age = BirthAge(clock, QString::fromLatin1(c.Day), QString::fromLatin1(c.Month),
                              QString::fromLatin1(c.Year));
    EXPECT_EQ(age.Check, c.Check);
    EXPECT_EQ(age.Text, QString::fromUtf8(c.Text));
}

// The cases take each check in turn: no year, a year not of four digits ("80"), no valid day and
// month in that year, and a date after today; a birth on today itself is an Age with empty text,
// as AgeToStr gives for all zeros.
INSTANTIATE_TEST_SUITE_P(
    Cases, BirthAgeCases,
    ::testing::Values(TBirthCase{"10", "01", "", TAgeCheck::NoYear, ""},
                      TBirthCase{"10", "01", "80", TAgeCheck::NotFourDigits, ""},
                      TBirthCase{"", "", "1980", TAgeCheck::NoDate, ""},
                      TBirthCase{"29", "02", "2023", TAgeCheck::NoDate, ""}, // no 29 February that year
                      TBirthCase{"20", "12", "2024", TAgeCheck::Future, ""},
                      TBirthCase{"10", "01", "1980", TAgeCheck::Age, "44 ans 2 mois et 5 jours"},
                      TBirthCase{"15", "03", "2024", TAgeCheck::Age, ""}));

// ---- Names -------------------------------------------------------------------

TEST(GetSingleName, IgnoresCaseBlanksPunctuationAndAccents)
{
    // The expectations show upper-casing, removal of hyphens, blanks and dots, and accents dropped
    // to their base letters, so different spellings of one name compare equal.
    EXPECT_EQ(GetSingleName(QStringLiteral("Jean-Pierre")), u"JEANPIERRE");
    EXPECT_EQ(GetSingleName(QStringLiteral("  éloïse ")), u"ELOISE");
    EXPECT_EQ(GetSingleName(QStringLiteral("01 23-45.67")), u"01234567");
    EXPECT_EQ(GetSingleName(QStringLiteral("jean pierre")), GetSingleName(QStringLiteral("JEAN-PIERRE")));
}

// ---- Postal codes -----------------------------------------------------------------

TEST(CountryOk, TheFourCountriesWithPostalFilesInAnyCase)
{
    // Country names match whatever their case; any other name, the empty one included, is refused.
    for (const char* country : {"France", "FRANCE", "belgique", "Luxembourg", "Suisse"})
        EXPECT_TRUE(CountryOk(QString::fromLatin1(country))) << country;
    for (const char* country : {"Canada", "Other", "", "Autre Pays"})
        EXPECT_FALSE(CountryOk(QString::fromLatin1(country))) << country;
    // PostalCountryName gives the country's spelling as written in the list, or empty text for a
    // name CountryOk refuses.
    EXPECT_EQ(PostalCountryName(QStringLiteral("SUISSE")), u"Suisse");
    EXPECT_EQ(PostalCountryName(QStringLiteral("Canada")), QString());
}

namespace {

// Fixture that points the postal data folder into the test's temporary folder and records every
// message box shown.
class NomVille : public ::testing::Test
{
protected:
    void SetUp() override { d().PrgdatDir = env.TempDir() + QStringLiteral("Prgdat/"); }
    UDeclar& d() { return env.Decl(); }

    TTestEnv env;
    // Message boxes shown during a test land in Boxes instead of on screen, so tests can require
    // that none or exactly one appeared.
    TMessageRecorder messages;
};

} // namespace

TEST_F(NomVille, TownsOfTheExactCodeInFileOrder)
{
    // The file name comes from the code's first two characters, so all four records share
    // Cp75.dat.
    ASSERT_TRUE(WriteFileBytes(d().PrgdatDir + QStringLiteral("Cp75.dat"),
                               CPostalRecord("75001", QStringLiteral("Paris")) +
                                   CPostalRecord("75002", QStringLiteral("Bourse")) +
                                   CPostalRecord("75001", QStringLiteral("Louvre")) +
                                   CPostalRecord("750011", QStringLiteral("Trop long"))));
    // Only records whose code equals the whole searched code count, so "750011" is not a town of
    // "75001"; matches come back in file order.
    EXPECT_EQ(GetNomVille(d(), QStringLiteral("75001")), QStringList({"Paris", "Louvre"}));
    EXPECT_EQ(GetNomVille(d(), QStringLiteral("75002")), QStringList({"Bourse"}));
    EXPECT_TRUE(GetNomVille(d(), QStringLiteral("75003")).isEmpty());
    // The lookup closes the postal file it opened before returning.
    EXPECT_FALSE(d().CPostalFile.IsOpen());
    EXPECT_TRUE(messages.Boxes.isEmpty());
}

TEST_F(NomVille, FileNameIsFoundWhateverItsCase)
{
    // The file name is written in mixed case to show that the lookup finds it whatever the case.
    ASSERT_TRUE(WriteFileBytes(d().PrgdatDir + QStringLiteral("cpL-.DAT"),
                               CPostalRecord("L-1234", QStringLiteral("Luxembourg"))));
    EXPECT_EQ(GetNomVille(d(), QStringLiteral("L-1234")), QStringList()); // "-" names no file
    ASSERT_TRUE(WriteFileBytes(d().PrgdatDir + QStringLiteral("cp13.DAT"),
                               CPostalRecord("13001", QStringLiteral("Marseille"))));
    EXPECT_EQ(GetNomVille(d(), QStringLiteral("13001")), QStringList({"Marseille"}));
}

TEST_F(NomVille, NoFileNoTownAndNoMessage)
{
    // Codes that have no file, are too short, are empty or carry path parts all give an empty
    // list, with no message box.
    for (const char* code : {"99999", "", "7", "../75001", "/e001"})
        EXPECT_TRUE(GetNomVille(d(), QString::fromLatin1(code)).isEmpty()) << code;
    EXPECT_TRUE(messages.Boxes.isEmpty());
}

TEST_F(NomVille, FileThatCannotBeOpenedIsReported)
{
    const QString path = d().PrgdatDir + QStringLiteral("Cp75.dat");
    ASSERT_TRUE(WriteFileBytes(path, CPostalRecord("75001", QStringLiteral("Paris"))));
    // For this scope the platform's file opener refuses this one postal file, so the lookup takes
    // its open-failure path.
    platform::TScopedHook refuse(platform::FileOpener(), RefuseToOpen(path));
    EXPECT_TRUE(GetNomVille(d(), QStringLiteral("75001")).isEmpty());
    ASSERT_EQ(messages.Boxes.size(), 1);
    // The message names the full path of the file that could not be opened.
    EXPECT_EQ(messages.Boxes[0].Text, QStringLiteral("Impossible d'ouvrir le fichier ") + path);
}

// ---- Photos -----------------------------------------------------------------------

TEST(IsGoodPictureFile, ByItsExtensionInAnyCase)
{
    // Only the last extension decides: bmp, jpg, jpeg, ico, emf and wmf, in any case, even when a
    // folder name holds a dot.
    for (const char* name : {"a.bmp", "B.JPG", "c.Jpeg", "d.ico", "e.emf", "f.WMF", "/x.y/g.jpg"})
        EXPECT_TRUE(IsGoodPictureFile(QString::fromLatin1(name))) << name;
    // Refused: png, a name with no dot, an extension followed by another, an extension that
    // belongs to a folder, and a trailing dot.
    for (const char* name : {"a.png", "bmp", "c.bmp.txt", "/x.bmp/g", "jpg."})
        EXPECT_FALSE(IsGoodPictureFile(QString::fromLatin1(name))) << name;
}

namespace {

// Size of a picture and the rectangle FitPicture should give for it inside the card's frame.
struct TFitCase
{
    int PictureWidth, PictureHeight;
    QRect Expected;
};

class FitPictureCases : public ::testing::TestWithParam<TFitCase>
{
};

} // namespace

TEST_P(FitPictureCases, IntoTheCardsFrame)
{
    const TFitCase& c = GetParam();
    // The frame is 80 x 80 at (341, 59); the picture is scaled so its larger side fills the frame
    // and is centred along the other. For 1000 x 500 the scale 80 / 1000 gives 80 x 40, and the
    // top is 59 + (80 - 40) / 2 = 79.
    EXPECT_EQ(FitPicture(QSize(c.PictureWidth, c.PictureHeight), QRect(341, 59, 80, 80)), c.Expected);
}

// For 3 x 7 the width is 3 x 80 / 7, about 34.3, kept as 34, and the left edge is 341 + (80 - 34)
// / 2 = 364; a zero side gives an empty rectangle.
INSTANTIATE_TEST_SUITE_P(
    Cases, FitPictureCases,
    ::testing::Values(TFitCase{1000, 500, QRect(341, 79, 80, 40)}, // wide: to the frame's width
                      TFitCase{40, 40, QRect(341, 59, 80, 80)},    // small: enlarged
                      TFitCase{500, 1000, QRect(361, 59, 40, 80)}, // tall: to the frame's height
                      TFitCase{3, 7, QRect(364, 59, 34, 80)},      // 7 x (80 / 7) is still 80 high
                      TFitCase{81, 80, QRect(341, 59, 80, 79)},    // half a pixel is dropped
                      TFitCase{161, 160, QRect(341, 59, 80, 80)},  // 80.5 rounds to 80: the height rules
                      TFitCase{0, 10, QRect()}));

// A bare name holds no path separator, no drive and no "..", and is not empty; "a..b" is refused
// for its two dots although it names no folder.
TEST(IsBarePhotoName, OnlyAFileNameOfTheDataFolder)
{
    for (const char* name : {"Image12.bmp", "photo.bmp"})
        EXPECT_TRUE(IsBarePhotoName(QString::fromLatin1(name))) << name;
    for (const char* name :
         {"", "../Image1.bmp", "sub/Image1.bmp", "C:\\Image1.bmp", "/etc/passwd", "..", "a..b"})
        EXPECT_FALSE(IsBarePhotoName(QString::fromLatin1(name))) << name;
}

// FreePhotoName tries Image<n>.bmp from the contact's number upward and stops at the first name
// that has no file in the folder.
TEST(FreePhotoName, FirstNameWithoutAFileFromTheContactsNumberOn)
{
    TTestEnv env;
    const QString folder = env.Decl().PersodatDir;
    EXPECT_EQ(FreePhotoName(folder, 3), u"Image3.bmp");
    // Written in capitals to show that a file of any case takes the name.
    ASSERT_TRUE(WriteFileBytes(folder + QStringLiteral("IMAGE3.BMP"), "x")); // another contact's, any case
    ASSERT_TRUE(WriteFileBytes(folder + QStringLiteral("Image4.bmp"), "x"));
    // Image3 and Image4 both have files, so from 3 the first free name is Image5.bmp; from 2 the
    // search stops at once, since Image2 has no file.
    EXPECT_EQ(FreePhotoName(folder, 3), u"Image5.bmp");
    EXPECT_EQ(FreePhotoName(folder, 2), u"Image2.bmp");
}
