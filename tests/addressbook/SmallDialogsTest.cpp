// The country dialog and the About box through their widgets.
#include "MainFixture.h"
#include "UrlRecorder.h"
#include "addressbook/Fiche_Apropos.h"
#include "addressbook/Fiche_Country.h"
#include "platform/Shell.h"
#include "platform/SystemInfo.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTimer>

#include <gtest/gtest.h>

#include <ostream>

namespace {

// Item is the radio button's number, and Stored is the text that validating writes to LandCountry.
struct TCountryCase
{
    int Item;
    const char* Stored;
};

// gtest calls this to name a parameter in its output, so failures show only the item number.
void PrintTo(const TCountryCase& c, std::ostream* os)
{
    *os << "item " << c.Item;
}

class CountryChoice : public ::testing::TestWithParam<TCountryCase>
{
};

} // namespace

TEST_P(CountryChoice, ValiderStoresTheValueOfTheItem)
{
    const TCountryCase c = GetParam();
    TTestEnv env;
    TFiche_Country dialog(env.Decl());
    dialog.show();
    // The button's object name comes from the item: item 3 gives RG_Country_3, which stores
    // Luxembourg.
    dialog.findChild<QRadioButton*>(QStringLiteral("RG_Country_%1").arg(c.Item))->click();
    dialog.findChild<QPushButton*>(QStringLiteral("Bouton_Ok"))->click();
    EXPECT_EQ(env.Decl().LandCountry, QString::fromLatin1(c.Stored));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

// Items 0 to 5: every listed country has its own item, and item 5 stores Other.
INSTANTIATE_TEST_SUITE_P(Items, CountryChoice,
                         ::testing::Values(TCountryCase{0, "France"}, TCountryCase{1, "Canada"},
                                           TCountryCase{2, "Belgique"}, TCountryCase{3, "Luxembourg"},
                                           TCountryCase{4, "Suisse"}, TCountryCase{5, "Other"}));

TEST(CountryChoice, PreselectsTheItemOfACountryAndAnyOtherValueIsAutrePays)
{
    TTestEnv env;
    TFiche_Country dialog(env.Decl());
    dialog.SetCountry(QStringLiteral("Luxembourg"));
    EXPECT_EQ(dialog.SelectedItem(), 3);
    dialog.SetCountry(QStringLiteral("Other"));
    EXPECT_EQ(dialog.SelectedItem(), 5);
    // A country with no item selects item 5, so GetCountry reads it back as Other.
    dialog.SetCountry(QStringLiteral("Deutschland"));
    EXPECT_EQ(dialog.GetCountry(), u"Other");
}

TEST(CountryChoice, PreselectsTheCountryOfTheSystemLanguage)
{
    struct
    {
        QLocale Locale;
        int Item;
    } cases[] = {{QLocale(QLocale::French, QLocale::Belgium), 2},
                 {QLocale(QLocale::French, QLocale::Switzerland), 4},
                 {QLocale(QLocale::French, QLocale::France), 0},
                 {QLocale(QLocale::German, QLocale::Germany), 5}};
    for (const auto& c : cases) {
        // The hook replaces the system locale only for this iteration. The environment and dialog
        // are built after it, so they see it when the dialog is created and shown.
        platform::TScopedHook locale(platform::SystemLocaleSource(), [&c] { return c.Locale; });
        TTestEnv env;
        TFiche_Country dialog(env.Decl());
        dialog.show();
        EXPECT_EQ(dialog.SelectedItem(), c.Item) << qPrintable(c.Locale.name());
        dialog.findChild<QPushButton*>(QStringLiteral("Bouton_Ok"))->click();
        // Only item 5 is checked for its stored text, which should be Other whatever the locale
        // is.
        if (c.Item == 5) {
            EXPECT_EQ(env.Decl().LandCountry, u"Other");
        }
    }
}

TEST(CountryChoice, ClosingOrEscStoresNothing)
{
    TTestEnv env;
    // A preset value shows whether anything was written; clicking a radio button alone writes
    // nothing.
    env.Decl().LandCountry = QStringLiteral("Undefined");
    TFiche_Country dialog(env.Decl());
    dialog.show();
    dialog.findChild<QRadioButton*>(QStringLiteral("RG_Country_1"))->click();
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_TRUE(dialog.isVisible()); // no cancel button: Esc does not close it
    dialog.close();
    EXPECT_EQ(env.Decl().LandCountry, u"Undefined");
}

// ---- About box ---------------------------------------------------------------

namespace {

class About : public ::testing::Test
{
protected:
    // The address is set before any box is built, because Open builds each box from the
    // declarations.
    About() { env.Decl().WWWUrl = QStringLiteral("https://www.exemple.fr/"); }

    QLabel* Label(const char* name) { return box->findChild<QLabel*>(QString::fromLatin1(name)); }
    // A new box replaces the previous one, which the unique_ptr destroys. Starting Timer1 before
    // show gives the About box; without it the box acts as the splash, which has no link.
    void Open(bool aboutMode)
    {
        box = std::make_unique<TFiche_Apropos>(env.Decl());
        if (aboutMode) box->Timer1()->start();
        box->show();
    }

    TTestEnv env;
    std::unique_ptr<TFiche_Apropos> box;
};

} // namespace

TEST_F(About, ShowsVersionAndSystemAndKeepsTheBuildHidden)
{
    Open(true);
    EXPECT_EQ(Label("Label_Version")->text(), u"Version 5.01");
    EXPECT_EQ(Label("Label_Windows")->text(), u"Linux");
    EXPECT_EQ(box->width(), 420);
    EXPECT_FALSE(Label("Label_Hide_Version")->isVisible());
    EXPECT_EQ(Label("Label_Hide_Version")->text(), u"5.01.111018");
    // The credits text ends with 85 spaces.
    EXPECT_TRUE(box->CreditsText().endsWith(QString(85, QLatin1Char(' '))));
}

namespace {

// The version that the build gave the package (CPack), its metadata, its
// changelog and its manual pages; empty where one of them is missing or says
// another.
QString PackagedVersion()
{
    // An unreadable file reads as an empty string, so the pattern then fails and the file is
    // reported.
    const auto read = [](const char* file) {
        QFile f(QStringLiteral(K5_BUILD_DIR) + QLatin1String(file));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    };
    // Each pattern's first group is the version. MultilineOption lets ^ match at each line start
    // of the changelog and man pages.
    const struct
    {
        const char* File;
        const char* Pattern;
    } places[] = {
        {"CPackConfig.cmake", R"re(set\(CPACK_PACKAGE_VERSION "([^"]+)"\))re"},
        {"packaging/" K5_APPLICATION_ID ".metainfo.xml", R"re(<release version="([^"]+)")re"},
        {"packaging/changelog", R"re(^kestrova5 \(([^)]+)\) )re"},
        {"packaging/man/kestrova5.1", R"re(^\.TH .* "Kestrova5 ([^"]+)")re"},
        {"packaging/man/fr/kestrova5-memo.1", R"re(^\.TH .* "Kestrova5 ([^"]+)")re"},
    };
    QString version;
    for (const auto& place : places) {
        const QRegularExpressionMatch match =
            QRegularExpression(QLatin1String(place.Pattern), QRegularExpression::MultilineOption)
                .match(read(place.File));
        if (!match.hasMatch()) {
            ADD_FAILURE() << "no version in " << place.File;
            // ADD_FAILURE does not stop the test, so returning empty makes the caller's ASSERT
            // stop it.
            return QString();
        }
        // The first file sets the version and the others must match it: if CPackConfig says 5.01
        // and the changelog 5.02, the test fails and an empty string is returned.
        if (version.isEmpty()) version = match.captured(1);
        if (match.captured(1) != version) {
            ADD_FAILURE() << place.File << " says " << match.captured(1).toStdString() << ", not "
                          << version.toStdString();
            return QString();
        }
    }
    return version;
}

} // namespace

TEST_F(About, AboutBoxAndSplashShowTheVersionThePackageCarries)
{
    const QString version = PackagedVersion();
    ASSERT_FALSE(version.isEmpty());
    for (const bool aboutMode : {true, false}) {
        SCOPED_TRACE(aboutMode ? "About box" : "splash");
        Open(aboutMode);
        EXPECT_EQ(Label("Label_Version")->text().toStdString(), "Version " + version.toStdString());
        // The build label is the version followed by a dot and the build, as in 5.01.111018.
        EXPECT_TRUE(Label("Label_Hide_Version")->text().startsWith(version + QLatin1Char('.')))
            << Label("Label_Hide_Version")->text().toStdString();
        EXPECT_TRUE(Label("L_Copy")->text().endsWith(QLatin1Char(' ') + version))
            << Label("L_Copy")->text().toStdString();
    }
}

TEST_F(About, AltWithTheLettersOfVersionShowsTheBuildAndAnyOtherKeyResets)
{
    Open(true);
    const char* word = "version";
    for (int i = 0; i < 6; ++i)
        QTest::keyClick(box.get(), Qt::Key(Qt::Key_A + (word[i] - 'a')), Qt::AltModifier);
    EXPECT_EQ(box->VersionKeyCount(), 6);
    EXPECT_TRUE(box->isVisible()); // letters typed with Alt are no characters: the box stays
    // The seventh letter, n, ends the word and shows the build label.
    QTest::keyClick(box.get(), Qt::Key_N, Qt::AltModifier);
    EXPECT_TRUE(Label("Label_Hide_Version")->isVisible());

    Open(true);
    QTest::keyClick(box.get(), Qt::Key_V, Qt::AltModifier);
    QTest::keyClick(box.get(), Qt::Key_E, Qt::AltModifier);
    // X breaks the sequence, and the count goes back to 0.
    QTest::keyClick(box.get(), Qt::Key_X, Qt::AltModifier);
    EXPECT_EQ(box->VersionKeyCount(), 0);
    // A letter typed with both Alt and Ctrl does not count.
    QTest::keyClick(box.get(), Qt::Key_R, Qt::AltModifier | Qt::ControlModifier); // not Alt alone
    EXPECT_EQ(box->VersionKeyCount(), 0);
}

TEST_F(About, CharacterKeysEnterEscAndClicksClose)
{
    Open(true);
    QTest::keyClick(box.get(), Qt::Key_Q);
    EXPECT_FALSE(box->isVisible());
    // Closing also stops the ticker timer.
    EXPECT_FALSE(box->Timer1()->isActive());

    // Backspace types a control character: a character key too.
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Escape, Qt::Key_Backspace}) {
        Open(true);
        QTest::keyClick(box.get(), key);
        EXPECT_FALSE(box->isVisible()) << key;
    }

    Open(true);
    QTest::keyClick(box.get(), Qt::Key_F5); // no character
    EXPECT_TRUE(box->isVisible());
    QTest::keyClick(box.get(), Qt::Key_Delete);
    EXPECT_TRUE(box->isVisible());
    QTest::mouseClick(Label("L_Copy"), Qt::LeftButton); // the notice line does not close
    EXPECT_TRUE(box->isVisible());
    QTest::mouseClick(Label("Label_Version"), Qt::LeftButton);
    EXPECT_FALSE(box->isVisible());

    Open(false);
    // The splash has no link, so a click anywhere on its background image closes it.
    QTest::mouseClick(Label("Image_Fond"), Qt::LeftButton, {}, QPoint(300, 200));
    EXPECT_FALSE(box->isVisible());
}

TEST_F(About, TickerTypesTheCreditsAndStartsOver)
{
    Open(true);
    const QString credits = box->CreditsText();
    // Each tick types one more character of the credits into Label_Name.
    box->Timer1Timer();
    box->Timer1Timer();
    EXPECT_EQ(box->TickerText(), credits.left(2));
    EXPECT_EQ(Label("Label_Name")->text(), credits.left(2));
    // With the first two ticks, the loop makes credits.size() ticks in all, and the text resets to
    // empty at that point.
    for (qsizetype i = 2; i < credits.size(); ++i)
        box->Timer1Timer();
    EXPECT_EQ(box->TickerText(), QString()); // the whole text typed: it starts over
    box->Timer1Timer();
    EXPECT_EQ(box->TickerText(), credits.left(1));
}

TEST_F(About, LinkHasAHintAndOpensOnlyForAnAddressWithAScheme)
{
    // The recorder keeps the addresses that would be opened, and opened refers to its list.
    TUrlRecorder urls;
    const QList<QUrl>& opened = urls.Opened;
    Open(true);
    EXPECT_TRUE(box->UrlOk());
    EXPECT_EQ(Label("LinkUrl")->toolTip(), u"Ouvrir la page https://www.exemple.fr/");
    QTest::mouseClick(Label("LinkUrl"), Qt::LeftButton);
    EXPECT_EQ(opened, QList<QUrl>({QUrl(QStringLiteral("https://www.exemple.fr/"))}));
    EXPECT_TRUE(box->isVisible()); // the link does not close the box

    env.Decl().WWWUrl = QStringLiteral("www.exemple.fr");
    Open(true);
    EXPECT_FALSE(box->UrlOk());
    EXPECT_EQ(Label("LinkUrl")->toolTip(), QString());
    QTest::mouseClick(Label("LinkUrl"), Qt::LeftButton);
    // An address without a scheme is not opened, so the list still holds only the first address.
    EXPECT_EQ(opened.size(), 1);

    env.Decl().WWWUrl = QStringLiteral("https://www.exemple.fr/");
    Open(false); // as splash: no link
    EXPECT_FALSE(box->UrlOk());
    EXPECT_EQ(Label("LinkUrl")->toolTip(), QString());
}
