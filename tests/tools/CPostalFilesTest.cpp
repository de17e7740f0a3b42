// The shipped postal-code files, read back the way the contact card reads
// them: the file named after the code's first two characters, every record
// whose code equals the typed code, in file order.
#include "TestEnv.h"
#include "shared/Records.h"
#include "shared/TypedFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>

namespace {

QString PrgdatDir()
{
    return TTestEnv::ProgramDir() + QStringLiteral("Prgdat/");
}

QString CPostalPath(const QString& code)
{
    // The file is chosen by the first two characters, upper-cased: "75001" reads Cp75.dat and
    // "1000" reads Cp10.dat.
    return PrgdatDir() + QStringLiteral("Cp") + code.left(2).toUpper() + QStringLiteral(".dat");
}

QStringList TownsOf(const QString& code)
{
    QStringList towns;
    TFileOf<TDataCPostal> file;
    // A file that cannot be opened gives an empty list, the same as an unknown code.
    if (!file.OpenReadOnly(CPostalPath(code))) return towns;
    for (const TDataCPostal& rec : file.ReadAll()) {
        // The comparison is exact, not by prefix, so "1000" does not pick up "10000" from the same
        // file.
        if (rec.CodePostal == code) towns.append(rec.Ville);
    }
    return towns;
}

QStringList PostalFiles()
{
    return QDir(PrgdatDir()).entryList({QStringLiteral("Cp*.dat")}, QDir::Files, QDir::Name);
}

// Country is used only when printing the case. The code is Latin-1, and the town is UTF-16 so that
// accents such as "Genève" survive.
struct TCodeTown
{
    const char* country;
    const char* code;
    const char16_t* town;
};

// Gives each parameter a readable name in test output, for example "Switzerland 1200".
void PrintTo(const TCodeTown& c, std::ostream* os)
{
    *os << c.country << ' ' << c.code;
}

class KnownTowns : public ::testing::TestWithParam<TCodeTown>
{
};

} // namespace

TEST_P(KnownTowns, AreFoundUnderTheirCode)
{
    const QString code = QString::fromLatin1(GetParam().code);
    // Checking the file first means a missing file fails with its path rather than as a missing
    // town.
    ASSERT_TRUE(QFileInfo::exists(CPostalPath(code))) << qPrintable(CPostalPath(code));
    EXPECT_TRUE(TownsOf(code).contains(QString::fromUtf16(GetParam().town)))
        << TownsOf(code).join(u',').toStdString();
}

INSTANTIATE_TEST_SUITE_P(CPostal, KnownTowns,
                         ::testing::Values(TCodeTown{"France", "75001", u"PARIS"},
                                           TCodeTown{"France", "10000", u"TROYES"},
                                           TCodeTown{"France (Corse)", "20000", u"AJACCIO"},
                                           TCodeTown{"France (La Réunion)", "97400", u"SAINT DENIS"},
                                           TCodeTown{"Belgium", "1000", u"Bruxelles"},
                                           TCodeTown{"Switzerland", "1200", u"Genève"},
                                           TCodeTown{"Luxembourg", "4001", u"Esch-sur-Alzette"}));

TEST(CPostalFiles, FourDigitCodesShareTheFileOfTheirFirstTwoDigits)
{
    // Cp10.dat holds Brussels (1000), Lausanne (1000) and Troyes (10000).
    const QStringList brussels = TownsOf(QStringLiteral("1000"));
    EXPECT_TRUE(brussels.contains(u"Bruxelles"));
    EXPECT_TRUE(brussels.contains(u"Lausanne 10"));
    EXPECT_FALSE(brussels.contains(u"TROYES")) << "a code matches exactly, not by prefix";
    EXPECT_EQ(TownsOf(QStringLiteral("10000")), QStringList{QStringLiteral("TROYES")});
}

TEST(CPostalFiles, AnUnknownCodeFindsNoTown)
{
    EXPECT_TRUE(TownsOf(QStringLiteral("99999")).isEmpty());
    // "750" opens Cp75.dat but matches no record in it.
    EXPECT_TRUE(TownsOf(QStringLiteral("750")).isEmpty());
    // A code whose first characters are not digits has no file at all.
    EXPECT_FALSE(QFileInfo::exists(CPostalPath(QStringLiteral("SW1A 1AA"))));
}

TEST(CPostalFiles, RecordBytesAreWindows1252AtTheirOffsets)
{
    TFileOf<TDataCPostal> file;
    ASSERT_TRUE(file.OpenReadOnly(CPostalPath(QStringLiteral("1200"))));
    const std::vector<TDataCPostal> records = file.ReadAll();
    const auto it = std::find_if(records.begin(), records.end(), [](const TDataCPostal& r) {
        return r.CodePostal == u"1200" && r.Ville == u"Genève";
    });
    ASSERT_NE(it, records.end());
    char raw[TDataCPostal::Size];
    // ReadAll keeps file order, so the iterator's distance from the start is the raw record
    // number.
    ASSERT_TRUE(file.ReadRaw(it - records.begin(), raw));
    QByteArray expected(TDataCPostal::Size, '\0');
    // Each text field is a length byte followed by its characters, zero-filled up to capacity. The
    // code holds 8 characters, so the town field starts at offset 9.
    expected.replace(0, 5, Hex("04 31323030"));     // "1200", text(8)
    // The town's length byte 6 sits at offset 9; è is the single byte E8, not two UTF-8 bytes.
    expected.replace(9, 7, Hex("06 47656ee87665")); // "Genève", è = E8
    // The bytes are compared as hex text so that a failure prints both sequences side by side.
    EXPECT_EQ(QByteArray(raw, TDataCPostal::Size).toHex(' ').toStdString(),
              expected.toHex(' ').toStdString());
}

TEST(CPostalFiles, NoRecordExceedsItsCapacityAndEachSitsInTheRightFile)
{
    const QStringList files = PostalFiles();
    ASSERT_GT(files.size(), 90);
    for (const QString& name : files) {
        // For example, "Cp75.dat".mid(2, 2) gives "75", the prefix every code in that file must
        // share.
        const QString prefix = name.mid(2, 2);
        TFileOf<TDataCPostal> file;
        ASSERT_TRUE(file.OpenReadOnly(PrgdatDir() + name));
        // A size that is a whole multiple of the record size means no partial record trails the
        // file.
        EXPECT_EQ(QFileInfo(PrgdatDir() + name).size() % TDataCPostal::Size, 0) << name.toStdString();
        EXPECT_GT(file.Count(), 0) << name.toStdString();
        char raw[TDataCPostal::Size];
        for (qint64 i = 0; i < file.Count(); ++i) {
            ASSERT_TRUE(file.ReadRaw(i, raw));
            // The length prefixes are read straight from the bytes at offsets 0 and 9, whose
            // capacities are 8 and 30.
            const int codeLength = static_cast<unsigned char>(raw[0]);
            const int townLength = static_cast<unsigned char>(raw[9]);
            EXPECT_TRUE(codeLength >= 4 && codeLength <= 8) << name.toStdString() << " record " << i;
            EXPECT_TRUE(townLength >= 1 && townLength <= 30) << name.toStdString() << " record " << i;
            const TDataCPostal rec = TDataCPostal::decode(raw);
            // A code placed in the wrong file would never be found, because lookups open only the
            // file named by the code's first two characters.
            EXPECT_EQ(rec.CodePostal.left(2).toUpper(), prefix) << rec.CodePostal.toStdString();
        }
    }
}

TEST(CPostalFiles, HoldEveryCodeAndTownOfTheFourSources)
{
    std::set<std::pair<QString, QString>> expected;
    for (const char* country : {"FR", "BE", "CH", "LU"}) {
        QFile csv(TTestEnv::SourceDir() +
                  QStringLiteral("assets/sources/postal/%1.csv").arg(QLatin1String(country)));
        ASSERT_TRUE(csv.open(QIODevice::ReadOnly)) << qPrintable(csv.fileName());
        const QStringList lines = QString::fromUtf8(csv.readAll()).split(u'\n', Qt::SkipEmptyParts);
        // Starting at 1 skips each CSV's header line.
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QStringList fields = lines[i].split(u';');
            ASSERT_EQ(fields.size(), 2) << lines[i].toStdString();
            // Towns are clipped to 30 characters, the town field's capacity, so a longer source
            // name is expected in its shortened form.
            expected.insert({fields[0], fields[1].left(30)});
        }
    }

    std::set<std::pair<QString, QString>> shipped;
    qint64 records = 0;
    for (const QString& name : PostalFiles()) {
        TFileOf<TDataCPostal> file;
        ASSERT_TRUE(file.OpenReadOnly(PrgdatDir() + name));
        for (const TDataCPostal& rec : file.ReadAll()) {
            shipped.insert({rec.CodePostal, rec.Ville});
            ++records;
        }
    }
    // The record count equals the set's size only if no code and town pair repeats.
    EXPECT_EQ(records, static_cast<qint64>(shipped.size())) << "one record per code and town";
    // Set equality checks both directions: nothing is missing from the shipped files and nothing
    // is extra.
    EXPECT_TRUE(shipped == expected) << "shipped " << shipped.size() << ", sources " << expected.size();
}
