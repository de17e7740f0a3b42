// The memo list and its details pop-up through their widgets.
#include "memos/MemoList.h"
#include "MemoFixture.h"
#include "ModalAnswer.h"
#include "StepFailure.h"
#include "memos/Fiche_ListeRdv.h"
#include "memos/Fiche_MoreRdv.h"
#include "memos/MemoRules.h"
#include "shared/UtilFil4.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/resource.h>

namespace {

// ---- Period names --------------------------------------------------------------------------

TEST(StrToPeriodicite, NamesToCodes)
{
    // Empty and unknown names fall back to prUnique; the lower-case and partial names show the
    // lookup neither needs whole words nor exact case.
    const struct
    {
        const char* text;
        quint8 code;
    } cases[] = {{"Hebdomadaire", prHebdomadaire},
                 {"Bimensuel", prBimensuel},
                 {"Mensuel", prMensuel},
                 {"Bimestriel", prBimestriel},
                 {"Trimestriel", prTrimestriel},
                 {"Semestriel", prSemestriel},
                 {"Annuel", prAnnuel},
                 {"Unique", prUnique},
                 {"", prUnique},
                 {"Quotidien", prUnique},
                 {"BIMENSUELLE (toutes les 2 semaines)", prBimensuel}, // "mensuel" first, then "bimensuel"
                 {"annuel et mensuel", prAnnuel},                      // the later piece in the search wins
                 {"hebdo", prHebdomadaire}};
    // Streaming the text names the failing case.
    for (const auto& c : cases)
        EXPECT_EQ(StrToPeriodicite(QString::fromUtf8(c.text)), c.code) << c.text;
}

class MemoList : public ::testing::Test, public TMemoTest
{
protected:
    // The list works on the same declaration as the fixture.
    MemoList() : list(d()) {}

    // Shows the list on Memo.fic, open as its callers open it.
    void Show(const QByteArray& memos)
    {
        // A fatal ASSERT inside this helper returns only from the helper, so the test carries on
        // after a failed open.
        WriteMemos(memos);
        ASSERT_TRUE(OpenMemoFile(d()));
        // Showing loads the file, which the test for loading shows is rolled forward and written
        // back at once.
        list.show();
    }
    TRdvGridModel& M() { return *list.Model(); }
    QString Cell(int row, int col) { return M().Cell(row, col); }
    QTableView* Grid() { return list.G_Rdv(); }
    // The grid is padded with empty rows, so reading stops at the first row without a memo.
    QStringList Texts()
    {
        QStringList texts;
        for (int row = 1; row <= M().RowCount() && M().Line(row); ++row)
            texts << Cell(row, 5);
        return texts;
    }
    void Key(int key) { QTest::keyClick(Grid(), Qt::Key(key)); }
    template <class T> T* Editor(const char* name) { return list.findChild<T*>(QString::fromLatin1(name)); }
    // Opens the editor of a cell with Enter.
    void Edit(int row, int col)
    {
        list.SetCurrentCell(row, col);
        Grid()->setFocus();
        Key(Qt::Key_Return);
    }
    void EditorKey(int key) { QTest::keyClick(list.OpenEditor(), Qt::Key(key)); }

    TFiche_ListeRdv list;
};

// Today is Thursday 13 January 2011.
QByteArray LoadFixture()
{
    // The record fields after the text are the lead, shown in column 3, and whether the memo is
    // shown.
    return RdvImage({prHebdomadaire, D(2011, 1, 3), 0, "Sport", 1, false}) + // ten days late, hidden
           RdvImage({prUnique, D(2011, 1, 12), 0, "Hier"}) +
           RdvImage({prUnique, D(2011, 1, 13), 0, "Aujourd'hui"}) + //
           RdvImage({prMensuel, D(2011, 1, 20), 0, "Loyer", 3});
}

} // namespace

// ---- Loading ---------------------------------------------------------------------------------

TEST_F(MemoList, LoadingRollsMemosForwardAndWritesThemBackAtOnce)
{
    const QByteArray before = LoadFixture();
    // Showing drops "Hier", expired, and lists the rest by date: 13, 17 and 20 January.
    Show(before);
    EXPECT_EQ(Texts(),
              QStringList({QStringLiteral("Aujourd'hui"), QStringLiteral("Sport"), QStringLiteral("Loyer")}));
    // The weekly memo, listed within the coming week, shown again.
    EXPECT_EQ(Cell(2, 1), QStringLiteral("17/01/2011"));
    EXPECT_EQ(Cell(2, 2), QStringLiteral("Hebdomadaire"));
    EXPECT_EQ(Cell(2, 3), QStringLiteral("1"));
    EXPECT_EQ(Cell(2, 4), QStringLiteral("NON"));
    EXPECT_FALSE(M().IsHidden(2));
    EXPECT_EQ(Cell(3, 1), QStringLiteral("20/01/2011"));
    EXPECT_EQ(Cell(3, 2), QStringLiteral("Mensuel"));
    EXPECT_EQ(Cell(3, 3), QStringLiteral("3"));
    // Index is the record's place in the file: "Hier" at 1 is not listed and the others keep 2, 0
    // and 3.
    EXPECT_EQ(M().Line(1)->Index, 2);
    EXPECT_EQ(M().Line(2)->Index, 0);
    EXPECT_EQ(M().Line(3)->Index, 3);
    EXPECT_EQ(M().Line(4), nullptr);
    // Three memos still fill sixteen rows.
    EXPECT_EQ(M().RowCount(), 16);

    // Already in the file, before anything is saved: the moved memo only.
    QByteArray expected = before;
    QByteArray moved = RdvImage({prHebdomadaire, D(2011, 1, 17), 0, "Sport", 1, true});
    expected.replace(0, 224, moved);
    // Hex strings make a byte difference readable in the failure message.
    EXPECT_EQ(MemoBytes().toHex().toStdString(), expected.toHex().toStdString());
    // The roll-forward write does not count as a user change.
    EXPECT_FALSE(list.Modified());
}

TEST_F(MemoList, ARollForwardThatCannotBeWrittenIsPutBackWholeAndSaid)
{
    // Its journal written, the moved memo's write is torn half-way.
    const QByteArray before = LoadFixture();
    {
        // The failure is scoped by the braces, so it is in force only while the list loads; the
        // first write is torn.
        const TWriteFailure torn(1, TWriteFailure::TKind::Torn);
        Show(before);
    }
    // Listed as moved all the same; the file as it was, no memo half new.
    EXPECT_EQ(Cell(2, 1), QStringLiteral("17/01/2011"));
    // The file is put back byte for byte, although the list shows the moved date.
    EXPECT_EQ(MemoBytes(), before);
    ASSERT_EQ(messages.Boxes.size(), 1);
    EXPECT_EQ(messages.Boxes[0].Routine, QStringLiteral("ShowError"));
    EXPECT_EQ(messages.Boxes[0].Text, RollNotSavedMessage(MemoPath(), false));
}

TEST_F(MemoList, YesterdaysOneOffIsGoneAfterASave)
{
    Show(LoadFixture());
    // F4 on row 1 marks the list modified so that closing asks to save.
    Key(Qt::Key_F4); // a change, so that closing saves
    messages.Answer(mrYes);
    list.reject();
    EXPECT_FALSE(list.isVisible());
    // The save drops "Hier"; the others are written in list order.
    EXPECT_EQ(Libelles(MemoBytes()),
              QStringList({QStringLiteral("Aujourd'hui"), QStringLiteral("Sport"), QStringLiteral("Loyer")}));
}

TEST_F(MemoList, OrderIsAlarmDayThenAnchorDayThenTheRestOfTheLineWithoutCase)
{
    // The third field is the alarm date and the second the anchor: "alpha" is alarmed on 20
    // January but anchored on 22, so it follows the other 20 January memos.
    Show(RdvImage({prMensuel, D(2011, 1, 22), D(2011, 1, 20), "alpha", 0, true, false, 4, true}) +
         RdvImage({prUnique, D(2100, 1, 1), 0, "Futur"}) + RdvImage({prUnique, D(2011, 1, 20), 0, "Banane"}) +
         RdvImage({prUnique, D(2099, 12, 31), 0, "Avant"}) +
         RdvImage({prMensuel, D(2011, 1, 20), 0,
                   "z\xE8"
                   "bre"}) +
         RdvImage({prUnique, D(2011, 1, 20), 0, "abricot"}) + RdvImage({prUnique, D(2011, 1, 15), 0, "z"}));
    // "abricot" before "Banane" shows case is ignored; "zèbre" ahead of both, though its text
    // sorts after theirs, shows an earlier column decides first.
    EXPECT_EQ(Texts(), QStringList({QStringLiteral("z"), QStringLiteral("zèbre"), QStringLiteral("abricot"),
                                    QStringLiteral("Banane"), QStringLiteral("alpha"),
                                    QStringLiteral("Avant"), QStringLiteral("Futur")}));
}

TEST_F(MemoList, ALineBreakInATextOrdersAsABlankAndIsKept)
{
    // Compared field by field, a line break ending the text early would
    // meet the other memo's record number: "(" sorts before "0".
    Show(RdvImage({prUnique, D(2011, 1, 20), 0, "Rappel"}) +
         RdvImage({prUnique, D(2011, 1, 20), 0, "Rappel\n(urgent)"}));
    // "Rappel" comes first, the break being ordered as a blank.
    EXPECT_EQ(Texts(), QStringList({QStringLiteral("Rappel"), QStringLiteral("Rappel\n(urgent)")}));
}

TEST_F(MemoList, TitleNamesTheComingMemos)
{
    Show(QByteArray());
    EXPECT_EQ(list.windowTitle(), QStringLiteral("Liste des Mémos à venir"));
}

TEST_F(MemoList, SixteenRowsFillTheWindowAndMoreMemosScroll)
{
    // Twenty one-offs, 1 to 20 February, are more than the window's sixteen rows.
    QByteArray memos;
    for (int i = 0; i < 20; ++i)
        memos += RdvImage({prUnique, D(2011, 2, 1 + i), 0, "Memo"});
    Show(memos);
    EXPECT_EQ(list.width(), 640);
    EXPECT_EQ(M().RowCount(), 20);
    QWidget* cells = Grid()->viewport();
    // Sixteen rows of 19 pixels give a viewport of 304.
    EXPECT_EQ(cells->height(), 16 * 19);
    EXPECT_EQ(Grid()->rowHeight(0), 19);
    EXPECT_EQ(Grid()->verticalHeader()->width(), 16);
    int total = 0;
    for (int col = 0; col < 5; ++col)
        total += Grid()->columnWidth(col);
    EXPECT_EQ(total, cells->width()); // the text column takes the rest, no more
    const QFontMetrics metrics(Grid()->font());
    EXPECT_GE(Grid()->columnWidth(0), Editor<QDateEdit>("E_Date")->sizeHint().width());
    EXPECT_GE(Grid()->columnWidth(1), Editor<QComboBox>("E_Periode")->sizeHint().width());
    EXPECT_EQ(Grid()->columnWidth(2), metrics.horizontalAdvance(QStringLiteral("0000000")));   // " Délai "
    EXPECT_EQ(Grid()->columnWidth(3), metrics.horizontalAdvance(QStringLiteral("000000000"))); // " Fin mois"
    // Four scroll steps reach the last of the 20 rows, one past the 16 shown.
    EXPECT_EQ(Grid()->verticalScrollBar()->maximum(), 4);

    // Deleting shrinks the grid back to sixteen rows, never fewer.
    for (int i = 0; i < 6; ++i) {
        messages.Answer(mrYes);
        list.SetCurrentCell(1, 1);
        Key(Qt::Key_Delete);
    }
    EXPECT_EQ(M().RowCount(), 16);
    EXPECT_EQ(Texts().size(), 14);
    // Row 15 is the first empty row after the 14 memos.
    EXPECT_TRUE(M().IsEmptyRow(15));
}

TEST_F(MemoList, HeaderAndEvenRowsTakeTheirColours)
{
    d().OptBackColor = 0x00FF00; // BGR: green
    d().OptTextColor = 0xFFFFFF;
    d().GridSelColor = 0xFFEEDD; // BGR
    Show(RdvImage({prUnique, D(2011, 2, 1), 0, "Un"}) + RdvImage({prUnique, D(2011, 2, 2), 0, "Deux"}));
    // The current cell is kept off the sampled cells so its selection colour does not hide them.
    list.SetCurrentCell(2, 3); // away from the cells looked at
    const QImage cells = Grid()->viewport()->grab().toImage();
    // Model row 0 is grid row 1 and column 4 the text column; pixels are sampled near its right
    // edge.
    const QRect row1 = Grid()->visualRect(M().index(0, 4));
    const QRect row2 = Grid()->visualRect(M().index(1, 4));
    // Odd rows are white and even rows take GridSelColor, its bytes turned from BGR to RGB.
    EXPECT_EQ(cells.pixelColor(row1.right() - 3, row1.center().y()), QColor(Qt::white));
    EXPECT_EQ(cells.pixelColor(row2.right() - 3, row2.center().y()), QColor(0xDD, 0xEE, 0xFF));
    const QImage header = Grid()->horizontalHeader()->grab().toImage();
    // The header is sampled just past its first column and takes OptBackColor.
    EXPECT_EQ(header.pixelColor(Grid()->columnWidth(0) + 6, 3), QColor(0, 0xFF, 0));
}

// ---- In-place editing ------------------------------------------------------------------------------

namespace {

// A monthly end-of-month memo (row 1), a monthly memo keeping Thursdays
// anchored on Saturday 22 January (row 2) and a one-off on a month end (row 3).
QByteArray EditFixture()
{
    // LastMs makes the first anchor the last moment of 31 January, as an end-of-month memo needs.
    return RdvImage({prMensuel, LastMs(2011, 1, 31), 0, "Fin", 0, true, true}) +
           RdvImage({prMensuel, D(2011, 1, 22), D(2011, 2, 3), "Jeudi", 2, true, false, 4, true}) +
           RdvImage({prUnique, D(2011, 2, 28), 0, "Bilan"});
}

} // namespace

TEST_F(MemoList, APeriodByDaysTurnsTheEndOfMonthOff)
{
    Show(EditFixture());
    // The first row starts with end of month on, so the change below can turn it off.
    ASSERT_EQ(Cell(1, 4), QStringLiteral("OUI"));
    Edit(1, 2);
    auto* periode = Editor<QComboBox>("E_Periode");
    ASSERT_EQ(list.OpenEditor(), periode);
    EXPECT_EQ(periode->currentText(), QStringLiteral("Mensuel"));
    // Index 0 is weekly, a period counted in days.
    periode->setCurrentIndex(0);
    // Return commits the editor and moves one column right.
    EditorKey(Qt::Key_Return);
    EXPECT_EQ(list.OpenEditor(), nullptr);
    EXPECT_EQ(Cell(1, 2), QStringLiteral("Hebdomadaire"));
    // A weekly memo cannot keep the end of month, so it goes to NON.
    EXPECT_EQ(Cell(1, 4), QStringLiteral("NON"));
    EXPECT_EQ(list.Col(), 3);
    EXPECT_TRUE(list.Modified());
    EXPECT_EQ(list.GetDataRdv(1).Periodicite, prHebdomadaire);
    EXPECT_FALSE(list.GetDataRdv(1).EndMonth);
}

TEST_F(MemoList, ANewDateMovesTheMemoAndDropsAWeekdayItNoLongerFalls)
{
    Show(EditFixture());
    // Not a month end: the end of month goes.
    Edit(1, 1);
    auto* date = Editor<QDateEdit>("E_Date");
    ASSERT_EQ(list.OpenEditor(), date);
    // The editor shows only the day of the LastMs anchor.
    EXPECT_EQ(date->date(), QDate(2011, 1, 31));
    // 15 February is not a month end, so the end of month is cleared.
    date->setDate(QDate(2011, 2, 15));
    EditorKey(Qt::Key_Return);
    EXPECT_EQ(Cell(1, 1), QStringLiteral("15/02/2011"));
    EXPECT_EQ(Cell(1, 4), QStringLiteral("NON"));
    EXPECT_EQ(list.Col(), 2);
    TDataRdv rec = list.GetDataRdv(1);
    // The new anchor is midnight of the chosen day, and the alarm date follows it.
    EXPECT_EQ(rec.DateRef, D(2011, 2, 15));
    EXPECT_EQ(rec.DateRdv, D(2011, 2, 15));
    EXPECT_FALSE(rec.EndMonth);

    // Another Thursday keeps the weekday; a Tuesday drops it.
    const auto moveTo = [&](const QDate& day) {
        Edit(2, 1);
        date->setDate(day);
        EditorKey(Qt::Key_Return);
        return list.GetDataRdv(2);
    };
    // 10 February 2011 is a Thursday like the kept weekday, so IsSameDay stays with Day 4.
    rec = moveTo(QDate(2011, 2, 10));
    EXPECT_TRUE(rec.IsSameDay);
    EXPECT_EQ(rec.Day, 4);
    EXPECT_EQ(rec.DateRef, D(2011, 2, 10));
    // 8 February 2011 is a Tuesday, so the weekday is dropped and Day falls to 0.
    rec = moveTo(QDate(2011, 2, 8));
    EXPECT_FALSE(rec.IsSameDay);
    EXPECT_EQ(rec.Day, 0);

    messages.Answer(mrYes);
    list.reject();
    const QByteArray file = MemoBytes();
    ASSERT_EQ(file.size(), 3 * 224);
    EXPECT_EQ(GetDouble(file, 8), D(2011, 2, 15)); // never a zero date
    // The second record's date at offset 16 is the new Tuesday.
    EXPECT_EQ(GetDouble(file, 224 + 16), D(2011, 2, 8));
    EXPECT_EQ(file[224 + 32], char(0));
}

TEST_F(MemoList, ConfirmingEditorsWithoutAChangeAsksNothingOnClosing)
{
    Show(EditFixture());
    const QByteArray loaded = MemoBytes();
    // Opening and confirming each column's editor without a change must leave the list unmodified.
    for (int col = 1; col <= 5; ++col) {
        Edit(1, col);
        ASSERT_NE(list.OpenEditor(), nullptr) << col;
        EditorKey(Qt::Key_Return);
    }
    EXPECT_EQ(Cell(1, 1), QStringLiteral("31/01/2011"));
    EXPECT_EQ(Cell(1, 4), QStringLiteral("OUI"));
    EXPECT_FALSE(list.Modified());
    list.reject();
    EXPECT_TRUE(messages.Boxes.isEmpty());
    // No save question was asked, and the file is untouched.
    EXPECT_EQ(MemoBytes(), loaded);
}

TEST_F(MemoList, EscapeInAnEditorChangesNothing)
{
    Show(EditFixture());
    Edit(1, 1);
    Editor<QDateEdit>("E_Date")->setDate(QDate(2011, 3, 15));
    EditorKey(Qt::Key_Escape);
    EXPECT_EQ(list.OpenEditor(), nullptr);
    EXPECT_EQ(Cell(1, 1), QStringLiteral("31/01/2011"));
    // The raw anchor keeps its LastMs value; the date shown in the editor was never written back.
    EXPECT_EQ(list.GetDataRdv(1).DateRef, LastMs(2011, 1, 31));
    Edit(1, 5);
    Editor<QLineEdit>("E_Label")->setText(QStringLiteral("Autre"));
    EditorKey(Qt::Key_Escape);
    EXPECT_EQ(Cell(1, 5), QStringLiteral("Fin"));
    EXPECT_FALSE(list.Modified());
    // Escape returns focus to the grid.
    EXPECT_EQ(list.focusWidget(), Grid());
}

TEST_F(MemoList, EndOfMonthIsOfferedOnlyWhereItCanHold)
{
    Show(EditFixture() + RdvImage({prHebdomadaire, D(2011, 3, 31), 0, "Hebdo"}) +
         RdvImage({prMensuel, D(2011, 3, 15), 0, "Quinze"}));
    const struct
    {
        int row;
        QStringList items;
    } cases[] = {{1, {QStringLiteral("NON"), QStringLiteral("OUI")}}, // monthly on a month end
                 {2, {QStringLiteral("NON")}},                        // keeps a weekday
                 {3, {QStringLiteral("NON"), QStringLiteral("OUI")}}, // a one-off on a month end
                 {4, {QStringLiteral("NON")}},                        // weekly
                 {5, {QStringLiteral("NON")}}};                       // not a month end
    // One combo serves every row; its items are rebuilt for each.
    auto* endMonth = Editor<QComboBox>("E_EndMonth");
    for (const auto& c : cases) {
        Edit(c.row, 4);
        ASSERT_EQ(list.OpenEditor(), endMonth) << c.row;
        QStringList items;
        for (int i = 0; i < endMonth->count(); ++i)
            items << endMonth->itemText(i);
        EXPECT_EQ(items, c.items) << c.row;
        // The editor opens on the value its cell shows.
        EXPECT_EQ(endMonth->currentText(), Cell(c.row, 4)) << c.row;
        EditorKey(Qt::Key_Escape);
    }
    // The one-off takes it.
    Edit(3, 4);
    // Row 3 is a one-off on 28 February 2011, a month end, so OUI is offered.
    endMonth->setCurrentIndex(1);
    EditorKey(Qt::Key_Return);
    EXPECT_TRUE(list.GetDataRdv(3).EndMonth);
}

// ---- Keys ----------------------------------------------------------------------------------------

TEST_F(MemoList, KeysOpenEditorsAndMoveBetweenColumns)
{
    Show(EditFixture());
    // An empty row is never edited: no memo is added here.
    Edit(4, 1);
    EXPECT_EQ(list.OpenEditor(), nullptr);

    list.SetCurrentCell(1, 3);
    Key(Qt::Key_F2);
    auto* delay = Editor<QSpinBox>("E_Delay");
    ASSERT_EQ(list.OpenEditor(), delay);
    EXPECT_EQ(delay->value(), 0);
    // The delay editor stops at 10, like the entry window's bar.
    EXPECT_EQ(delay->maximum(), 10);
    delay->setValue(7);
    // Right commits the value and moves to the next column.
    EditorKey(Qt::Key_Right);
    EXPECT_EQ(Cell(1, 3), QStringLiteral("7"));
    EXPECT_EQ(list.Col(), 4);

    // Return with no editor open opens the editor of the current cell.
    Key(Qt::Key_Return);
    ASSERT_EQ(list.OpenEditor(), Editor<QComboBox>("E_EndMonth"));
    // Left commits and moves back a column.
    EditorKey(Qt::Key_Left);
    EXPECT_EQ(list.Col(), 3);

    // The text editor: Enter wraps from the last column to the first.
    Edit(2, 5);
    auto* label = Editor<QLineEdit>("E_Label");
    ASSERT_EQ(list.OpenEditor(), label);
    label->setText(QStringLiteral("  Jeudi matin  "));
    // Return in the last column wraps to column 1 of the same row.
    EditorKey(Qt::Key_Return);
    EXPECT_EQ(list.Col(), 1);
    EXPECT_EQ(list.Row(), 2);
    // The cell shows the text as typed, while the record holds it trimmed.
    EXPECT_EQ(Cell(2, 5), QStringLiteral("  Jeudi matin  "));
    EXPECT_EQ(list.GetDataRdv(2).Libelle, QStringLiteral("Jeudi matin"));
    EXPECT_TRUE(list.Modified());

    // A click elsewhere in the grid commits into the cell the editor was opened on.
    Edit(3, 5);
    label->setText(QStringLiteral("Bilan annuel"));
    // Model index (0, 1) is row 1, column 2 of the grid.
    const QRect other = Grid()->visualRect(M().index(0, 1));
    QTest::mouseClick(Grid()->viewport(), Qt::LeftButton, {}, other.center());
    EXPECT_EQ(list.OpenEditor(), nullptr);
    EXPECT_EQ(Cell(3, 5), QStringLiteral("Bilan annuel"));
    // Row 1 keeps its period, so the commit went into row 3 only.
    EXPECT_EQ(Cell(1, 2), QStringLiteral("Mensuel"));
}

TEST_F(MemoList, DeleteAsksWithTheRowHighlightedAndRemovesOnYes)
{
    Show(EditFixture());
    list.SetCurrentCell(2, 2);
    TRdvCellColors during;
    int asked = 0;
    // SetMessageHandler returns the handler in force, restored after the second deletion; the
    // first question is answered No, the second Yes.
    const TMessageHandler previous = SetMessageHandler([&](const TMessageRequest& r) {
        ++asked;
        EXPECT_EQ(r.Routine, QStringLiteral("ShowConfirmation"));
        EXPECT_EQ(r.Text, QStringLiteral("Voulez-vous supprimer ce Mémo ?"));
        // The colours are sampled while the question is on screen.
        during = list.CellColors(2);
        return asked == 1 ? int(mrNo) : int(mrYes);
    });
    Key(Qt::Key_Delete);
    EXPECT_EQ(during.Back, 0xC08080u);
    EXPECT_EQ(during.Text, 0xFFFFFFu);
    // Once answered, the row loses its highlight.
    EXPECT_NE(list.CellColors(2).Back, 0xC08080u);
    EXPECT_EQ(Texts().size(), 3);
    EXPECT_FALSE(list.Modified());

    Key(Qt::Key_Delete);
    SetMessageHandler(previous);
    EXPECT_EQ(Texts(), QStringList({QStringLiteral("Fin"), QStringLiteral("Bilan")}));
    // Index keeps the file place: "Bilan" is still record 2 and is not renumbered before a save.
    EXPECT_EQ(M().Line(2)->Index, 2);
    EXPECT_TRUE(list.Modified());

    // Nothing to delete on an empty row.
    list.SetCurrentCell(5, 1);
    Key(Qt::Key_Delete);
    EXPECT_EQ(asked, 2);
}

// ---- Hiding, showing again and the details pop-up ----------------------------------------------------

TEST_F(MemoList, HiddenInThePopUpGreysTheRowAndF4ShowsItAgain)
{
    Show(EditFixture());
    list.SetCurrentCell(1, 2);
    auto* more = list.findChild<QPushButton*>(QStringLiteral("B_More"));
    ASSERT_TRUE(more->isVisible());
    bool sameDayEnabled = true;
    QPoint shownAt;
    // The callback runs once the pop-up is modal: it notes its position and the same-day box,
    // ticks CB_Show and confirms.
    AnswerNextModal([&](QWidget* popUp) {
        shownAt = popUp->pos();
        sameDayEnabled = popUp->findChild<QCheckBox*>(QStringLiteral("CB_SameDay"))->isEnabled();
        popUp->findChild<QCheckBox*>(QStringLiteral("CB_Show"))->setChecked(true);
        popUp->findChild<QPushButton*>(QStringLiteral("B_Ok"))->click();
    });
    more->click();
    EXPECT_FALSE(sameDayEnabled); // the end of month is in force
    // The pop-up opens at the button's top-right corner, in screen coordinates.
    EXPECT_EQ(shownAt, more->mapToGlobal(QPoint(more->width(), 0)));
    // Ticking CB_Show in the pop-up hides the memo.
    EXPECT_TRUE(M().IsHidden(1));
    EXPECT_EQ(list.CellColors(1).Text, 0xB0B0B0u);
    EXPECT_TRUE(list.Modified());

    Grid()->setFocus();
    // F4 on the current row shows the memo again, and its text colour returns to 0.
    Key(Qt::Key_F4);
    EXPECT_FALSE(M().IsHidden(1));
    EXPECT_EQ(list.CellColors(1).Text, 0u);

    messages.Answer(mrYes);
    list.reject();
    // Byte 216 of the record is back to 1 once saved.
    EXPECT_EQ(MemoBytes()[216], char(1));
}

TEST_F(MemoList, KeepingTheWeekdayOfTheAlarmDateInThePopUp)
{
    // "Jeudi" is monthly on Thursday 20 January; "Lundi" is weekly with a weekday of 1 stored but
    // not kept.
    Show(RdvImage({prMensuel, D(2011, 1, 20), 0, "Jeudi"}) +
         RdvImage({prHebdomadaire, D(2011, 1, 24), 0, "Lundi", 0, true, false, 1}));
    auto* more = list.findChild<QPushButton*>(QStringLiteral("B_More"));
    QString shownDay;
    const auto keep = [&](bool tick, bool ok) {
        AnswerNextModal([&, tick, ok](QWidget* popUp) {
            auto* sameDay = popUp->findChild<QCheckBox*>(QStringLiteral("CB_SameDay"));
            auto* days = popUp->findChild<QComboBox*>(QStringLiteral("E_Days"));
            shownDay = days->currentText();
            // Small, and still every caption whole.
            EXPECT_EQ(popUp->size(), QSize(292, 80));
            for (QWidget* control : {static_cast<QWidget*>(sameDay), static_cast<QWidget*>(days)}) {
                EXPECT_GE(control->width(), control->sizeHint().width())
                    << control->objectName().toStdString();
                EXPECT_LE(control->mapTo(popUp, QPoint(control->width(), 0)).x(), popUp->width());
            }
            // The weekday list only shows the day; it cannot be changed.
            EXPECT_FALSE(popUp->findChild<QComboBox*>(QStringLiteral("E_Days"))->isEnabled());
            sameDay->setChecked(tick);
            popUp->findChild<QPushButton*>(QString::fromLatin1(ok ? "B_Ok" : "B_Cancel"))->click();
        });
        more->click();
    };
    list.SetCurrentCell(1, 1);
    // Ticked and then cancelled, nothing changes.
    keep(true, false);
    EXPECT_EQ(shownDay, QStringLiteral("Jeudi"));
    EXPECT_FALSE(list.GetDataRdv(1).IsSameDay);
    EXPECT_FALSE(list.Modified());

    // Confirmed, the weekday of 20 January, Thursday, is kept as Day 4.
    keep(true, true);
    TDataRdv rec = list.GetDataRdv(1);
    EXPECT_TRUE(rec.IsSameDay);
    EXPECT_EQ(rec.Day, 4);
    EXPECT_TRUE(list.Modified());

    // A weekly memo cannot keep a weekday: none is shown, and OK leaves it without one.
    list.SetCurrentCell(2, 1);
    // A weekly memo ticked and confirmed still has no weekday: Day falls from 1 to 0.
    keep(true, true);
    EXPECT_TRUE(shownDay.isEmpty());
    rec = list.GetDataRdv(2);
    EXPECT_FALSE(rec.IsSameDay);
    EXPECT_EQ(rec.Day, 0);

    // No details for an empty row.
    list.SetCurrentCell(3, 1);
    // The details button is hidden on an empty row.
    EXPECT_FALSE(more->isVisible());
}

// ---- Saving and closing -------------------------------------------------------------------------------

TEST_F(MemoList, SavingWritesTheListedMemosInListOrderAndReopensTheFile)
{
    // "Vieux" from 2010 has expired; the list shows Un, Deux and Trois by date.
    Show(RdvImage({prUnique, D(2011, 3, 1), 0, "Trois"}) + RdvImage({prUnique, D(2010, 3, 1), 0, "Vieux"}) +
         RdvImage({prUnique, D(2011, 1, 20), 0, "Un"}) + RdvImage({prUnique, D(2011, 2, 1), 0, "Deux"}));
    // Row 2 is "Deux".
    list.SetCurrentCell(2, 1);
    messages.Answer(mrYes);
    Key(Qt::Key_Delete);
    messages.Answer(mrYes);
    list.reject();
    // The file follows the list order, Un then Trois, not the file order that had Trois first, and
    // drops "Vieux".
    EXPECT_EQ(Libelles(MemoBytes()), QStringList({QStringLiteral("Un"), QStringLiteral("Trois")}));
    ASSERT_TRUE(d().MemoFile.IsOpen());
    EXPECT_EQ(d().MemoFile.Count(), 2);

    // Shown again on the file left open, the memos have their new places.
    list.show();
    EXPECT_EQ(M().Line(1)->Index, 0);
    EXPECT_EQ(M().Line(2)->Index, 1);
}

TEST_F(MemoList, TheDatesAreKeptAsValuesWhateverTheDateFormatWhenSaving)
{
    // Days that read otherwise in another order (1 March as 3 January), and
    // an alarm date apart from the anchor.
    const QByteArray kept = RdvImage({prUnique, D(2011, 3, 1), 0, "Mars"}) +
                            RdvImage({prAnnuel, D(2011, 12, 2), D(2011, 11, 30), "Noel", 2});
    Show(kept + RdvImage({prUnique, D(2011, 2, 5), 0, "Parti"}));
    // The user's date settings change while the list is open.
    d().UserFormatSettings.ShortDateFormat = QStringLiteral("mm-dd-yy");
    d().UserFormatSettings.DateSeparator = QLatin1Char('-');
    list.SetCurrentCell(1, 1); // "Parti", the first by its alarm date
    ASSERT_EQ(Cell(1, 5), QStringLiteral("Parti"));
    messages.Answer(mrYes);
    Key(Qt::Key_Delete);
    messages.Answer(mrYes);
    list.reject();
    EXPECT_EQ(MemoBytes(), kept);
}

TEST_F(MemoList, DeletingEveryMemoLeavesAnEmptyFile)
{
    Show(EditFixture());
    for (int i = 0; i < 3; ++i) {
        messages.Answer(mrYes);
        list.SetCurrentCell(1, 1);
        Key(Qt::Key_Delete);
    }
    // After three deletions row 1 is empty.
    EXPECT_TRUE(M().IsEmptyRow(1));
    messages.Answer(mrYes);
    list.reject();
    EXPECT_EQ(MemoBytes().size(), 0);
    // The save truncates the file but does not remove it.
    EXPECT_TRUE(QFileInfo::exists(MemoPath()));
}

TEST_F(MemoList, AFailedSaveLeavesTheFileAsItWasAndTheWindowOpen)
{
    Show(EditFixture());
    const QByteArray loaded = MemoBytes();
    Key(Qt::Key_F4);

    // A file size limit below the new file's: its write fails as on a full disk.
    rlimit limit{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
    const rlimit saved = limit;
    limit.rlim_cur = 300;
    const auto previousSignal = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    messages.Answer(mrYes);
    list.reject();
    // The limit is restored at once, before any ASSERT could return, so the later writes in this
    // test succeed.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousSignal);

    // Two boxes: the save question, then the error.
    ASSERT_EQ(messages.Boxes.size(), 2);
    EXPECT_EQ(messages.Boxes[0].Text, QStringLiteral("Voulez-vous enregistrer les modifications ?"));
    EXPECT_EQ(messages.Boxes[1].Routine, QStringLiteral("ShowError"));
    // The file, then the system's words for the write that failed.
    EXPECT_EQ(messages.Boxes[1].Text, QStringLiteral("Impossible d'écrire dans le fichier \r") + MemoPath() +
                                          QLatin1Char('\r') + QString::fromLocal8Bit(std::strerror(EFBIG)));
    EXPECT_EQ(MemoBytes().toHex().toStdString(), loaded.toHex().toStdString());
    EXPECT_TRUE(list.isVisible());
    EXPECT_TRUE(list.Modified());
    EXPECT_TRUE(d().MemoFile.IsOpen());
    // No other file is left in the folder after the failed save.
    EXPECT_EQ(QDir(d().PersodatDir).entryList(QDir::Files), QStringList{QStringLiteral("Memo.fic")});

    // Once it can be written, the same close saves.
    messages.Answer(mrYes);
    list.reject();
    EXPECT_FALSE(list.isVisible());
    EXPECT_EQ(MemoBytes().size(), 3 * 224);
}

TEST_F(MemoList, ASaveWhoseNewFileCannotBeOpenedAgainIsSaidAsDone)
{
    Show(EditFixture());
    Key(Qt::Key_F4);
    messages.Answer(mrYes);
    {
        // Reopening the memo file is refused only while this object exists, that is during the
        // close.
        const TReopenRefused refused({MemoPath()});
        list.reject();
    }
    ASSERT_EQ(messages.Boxes.size(), 2);
    EXPECT_EQ(messages.Boxes[1].Text, ReopenFailedMessage(MemoPath()));
    EXPECT_FALSE(list.isVisible());
    // The data was written, so the window closes and counts as unmodified.
    EXPECT_FALSE(list.Modified());
    EXPECT_EQ(MemoBytes().size(), 3 * 224);
}

TEST_F(MemoList, TheCloseQuestionSavesDropsOrStays)
{
    d().OptPlaySound = true;
    Show(EditFixture());
    const QByteArray loaded = MemoBytes();
    // The first Delete finds no queued answer and counts as No, so nothing is deleted.
    Key(Qt::Key_Delete); // answered No by the empty queue: nothing
    list.SetCurrentCell(1, 1);
    messages.Answer(mrYes);
    Key(Qt::Key_Delete);

    // Cancel keeps the window open.
    messages.Answer(mrCancel);
    list.reject();
    EXPECT_TRUE(list.isVisible());
    // No closes the window without saving, leaving the file as loaded.
    messages.Answer(mrNo);
    list.reject();
    EXPECT_FALSE(list.isVisible());
    EXPECT_EQ(MemoBytes(), loaded);
    EXPECT_EQ(Sounds, QStringList{QStringLiteral("Cancel.wav")}); // once, when it closed
}

// ---- Saving over what the other program wrote meanwhile ---------------------------------------------

namespace {

// Builds a valid record whose anchor and alarm date are equal; by default a shown one-off.
TDataRdv Rdv(const char* text, double date, bool show = true, quint8 periodicite = prUnique)
{
    TDataRdv r;
    r.Valide = 1;
    r.DateRef = r.DateRdv = date;
    r.Libelle = QString::fromUtf8(text);
    r.Periodicite = periodicite;
    r.Show = show;
    return r;
}

TDataRdv WithText(TDataRdv r, const char* text)
{
    r.Libelle = QString::fromUtf8(text);
    return r;
}

TDataRdv Hidden(TDataRdv r)
{
    r.Show = false;
    return r;
}

// One line per record, with " (caché)" after a hidden one.
QStringList Summary(const std::vector<TDataRdv>& records)
{
    QStringList lines;
    for (const TDataRdv& r : records)
        lines << r.Libelle + (r.Show ? QString() : QStringLiteral(" (caché)"));
    return lines;
}

} // namespace

TEST(MergeRdvSave, EachSideKeepsWhatTheOtherDidNotChangeAndTheUserDecidesWhereBothDid)
{
    // The clock makes "old", on 12 January, expired.
    TClock clock;
    clock.SetToday(QDate(2011, 1, 13));
    const TDataRdv a = Rdv("Dentiste", D(2011, 1, 20));
    const TDataRdv b = Rdv("Garage", D(2011, 1, 21));
    const TDataRdv c = Rdv("Banque", D(2011, 1, 22));
    const TDataRdv old = Rdv("Hier", D(2011, 1, 12)); // expired, never listed
    // The file as the list loaded it; "old" at index 2 was never listed.
    const std::vector<TDataRdv> loaded = {a, b, old, c};
    // The file indexes of the listed rows, in order.
    const std::vector<qint32> listed = {0, 1, 3};
    // A grid row as saved: its current record, its file index and the record as loaded there.
    const auto row = [&](const TDataRdv& now, qint32 index) {
        return TRdvSaved{now, index, loaded[std::size_t(index)]};
    };
    // A row added in the list has index -1 and no loaded record.
    const auto fresh = [](const TDataRdv& r) { return TRdvSaved{r, -1, {}}; };
    // Rows is the list at save time, Now the file at save time, and SameFile says whether the file
    // is still the one loaded.
    const struct
    {
        const char* Case;
        std::vector<TRdvSaved> Rows;
        std::vector<TDataRdv> Now;
        bool SameFile;
        int Answer; // to every question; 0: none may be asked
        QStringList Saved;
        int Asked;
    } cases[] = {
        {"the viewer dismissed one and added one in an expired slot",
         {row(a, 0), row(b, 1), row(c, 3)},
         {a, Hidden(b), Rdv("Pharmacie", D(2011, 1, 14)), c},
         true,
         0,
         {"Dentiste", "Garage (caché)", "Banque", "Pharmacie"},
         0},
        {"a dismissal and the user's new text combine",
         {row(a, 0), row(WithText(b, "Garage Renault"), 1), row(c, 3)},
         {a, Hidden(b), old, c},
         true,
         0,
         {"Dentiste", "Garage Renault (caché)", "Banque"},
         0},
        {"the user's deletion of a memo nobody else changed stands, as does a new row",
         {row(a, 0), row(c, 3), fresh(Rdv("Neuf", D(2011, 2, 1)))},
         {a, Hidden(b), old, c, Rdv("Ajouté", D(2011, 1, 15))},
         true,
         int(mrYes),
         {"Dentiste", "Banque", "Neuf", "Ajouté"},
         1},
        {"a deleted memo that the viewer dismissed comes back when the user says so",
         {row(a, 0), row(c, 3)},
         {a, Hidden(b), old, c},
         true,
         int(mrNo),
         {"Dentiste", "Banque", "Garage (caché)"},
         1},
        {"both changed the text: the user's version",
         {row(WithText(a, "Dentiste 9 h"), 0), row(b, 1), row(c, 3)},
         {WithText(a, "Dentiste 10 h"), b, old, c},
         true,
         int(mrYes),
         {"Dentiste 9 h", "Garage", "Banque"},
         1},
        {"both changed the text: the other program's version",
         {row(WithText(a, "Dentiste 9 h"), 0), row(b, 1), row(c, 3)},
         {WithText(a, "Dentiste 10 h"), b, old, c},
         true,
         int(mrNo),
         {"Dentiste 10 h", "Garage", "Banque"},
         1},
        {"the other list saved the memos in another order, one dismissed, one deleted",
         {row(a, 0), row(b, 1), row(WithText(c, "Banque Postale"), 3)},
         {Hidden(c), a},
         false,
         int(mrNo),
         {"Dentiste", "Banque Postale (caché)"},
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        int asked = 0;
        // The callback returns true to keep the user's version: in the fifth case Yes keeps
        // "Dentiste 9 h".
        const std::vector<TDataRdv> saved = MergeRdvSave(loaded, listed, c.Rows, c.Now, c.SameFile, clock,
                                                         [&](const TDataRdv*, const TDataRdv*) {
                                                             ++asked;
                                                             // A question in a case whose Answer is 0 fails it.
                                                             EXPECT_NE(c.Answer, 0);
                                                             return c.Answer == int(mrYes);
                                                         });
        EXPECT_EQ(Summary(saved), c.Saved);
        EXPECT_EQ(asked, c.Asked);
    }
}

TEST_F(MemoList, TheSaveKeepsTheDismissalsAndTheMemoTheOtherProgramWroteSinceTheListWasLoaded)
{
    Show(RdvImage({prUnique, D(2011, 1, 20), 0, "Dentiste"}) +
         RdvImage({prUnique, D(2011, 1, 21), 0, "Garage"}));
    // The user gives the garage a new text...
    Edit(2, 5);
    auto* label = Editor<QLineEdit>("E_Label");
    ASSERT_NE(label, nullptr);
    label->setText(QStringLiteral("Garage Renault"));
    EditorKey(Qt::Key_Return);
    ASSERT_TRUE(list.Modified());
    // ... while the alarm window dismisses both memos and adds one.
    QByteArray file = MemoBytes();
    file[216] = 0;
    file[224 + 216] = 0;
    file += RdvImage({prUnique, D(2011, 1, 14), 0, "Pharmacie"});
    {
        QFile memo(MemoPath());
        // ReadWrite does not truncate, so this write overwrites and extends the file the list
        // loaded.
        ASSERT_TRUE(memo.open(QIODevice::ReadWrite));
        ASSERT_EQ(memo.write(file), file.size());
    }

    // Calling SaveDataRdv directly skips the close question.
    ASSERT_TRUE(list.SaveDataRdv());

    // Any box shown is listed in the failure message.
    EXPECT_EQ(messages.Boxes.size(), 0) << messages.Texts().join(u'|').toStdString();
    const QByteArray saved = MemoBytes();
    EXPECT_EQ(Libelles(saved), QStringList({QStringLiteral("Dentiste"), QStringLiteral("Garage Renault"),
                                            QStringLiteral("Pharmacie")}));
    ASSERT_EQ(saved.size(), 3 * 224);
    // Both dismissals survive the save, and the new memo stays shown.
    EXPECT_EQ(saved[216], 0);
    EXPECT_EQ(saved[224 + 216], 0);
    EXPECT_EQ(saved[448 + 216], 1);
}

TEST_F(MemoList, WhereBothChangedOneMemoTheUserIsAskedWhichToKeep)
{
    Show(RdvImage({prUnique, D(2011, 1, 20), 0, "Dentiste"}));
    Edit(1, 5);
    Editor<QLineEdit>("E_Label")->setText(QStringLiteral("Dentiste 9 h"));
    EditorKey(Qt::Key_Return);
    // The other program's memo list saved its own text meanwhile.
    const QString other = MemoPath() + QStringLiteral(".autre");
    // The file is replaced by a rename instead of written in place.
    ASSERT_TRUE(WriteFileBytes(other, RdvImage({prUnique, D(2011, 1, 20), 0, "Dentiste 10 h"})));
    ASSERT_TRUE(QFile::remove(MemoPath()) && QFile::rename(other, MemoPath()));
    // No keeps the other program's text.
    messages.Answer(mrNo);

    ASSERT_TRUE(list.SaveDataRdv());

    ASSERT_EQ(messages.Boxes.size(), 1);
    EXPECT_EQ(messages.Boxes[0].Routine, QStringLiteral("ShowConfirmation"));
    EXPECT_EQ(messages.Boxes[0].Text,
              QStringLiteral("Le mémo « Dentiste 9 h » a aussi été modifié dans l'autre programme depuis "
                             "l'ouverture de la liste.\rGarder votre version ?"));
    EXPECT_EQ(Libelles(MemoBytes()), QStringList{QStringLiteral("Dentiste 10 h")});
}
