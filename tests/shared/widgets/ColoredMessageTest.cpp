/*
 * Drives the coloured message boxes as real modal dialogs. Each test gives AnswerNextModal a
 * callback, then calls a Show function; the callback gets the box, records what it shows into Seen
 * and answers it with a key, a click or close(), and the Show function returns that answer.
 * RealBoxes routes the message family to ShowColoredMessage and collects beeps in a list,
 * restoring the previous handler and beep after each test. BoxFamily runs three checks over a
 * table of six box kinds, each with its default caption, buttons, text colour, beep, and Esc and
 * Enter results.
 */
#include "shared/widgets/ColoredMessage.h"
#include "ModalAnswer.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <functional>

namespace {

// Real boxes and a recorded beep for one test; the previous handler comes back.
class RealBoxes : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_previousHandler = SetMessageHandler(ShowColoredMessage);
        // The beep lambda captures this, so TearDown must restore the previous beep before the
        // fixture is destroyed; otherwise a later beep would call into a dead fixture.
        m_previousBeep = SetMessageBeep([this](TMsgBeep b) { Beeps.append(b); });
    }
    void TearDown() override
    {
        SetMessageHandler(m_previousHandler);
        SetMessageBeep(m_previousBeep);
    }

    // What the test saw of the box before answering it.
    struct TSeen
    {
        bool shown = false;
        QString caption;
        QString text;
        QStringList buttons; // captions, left to right
        QString focused;
        QColor textColor;
        QColor background;
        bool filled = false;
        // labelWidth is compared with the advance of 40 blanks, so each label must be at least
        // that wide whatever the font.
        int labelWidth = 0;
        int blanksWidth = 0;
        Qt::TextFormat format = Qt::AutoText;
        // Starts true and is ANDed over every button, so it stays true only if each button shows
        // the pointing hand.
        bool handCursors = true;
    };

    // Answers the next box with Act after recording what it shows.
    void AnswerWith(std::function<void(TColoredMessage*)> act)
    {
        AnswerNextModal([this, act](QWidget* w) {
            auto* box = qobject_cast<TColoredMessage*>(w);
            ASSERT_NE(box, nullptr);
            // Activating the box and waiting for it makes it receive key clicks and hold
            // QApplication::focusWidget, which the answers and the focus check rely on.
            box->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(box));
            Seen.shown = true;
            Seen.caption = box->windowTitle();
            Seen.text = box->MessageLabel()->text();
            Seen.format = box->MessageLabel()->textFormat();
            Seen.textColor = box->MessageLabel()->palette().color(QPalette::WindowText);
            Seen.background = box->palette().color(QPalette::Window);
            Seen.filled = box->autoFillBackground();
            Seen.labelWidth = box->MessageLabel()->width();
            Seen.blanksWidth =
                box->MessageLabel()->fontMetrics().horizontalAdvance(QString(40, QLatin1Char(' ')));
            // findChildren's order follows the object tree, not the layout, so the buttons are
            // sorted by x to match the table's left-to-right captions.
            auto buttons = box->findChildren<QPushButton*>();
            std::sort(buttons.begin(), buttons.end(),
                      [](QPushButton* a, QPushButton* b) { return a->x() < b->x(); });
            for (QPushButton* b : buttons) {
                Seen.buttons << b->text();
                Seen.handCursors = Seen.handCursors && b->cursor().shape() == Qt::PointingHandCursor;
            }
            if (QWidget* f = QApplication::focusWidget()) Seen.focused = f->objectName();
            act(box);
        });
    }

    TSeen Seen;
    QList<TMsgBeep> Beeps;

private:
    TMessageHandler m_previousHandler;
    TMessageBeep m_previousBeep;
};

struct BoxCase
{
    const char* routine;
    std::function<int(const QString&, const QString&)> show;
    const char* defaultCaption;
    QStringList buttons;
    quint32 textColor; // $BBGGRR
    TMsgBeep beep;
    int escResult;
    int enterResult;
};

void PrintTo(const BoxCase& c, std::ostream* os)
{
    *os << c.routine;
}

// Reads a $BBGGRR value: 0x0000FF gives red 255, 0xFF0000 gives blue 255, and 0x008080 gives red
// 128, green 128, blue 0.
QColor Bgr(quint32 c)
{
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

// The ampersands mark mnemonics and remain in QPushButton::text(), so the expected captions keep
// them.
const QString Oui = QStringLiteral("&Oui"), Non = QStringLiteral("&Non"), Ok = QStringLiteral("OK"),
              Annuler = QStringLiteral("Annuler");

// The boxes with one OK button answer Esc and Enter alike. The confirmation boxes answer Esc with
// No, or with Cancel when they have it, and Enter with Yes. Information and error share the
// asterisk beep and differ only in colour.
const BoxCase BoxCases[] = {
    {"ShowWarning", ShowWarning, "Avertissement", {Ok}, 0x008080, TMsgBeep::Exclamation, 1, 1},
    {"ShowInformation", ShowInformation, "Information", {Ok}, 0xFF0000, TMsgBeep::Asterisk, 1, 1},
    {"ShowError", ShowError, "Erreur", {Ok}, 0x0000FF, TMsgBeep::Asterisk, 1, 1},
    {"ShowConfirmation",
     ShowConfirmation,
     "Confirmation",
     {Oui, Non},
     0x000000,
     TMsgBeep::Question,
     mrNo,
     mrYes},
    {"ShowConfirmationCancel",
     ShowConfirmationCancel,
     "Confirmation",
     {Oui, Non, Annuler},
     0x000000,
     TMsgBeep::Question,
     mrCancel,
     mrYes},
    {"ShowConfirmationWarning",
     ShowConfirmationWarning,
     "Confirmation",
     {Oui, Non},
     0x008080,
     TMsgBeep::Exclamation,
     mrNo,
     mrYes},
};

class BoxFamily : public RealBoxes, public ::testing::WithParamInterface<BoxCase>
{
};

TEST_P(BoxFamily, DefaultCaptionColoursButtonsAndEsc)
{
    const BoxCase& c = GetParam();
    AnswerWith([](TColoredMessage* box) { QTest::keyClick(box, Qt::Key_Escape); });
    const int result = c.show(QStringLiteral("Le message"), QString());
    ASSERT_TRUE(Seen.shown);
    EXPECT_EQ(result, c.escResult);
    EXPECT_EQ(Seen.caption, QString::fromUtf8(c.defaultCaption));
    EXPECT_EQ(Seen.text, u"Le message");
    EXPECT_EQ(Seen.buttons, c.buttons);
    EXPECT_TRUE(Seen.handCursors);
    EXPECT_EQ(Seen.textColor, Bgr(c.textColor));
    EXPECT_TRUE(Seen.filled);
    EXPECT_EQ(Seen.background, QColor(Qt::white));
    EXPECT_GE(Seen.labelWidth, Seen.blanksWidth);
    // Exactly one beep per box, with the kind's sound.
    EXPECT_EQ(Beeps, QList<TMsgBeep>{c.beep});
}

TEST_P(BoxFamily, EnterPressesOkOrYesAndCaptionIsTheCallers)
{
    const BoxCase& c = GetParam();
    // Return goes to the focused widget, so the result and the objectName check show which button
    // has the focus when the box opens.
    AnswerWith([](TColoredMessage* box) { QTest::keyClick(box->focusWidget(), Qt::Key_Return); });
    const int result = c.show(QStringLiteral("Texte"), QStringLiteral("Ma légende"));
    ASSERT_TRUE(Seen.shown);
    EXPECT_EQ(result, c.enterResult);
    EXPECT_EQ(Seen.caption, u"Ma légende");
    EXPECT_EQ(Seen.focused, c.enterResult == mrOk ? u"Bouton_Ok" : u"Bouton_Oui");
}

TEST_P(BoxFamily, EmptyTextShowsNothing)
{
    const BoxCase& c = GetParam();
    // With empty text the Show functions return 0 and emit no beep; the catcher keeps a box, if
    // one opened, from blocking the test.
    TModalCatcher catcher; // a box would run its own event loop, where it is caught
    EXPECT_EQ(c.show(QString(), QStringLiteral("Légende")), 0);
    EXPECT_TRUE(catcher.Caught.isEmpty());
    EXPECT_TRUE(Beeps.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Table, BoxFamily, ::testing::ValuesIn(BoxCases));

TEST_F(RealBoxes, ButtonsAnswerWithTheirResult)
{
    // Button finds a button by the result it returns.
    AnswerWith([](TColoredMessage* box) { box->Button(mrNo)->click(); });
    EXPECT_EQ(ShowConfirmationCancel(QStringLiteral("Enregistrer ?")), mrNo);
    AnswerWith([](TColoredMessage* box) { box->Button(mrYes)->click(); });
    EXPECT_EQ(ShowConfirmationWarning(QStringLiteral("Supprimer ?")), mrYes);
    // Closing the window is the Esc answer.
    AnswerWith([](TColoredMessage* box) { box->close(); });
    EXPECT_EQ(ShowConfirmationCancel(QStringLiteral("Enregistrer ?")), mrCancel);
}

// The cursor a user sees over a widget: an application override, else the widget's own.
Qt::CursorShape ShownCursor(const QWidget* w)
{
    const QCursor* override = QGuiApplication::overrideCursor();
    return override ? override->shape() : w->cursor().shape();
}

TEST_F(RealBoxes, HandOverTheButtonsArrowElsewhereThenTheHourglassesAgain)
{
    // Two hourglasses of nested long tasks are under way when the box opens.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    QGuiApplication::setOverrideCursor(Qt::BusyCursor);
    // BitmapCursor is a shape none of the box's widgets is given, so if the callback never runs,
    // the checks below fail instead of passing by chance.
    Qt::CursorShape overYes = Qt::BitmapCursor, overNo = Qt::BitmapCursor, overBox = Qt::BitmapCursor,
                    overText = Qt::BitmapCursor;
    AnswerWith([&](TColoredMessage* box) {
        overYes = ShownCursor(box->Button(mrYes));
        overNo = ShownCursor(box->Button(mrNo));
        overBox = ShownCursor(box);
        overText = ShownCursor(box->MessageLabel());
        box->Button(mrYes)->click();
    });
    EXPECT_EQ(ShowConfirmation(QStringLiteral("Continuer ?")), mrYes);
    ASSERT_TRUE(Seen.shown);
    // Whatever the box does with the two pushed overrides while it is up, the user sees a hand
    // over the buttons and an arrow over the box and its text.
    EXPECT_EQ(overYes, Qt::PointingHandCursor);
    EXPECT_EQ(overNo, Qt::PointingHandCursor);
    EXPECT_EQ(overBox, Qt::ArrowCursor);
    EXPECT_EQ(overText, Qt::ArrowCursor);
    // Both hourglasses are back, in their order.
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    // BusyCursor was pushed last, so it is on top; each restore pops one.
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::BusyCursor);
    QGuiApplication::restoreOverrideCursor();
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    QGuiApplication::restoreOverrideCursor();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(RealBoxes, CarriageReturnsBreakLinesAndMarkupStaysText)
{
    AnswerWith([](TColoredMessage* box) { box->Button(mrOk)->click(); });
    // A lone \r and a \r\n both become \n, and the label shows plain text, so <b> appears as
    // typed.
    ShowWarning(QStringLiteral("Impossible d'ouvrir la page:\r<b>http://x</b>\r\nfin"));
    EXPECT_EQ(Seen.text, u"Impossible d'ouvrir la page:\n<b>http://x</b>\nfin");
    EXPECT_EQ(Seen.format, Qt::PlainText);
}

TEST_F(RealBoxes, ALineLongerThan80CharactersIsWrappedAndShownWhole)
{
    const QString path = QStringLiteral("/home/utilisateur/Documents/Kestrova5/Persodat/Filepers.fic");
    const QString text =
        QStringLiteral("Les modifications ont été enregistrées, mais le fichier %1 n'a pas pu être "
                       "ouvert à nouveau.")
            .arg(path);
    int boxWidth = 0;
    int widest = 0;
    bool whole = false;
    AnswerWith([&](TColoredMessage* box) {
        QLabel* label = box->MessageLabel();
        boxWidth = box->width();
        // The cap is 80 average characters of the label's font.
        widest = 80 * label->fontMetrics().averageCharWidth();
        // heightForWidth at the label's width is the height its wrapped text needs; if that is no
        // more than the label's height, no line is cut off.
        whole = label->wordWrap() && label->heightForWidth(label->width()) <= label->height();
        box->Button(mrOk)->click();
    });
    ShowError(text);
    ASSERT_TRUE(Seen.shown);
    EXPECT_EQ(Seen.text, text);
    EXPECT_EQ(Seen.labelWidth, widest);
    // The box adds less than 150 pixels around the capped label.
    EXPECT_LT(boxWidth, widest + 150);
    EXPECT_TRUE(whole);

    // A shorter line keeps the box to its own width.
    AnswerWith([](TColoredMessage* box) {
        EXPECT_FALSE(box->MessageLabel()->wordWrap());
        box->Button(mrOk)->click();
    });
    ShowError(QStringLiteral("Impossible d'ouvrir le fichier Filepers.fic"));
}

// While a window stays aside for the boxes (the splash at the start), each
// box hides it, is not owned by it, and brings it back once answered.
TEST_F(RealBoxes, AWindowAsideForBoxesIsHiddenWhileEachBoxIsUp)
{
    QDialog splash(nullptr, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    splash.resize(300, 200);
    splash.show();
    QApplication::setActiveWindow(&splash);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&splash));
    {
        // While aside lives, each box hides the splash, has no parent and shows the splash again
        // once answered.
        const TWindowAsideForBoxes aside(&splash);
        bool splashShown = true;
        QWidget* owner = &splash;
        AnswerNextModal([&](QWidget* w) {
            splashShown = splash.isVisible();
            owner = w->parentWidget();
            static_cast<TColoredMessage*>(w)->Button(mrOk)->click();
        });
        ShowWarning(QStringLiteral("Impossible d'écrire dans la base de registre"));
        EXPECT_FALSE(splashShown);
        EXPECT_EQ(owner, nullptr);
        EXPECT_TRUE(splash.isVisible());
    }
    // Once it is gone, boxes leave the window where it is.
    bool splashShown = false;
    AnswerNextModal([&](QWidget* w) {
        splashShown = splash.isVisible();
        static_cast<TColoredMessage*>(w)->Button(mrOk)->click();
    });
    ShowWarning(QStringLiteral("après"));
    EXPECT_TRUE(splashShown);
}

TEST_F(RealBoxes, StandardWarningKeepsTheStandardColours)
{
    AnswerWith([](TColoredMessage* box) { QTest::keyClick(box, Qt::Key_Escape); });
    // The Std variants return true when a box was shown and false for empty text, and they keep
    // the application palette instead of the white fill and coloured text.
    EXPECT_TRUE(ShowWarningStd(QStringLiteral("Erreur lors du chargement")));
    ASSERT_TRUE(Seen.shown);
    EXPECT_EQ(Seen.caption, u"Avertissement");
    EXPECT_EQ(Seen.buttons, QStringList{Ok});
    EXPECT_FALSE(Seen.filled);
    EXPECT_EQ(Seen.textColor, QApplication::palette().color(QPalette::WindowText));
    EXPECT_EQ(Beeps, QList<TMsgBeep>{TMsgBeep::Exclamation});
    EXPECT_FALSE(ShowWarningStd(QString()));
}

TEST_F(RealBoxes, StandardErrorIsCaptionedErreurWithTheAsteriskBeep)
{
    AnswerWith([](TColoredMessage* box) { box->Button(mrOk)->click(); });
    EXPECT_TRUE(ShowErrorStd(QStringLiteral("Impossible d'ouvrir le fichier /x/Birth.eml")));
    ASSERT_TRUE(Seen.shown);
    EXPECT_EQ(Seen.caption, u"Erreur");
    EXPECT_EQ(Seen.buttons, QStringList{Ok});
    EXPECT_FALSE(Seen.filled);
    EXPECT_EQ(Beeps, QList<TMsgBeep>{TMsgBeep::Asterisk});
    EXPECT_FALSE(ShowErrorStd(QString()));
}

TEST_F(RealBoxes, CentredOnTheRunningDialogWhereverTheActivationIs)
{
    QWidget main;
    main.setGeometry(0, 0, 200, 150);
    main.show();
    QDialog dialog(&main);
    dialog.setModal(true);
    dialog.setGeometry(300, 250, 420, 300);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // Active; not activated yet; the activation left on the window it blocks.
    for (QWidget* active : {static_cast<QWidget*>(&dialog), static_cast<QWidget*>(nullptr), &main}) {
        QApplication::setActiveWindow(active);
        QPoint offset;
        QWidget* owner = nullptr;
        AnswerNextModal([&](QWidget* w) {
            owner = w->parentWidget();
            offset = w->frameGeometry().center() - dialog.frameGeometry().center();
            static_cast<QDialog*>(w)->reject();
        });
        ShowInformation(QStringLiteral("Le fichier adresse a bien été exporté."));
        // In every activation state the box is owned by the running dialog and centred on it to
        // within 4 pixels of Manhattan distance.
        EXPECT_EQ(owner, &dialog) << active;
        EXPECT_LE(offset.manhattanLength(), 4) << active;
        // Once the box is rejected, the dialog is again the active modal widget.
        EXPECT_EQ(QApplication::activeModalWidget(), &dialog);
    }
}

TEST(InstallMessageBoxes, RoutesTheFamilyToRealBoxes)
{
    // Clearing the handler first means only InstallMessageBoxes can route the confirmation to a
    // TColoredMessage; the previous handler and beep are restored at the end.
    TMessageHandler previous = SetMessageHandler(nullptr);
    InstallMessageBoxes();
    bool shown = false;
    AnswerNextModal([&shown](QWidget* w) {
        shown = qobject_cast<TColoredMessage*>(w) != nullptr;
        qobject_cast<TColoredMessage*>(w)->Button(mrYes)->click();
    });
    // A no-op beep replaces the installed one for this call.
    TMessageBeep previousBeep = SetMessageBeep([](TMsgBeep) {});
    EXPECT_EQ(ShowConfirmation(QStringLiteral("Continuer ?")), mrYes);
    EXPECT_TRUE(shown);
    SetMessageBeep(previousBeep);
    SetMessageHandler(previous);
}

} // namespace
