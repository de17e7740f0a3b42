// Boxes that show their text as Windows-1252 stores it: through a real line
// box and a real multi-line box, as the user types and pastes.
#include "shared/widgets/StoredText.h"
#include "KeyTyping.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// One key that sends Text, as a keyboard sends a character outside the BMP.
void TypeKey(QWidget* widget, const QString& text)
{
    QTest::sendKeyEvent(QTest::Press, widget, Qt::Key_unknown, text, Qt::NoModifier);
    QTest::sendKeyEvent(QTest::Release, widget, Qt::Key_unknown, text, Qt::NoModifier);
}

} // namespace

TEST(StoredTextValidator, ACharacterOutsideTheSetBecomesAQuestionMarkAtOnce)
{
    QLineEdit box;
    box.setValidator(new TStoredTextValidator(-1, &box));
    TypeKeys(&box, QString::fromUtf16(u"\u0141\u00f3d\u017a")); // Łódź
    EXPECT_EQ(box.text(), QString::fromUtf16(u"?ód?"));
    EXPECT_EQ(box.cursorPosition(), 4);

    box.clear();
    TypeKeys(&box, QStringLiteral("a"));
    TypeKey(&box, QString::fromUtf16(u"\U0001F600")); // one character, two units
    TypeKeys(&box, QStringLiteral("b"));
    EXPECT_EQ(box.text(), u"a?b");

    // A paste in the middle keeps the cursor after what was pasted.
    box.setCursorPosition(1);
    box.insert(QString::fromUtf16(u"\u20ac\u0142\U0001F600x")); // € is in the set
    EXPECT_EQ(box.text(), QString::fromUtf16(u"a€??x?b"));
    EXPECT_EQ(box.cursorPosition(), 5);
}

TEST(StoredTextValidator, TheCapacityCountsStoredCharacters)
{
    QLineEdit box;
    box.setValidator(new TStoredTextValidator(3, &box));
    box.insert(QString::fromUtf16(u"\U0001F600\U0001F600\U0001F600")); // three characters, six units
    EXPECT_EQ(box.text(), u"???");
    TypeKeys(&box, QStringLiteral("x"));
    EXPECT_EQ(box.text(), u"???");
}

TEST(ShowStoredText, AMultiLineBoxShowsTheStoredFormWhereTheCursorWas)
{
    QPlainTextEdit edit;
    EXPECT_FALSE(ShowStoredText(&edit));
    edit.setPlainText(QStringLiteral("Noël"));
    EXPECT_FALSE(ShowStoredText(&edit));

    edit.setPlainText(QString::fromUtf16(u"\u0141\u00f3d\u017a\nno\u00ebl \U0001F600!"));
    QTextCursor cursor = edit.textCursor();
    cursor.setPosition(edit.toPlainText().indexOf(QLatin1Char('!')));
    edit.setTextCursor(cursor);
    EXPECT_TRUE(ShowStoredText(&edit));
    EXPECT_EQ(edit.toPlainText(), QString::fromUtf16(u"?ód?\nnoël ?!"));
    EXPECT_EQ(edit.textCursor().position(), 11); // still before the "!"
}
