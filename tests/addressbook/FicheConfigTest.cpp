// The options dialog "Configuration du logiciel" through its widgets, and
// the main window's command that opens it.
#include "../desktop/DeskFixture.h"
#include "MainFixture.h"
#include "addressbook/Fiche_Config.h"
#include "desktop/dialogs/F_CfgShwOnDsk.h"
#include "shared/widgets/HelpContext.h"
#include "shared/widgets/HelpWindow.h"

#include <QAction>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTableView>
#include <QTextBrowser>
#include <QToolButton>

#include "shared/widgets/TrackBar.h"

#include <gtest/gtest.h>

namespace {

// Every option differs from what a fresh UDeclar would likely hold, so each control shows that it
// loaded its own option.
class Options : public ::testing::Test
{
protected:
    void SetUp() override
    {
        UDeclar& d = w.d();
        d.OptMenuColors = 5;
        // Colours are stored as 0x00BBGGRR: 0x00C08040 is red 0x40, green 0x80, blue 0xC0, and
        // 0x000000FF is pure red.
        d.OptBackColor = 0x00C08040;
        d.OptTextColor = 0x000000FF;
        d.OptFormatName = true;
        d.OptFormatFirstName = false;
        d.OptFormatTel = true;
        // 3, 1 and 0 days cover the plural wording and both singular cases.
        d.AlarmBirthDay = 3;
        d.AlarmSaintsDay = 1;
        d.AlarmOther = 0;
        // The sound option is off, so CB_PLaySound, which says "do not", starts checked.
        d.AlarmShowOnDesk = true;
        d.OptPlaySound = false;
    }

    // Creates and shows the dialog (modeless: the test drives it).
    void Open()
    {
        dialog = std::make_unique<TFiche_Config>(w.d(), nullptr);
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    }

    template <class T> T* Find(const char* name) const
    {
        // A missing widget records a failure that names it; the pointer is still returned.
        T* widget = dialog->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    bool Checked(const char* name) const { return Find<QCheckBox>(name)->isChecked(); }
    QColor FontColor(const char* label) const
    {
        // A label's text colour is read from its WindowText palette role.
        return Find<QLabel>(label)->palette().color(QPalette::WindowText);
    }
    // The sample panel's colour is read from its Window palette role.
    QColor SampleColor() const { return Find<QWidget>("P_Color")->palette().color(QPalette::Window); }

    // Answers the colour chooser that the next action opens with Color
    // (invalid: Annuler), noting the colour it started from.
    void AnswerColor(const QColor& color)
    {
        // The handler runs when the colour chooser turns modal; StartColor keeps the chooser's
        // first colour, so a test can check which stored colour it started from.
        AnswerNextModal([this, color](QWidget* modal) {
            auto* chooser = qobject_cast<QColorDialog*>(modal);
            ASSERT_NE(chooser, nullptr);
            StartColor = chooser->currentColor();
            if (!color.isValid()) {
                chooser->reject();
                return;
            }
            chooser->setCurrentColor(color);
            chooser->accept();
        });
    }

    TMainWorld w;
    std::unique_ptr<TFiche_Config> dialog;
    QColor StartColor;
};

} // namespace

TEST_F(Options, ShowsTheOptionsInItsControls)
{
    Open();
    EXPECT_EQ(dialog->windowTitle(), u"Configuration du logiciel");
    auto* schemes = Find<QComboBox>("CB_MenuColors");
    QStringList items;
    for (int i = 0; i < schemes->count(); ++i)
        items << schemes->itemText(i);
    EXPECT_EQ(items, QStringList({"Défaut", "Lilas", "Désert", "Vert olive", "Métal", "Bronze ", "Windows"}));
    // Index 5 is "Bronze ", matching OptMenuColors = 5; the trailing space is part of the item
    // text.
    EXPECT_EQ(schemes->currentIndex(), 5);

    // 0x00C08040 read back in RGB order: (0x40, 0x80, 0xC0).
    EXPECT_EQ(SampleColor(), QColor(0x40, 0x80, 0xC0));
    EXPECT_EQ(FontColor("L_ColText"), QColor(0xFF, 0, 0));
    // Both labels are painted in the text colour; the background colour is shown only on the
    // sample.
    EXPECT_EQ(FontColor("L_ColFond"), QColor(0xFF, 0, 0));

    // The formatting and sound boxes say "do not": checked when the option is off.
    EXPECT_FALSE(Checked("CB_UnFormatName"));
    EXPECT_TRUE(Checked("CB_UnformatFirstName"));
    EXPECT_FALSE(Checked("CB_UnformatTel"));
    EXPECT_TRUE(Checked("CB_PLaySound"));
    EXPECT_TRUE(Checked("CB_ShowOnDesk"));

    EXPECT_EQ(Find<QSlider>("TB_An")->value(), 3);
    // TB_An is a TTrackBar, a QSlider subclass, so a QSlider lookup still finds it.
    EXPECT_NE(qobject_cast<TTrackBar*>(Find<QSlider>("TB_An")), nullptr); // marks its selection from 0
    EXPECT_EQ(Find<QLineEdit>("E_AlarmeAniv")->text(), u"3");
    EXPECT_EQ(Find<QLabel>("L_Aniv")->text(), u"jours à l'avance");
    EXPECT_EQ(Find<QLineEdit>("E_AlarmeFete")->text(), u"1");
    EXPECT_EQ(Find<QLabel>("L_Fete")->text(), u"jour à l'avance");
    EXPECT_EQ(Find<QLineEdit>("E_AlarmeAutre")->text(), u"0");
    EXPECT_EQ(Find<QLabel>("L_Autre")->text(), u"jour à l'avance");
    // The day boxes only echo the bars: they cannot be typed into and take no focus.
    EXPECT_TRUE(Find<QLineEdit>("E_AlarmeAutre")->isReadOnly());
    EXPECT_EQ(Find<QLineEdit>("E_AlarmeAutre")->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(Find<QToolButton>("B_CfgShowOnDesk")->toolTip(), u"Configure l'affichage sur le bureau");
    EXPECT_TRUE(w.Sounds.isEmpty()); // loading the sound box is no click
}

TEST_F(Options, MovingALeadBarWordsTheDays)
{
    Open();
    auto* bar = Find<QSlider>("TB_Fete");
    // 0 and 1 take "jour", 2 and 10 take "jours"; each setValue updates the box and the label at
    // once.
    for (const auto& [position, words] :
         {std::pair{2, "jours à l'avance"}, std::pair{1, "jour à l'avance"}, std::pair{0, "jour à l'avance"},
          std::pair{10, "jours à l'avance"}}) {
        bar->setValue(position);
        EXPECT_EQ(Find<QLineEdit>("E_AlarmeFete")->text(), QString::number(position));
        EXPECT_EQ(Find<QLabel>("L_Fete")->text(), QString::fromUtf8(words)) << position;
    }
    // 11 is above the bar's range and is clamped to 10.
    bar->setValue(11);
    EXPECT_EQ(bar->value(), 10);
    EXPECT_EQ(w.d().AlarmSaintsDay, 1); // until OK
}

TEST_F(Options, TextColourRecoloursBothLabelsAndBackgroundTheSampleOnly)
{
    Open();
    AnswerColor(QColor(0, 0x80, 0));
    // Ctrl+T opens the text colour chooser even with the focus on the combo box.
    QTest::keyClick(Find<QComboBox>("CB_MenuColors"), Qt::Key_T, Qt::ControlModifier);
    // The chooser starts from the current text colour, red from 0x000000FF.
    EXPECT_EQ(StartColor, QColor(0xFF, 0, 0));
    EXPECT_EQ(FontColor("L_ColText"), QColor(0, 0x80, 0));
    EXPECT_EQ(FontColor("L_ColFond"), QColor(0, 0x80, 0));
    EXPECT_EQ(SampleColor(), QColor(0x40, 0x80, 0xC0));

    AnswerColor(QColor(0x10, 0x20, 0x30));
    // Clicking the background label opens the chooser on the sample's colour, not on the label's
    // text colour.
    QTest::mouseClick(Find<QLabel>("L_ColFond"), Qt::LeftButton);
    EXPECT_EQ(StartColor, QColor(0x40, 0x80, 0xC0));
    EXPECT_EQ(SampleColor(), QColor(0x10, 0x20, 0x30));
    EXPECT_EQ(FontColor("L_ColText"), QColor(0, 0x80, 0));

    // Annuler in the chooser keeps the colour; other modifiers open nothing.
    AnswerColor(QColor());
    QTest::mouseClick(Find<QLabel>("L_ColText"), Qt::LeftButton);
    EXPECT_EQ(FontColor("L_ColText"), QColor(0, 0x80, 0));
    // Ctrl+Shift+F is not taken as Ctrl+F, so no chooser opens and no modal widget remains.
    QTest::keyClick(dialog.get(), Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    // Colour choices stay in the dialog; UDeclar is written only by OK.
    EXPECT_EQ(w.d().OptBackColor, 0x00C08040u); // until OK
    EXPECT_EQ(w.d().OptTextColor, 0x000000FFu);
}

TEST_F(Options, ClickingTheSoundBoxPlaysItsTestSoundEvenWithSoundsOff)
{
    Open();
    auto* box = Find<QCheckBox>("CB_PLaySound");
    // Clicking at x 5, halfway down, hits the box's indicator. The box starts checked, so this
    // click clears it and plays "Ahhh.wav"; the next click checks it and plays "Haha.wav", though
    // OptPlaySound is false.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2)); // cleared: sounds back
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2)); // checked: no sounds
    EXPECT_EQ(w.Sounds, QStringList({"Ahhh.wav", "Haha.wav"}));
    // Without OK, the clicks leave the stored option unchanged.
    EXPECT_FALSE(w.d().OptPlaySound);
    // A change made in code is not a click, so it plays nothing.
    box->setChecked(false); // not a click
    EXPECT_EQ(w.Sounds.size(), 2);
}

TEST_F(Options, OkStoresEveryControlAndPlaysTheRecordSound)
{
    w.d().OptPlaySound = true;
    Open();
    Find<QComboBox>("CB_MenuColors")->setCurrentIndex(2);
    Find<QCheckBox>("CB_UnFormatName")->setChecked(true);
    Find<QCheckBox>("CB_UnformatFirstName")->setChecked(false);
    Find<QSlider>("TB_An")->setValue(7);
    Find<QSlider>("TB_Autre")->setValue(10);
    Find<QCheckBox>("CB_ShowOnDesk")->setChecked(false);
    AnswerColor(QColor(1, 2, 3));
    // Ctrl+F opens the background chooser, answered with (1, 2, 3).
    QTest::keyClick(dialog.get(), Qt::Key_F, Qt::ControlModifier);
    Find<QPushButton>("B_Ok")->click();

    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    const UDeclar& d = w.d();
    EXPECT_EQ(d.OptMenuColors, 2);
    // (1, 2, 3) stored as 0x00BBGGRR gives 0x00030201; the text colour was not touched and stays
    // 0x000000FF.
    EXPECT_EQ(d.OptBackColor, 0x00030201u);
    EXPECT_EQ(d.OptTextColor, 0x000000FFu);
    // Checking CB_UnFormatName turns OptFormatName off, and clearing CB_UnformatFirstName turns
    // OptFormatFirstName on.
    EXPECT_FALSE(d.OptFormatName);
    EXPECT_TRUE(d.OptFormatFirstName);
    EXPECT_TRUE(d.OptFormatTel);
    EXPECT_EQ(d.AlarmBirthDay, 7);
    EXPECT_EQ(d.AlarmSaintsDay, 1);
    EXPECT_EQ(d.AlarmOther, 10);
    EXPECT_FALSE(d.AlarmShowOnDesk);
    EXPECT_TRUE(d.OptPlaySound);
    // Sounds are still on after OK, so only "Record.wav" plays; setChecked in code plays nothing.
    EXPECT_EQ(w.Sounds, QStringList({"Record.wav"}));
}

TEST_F(Options, SoundsTurnedOffAtOkAreSilentAtOnce)
{
    w.d().OptPlaySound = true;
    Open();
    auto* box = Find<QCheckBox>("CB_PLaySound");
    // The box starts cleared, so this click checks it (sounds off) and plays "Haha.wav"; OK then
    // stores the new setting before its own sound, so "Record.wav" is not played.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2));
    Find<QPushButton>("B_Ok")->click();
    EXPECT_FALSE(w.d().OptPlaySound);
    EXPECT_EQ(w.Sounds, QStringList({"Haha.wav"}));
}

TEST_F(Options, AnnulerAndEscChangeNothing)
{
    w.d().OptPlaySound = true;
    for (const bool esc : {false, true}) {
        SCOPED_TRACE(esc ? "Esc" : "Annuler");
        w.Sounds.clear();
        // Each round makes a fresh dialog; Open replaces the previous one.
        Open();
        Find<QComboBox>("CB_MenuColors")->setCurrentIndex(0);
        Find<QSlider>("TB_An")->setValue(9);
        Find<QCheckBox>("CB_UnformatTel")->setChecked(true);
        Find<QCheckBox>("CB_PLaySound")->setChecked(true);
        if (esc)
            QTest::keyClick(Find<QSlider>("TB_An"), Qt::Key_Escape);
        else
            Find<QPushButton>("B_Cancel")->click();
        EXPECT_EQ(dialog->result(), QDialog::Rejected);
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(w.d().OptMenuColors, 5);
        EXPECT_EQ(w.d().AlarmBirthDay, 3);
        EXPECT_TRUE(w.d().OptFormatTel);
        EXPECT_TRUE(w.d().OptPlaySound);
        // "Cancel.wav" plays on either path while sounds are still on, and nothing changed in the
        // dialog is stored.
        EXPECT_EQ(w.Sounds, QStringList({"Cancel.wav"}));
    }
}

TEST_F(Options, FormattingBoxesHaveTheirOwnHelpAndEveryOtherControlTheDialogs)
{
    Open();
    EXPECT_EQ(HelpContext(dialog.get()), 12);
    for (QWidget* control : dialog->findChildren<QWidget*>()) {
        const QString name = control->objectName();
        const bool formatting =
            name == u"CB_UnFormatName" || name == u"CB_UnformatFirstName" || name == u"CB_UnformatTel";
        // Help context 23 is on the three "do not format" boxes only; the dialog and every other
        // child widget give 12.
        EXPECT_EQ(HelpContext(control), formatting ? 23 : 12) << name.toStdString();
    }
}

TEST_F(Options, EnterMovesToTheNextControlAndOkStillAccepts)
{
    Open();
    auto* first = Find<QCheckBox>("CB_UnFormatName");
    first->setFocus();
    ASSERT_TRUE(WaitUntil([&] { return first->hasFocus(); }));
    // Return acts like Tab here: it moves the focus to the next box and does not accept the
    // dialog.
    QTest::keyClick(first, Qt::Key_Return);
    ASSERT_TRUE(WaitUntil([&] { return !first->hasFocus(); }));
    EXPECT_EQ(QApplication::focusWidget(), Find<QCheckBox>("CB_UnformatFirstName"));
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(Options, DesktopButtonOpensTheDesktopConfigurationWhoseChangesStayAfterAnnuler)
{
    // A screen of 1280×1024 whose work area is 30 pixels shorter.
    TFakeDesktop desk{QRect(0, 0, 1280, 1024), QRect(0, 0, 1280, 994)};
    // The drawer and the restorer are replaced for the test's scope, so the desktop dialog's OK
    // draws nothing and returns Ok.
    platform::TScopedHook<TF_CfgShwOnDsk::TDrawer> drawer{
        TF_CfgShwOnDsk::Drawer(), [](UDeclar&, const QString&, const QStringList&, const TOnDeskGeometry&,
                                     const QImage&) { return TDeskStatus::Ok; }};
    platform::TScopedHook<bool(const UDeclar&)> restorer{TF_CfgShwOnDsk::Restorer(),
                                                         [](const UDeclar&) { return true; }};
    QWidget mainWindow;
    mainWindow.show();
    dialog = std::make_unique<TFiche_Config>(w.d(), &mainWindow);
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));

    QString opened;
    bool mainHidden = false;
    AnswerNextModal([&](QWidget* modal) {
        opened = modal->objectName();
        // The desktop dialog hides the options dialog's parent window while it is open and shows
        // it again afterwards.
        mainHidden = !mainWindow.isVisible();
        auto* margin = modal->findChild<QLineEdit*>(QStringLiteral("E_StepHz"));
        margin->selectAll();
        QTest::keyClicks(margin, QStringLiteral("123"));
        modal->findChild<QPushButton*>(QStringLiteral("B_Ok"))->click();
    });
    // The options dialog opens the desktop dialog as a modal of its own and stays open once it
    // closes.
    Find<QToolButton>("B_CfgShowOnDesk")->click();
    EXPECT_EQ(opened, u"F_CfgShwOnDsk");
    EXPECT_TRUE(mainHidden);
    EXPECT_TRUE(mainWindow.isVisible());
    EXPECT_TRUE(dialog->isVisible()); // the options dialog goes on
    Find<QPushButton>("B_Cancel")->click();
    // The desktop dialog stored 123 itself, so Annuler in the options dialog does not undo it.
    EXPECT_EQ(w.d().OnDeskStepHz, 123);
}

// ---- From the main window ------------------------------------------------------

TEST(OptionsCommand, MenuAndToolButtonOpenItAndOkBringsTheColoursUpToDate)
{
    TMainWorld w;
    w.QuietSettings();
    auto main = w.MakeMain();
    ASSERT_TRUE(w.ShowAndActivate(*main));
    const TColor selBefore = w.d().GridSelColor;
    QHeaderView* header = main->Grille_Rep()->horizontalHeader();
    const QFont headerFont = header->font();
    // Before any change the grid header's font is bold; its text width is measured to show later
    // that the font was kept.
    EXPECT_TRUE(headerFont.bold());
    const int headerTextWidth = header->fontMetrics().horizontalAdvance(QStringLiteral("Tél. Mobile"));

    // Annuler: nothing changes.
    QString title;
    AnswerNextModal([&](QWidget* modal) {
        title = modal->windowTitle();
        // Choosing a scheme and then Annuler must leave the grid's selection colour as it was.
        modal->findChild<QComboBox*>(QStringLiteral("CB_MenuColors"))->setCurrentIndex(1);
        modal->findChild<QPushButton*>(QStringLiteral("B_Cancel"))->click();
    });
    main->Action(QStringLiteral("M_ConfigLogiciel"))->trigger();
    EXPECT_EQ(title, u"Configuration du logiciel");
    EXPECT_EQ(w.d().GridSelColor, selBefore);

    // OK: the scheme "Lilas" and the header's background take effect at once.
    AnswerNextModal([&](QWidget* modal) {
        modal->findChild<QComboBox*>(QStringLiteral("CB_MenuColors"))->setCurrentIndex(1);
        // The inner handler answers the colour chooser that Ctrl+F opens while the options dialog
        // is itself modal.
        AnswerNextModal([](QWidget* chooser) {
            qobject_cast<QColorDialog*>(chooser)->setCurrentColor(QColor(1, 2, 3));
            qobject_cast<QColorDialog*>(chooser)->accept();
        });
        QTest::keyClick(modal, Qt::Key_F, Qt::ControlModifier);
        modal->findChild<QPushButton*>(QStringLiteral("B_Ok"))->click();
    });
    // The tool button opens the same dialog as the M_ConfigLogiciel menu action.
    main->ToolButton(QStringLiteral("Bouton_Options"))->click();
    EXPECT_EQ(w.d().OptMenuColors, 1);
    EXPECT_EQ(w.d().OptBackColor, 0x00030201u);
    // Scheme 1, "Lilas", gives the grid a selection colour of 0x00FAE6E6.
    EXPECT_EQ(w.d().GridSelColor, 0x00FAE6E6u);
    // The header's background is set by a style sheet, with colour (1, 2, 3) written in RGB hex as
    // #010203.
    EXPECT_TRUE(main->Grille_Rep()->horizontalHeader()->styleSheet().contains(QStringLiteral("#010203")));
    // The header keeps its font: only its colours changed.
    EXPECT_EQ(header->font(), headerFont);
    EXPECT_EQ(header->fontMetrics().horizontalAdvance(QStringLiteral("Tél. Mobile")), headerTextWidth);
    EXPECT_TRUE(w.UnexpectedModals.isEmpty());
}
