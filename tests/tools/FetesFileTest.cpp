// The shipped name-day file, read back through the record layer: the names a
// user looks for are there with their days, in upper case and Windows-1252,
// and nothing that is not a first name made it in.
#include "TestEnv.h"
#include "shared/Records.h"
#include "shared/TypedFile.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>

namespace {

QString FetesPath()
{
    return TTestEnv::ProgramDir() + QStringLiteral("Prgdat/Fetes.dat");
}

const std::vector<TDataFete>& AllNames()
{
    static const std::vector<TDataFete> records = [] {
        TFileOf<TDataFete> file;
        return file.OpenReadOnly(FetesPath()) ? file.ReadAll() : std::vector<TDataFete>{};
    }();
    return records;
}

std::vector<NumDate> DaysOf(const QString& name)
{
    std::vector<NumDate> days;
    for (const TDataFete& rec : AllNames()) {
        if (rec.Prenom == name) days.push_back(rec.NumDate);
    }
    std::sort(days.begin(), days.end());
    return days;
}

struct TNameDays
{
    const char16_t* name;
    std::vector<NumDate> days; // 1 March = 1, 1 January = 307
};

void PrintTo(const TNameDays& c, std::ostream* os)
{
    *os << QString::fromUtf16(c.name).toStdString();
}

class KnownNameDays : public ::testing::TestWithParam<TNameDays>
{
};

} // namespace

TEST_P(KnownNameDays, AreFoundOnTheirDays)
{
    ASSERT_FALSE(AllNames().empty()) << qPrintable(FetesPath());
    EXPECT_EQ(DaysOf(QString::fromUtf16(GetParam().name)), GetParam().days);
}

INSTANTIATE_TEST_SUITE_P(
    Fetes, KnownNameDays,
    ::testing::Values(TNameDays{u"GENEVIÈVE", {309}},             // 3 January
                      TNameDays{u"ÉDOUARD", {311}},               // 5 January, capital with accent
                      TNameDays{u"ANGÈLE", {310, 333}},           // 4 and 27 January
                      TNameDays{u"JEAN", {8, 40, 237, 302, 337}}, // five days across the year
                      TNameDays{u"JOSEPH", {19, 180}},            // 19 March; 27 August with Monique
                      TNameDays{u"MONIQUE", {180}},               // "Monique et aux Joseph"
                      TNameDays{u"BERNADETTE", {355}},            // "Bernadette et aux Nadine"
                      TNameDays{u"NADINE", {355}},
                      TNameDays{u"AILRED", {318}}, // "Ailred (Aelred, Eilred, Elred)"
                      TNameDays{u"ELRED", {318}}, TNameDays{u"GWÉNOLÉ", {3}}, // variant of Guénolé
                      TNameDays{u"SIMONNE", {242}},                           // variant of Simone
                      TNameDays{u"PATRICK", {17}},                            // "C'est la St Patrick !"
                      TNameDays{u"AUGUSTE", {366}},                           // 29 February
                      TNameDays{u"SYLVESTRE", {306}},                         // 31 December
                      TNameDays{u"DÉMÉTRIUS", {240}},         // 26 October, listed out of order
                      TNameDays{u"JOËL", {135}},              // diaeresis
                      TNameDays{u"PÂQUERETTE", {219}},        // circumflex
                      TNameDays{u"FRANÇOISE-XAVIÈRE", {297}}, // hyphen and cedilla
                      TNameDays{u"MARIE-EUPHRASIE", {55}}));  // 24 April

TEST(FetesFile, LeavesOutWhatIsNotAFirstName)
{
    ASSERT_FALSE(AllNames().empty());
    for (const char16_t* absent : {u"GALETTE DES ROIS", u"GALETTE", u"VOTRE FICHIER CALENDAR EST CORROMPU",
                                   u"INNOCENTS", u"ST PATRICK", u"SIMONE (SIMONNE)", u"KESTROVA"})
        EXPECT_TRUE(DaysOf(QString::fromUtf16(absent)).empty()) << QString::fromUtf16(absent).toStdString();
    EXPECT_TRUE(DaysOf(QStringLiteral("Angèle")).empty()) << "names are stored in upper case";
}

TEST(FetesFile, EveryRecordIsOneUpperCaseNameOnAValidDay)
{
    TFileOf<TDataFete> file;
    ASSERT_TRUE(file.OpenReadOnly(FetesPath()));
    EXPECT_EQ(QFileInfo(FetesPath()).size() % TDataFete::Size, 0);
    EXPECT_GT(file.Count(), 500);

    const QRegularExpression firstName(QStringLiteral("^[A-ZÀ-ÖØ-Þ][A-ZÀ-ÖØ-Þ' -]*$"));
    std::set<std::pair<QString, NumDate>> seen;
    char raw[TDataFete::Size];
    for (qint64 i = 0; i < file.Count(); ++i) {
        ASSERT_TRUE(file.ReadRaw(i, raw));
        const int length = static_cast<unsigned char>(raw[0]);
        EXPECT_GE(length, 1) << "record " << i;
        EXPECT_LE(length, 25) << "record " << i;
        const TDataFete rec = TDataFete::decode(raw);
        EXPECT_TRUE(firstName.match(rec.Prenom).hasMatch()) << rec.Prenom.toStdString();
        EXPECT_GE(rec.NumDate, 1) << rec.Prenom.toStdString();
        EXPECT_LE(rec.NumDate, 366) << rec.Prenom.toStdString();
        EXPECT_TRUE(seen.insert({rec.Prenom, rec.NumDate}).second)
            << "twice the same name and day: " << rec.Prenom.toStdString();
    }
}

TEST(FetesFile, RecordsFollowTheCalendarFromJanuary)
{
    // Lists shown "in file order" (the name-day search) then read January to December.
    auto calendarRank = [](NumDate d) { return d >= 307 ? d - 307 : d + 60; };
    const auto& names = AllNames();
    ASSERT_FALSE(names.empty());
    for (std::size_t i = 1; i < names.size(); ++i)
        EXPECT_LE(calendarRank(names[i - 1].NumDate), calendarRank(names[i].NumDate)) << "record " << i;
}

TEST(FetesFile, RecordBytesAreWindows1252WithTheDayCodeAtTheEnd)
{
    TFileOf<TDataFete> file;
    ASSERT_TRUE(file.OpenReadOnly(FetesPath()));
    char raw[TDataFete::Size];

    // The first day of the source: 1 January, Almaque (day code 307 = 0x0133).
    ASSERT_TRUE(file.ReadRaw(0, raw));
    QByteArray expected(TDataFete::Size, '\0');
    expected.replace(0, 8, Hex("07 414c4d41515545"));
    expected.replace(26, 2, Hex("3301"));
    EXPECT_EQ(QByteArray(raw, TDataFete::Size).toHex(' ').toStdString(), expected.toHex(' ').toStdString());

    // Geneviève: È is the single byte C8, not two UTF-8 bytes; 3 January = 309 = 0x0135.
    const auto& names = AllNames();
    const auto it =
        std::find_if(names.begin(), names.end(), [](const TDataFete& r) { return r.Prenom == u"GENEVIÈVE"; });
    ASSERT_NE(it, names.end());
    ASSERT_TRUE(file.ReadRaw(it - names.begin(), raw));
    expected.fill('\0');
    expected.replace(0, 10, Hex("09 47454e455649c85645"));
    expected.replace(26, 2, Hex("3501"));
    EXPECT_EQ(QByteArray(raw, TDataFete::Size).toHex(' ').toStdString(), expected.toHex(' ').toStdString());
}
