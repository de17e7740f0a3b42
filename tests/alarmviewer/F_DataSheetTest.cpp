/*
 * Tests the read-only contact sheet TF_DataSheet. It covers how one record of the contact file
 * fills the boxes, how the age follows from the year and birthday, and how the mail and web
 * buttons open links. It also covers how the photo is fitted and how ShowDataSheet shows the sheet
 * modal. The Sheet fixture writes a contact file, opens it as the viewer does and fixes today at
 * 14 March 2025 through the clock. It builds a fresh sheet on each Show, with SetTag choosing the
 * record before the window appears. Message boxes and opened links are recorded rather than shown
 * or opened.
 */
#include "alarmviewer/F_DataSheet.h"

#include "alarmviewer/logon/UFilMe.h"
#include "platform/Shell.h"
#include "shared/ContactEntry.h"
#include "shared/UDeclar.h"
#include "shared/UtilDate.h"

#include "MessageRecorder.h"
#include "ModalAnswer.h"
#include "TestEnv.h"
#include "UrlRecorder.h"

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using platform::TScopedHook;

// Turns a day and month into the date code that the contact record stores.
NumDate Code(int day, int month)
{
    return DayMonthToNumDate(static_cast<quint16>(day), static_cast<quint16>(month));
}

// Builds contact number 1 with a lowercase postal code, a name day of 15 August and the private
// flag set.
TDataPerso Contact(quint16 annee, NumDate aniv)
{
    TDataPerso p;
    p.NumFiche = 1;
    p.Nom = QStringLiteral("Lefèvre");
    p.Prenom = QStringLiteral("Zoé");
    p.CodePostal = QStringLiteral("h2x 1y4");
    p.Tel1 = QStringLiteral("01 23 45 67 89");
    p.eMail = QStringLiteral("zoe@exemple.fr");
    p.Web = QStringLiteral("www.exemple.fr");
    p.Annee = annee;
    p.DateAniv = aniv;
    p.DateFete = Code(15, 8);
    p.Prive = true;
    return p;
}

// A contact file of the records given, opened as the viewer opens it; today
// is 14 March 2025.
class Sheet : public ::testing::Test
{
protected:
    // Fixing today keeps every age result the same from run to run.
    Sheet() { d().Clock.SetToday(QDate(2025, 3, 14)); }

    UDeclar& d() { return env.Decl(); }

    void Contacts(const QList<TDataPerso>& records)
    {
        QByteArray bytes;
        for (const TDataPerso& p : records)
            bytes += p.encode();
        ASSERT_TRUE(WriteFileBytes(d().PersoFileName, bytes));
        ASSERT_TRUE(OpenPersoFile(d()));
    }

    // The sheet of record Index, shown.
    TF_DataSheet& Show(qint32 index)
    {
        // Each call replaces the last sheet, and the unique_ptr destroys the old one.
        sheet = std::make_unique<TF_DataSheet>(d());
        // The tag picks the record index and is set before show.
        sheet->SetTag(index);
        sheet->show();
        return *sheet;
    }

    // Finds a child widget by object name. If none exists it records a failure naming the widget.
    template <class T = QLineEdit> T* Child(const char* name)
    {
        T* child = sheet->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
    QString Text(const char* name) { return Child(name)->text(); }
    bool AgeShown() { return !Child<QWidget>("P_Age")->isHidden(); }

    TTestEnv env;
    TMessageRecorder boxes;
    std::unique_ptr<TF_DataSheet> sheet;
    TUrlRecorder Urls;
    QList<QUrl>& Opened = Urls.Opened;
};

} // namespace

TEST_F(Sheet, ShowsTheRecordReadOnly)
{
    // Record 0 is blank, so showing record 1 proves the index is followed.
    Contacts({TDataPerso(), Contact(1970, Code(5, 3))});
    Show(1);
    EXPECT_EQ(sheet->size(), QSize(444, 449));
    // The name and postal code are shown in upper case.
    EXPECT_EQ(Text("E_Nom"), u"LEFÈVRE");
    EXPECT_EQ(Text("E_Prenom"), u"Zoé");
    EXPECT_EQ(Text("E_CodePostal"), u"H2X 1Y4");
    EXPECT_EQ(Text("E_Tel1"), u"01 23 45 67 89");
    EXPECT_EQ(Text("E_eMail"), u"zoe@exemple.fr");
    EXPECT_TRUE(Child<QCheckBox>("CheckBox_Prive")->isChecked());
    // The private box shows the flag but cannot be changed, and every line edit is read-only.
    EXPECT_FALSE(Child<QCheckBox>("CheckBox_Prive")->isEnabled());
    for (QLineEdit* box : sheet->findChildren<QLineEdit*>())
        EXPECT_TRUE(box->isReadOnly()) << box->objectName().toStdString();
    EXPECT_EQ(Child<QTabWidget>("PageInfos")->currentWidget()->objectName(), u"TabTel");
    // Focus may arrive after show returns, so the check waits up to two seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return Child<QPushButton>("B_Fermer")->hasFocus(); }, 2000));
}

struct DateBoxCase
{
    NumDate code;
    const char* day;
    const char* month;
};

TEST_F(Sheet, DayAndMonthBoxes)
{
    // Day and month are shown as two digits. Code 0 leaves the boxes empty, and 29 February is
    // shown as it stands.
    const DateBoxCase cases[] = {
        {Code(5, 3), "05", "03"},
        {Code(29, 2), "29", "02"},
        {Code(31, 12), "31", "12"},
        {0, "", ""},
    };
    for (const DateBoxCase& c : cases) {
        TDataPerso p = Contact(0, c.code);
        p.DateAutre = c.code;
        Contacts({p});
        Show(0);
        EXPECT_EQ(Text("E_JourAniv"), QString::fromLatin1(c.day)) << c.code;
        EXPECT_EQ(Text("E_MoisAniv"), QString::fromLatin1(c.month)) << c.code;
        EXPECT_EQ(Text("E_JourAutre"), QString::fromLatin1(c.day)) << c.code;
        EXPECT_EQ(Text("E_MoisAutre"), QString::fromLatin1(c.month)) << c.code;
        EXPECT_EQ(Text("E_JourFete"), u"15");
        EXPECT_EQ(Text("E_MoisFete"), u"08");
        // Closing the file lets Contacts rewrite and reopen it on the next round.
        d().PersoFile.Close();
    }
}

struct AgeCase
{
    quint16 year;
    NumDate birthday;
    const char* yearBox; // after the age was worked out
    bool ageShown;
};

TEST_F(Sheet, AfficheAge)
{
    // The age is shown only for a four-digit year with a valid birthday on or before today. A 29
    // February in a year without one clears the year box.
    const AgeCase cases[] = {
        {1970, Code(5, 3), "1970", true},
        {0, Code(5, 3), "", false},        // no year: no age
        {1970, Code(29, 2), "", false},    // no 29 February in 1970: the year goes
        {1972, Code(29, 2), "1972", true}, // a leap year has it
        {1970, 0, "", false},              // a year without a birthday
        {2030, Code(5, 3), "2030", false}, // not born yet: the year stays, no age
        {999, Code(5, 3), "999", false},   // not four digits: left alone
    };
    for (const AgeCase& c : cases) {
        Contacts({Contact(c.year, c.birthday)});
        Show(0);
        EXPECT_EQ(Text("E_Annee"), QString::fromLatin1(c.yearBox)) << c.year << " " << c.birthday;
        EXPECT_EQ(AgeShown(), c.ageShown) << c.year << " " << c.birthday;
        d().PersoFile.Close();
    }
    // 5 March 1970 seen on 14 March 2025.
    Contacts({Contact(1970, Code(5, 3))});
    Show(0);
    // 5 March 1970 to 14 March 2025 is 55 years, 0 months and 9 days.
    EXPECT_EQ(Child<QLabel>("L_Age")->text(), AgeToStr(55, 0, 9));
    EXPECT_TRUE(boxes.Boxes.isEmpty()); // the year goes without a word
}

TEST_F(Sheet, WebButtonsFollowTheBoxes)
{
    TDataPerso blanks = Contact(0, 0);
    // An address of spaces only counts as empty.
    blanks.eMail = QStringLiteral("   ");
    blanks.Web.clear();
    Contacts({Contact(0, 0), blanks});

    Show(0);
    auto* pages = Child<QTabWidget>("PageInfos");
    pages->setCurrentWidget(Child<QWidget>("TabWeb"));
    auto* ecrire = Child<QPushButton>("Bouton_Ecrire");
    auto* visiter = Child<QPushButton>("Bouton_Visiter");
    EXPECT_TRUE(ecrire->isEnabled());
    EXPECT_TRUE(visiter->isEnabled());
    QTest::mouseClick(ecrire, Qt::LeftButton);
    QTest::mouseClick(visiter, Qt::LeftButton);
    ASSERT_EQ(Opened.size(), 2);
    EXPECT_EQ(Opened[0].toString(), u"mailto:zoe@exemple.fr");
    EXPECT_EQ(Opened[1].toString(), u"http://www.exemple.fr");

    // The second record has a blank address and an empty web box, so both buttons are disabled.
    Show(1);
    Child<QTabWidget>("PageInfos")->setCurrentWidget(Child<QWidget>("TabWeb"));
    EXPECT_FALSE(Child<QPushButton>("Bouton_Ecrire")->isEnabled());
    EXPECT_FALSE(Child<QPushButton>("Bouton_Visiter")->isEnabled());
}

TEST_F(Sheet, VisiterOpensOnlyWebAddresses)
{
    TDataPerso p = Contact(0, 0);
    p.Web = QStringLiteral("file:///etc/passwd");
    Contacts({p});
    Show(0);
    Child<QTabWidget>("PageInfos")->setCurrentWidget(Child<QWidget>("TabWeb"));
    QTest::mouseClick(Child<QPushButton>("Bouton_Visiter"), Qt::LeftButton);
    EXPECT_TRUE(Opened.isEmpty());
    // A file: address is not opened, and the warning repeats it after a line break.
    EXPECT_EQ(boxes.Texts(), QStringList{QStringLiteral(
                                 "ShowWarningStd:Impossible d'ouvrir la page :\rfile:///etc/passwd")});
}

TEST_F(Sheet, PhotoIsFittedIntoItsFrame)
{
    QImage wide(160, 80, QImage::Format_RGB32);
    wide.fill(Qt::red);
    ASSERT_TRUE(wide.save(d().PersodatDir + QStringLiteral("Image1.bmp"), "BMP"));
    // Image2 is not a picture, and outside.bmp lies in the temporary folder outside PersodatDir.
    ASSERT_TRUE(WriteFileBytes(d().PersodatDir + QStringLiteral("Image2.bmp"), "not a picture"));
    ASSERT_TRUE(wide.save(env.TempDir() + QStringLiteral("outside.bmp"), "BMP"));
    TDataPerso a = Contact(0, 0);
    a.Photo = QStringLiteral("IMAGE1.BMP"); // any case spelling
    TDataPerso b = Contact(0, 0);
    b.Photo = QStringLiteral("Image2.bmp");
    TDataPerso c = Contact(0, 0);
    // This path leads out of PersodatDir, so the picture is not loaded.
    c.Photo = QStringLiteral("../outside.bmp");
    Contacts({a, b, c});

    Show(0);
    auto* photo = Child<QLabel>("Photo");
    // Scaled to the frame's width (80 x 40) and centred in its height.
    EXPECT_EQ(photo->geometry(), QRect(341, 79, 80, 40));
    EXPECT_EQ(photo->pixmap().size(), QSize(80, 40));

    for (qint32 index : {1, 2}) {
        Show(index);
        EXPECT_TRUE(Child<QLabel>("Photo")->pixmap().isNull()) << index;
        // A picture that cannot be read or lies outside the folder leaves no pixmap, and the label
        // keeps the plain frame.
        EXPECT_EQ(Child<QLabel>("Photo")->geometry(), TF_DataSheet::kPhotoFrame) << index;
    }
    EXPECT_TRUE(boxes.Boxes.isEmpty());
}

TEST_F(Sheet, IndexOutsideTheFileShowsNothing)
{
    Contacts({Contact(1970, Code(5, 3))});
    // Index 1 is one past the end and -1 is below it. Both leave every box empty, the private box
    // unchecked and the age hidden.
    for (qint32 index : {1, -1}) {
        Show(index);
        for (QLineEdit* box : sheet->findChildren<QLineEdit*>())
            EXPECT_TRUE(box->text().isEmpty()) << index << " " << box->objectName().toStdString();
        EXPECT_FALSE(Child<QCheckBox>("CheckBox_Prive")->isChecked());
        EXPECT_FALSE(AgeShown());
    }
}

TEST_F(Sheet, ShownCentredWithItsCaptionAndClosedByEscOrEnter)
{
    Contacts({Contact(1970, Code(5, 3))});
    for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Return}) {
        QString caption;
        QString nom;
        bool closed = false;
        // The callback runs on the next modal window. It reads the title and name, then presses
        // the key and notes whether the window closed.
        AnswerNextModal([&](QWidget* w) {
            caption = w->windowTitle();
            nom = w->findChild<QLineEdit*>(QStringLiteral("E_Nom"))->text();
            QTest::keyClick(w, key);
            closed = !w->isVisible();
        });
        // Escape and Return each close the sheet.
        ShowDataSheet(d(), 0, QStringLiteral("Visualisation de la fiche de Lefèvre Zoé"), nullptr);
        EXPECT_EQ(caption, u"Visualisation de la fiche de Lefèvre Zoé");
        EXPECT_EQ(nom, u"LEFÈVRE");
        EXPECT_TRUE(closed) << key;
    }
}
