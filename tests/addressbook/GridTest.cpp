// The main window's grid of names, its letter tabs and its counter, on a
// small contact file, through the real widgets.
#include "MainFixture.h"
#include "addressbook/GrilleRep.h"
#include "shared/FilePerso.h"
#include "shared/UtilFil3.h"
#include "shared/gui/Colors.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QTabBar>
#include <QTableView>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Builds one contact record whose phone numbers are made from numFiche, so any cell traces back to
// its record. For example, numFiche 6 gives Tel1 "01 45 6" and Mobile "06 6", which the first test
// reads on row 1 (DURAND Alice).
TDataPerso Contact(qint32 numFiche, const char* nom, const char* prenom, bool prive = false)
{
    TDataPerso rec;
    rec.NumFiche = numFiche;
    rec.Nom = QString::fromUtf8(nom);
    rec.Prenom = QString::fromUtf8(prenom);
    rec.Tel1 = QStringLiteral("01 45 %1").arg(numFiche);
    rec.Mobile = QStringLiteral("06 %1").arg(numFiche);
    rec.Prive = prive;
    return rec;
}

// Fixture that owns the test world and the main window. PassWordAnswer is read by the password
// hook each time the prompt comes up, so a test must set it before calling Start.
class Grid : public ::testing::Test
{
protected:
    // Writes the contacts and a password file, then creates, shows and
    // activates the window; the password prompt answers PassWordAnswer (by
    // default Cancel: private contacts stay locked).
    void Start(std::initializer_list<TDataPerso> contacts)
    {
        // Settings, contact file and password file are all written before MakeMain, so the window
        // finds them already in place when it is created and activated.
        w.QuietSettings();
        QByteArray bytes;
        for (const TDataPerso& rec : contacts)
            bytes += rec.encode();
        WriteFileBytes(w.Persodat() + QStringLiteral("Filepers.fic"), bytes);
        // A non-empty password makes the window ask for it through the AskPassWord hook.
        // FortyNamesMakeFortyRows writes an empty one and passes no hooks.
        w.PassWordFile(MakePassWordRecord(QStringLiteral("abc"), 3));
        TRepertoireHooks hooks;
        // The lambda captures this rather than a copy, so a change to PassWordAnswer made before
        // Start takes effect.
        hooks.AskPassWord = [this](TFiche_Repertoire&, int) { return PassWordAnswer; };
        main = w.MakeMain(hooks);
        ASSERT_TRUE(w.ShowAndActivate(*main));
    }

    // The standard file: live, removed, discarded and private contacts.
    void StartWithFixture()
    {
        // Seven records, of which NumFiche 1, 3, 6 and 7 are live and shown. Sorted by name then
        // first name they give DURAND Alice, DURAND Zoé, MARTIN, UNTEL. The two negative numbers
        // stay out, and SECRET (5) joins between MARTIN and UNTEL only once the password is
        // accepted.
        Start({Contact(1, "MARTIN", "Paul"), Contact(-1, "ABADIE", "Jean"), Contact(3, "DURAND", "Zoé"),
               Contact(-2, "BERTIN", "Luc"), Contact(5, "SECRET", "Agent", true),
               Contact(6, "DURAND", "Alice"), Contact(7, "UNTEL", "")});
    }

    QTableView* grid() { return main->Grille_Rep(); }
    // Rows are 1-based here and turned into 0-based model rows. Column 0 is the narrow empty
    // column, 1 the surname, 2 the first name, 3 and 4 the two phones.
    QString Cell(int row, int column) { return main->GridModel()->CellText(row - 1, column); }
    QString Counter() { return main->L_NumFiches()->text(); }
    // Selects in the surname column of the 1-based row; the window's lookups then follow that
    // current index.
    void SelectRow(int row) { grid()->setCurrentIndex(main->GridModel()->index(row - 1, 1)); }
    // A name is looked up first as a QAction and otherwise as a tool button, so it must exist as
    // one of the two.
    bool Enabled(const char* name)
    {
        if (QAction* a = main->Action(QString::fromLatin1(name))) return a->isEnabled();
        return main->ToolButton(QString::fromLatin1(name))->isEnabled();
    }

    TMainWorld w;
    std::unique_ptr<TFiche_Repertoire> main;
    int PassWordAnswer = mrCancel;
};

} // namespace

// Tab 0 covers every letter. Rows past the fourth name exist but are empty, because the model
// keeps at least 15 rows, and loading selects row 1.
TEST_F(Grid, ShowsEveryLiveContactSortedUnderTabAToZ)
{
    StartWithFixture();
    EXPECT_EQ(main->TabControl1()->currentIndex(), 0);
    // The counter label and ShownCount both count names, not the 15 grid rows.
    EXPECT_EQ(Counter(), u"4");
    EXPECT_EQ(main->ShownCount(), 4);
    EXPECT_EQ(main->FirstShown(), 0);
    EXPECT_EQ(main->LastShown(), 3);
    EXPECT_EQ(Cell(1, 1).trimmed(), u"DURAND");
    EXPECT_EQ(Cell(1, 2).trimmed(), u"Alice");
    EXPECT_EQ(Cell(1, 3), u"01 45 6");
    EXPECT_EQ(Cell(1, 4), u"06 6");
    EXPECT_EQ(Cell(1, 0), QString());
    EXPECT_EQ(Cell(2, 2).trimmed(), u"Zoé");
    EXPECT_EQ(Cell(3, 1).trimmed(), u"MARTIN");
    EXPECT_EQ(Cell(4, 1).trimmed(), u"UNTEL");
    EXPECT_EQ(Cell(5, 1), QString());
    EXPECT_EQ(Cell(5, 2), QString());             // "Chargement en cours..." is gone once loaded
    EXPECT_EQ(main->GridModel()->rowCount(), 15); // 16 rows with the header
    EXPECT_EQ(main->SelectedRow(), 1);
    EXPECT_TRUE(Enabled("M_Imprimer"));
    EXPECT_EQ(main->ListeNoms().Count(), 4); // removed, discarded and locked private ones are absent
    EXPECT_EQ(grid()->model()->headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), u"Prénom");
    EXPECT_EQ(grid()->model()->headerData(3, Qt::Horizontal, Qt::DisplayRole).toString(), u"Tél. Fixe");
}

// With the prompt answered mrOk, SECRET becomes visible. It sorts after MARTIN, so it lands on row
// 4 and the counter rises from 4 to 5.
TEST_F(Grid, PrivateContactsAppearOnceThePasswordWasGiven)
{
    PassWordAnswer = mrOk;
    StartWithFixture();
    EXPECT_TRUE(w.d().PrivateAccess);
    EXPECT_EQ(Counter(), u"5");
    EXPECT_EQ(Cell(4, 1).trimmed(), u"SECRET");
}

// The default answer mrCancel leaves PrivateAccess false, and the private record stays out of the
// count.
TEST_F(Grid, PrivateContactsStayHiddenAfterAWrongPassword)
{
    StartWithFixture();
    EXPECT_FALSE(w.d().PrivateAccess);
    EXPECT_EQ(Counter(), u"4");
}

TEST_F(Grid, EachTabShowsItsRangeFromItsFirstRow)
{
    StartWithFixture();
    // Each case gives a tab index, the counter it should show and the surname on its first row.
    // Tab 2 holds both DURANDs, tab 6 only MARTIN, tab 10 UNTEL, and tabs 9 and 1 nothing. The
    // last case goes back to tab 0 and all four names.
    struct
    {
        int Tab;
        const char* Counter;
        const char* First;
    } cases[] = {{2, "2", "DURAND"}, {6, "1", "MARTIN"}, {10, "1", "UNTEL"},
                 {9, "0", ""},       {1, "0", ""},       {0, "4", "DURAND"}};
    for (const auto& c : cases) {
        // Row 2 is selected before each switch, so the later check that row 1 is selected proves
        // the tab change moved the selection.
        SelectRow(2);
        main->TabControl1()->setCurrentIndex(c.Tab);
        EXPECT_EQ(Counter(), QString::fromLatin1(c.Counter)) << c.Tab;
        EXPECT_EQ(Cell(1, 1).trimmed(), QString::fromLatin1(c.First)) << c.Tab;
        EXPECT_EQ(main->SelectedRow(), 1) << c.Tab;
        EXPECT_EQ(main->GridModel()->rowCount(), 15) << c.Tab;
        // A counter of "0" means an empty tab, on which the print, view and modify commands must
        // all be disabled.
        const bool any = QString::fromLatin1(c.Counter) != u"0";
        EXPECT_EQ(Enabled("M_Imprimer"), any) << c.Tab;
        EXPECT_EQ(Enabled("PM_Visualiser"), any) << c.Tab;
        EXPECT_EQ(Enabled("Bouton_Modifier"), any) << c.Tab;
    }
}

TEST_F(Grid, TabChangePlaysItsSound)
{
    StartWithFixture();
    // Sound is switched on only after start-up, and the expected list has exactly one entry: only
    // the tab change's sound is recorded.
    w.d().OptPlaySound = true;
    main->TabControl1()->setCurrentIndex(3);
    EXPECT_EQ(w.Sounds, QStringList({QStringLiteral("Menu.wav")}));
}

TEST_F(Grid, EmptyContactFileShowsFifteenEmptyRowsAndCounterZero)
{
    // With no contacts the grid still has its 15 rows. Every lookup reports no contact: record
    // number -1 and an empty identity.
    Start({});
    EXPECT_EQ(Counter(), u"0");
    EXPECT_EQ(main->GridModel()->rowCount(), 15);
    EXPECT_FALSE(Enabled("M_Imprimer"));
    EXPECT_FALSE(Enabled("M_Visualiser"));
    EXPECT_FALSE(Enabled("Bouton_Effacer"));
    EXPECT_EQ(main->GetRecNumber(), -1);
    EXPECT_EQ(main->GetIdentity(), QString());
}

TEST_F(Grid, FortyNamesMakeFortyRows)
{
    // First names are zero-padded (P01 to P40), so text order matches number order and row 40 ends
    // with "P40".
    QByteArray bytes;
    for (int i = 1; i <= 40; ++i)
        bytes +=
            Contact(i, "NOM", QStringLiteral("P%1").arg(i, 2, 10, QLatin1Char('0')).toLatin1().constData())
                .encode();
    w.QuietSettings();
    WriteFileBytes(w.Persodat() + QStringLiteral("Filepers.fic"), bytes);
    // No password hooks are passed and the password is empty, so no prompt is needed.
    w.PassWordFile(MakePassWordRecord(QString(), 3)); // no password
    main = w.MakeMain();
    ASSERT_TRUE(w.ShowAndActivate(*main));
    EXPECT_EQ(Counter(), u"40");
    // Past 15 names the model grows to one row per name, without the empty rows below.
    EXPECT_EQ(main->GridModel()->rowCount(), 40);
    EXPECT_EQ(Cell(40, 2).trimmed(), u"P40");
}

TEST_F(Grid, LookupsOnTheSelectedRow)
{
    StartWithFixture();
    SelectRow(2);
    // Row 2 is DURAND Zoé: the identity is first name then surname, and her record number is 3.
    EXPECT_EQ(main->GetIdentity(), u"Zoé DURAND");
    EXPECT_EQ(main->GetRecNumber(), 3);
    // SelItemIndex is 0-based in the full name list (Alice 0, Zoé 1), not in the grid.
    EXPECT_EQ(main->SelItemIndex(), 1);
    EXPECT_FALSE(main->NoSelectedSlip());
    // A row that holds a contact raises no message, unlike the empty row in the next test.
    EXPECT_TRUE(w.messages.Boxes.isEmpty());

    SelectRow(4);
    EXPECT_EQ(main->GetIdentity(), u"UNTEL"); // no first name: the last name alone

    main->TabControl1()->setCurrentIndex(6); // "LM": only MARTIN
    SelectRow(1);
    // Inside tab "LM" row 1 is MARTIN, yet SelItemIndex is 2, his place in the whole list after
    // the two DURANDs.
    EXPECT_EQ(main->GetRecNumber(), 1);
    EXPECT_EQ(main->SelItemIndex(), 2);
    SelectRow(2); // empty, though the list goes on with UNTEL
    EXPECT_EQ(main->GetRecNumber(), -1);
}

TEST_F(Grid, EmptyRowHoldsNoContactAndDisablesTheCommandsOnIt)
{
    StartWithFixture();
    // Row 7 lies past the four names. NoSelectedSlip returns true and also shows one warning box,
    // which the checks below count.
    SelectRow(7);
    EXPECT_FALSE(main->RowHoldsName(7));
    EXPECT_FALSE(Enabled("M_Enlever"));
    EXPECT_FALSE(Enabled("PM_Telephones"));
    EXPECT_FALSE(Enabled("Bouton_Visualiser"));
    EXPECT_EQ(main->GetIdentity(), QString());
    EXPECT_TRUE(main->NoSelectedSlip());
    ASSERT_EQ(w.messages.Boxes.size(), 1);
    EXPECT_EQ(w.messages.Boxes[0].Routine, u"ShowWarning");
    EXPECT_EQ(w.messages.Boxes[0].Text, u"Il n'y a aucune fiche sélectionnée !");

    SelectRow(1);
    EXPECT_TRUE(Enabled("M_Enlever"));
    EXPECT_TRUE(Enabled("Bouton_Visualiser"));
}

TEST_F(Grid, EnterViewsTheSelectedContactAndDoesNothingOnAnEmptyRow)
{
    StartWithFixture();
    int views = 0;
    // Counts the triggers of the view action, so the Return key is judged by what it fires, not by
    // any dialog.
    QObject::connect(main->Action(QStringLiteral("PM_Visualiser")), &QAction::triggered,
                     [&views] { ++views; });
    SelectRow(1);
    QTest::keyClick(grid(), Qt::Key_Return);
    EXPECT_EQ(views, 1);
    // Row 9 is empty, so Return must not fire the view. The typed M shows that letters do not jump
    // the selection to a name.
    SelectRow(9);
    QTest::keyClick(grid(), Qt::Key_Return);
    QTest::keyClick(grid(), Qt::Key_M);
    EXPECT_EQ(views, 1);
    EXPECT_EQ(main->SelectedRow(), 9); // a typed letter does not move the selection
}

TEST_F(Grid, ListRefreshedAfterAContactIsAdded)
{
    StartWithFixture();
    // Tab 2 ("CD") is chosen before the name is added, so the refresh has to recompute the current
    // tab.
    main->TabControl1()->setCurrentIndex(2); // "CD"
    // The arguments are surname, first name, two empty fields and record number 8. The item goes
    // straight into the name list, and ListUpDate then redraws from it.
    main->ListeNoms().Add(
        MakeNameItem(QStringLiteral("DUBOIS"), QStringLiteral("Marc"), QString(), QString(), 8));
    main->ListUpDate();
    // DUBOIS sorts before both DURANDs in "CD": 3 names, DUBOIS first and selected. The tooltip
    // follows the new selection as first name then surname.
    EXPECT_EQ(Counter(), u"3");
    EXPECT_EQ(Cell(1, 1).trimmed(), u"DUBOIS");
    EXPECT_EQ(main->SelectedRow(), 1);
    EXPECT_EQ(main->ToolButton(QStringLiteral("Bouton_Visualiser"))->toolTip(),
              QStringLiteral("Visualiser la fiche\nde Marc DUBOIS"));
}

TEST_F(Grid, HintsNameTheSelectedContactOrSayUneFiche)
{
    StartWithFixture();
    SelectRow(3);
    // SetHints is called again after every selection change, and the tooltips are read only after
    // that call.
    main->SetHints();
    EXPECT_EQ(main->ToolButton(QStringLiteral("Bouton_Effacer"))->toolTip(),
              u"Enlever la fiche\nde Paul MARTIN");
    EXPECT_EQ(main->ToolButton(QStringLiteral("Bouton_Telephones"))->toolTip(),
              u"Afficher les n° de téléphone\nde Paul MARTIN");
    // "de" is elided before a vowel, the surname's when there is no first name.
    SelectRow(1);
    main->SetHints();
    EXPECT_EQ(main->ToolButton(QStringLiteral("Bouton_Modifier"))->toolTip(),
              u"Modifier la fiche\nd'Alice DURAND");
    SelectRow(4);
    main->SetHints();
    EXPECT_EQ(main->ToolButton(QStringLiteral("Bouton_ImprimeFiche"))->toolTip(),
              u"Imprimer la fiche\nd'UNTEL");
    // Row 12 holds no contact, so each tooltip falls back to wording that names no one.
    SelectRow(12);
    main->SetHints();
    EXPECT_EQ(main->ToolButton(QStringLiteral("Bouton_Visualiser"))->toolTip(), u"Visualiser une fiche");
    EXPECT_EQ(main->ToolButton(QStringLiteral("Bouton_Telephones"))->toolTip(),
              u"Afficher les n° de téléphone d'une fiche");
}

TEST_F(Grid, ColumnsRowsAndSelectedRowColours)
{
    // Only one contact and no password, so row 1 is selected and the row below it is empty.
    w.QuietSettings("MenuColors=2\r\n"); // "Désert": selected row $CBE6F3 on $164A63
    WriteFileBytes(w.Persodat() + QStringLiteral("Filepers.fic"), Contact(1, "MARTIN", "Paul").encode());
    w.PassWordFile(MakePassWordRecord(QString(), 3)); // no password
    main = w.MakeMain();
    ASSERT_TRUE(w.ShowAndActivate(*main));
    // The first three columns have fixed widths. The two phone columns share what is left, so they
    // differ by at most one pixel when that remainder is odd.
    EXPECT_EQ(grid()->columnWidth(0), 10);
    EXPECT_EQ(grid()->columnWidth(1), 170);
    EXPECT_EQ(grid()->columnWidth(2), 140);
    EXPECT_LE(std::abs(grid()->columnWidth(3) - grid()->columnWidth(4)), 1);
    EXPECT_GT(grid()->columnWidth(3), 50);
    EXPECT_EQ(grid()->rowHeight(0), 17);
    EXPECT_EQ(grid()->horizontalHeader()->height(), 17);

    // Rows and header are each 17 pixels high. Sampling y 8 hits row 0, the selected one, and y 25
    // hits row 1, which is empty. x is 100 pixels inside the 170-pixel surname column, clear of
    // the text's start.
    const QImage image = grid()->viewport()->grab().toImage();
    const QColor selected = image.pixelColor(grid()->columnViewportPosition(1) + 100, 8);
    // Compared through QColorToTColor, so the expected value is written in the same hexadecimal
    // form as the setting's comment.
    EXPECT_EQ(QColorToTColor(selected), 0xCBE6F3u);
    const QColor plain = image.pixelColor(grid()->columnViewportPosition(1) + 100, 17 + 8);
    EXPECT_EQ(plain, QColor(Qt::white));
}

TEST_F(Grid, ColumnsFillTheWidthWithAndWithoutTheScrollBar)
{
    Start({Contact(1, "MARTIN", "Paul"), Contact(2, "DURAND", "Zoé")});
    // Sums the widths of every model column, to compare with the visible width of the viewport.
    const auto columnsWidth = [this] {
        int sum = 0;
        for (int c = 0; c < TGrilleModel::kColumns; ++c)
            sum += grid()->columnWidth(c);
        return sum;
    };
    QScrollBar* vertical = grid()->verticalScrollBar();
    // Layout settles through queued events, so the test waits for the scroll bar state instead of
    // checking at once.
    ASSERT_TRUE(WaitUntil([&] { return !vertical->isVisible(); }));
    EXPECT_EQ(columnsWidth(), grid()->viewport()->width());

    // Sixty names need the vertical bar: the phone columns give it their room.
    for (int i = 0; i < 60; ++i)
        main->ListeNoms().Add(
            MakeNameItem(QStringLiteral("NOM%1").arg(i), QStringLiteral("P"), QString(), QString(), 100 + i));
    // 62 names are now listed, more than fit, so the vertical bar appears and the widths are
    // recomputed to the narrower viewport.
    main->ListUpDate();
    ASSERT_TRUE(WaitUntil([&] { return vertical->isVisible(); }));
    ASSERT_TRUE(WaitUntil([&] { return columnsWidth() == grid()->viewport()->width(); }));
    // A maximum of 0 means no horizontal scrolling: the columns shrank instead of overflowing.
    EXPECT_EQ(grid()->horizontalScrollBar()->maximum(), 0);
}

TEST_F(Grid, ScrollsByWholeRowsDownToTheLastName)
{
    Start({});
    for (int i = 0; i < 60; ++i)
        main->ListeNoms().Add(MakeNameItem(QStringLiteral("NOM%1").arg(i, 2, 10, QLatin1Char('0')),
                                           QStringLiteral("P"), QString(), QString(), 100 + i));
    main->ListUpDate();
    QScrollBar* bar = grid()->verticalScrollBar();
    // True when the top visible row starts exactly at the viewport's top edge, that is, no row is
    // shown cut at the top.
    const auto topRowWhole = [this] { return grid()->rowViewportPosition(grid()->rowAt(0)) == 0; };
    // Window heights whose grid holds a whole number of rows and heights
    // whose grid ends in a part of a row.
    for (int height : {main->MaxFormHeight(), main->MaxFormHeight() - 5, 260, 251}) {
        SCOPED_TRACE(height);
        // Each height is applied and awaited, then pending events run, so the grid has laid out
        // its rows before the scroll checks.
        main->resize(main->width(), height);
        ASSERT_TRUE(WaitUntil([&] { return main->height() == height; }));
        QCoreApplication::processEvents();
        // Start, middle and end, then back to the top, then the end again. Ending at the maximum
        // leaves the view at the bottom for the last-row check below.
        for (int value : {1, bar->maximum() / 2, bar->maximum(), 0, bar->maximum()}) {
            bar->setValue(value);
            QCoreApplication::processEvents();
            EXPECT_TRUE(topRowWhole()) << "at " << value << " of " << bar->maximum();
        }
        // At the end the last name is in sight, whole.
        const int last = main->GridModel()->rowCount() - 1;
        EXPECT_GE(grid()->rowViewportPosition(last), 0);
        EXPECT_LE(grid()->rowViewportPosition(last) + grid()->rowHeight(last), grid()->viewport()->height());
    }
}

namespace {

// The colour most of a tab is painted with: its background, not its caption.
QColor TabBackground(QTabBar* tabs, int index)
{
    // Counts pixel colours inside the tab rectangle, shrunk by 2 pixels on each side to leave out
    // the borders, and returns the most frequent colour. Because the count must be strictly
    // greater, a tie keeps the colour met first in the hash's iteration order.
    const QImage image = tabs->grab().toImage();
    const QRect r = tabs->tabRect(index).adjusted(2, 2, -2, -2);
    QHash<QRgb, int> counts;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            ++counts[image.pixel(x, y)];
    QRgb most = 0;
    int mostCount = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > mostCount) {
            most = it.key();
            mostCount = it.value();
        }
    return QColor::fromRgb(most);
}

int Distance(const QColor& a, const QColor& b)
{
    // Sum of the absolute channel differences, from 0 to 765. For example, white against black is
    // 255 + 255 + 255 = 765.
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
}

} // namespace

TEST_F(Grid, LetterTabsShowTheTabUnderTheMouseAndMarkTheCurrentOne)
{
    StartWithFixture();
    QTabBar* tabs = main->TabControl1();
    // Tab 2 is made current, and tabs 5 and 7 are two non-current tabs. Their colours being equal
    // shows that plain is the common look rather than one tab's own.
    tabs->setCurrentIndex(2); // "CD"
    const QColor current = TabBackground(tabs, 2);
    const QColor plain = TabBackground(tabs, 5);
    EXPECT_EQ(TabBackground(tabs, 7), plain);
    // The current tab stands out clearly from the others.
    EXPECT_GE(Distance(current, plain), 60)
        << current.name().toStdString() << " " << plain.name().toStdString();

    // The mouse over "IJK", as the window system reports it.
    QTest::mouseMove(tabs->window()->windowHandle(), tabs->mapTo(tabs->window(), tabs->tabRect(5).center()));
    // The pointer move goes through the window handle so the window system's hover path runs.
    // Repainting may lag, so the test polls for up to 2000 ms.
    ASSERT_TRUE(WaitUntil([&] { return TabBackground(tabs, 5) != plain; }, 2000))
        << plain.name().toStdString();
    // The hovered tab must stand apart from both the plain and the current look, while tab 7 stays
    // plain.
    const QColor hovered = TabBackground(tabs, 5);
    EXPECT_GE(Distance(hovered, plain), 30) << hovered.name().toStdString();
    EXPECT_GE(Distance(hovered, current), 30) << hovered.name().toStdString();
    EXPECT_EQ(TabBackground(tabs, 7), plain);

    // Away from the tabs, the tab goes back to the others' look.
    QTest::mouseMove(tabs->window()->windowHandle(), grid()->mapTo(grid()->window(), QPoint(100, 40)));
    EXPECT_TRUE(WaitUntil([&] { return TabBackground(tabs, 5) == plain; }, 2000));
}
