/*
 * Checks the window helpers. EnterAsTab turns Enter into a move to the next control without
 * pressing the default button. The centring functions place a dialog on its calling window or on
 * the screen's work area using truncating halves. InsideArea pulls a window back into an area.
 * ClearEdits and ClearGridRows empty only text boxes and grid cells.
 */
#include "shared/widgets/WindowHelpers.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// A data-entry dialog: three edits and an OK button that Enter would press.
struct TEntryDialog
{
    // Shows the dialog, waits until it is active and focuses the first edit, so each test starts
    // with Enter on an ordinary control.
    TEntryDialog()
    {
        auto* layout = new QVBoxLayout(&dialog);
        for (QLineEdit** e : {&first, &second, &third}) {
            *e = new QLineEdit(&dialog);
            layout->addWidget(*e);
        }
        ok = new QPushButton(QStringLiteral("OK"), &dialog);
        // As the default button, OK is what a plain Enter presses in a QDialog unless the helper
        // intercepts it.
        ok->setDefault(true);
        QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
        layout->addWidget(ok);
        dialog.show();
        dialog.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
        first->setFocus();
    }

    QDialog dialog;
    QLineEdit* first = nullptr;
    QLineEdit* second = nullptr;
    QLineEdit* third = nullptr;
    QPushButton* ok = nullptr;
};

// Both Return and keypad Enter move the focus. The dialog stays open with result Rejected, because
// OK was never pressed.
TEST(EnterAsTab, EnterMovesToTheNextControlInsteadOfClosing)
{
    TEntryDialog d;
    InstallEnterAsTab(&d.dialog);
    QTest::keyClick(d.first, Qt::Key_Return);
    // processEvents lets any queued event from the key run before the focus is read.
    QApplication::processEvents();
    EXPECT_EQ(d.dialog.focusWidget(), d.second);
    QTest::keyClick(d.second, Qt::Key_Enter, Qt::KeypadModifier);
    QApplication::processEvents();
    EXPECT_EQ(d.dialog.focusWidget(), d.third);
    EXPECT_TRUE(d.dialog.isVisible());
    EXPECT_EQ(d.dialog.result(), QDialog::Rejected);

    // Other keys reach the control unchanged.
    QTest::keyClicks(d.third, QStringLiteral("ab"));
    EXPECT_EQ(d.third->text(), u"ab");
    EXPECT_EQ(d.dialog.focusWidget(), d.third);
}

// On a focused button Enter still clicks it, so OK accepts the dialog.
TEST(EnterAsTab, EnterOnAFocusedButtonPressesIt)
{
    TEntryDialog d;
    InstallEnterAsTab(&d.dialog);
    d.ok->setFocus();
    QTest::keyClick(d.ok, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(d.dialog.result(), QDialog::Accepted);
}

// Without InstallEnterAsTab, Return in the first edit accepts the dialog through its default
// button.
TEST(EnterAsTab, WithoutItEnterPressesTheDefaultButton)
{
    // The fault the helper prevents.
    TEntryDialog d;
    QTest::keyClick(d.first, Qt::Key_Return);
    EXPECT_EQ(d.dialog.result(), QDialog::Accepted);
}

// EnterAsTab is called directly. Return with no modifier or with Shift is consumed. Ctrl+Return,
// other keys and a null window are not.
TEST(EnterAsTab, OnlyPlainEnterIsSwallowed)
{
    QWidget window;
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QKeyEvent shiftEnter(QEvent::KeyPress, Qt::Key_Return, Qt::ShiftModifier);
    QKeyEvent ctrlEnter(QEvent::KeyPress, Qt::Key_Return, Qt::ControlModifier);
    QKeyEvent letter(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    EXPECT_TRUE(EnterAsTab(&window, &enter));
    EXPECT_TRUE(EnterAsTab(&window, &shiftEnter));
    EXPECT_FALSE(EnterAsTab(&window, &ctrlEnter));
    EXPECT_FALSE(EnterAsTab(&window, &letter));
    EXPECT_FALSE(EnterAsTab(nullptr, &enter));
    // Lets any events these calls posted run while the window still exists.
    QApplication::processEvents();
}

// A calling window of 400 x 300 on the screen.
class Centring : public ::testing::Test
{
protected:
    // The calling window is at (100, 120) with a 400 x 300 client area. origin is the global
    // position of its client area's top-left, where the expected positions start.
    void SetUp() override
    {
        ref.setGeometry(100, 120, 400, 300);
        ref.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&ref));
        origin = ref.mapToGlobal(QPoint(0, 0));
    }

    QWidget ref;
    QPoint origin;
};

TEST_F(Centring, OnTheCallingWindowTruncatingHalvesTowardZero)
{
    QDialog small;
    small.resize(200, 101);
    CenterOnForm(&ref, &small);
    // Horizontally: (400 - 200) / 2 = 100.
    EXPECT_EQ(small.pos(), origin + QPoint(100, 99)); // (300 - 101) / 2 = 99

    QDialog large;
    large.resize(501, 303);
    CenterOnForm(&ref, &large);
    EXPECT_EQ(large.pos(), origin + QPoint(-50, -1)); // -101 / 2 = -50, -3 / 2 = -1
    // The dialog keeps that place when shown.
    large.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&large));
    EXPECT_EQ(large.pos(), origin + QPoint(-50, -1));
}

TEST_F(Centring, ADialogSizedByItsLayoutIsCentredAtTheSizeItShowsWith)
{
    // Laid out, never resized: before it is shown Qt reports a default size.
    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLineEdit(&dialog));
    layout->addWidget(new QPushButton(QStringLiteral("OK"), &dialog));
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Centring happens before show(). The layout's fixed-size constraint decides the size the
    // dialog is shown with.
    CenterOnForm(&ref, &dialog);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // Placed by its client size: the frame is the window manager's, unknown before showing.
    const QSize shown = dialog.size();
    EXPECT_EQ(dialog.pos(), origin + QPoint((400 - shown.width()) / 2, (300 - shown.height()) / 2));

    QDialog onScreen;
    (new QVBoxLayout(&onScreen))->addWidget(new QLineEdit(&onScreen));
    // A dialog sized by its layout is also centred on the screen at the size it shows with.
    CenterOnScreen(&onScreen);
    onScreen.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&onScreen));
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const QSize size = onScreen.size();
    EXPECT_EQ(onScreen.pos(), QPoint(area.x() + (area.width() - size.width()) / 2,
                                     area.y() + (area.height() - size.height()) / 2));
}

// Centres on the primary screen's available area. With width 201, (width - 201) / 2 truncates.
TEST_F(Centring, OnTheScreensWorkArea)
{
    QDialog dialog;
    dialog.resize(201, 100);
    CenterOnScreen(&dialog);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(dialog.pos(),
              QPoint(area.x() + (area.width() - 201) / 2, area.y() + (area.height() - 100) / 2));
}

// With a 1000-pixel-wide area and a 300-pixel window, the right limit for x is 1000 - 300 = 700.
// The bottom limit for y is 30 + 700 - 200 = 530, so (701, 531) is pulled back to (700, 530).
TEST(InsideArea, MovesAWindowBackInsideTheWorkArea)
{
    // A work area of 1000 x 700 below a 30-pixel panel, and a 300 x 200 window.
    const QRect area(0, 30, 1000, 700);
    const QSize size(300, 200);
    const struct
    {
        QPoint At;
        QPoint Expected;
        const char* Why;
    } cases[] = {
        {{100, 100}, {100, 100}, "inside: left as it is"},
        {{700, 530}, {700, 530}, "touching the right and bottom edges"},
        {{701, 531}, {700, 530}, "one pixel beyond them"},
        {{900, 650}, {700, 530}, "beyond the right and bottom edges"},
        {{-50, 0}, {0, 30}, "left of the area and on the panel"},
    };
    // Each case names its reason, which is printed on failure.
    for (const auto& c : cases)
        EXPECT_EQ(InsideArea(area, c.At, size), c.Expected) << c.Why;
    // Larger than the area: its top-left corner stays visible.
    EXPECT_EQ(InsideArea(area, QPoint(500, 500), QSize(1200, 800)), QPoint(0, 30));
}

// Line edits (including one inside a group box), rich text edits and plain text edits are emptied.
// The spin box and the editable combo box keep their values.
TEST(ClearEdits, EmptiesEditBoxesOnly)
{
    QDialog form;
    auto* name = new QLineEdit(QStringLiteral("Martin"), &form);
    auto* group = new QGroupBox(&form);
    auto* nested = new QLineEdit(QStringLiteral("Paul"), group);
    auto* notes = new QTextEdit(QStringLiteral("notes"), &form);
    auto* plain = new QPlainTextEdit(QStringLiteral("texte"), &form);
    auto* spin = new QSpinBox(&form);
    spin->setValue(5);
    auto* combo = new QComboBox(&form);
    combo->setEditable(true);
    combo->addItems({QStringLiteral("France"), QStringLiteral("Suisse")});
    combo->setCurrentIndex(1);

    ClearEdits(&form);
    EXPECT_TRUE(name->text().isEmpty());
    EXPECT_TRUE(nested->text().isEmpty());
    EXPECT_TRUE(notes->toPlainText().isEmpty());
    EXPECT_TRUE(plain->toPlainText().isEmpty());
    EXPECT_EQ(spin->value(), 5);
    EXPECT_EQ(combo->currentText(), u"Suisse");
}

// Clears the text of every cell from the given row to the last. The row count and the items
// themselves stay, so item() is never null afterwards.
TEST(ClearGridRows, FromARowToTheLast)
{
    QTableWidget grid(3, 2);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 2; ++c)
            grid.setItem(r, c, new QTableWidgetItem(QStringLiteral("%1%2").arg(r).arg(c)));
    ClearGridRows(&grid, 1);
    EXPECT_EQ(grid.item(0, 0)->text(), u"00");
    EXPECT_EQ(grid.item(0, 1)->text(), u"01");
    for (int r = 1; r < 3; ++r)
        for (int c = 0; c < 2; ++c)
            EXPECT_TRUE(grid.item(r, c)->text().isEmpty()) << r << ',' << c;
    EXPECT_EQ(grid.rowCount(), 3);

    QTableWidget one(1, 2);
    one.setItem(0, 0, new QTableWidgetItem(QStringLiteral("en-tête")));
    // Row 1 does not exist in a one-row grid, so nothing is cleared.
    ClearGridRows(&one, 1); // beyond the last row: nothing
    EXPECT_EQ(one.item(0, 0)->text(), u"en-tête");
    ClearGridRows(&one, 0);
    EXPECT_TRUE(one.item(0, 0)->text().isEmpty());
}

// LoadHandCursor must report success.
TEST(LoadHandCursor, AlwaysAvailable)
{
    EXPECT_TRUE(LoadHandCursor());
}

} // namespace
