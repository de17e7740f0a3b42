/*
 * Tests TMFontDialog, which wraps an embedded QFontDialog with a colour list and an OK button and
 * is run through Execute. Each test queues an answer with AnswerNextModal that drives the dialog
 * once it opens, then checks Execute's result and the dialog's Font and FontColor. The helpers
 * find the colour list and the OK button by object name, and open the other-colour chooser as a
 * user does. They also collect the chooser's family, style and size edits and lists. Colours are
 * TColor values laid out as BBGGRR.
 */
#include "shared/widgets/MFontDialog.h"

#include "ModalAnswer.h"

#include <gtest/gtest.h>

#include <QColorDialog>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>

namespace {

QComboBox* ColorList(QWidget* dialog)
{
    return dialog->findChild<QComboBox*>(QStringLiteral("CB_Couleur"));
}

void ClickOk(QWidget* dialog)
{
    dialog->findChild<QPushButton*>(QStringLiteral("Bouton_Ok"))->click();
}

// Opens the chooser from the colour list as the user does (its last item),
// and lets Answer handle it.
void ChooseOtherColor(QWidget* dialog, std::function<void(QColorDialog*)> answer)
{
    // The answer is queued before the key is pressed because the key opens the colour chooser
    // modally, and the answer has to be waiting when it opens.
    AnswerNextModal([answer](QWidget* modal) {
        auto* chooser = qobject_cast<QColorDialog*>(modal);
        ASSERT_NE(chooser, nullptr);
        answer(chooser);
    });
    QComboBox* list = ColorList(dialog);
    // Starting from item 0 makes End a real change of index, which leads to the last item, "other
    // colour", even when that item was already current.
    list->setCurrentIndex(0);
    QTest::keyClick(list, Qt::Key_End);
}

// Presses Key on Target inside the open Dialog; a dialog that the key left
// open is closed with the answer the key did not mean, so the test fails
// instead of waiting.
void PressInDialog(QWidget* dialog, QWidget* target, Qt::Key key)
{
    QTest::keyClick(target, key);
    // The dialog is closed with the opposite result: Escape accepts and any other key rejects.
    // Execute then returns, and the test's check on its result fails as well.
    if (dialog->isVisible()) {
        ADD_FAILURE() << "the key left the dialog open";
        auto* d = static_cast<QDialog*>(dialog);
        key == Qt::Key_Escape ? d->accept() : d->reject();
    }
}

// The embedded chooser's family, style and size boxes and lists, in the
// order Qt makes them.
struct ChooserBoxes
{
    QList<QLineEdit*> Edits;
    QList<QListView*> Lists;

    // Only the chooser's direct children are taken, so edits and lists nested deeper are not
    // counted.
    explicit ChooserBoxes(QWidget* dialog)
    {
        auto* chooser = dialog->findChild<QFontDialog*>();
        Edits = chooser->findChildren<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
        Lists = chooser->findChildren<QListView*>(QString(), Qt::FindDirectChildrenOnly);
    }
    // Exactly three of each must be found; otherwise the indexes 0 to 2 that the tests use would
    // point at the wrong boxes.
    bool Found() const { return Edits.size() == 3 && Lists.size() == 3; }
};

struct ListState
{
    int count = 0;
    QString last, current;
    TColor currentColor = 0;
};

// The colour list as shown by Execute, answered with Cancel.
ListState ShownList(TMFontDialog& dialog)
{
    ListState s;
    // The answer records the list as Execute filled it and then rejects, so the dialog's font and
    // colour stay as they were set.
    AnswerNextModal([&](QWidget* modal) {
        QComboBox* list = ColorList(modal);
        s.count = list->count();
        s.last = list->itemText(list->count() - 1);
        s.current = list->currentText();
        // Each item's data holds its colour as an unsigned TColor.
        s.currentColor = list->currentData().toUInt();
        static_cast<QDialog*>(modal)->reject();
    });
    dialog.Execute();
    return s;
}

} // namespace

// The list holds every listed colour plus the final "Autre couleur..." item. A listed colour, here
// 0x0000FF, selects its own item.
TEST(MFontDialog, ListedColourIsSelectedAndTheListEndsWithOtherColour)
{
    TMFontDialog dialog;
    dialog.SetFontColor(0x0000FF); // red
    const ListState s = ShownList(dialog);
    EXPECT_EQ(s.count, TMFontDialog::ListedColors().size() + 1);
    EXPECT_EQ(s.last, u"Autre couleur...");
    EXPECT_EQ(s.current, u"Rouge");
    EXPECT_EQ(s.currentColor, 0x0000FFu);
}

// A colour not in the list selects the last item, which carries the colour itself. Pressing OK
// without a change returns 0x123456 unchanged.
TEST(MFontDialog, CustomColourShowsOtherColourSelected)
{
    TMFontDialog dialog;
    dialog.SetFontColor(0x123456);
    const ListState s = ShownList(dialog);
    EXPECT_EQ(s.current, u"Autre couleur...");
    EXPECT_EQ(s.currentColor, 0x123456u);

    // Confirmed as it stands, the custom colour comes back unchanged.
    AnswerNextModal([](QWidget* modal) { ClickOk(modal); });
    ASSERT_TRUE(dialog.Execute());
    EXPECT_EQ(dialog.FontColor(), 0x123456u);
}

// Blue in BBGGRR order is 0xFF0000; the font set in the embedded chooser is what Execute hands
// back.
TEST(MFontDialog, ConfirmedReturnsTheChosenFontAndColour)
{
    TMFontDialog dialog;
    dialog.SetFont(QFont(QStringLiteral("Liberation Sans"), 12));
    dialog.SetFontColor(0);
    AnswerNextModal([](QWidget* modal) {
        modal->findChild<QFontDialog*>()->setCurrentFont(QFont(QStringLiteral("Liberation Serif"), 14));
        QComboBox* list = ColorList(modal);
        list->setCurrentIndex(list->findText(QStringLiteral("Bleu")));
        ClickOk(modal);
    });
    ASSERT_TRUE(dialog.Execute());
    EXPECT_EQ(dialog.Font().family(), u"Liberation Serif");
    EXPECT_EQ(dialog.Font().pointSize(), 14);
    EXPECT_EQ(dialog.FontColor(), 0xFF0000u); // $BBGGRR
}

TEST(MFontDialog, CancelKeepsFontAndColour)
{
    TMFontDialog dialog;
    dialog.SetFont(QFont(QStringLiteral("Liberation Sans"), 12));
    dialog.SetFontColor(0x00FF00);
    AnswerNextModal([](QWidget* modal) {
        modal->findChild<QFontDialog*>()->setCurrentFont(QFont(QStringLiteral("Liberation Serif"), 14));
        ColorList(modal)->setCurrentIndex(0);
        // Esc pressed in the font list closes the whole dialog, not only the embedded chooser.
        PressInDialog(modal, modal->findChild<QFontDialog*>()->findChild<QListView*>(), Qt::Key_Escape);
    });
    EXPECT_FALSE(dialog.Execute());
    EXPECT_EQ(dialog.Font().family(), u"Liberation Sans");
    EXPECT_EQ(dialog.FontColor(), 0x00FF00u);
}

TEST(MFontDialog, EnterConfirmsFromTheFontListsAndEdits)
{
    TMFontDialog dialog;
    dialog.SetFontColor(0x0000FF);
    // The font list closes a font dialog by itself; an edit passes Enter on.
    AnswerNextModal([](QWidget* modal) {
        // Return in the font list closes the dialog as accepted.
        PressInDialog(modal, modal->findChild<QFontDialog*>()->findChild<QListView*>(), Qt::Key_Return);
    });
    EXPECT_TRUE(dialog.Execute());

    bool chooserShown = false;
    AnswerNextModal([&](QWidget* modal) {
        chooserShown = modal->findChild<QFontDialog*>()->isVisible();
        // Return in an edit is expected to be passed on and to accept the dialog. The chooser must
        // also be visible again at this second opening.
        PressInDialog(modal, modal->findChild<QFontDialog*>()->findChild<QLineEdit*>(), Qt::Key_Return);
    });
    EXPECT_TRUE(dialog.Execute());
    EXPECT_TRUE(chooserShown) << "the font chooser is back at the next opening";
    EXPECT_EQ(dialog.FontColor(), 0x0000FFu);
}

// The chooser opens at the font colour: 0x00FF00 in BBGGRR is QColor(0, 255, 0). The picked
// QColor(0x12, 0x34, 0x56) comes back as 0x563412, and no override cursor may be left behind.
TEST(MFontDialog, OtherColourOpensTheChooserAtTheFontColour)
{
    TMFontDialog dialog;
    dialog.SetFontColor(0x00FF00);
    QColor startedAt;
    AnswerNextModal([&](QWidget* modal) {
        ChooseOtherColor(modal, [&](QColorDialog* chooser) {
            startedAt = chooser->currentColor();
            chooser->setCurrentColor(QColor(0x12, 0x34, 0x56));
            chooser->accept();
        });
        EXPECT_EQ(ColorList(modal)->currentText(), u"Autre couleur...");
        ClickOk(modal);
    });
    ASSERT_TRUE(dialog.Execute());
    EXPECT_EQ(startedAt, QColor(0, 0xFF, 0));
    EXPECT_EQ(dialog.FontColor(), 0x563412u);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// A rejected chooser must leave the colour at 0x00FF00, even though it had been set to red inside
// the chooser.
TEST(MFontDialog, CancelledChooserLeavesTheColourAsItWas)
{
    TMFontDialog dialog;
    dialog.SetFontColor(0x00FF00);
    AnswerNextModal([&](QWidget* modal) {
        ChooseOtherColor(modal, [](QColorDialog* chooser) {
            chooser->setCurrentColor(Qt::red);
            chooser->reject();
        });
        ClickOk(modal);
    });
    ASSERT_TRUE(dialog.Execute());
    EXPECT_EQ(dialog.FontColor(), 0x00FF00u);
}

TEST(MFontDialog, CustomColoursAreKeptPerDialog)
{
    // QColorDialog's custom colours are shared across the program. This value is used to check
    // that they are put back after each chooser closes.
    const QColor programColor = QColorDialog::customColor(0);
    const QColor added(10, 20, 30);
    TMFontDialog first;
    TMFontDialog second;
    // Opens the chooser of Dialog, records what its first custom colour was,
    // optionally adds a custom colour as the user's "add" button does.
    const auto open = [](TMFontDialog& dialog, QColor* seen, const QColor& add) {
        AnswerNextModal([&](QWidget* modal) {
            ChooseOtherColor(modal, [&](QColorDialog* chooser) {
                *seen = QColorDialog::customColor(0);
                if (add.isValid()) QColorDialog::setCustomColor(0, add);
                chooser->accept();
            });
            ClickOk(modal);
        });
        dialog.Execute();
    };

    QColor seen;
    // The first dialog starts with a custom colour of white and keeps the one added. The program's
    // own set must be restored after the chooser closes.
    open(first, &seen, added);
    EXPECT_EQ(seen, QColor(Qt::white));
    EXPECT_EQ(first.CustomColors().at(0), added);
    EXPECT_EQ(QColorDialog::customColor(0), programColor) << "the program's set is put back";

    // The second dialog sees white, not the colour the first one added, so each dialog keeps its
    // own set.
    open(second, &seen, QColor());
    EXPECT_EQ(seen, QColor(Qt::white)) << "another dialog has its own set";

    // Reopening the first dialog must show the colour it added before.
    open(first, &seen, QColor());
    EXPECT_EQ(seen, added) << "kept from one opening to the next";
}

// ---- Fonts kept ---------------------------------------------------------------------

TEST(MFontDialog, AFontNotInstalledIsKeptUnlessAnotherIsPicked)
{
    // Each family is asserted absent in the test environment. The edit is expected to show the
    // family with " (non installée)", with nothing selected in the family and style lists. OK must
    // keep the family, weight, slant, size and underline.
    const struct
    {
        const char* Family;
        bool Bold;
        bool Italic;
        int Size;
    } cases[] = {
        {"Times New Roman", true, false, 11},
        {"Arial", false, false, 10},
        {"Verdana", true, true, 9},
    };
    for (const auto& c : cases) {
        const QString family = QString::fromLatin1(c.Family);
        ASSERT_FALSE(QFontDatabase::hasFamily(family)) << c.Family;
        QFont stored(family, c.Size);
        stored.setBold(c.Bold);
        stored.setItalic(c.Italic);
        stored.setUnderline(true);
        TMFontDialog dialog;
        dialog.SetFont(stored);

        // Shown as stored, marked, with nothing chosen in the lists; OK
        // without a choice.
        AnswerNextModal([&](QWidget* modal) {
            const ChooserBoxes boxes(modal);
            ASSERT_TRUE(boxes.Found());
            EXPECT_EQ(boxes.Edits[0]->text(), family + QStringLiteral(" (non installée)"));
            EXPECT_EQ(boxes.Edits[1]->text(), QFontDatabase::styleString(stored));
            EXPECT_EQ(boxes.Edits[2]->text(), QString::number(c.Size));
            EXPECT_TRUE(boxes.Lists[0]->selectionModel()->selectedIndexes().isEmpty()) << c.Family;
            EXPECT_TRUE(boxes.Lists[1]->selectionModel()->selectedIndexes().isEmpty()) << c.Family;
            ClickOk(modal);
        });
        ASSERT_TRUE(dialog.Execute());
        EXPECT_EQ(dialog.Font().family(), family);
        EXPECT_EQ(dialog.Font().bold(), c.Bold) << c.Family;
        EXPECT_EQ(dialog.Font().italic(), c.Italic) << c.Family;
        EXPECT_EQ(dialog.Font().pointSize(), c.Size) << c.Family;
        EXPECT_TRUE(dialog.Font().underline()) << c.Family;

        // Only the size changed, picked from its list: the family and the
        // style stay.
        AnswerNextModal([](QWidget* modal) {
            const ChooserBoxes boxes(modal);
            ASSERT_TRUE(boxes.Found());
            // The third list holds the sizes; picking 20 must change only the size.
            QListView* sizes = boxes.Lists[2];
            const QModelIndexList twenty =
                sizes->model()->match(sizes->model()->index(0, 0), Qt::DisplayRole, QStringLiteral("20"));
            ASSERT_FALSE(twenty.isEmpty());
            sizes->setCurrentIndex(twenty.first());
            ClickOk(modal);
        });
        ASSERT_TRUE(dialog.Execute());
        EXPECT_EQ(dialog.Font().family(), family);
        EXPECT_EQ(dialog.Font().bold(), c.Bold) << c.Family;
        EXPECT_EQ(dialog.Font().italic(), c.Italic) << c.Family;
        EXPECT_EQ(dialog.Font().pointSize(), 20) << c.Family;

        // Another family picked: it and its style are taken.
        AnswerNextModal([](QWidget* modal) {
            // Picking an installed family replaces both the family and the style, so bold is
            // dropped and italic is taken.
            QFont font(QStringLiteral("Liberation Serif"), 14);
            font.setItalic(true);
            modal->findChild<QFontDialog*>()->setCurrentFont(font);
            ClickOk(modal);
        });
        ASSERT_TRUE(dialog.Execute());
        EXPECT_EQ(dialog.Font().family(), u"Liberation Serif");
        EXPECT_FALSE(dialog.Font().bold()) << c.Family;
        EXPECT_TRUE(dialog.Font().italic()) << c.Family;
        EXPECT_EQ(dialog.Font().pointSize(), 14) << c.Family;
    }
}

// For a family that is not installed, the family the chooser reports as current must still be
// pickable from the family list. Its name then shows in the edit with no marker and is returned.
TEST(MFontDialog, TheFamilyShownInPlaceOfOneNotInstalledCanBePicked)
{
    // The stand-in the chooser would have shown is a family like any other.
    TMFontDialog dialog;
    dialog.SetFont(QFont(QStringLiteral("Times New Roman"), 11));
    QString picked;
    AnswerNextModal([&](QWidget* modal) {
        const ChooserBoxes boxes(modal);
        ASSERT_TRUE(boxes.Found());
        picked = modal->findChild<QFontDialog*>()->currentFont().family();
        QListView* families = boxes.Lists[0];
        const QModelIndexList found = families->model()->match(families->model()->index(0, 0),
                                                               Qt::DisplayRole, picked, 1, Qt::MatchExactly);
        ASSERT_FALSE(found.isEmpty()) << picked.toStdString();
        families->setCurrentIndex(found.first());
        EXPECT_EQ(boxes.Edits[0]->text(), picked);
        ClickOk(modal);
    });
    ASSERT_TRUE(dialog.Execute());
    EXPECT_EQ(dialog.Font().family(), picked);
}

TEST(MFontDialog, AFamilyPickedFromTheListComesWithoutItsMaker)
{
    // Qt lists a family that several makers supply as "Family [maker]".
    TMFontDialog dialog;
    dialog.SetFont(QFont(QStringLiteral("Liberation Sans"), 12));
    QString picked;
    AnswerNextModal([&](QWidget* modal) {
        // Every list is searched for an entry of the form "family [maker]". The chosen family must
        // come back without the bracketed maker, and the test is skipped when no such entry
        // exists.
        for (QListView* list : modal->findChild<QFontDialog*>()->findChildren<QListView*>()) {
            const QModelIndexList found =
                list->model()->match(list->model()->index(0, 0), Qt::DisplayRole,
                                     QStringLiteral("Nimbus Roman ["), 1, Qt::MatchStartsWith);
            if (found.isEmpty()) continue;
            picked = found.first().data().toString();
            list->setCurrentIndex(found.first());
        }
        ClickOk(modal);
    });
    ASSERT_TRUE(dialog.Execute());
    if (picked.isEmpty()) GTEST_SKIP() << "no family of several makers installed";
    EXPECT_EQ(dialog.Font().family(), u"Nimbus Roman") << picked.toStdString();
}
