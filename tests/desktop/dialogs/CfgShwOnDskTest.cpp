/*
 * Tests the desktop-note options dialog end to end. The fixture fills the shared declaration
 * record with known options and replaces the drawer and restorer hooks with lambdas that only
 * record their calls. It runs on a fake 1280 x 1024 desktop whose work area ends at y 994. Each
 * test drives named child widgets, registers an answer for any modal window before the click that
 * opens it, then checks the record, the recorded draws, the restore count and the written ini
 * file. The last tests check the placement window and the work-area clamp on their own.
 */
#include "desktop/dialogs/F_CfgShwOnDsk.h"
#include "desktop/dialogs/F_PosAlarm.h"
#include "shared/gui/Colors.h"

#include "../DeskFixture.h"
#include "FolderSnapshot.h"
#include "MessageRecorder.h"
#include "ModalAnswer.h"
#include "TestEnv.h"

#include <gtest/gtest.h>

#include <QBitmap>
#include <QColorDialog>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include "shared/widgets/MoreEdit.h"

namespace {

// One recorded drawer call. Font size and the two colours are read from the record at the moment
// of the call, so they hold what the dialog set on the record just before drawing.
struct TDrawCall
{
    QString Title;
    QStringList Lines;
    TOnDeskGeometry Geometry;
    qint32 FontSize = 0;
    TColor LineColor = 0;
    TColor TitleColor = 0;
};

// The dialog on a 1280 x 1024 screen with a 30 px panel at the bottom; the
// drawing and the restoring are recorded, never done.
class CfgShwOnDsk : public ::testing::Test
{
protected:
    // Sets the values the tests read back: left 11, top 22, both margins 80 and preset 2. A white
    // background puts the colour list on index 0. The ini path is in the temporary folder and no
    // file is created, so a file that stays absent shows that nothing was written.
    CfgShwOnDsk()
    {
        UDeclar& d = env.Decl();
        d.IniFileName = env.TempDir() + QStringLiteral("Kestrova.ini");
        d.OnDeskTitle = QStringLiteral("Titre");
        d.OnDeskFontName = QStringLiteral("Liberation Sans");
        d.OnDeskBirthColor = 255;
        d.OnDeskDaysColor = 0x0080FF;
        d.OnDeskOtherColor = 0x098EBB;
        d.OnDeskMemoColor = 0xBF682D;
        d.OnDeskMemoBkColor = 0xFFFFFF;
        d.OnDeskLeft = 11;
        d.OnDeskTop = 22;
        d.OnDeskStepHz = 80;
        d.OnDeskStepVert = 80;
        d.OnDeskMemoPos = 2;
    }

    // Builds a fresh dialog on every call and drops the previous one, which lets a test loop over
    // presets. The windows to hide are handed over before show.
    TF_CfgShwOnDsk& Open(const QList<QWidget*>& windowsToHide = {})
    {
        dialog = std::make_unique<TF_CfgShwOnDsk>(env.Decl());
        dialog->SetWindowsToHide(windowsToHide);
        dialog->show();
        return *dialog;
    }

    // Looks a child up by object name. A missing name fails the test with that name but still
    // returns null, because ASSERT cannot be used in a function that returns a value.
    template <class T> T* Find(const char* name) const
    {
        T* w = dialog->findChild<T*>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    void Click(const char* name) { Find<QPushButton>(name)->click(); }
    // Selecting all first makes the typed keys replace the old text: on E_StepHz holding "80",
    // typing "40" leaves 40, not 8040.
    void Type(const char* edit, const QString& text)
    {
        auto* e = Find<QLineEdit>(edit);
        e->selectAll();
        QTest::keyClicks(e, text);
    }
    QComboBox* Pos() const { return Find<QComboBox>("CB_MemoPos"); }

    TFakeDesktop desk{QRect(0, 0, 1280, 1024), QRect(0, 0, 1280, 994)};
    TTestEnv env;
    TMessageRecorder boxes;
    QList<TDrawCall> draws;
    int restores = 0;
    // Stands in for the dialog's drawer while the fixture lives. It ignores the image and returns
    // Ok, so the dialog goes on as if the note had been drawn.
    platform::TScopedHook<TF_CfgShwOnDsk::TDrawer> drawer{
        TF_CfgShwOnDsk::Drawer(), [this](UDeclar& d, const QString& title, const QStringList& lines,
                                         const TOnDeskGeometry& g, const QImage&) {
            draws << TDrawCall{title, lines, g, d.OnDeskFontSize, d.OnDeskLineColor, d.OnDeskTitleColor};
            return TDeskStatus::Ok;
        }};
    // Counts restore calls. Returning true reports a successful restore.
    platform::TScopedHook<bool(const UDeclar&)> restorer{TF_CfgShwOnDsk::Restorer(), [this](const UDeclar&) {
                                                             ++restores;
                                                             return true;
                                                         }};
    // Declared last, so it is destroyed first, while the hooks and fake desktop it uses still
    // exist.
    std::unique_ptr<TF_CfgShwOnDsk> dialog;
};

TEST_F(CfgShwOnDsk, ShowsTheOptionsInItsControls)
{
    Open();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Configuration pour l'affichage sur le bureau"));
    // The selected index is OnDeskMemoPos. The ten entries are presets 0 to 8 plus the custom
    // entry 9.
    EXPECT_EQ(Pos()->currentIndex(), 2);
    EXPECT_EQ(Pos()->count(), 10);
    EXPECT_EQ(Pos()->itemText(4), QStringLiteral("Au Centre de l'écran"));
    EXPECT_EQ(Find<QLineEdit>("E_StepHz")->text(), QStringLiteral("80"));
    EXPECT_EQ(Find<QLineEdit>("E_PosX")->text(), QStringLiteral("11"));
    EXPECT_EQ(Find<QComboBox>("CB_MemoColor")->currentIndex(), 0);
    EXPECT_EQ(Find<QComboBox>("CB_FontName")->currentText(), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(Find<QLabel>("L_Birth")->text(), QStringLiteral("Pour les anniversaires"));
    // A colour of 255 shows as pure red, so TColor keeps red in its low byte.
    EXPECT_EQ(Find<QLabel>("L_Birth")->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_EQ(Find<QLabel>("L_Birth")->font().family(), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(env.Decl().OnDeskCustomColor, 0xFFFFFFu);
}

TEST_F(CfgShwOnDsk, ColourPresetsBothWays)
{
    Open();
    // Index i of this table is list entry i. Entry 7 is the "other colour" entry.
    const TColor table[] = {0xFFFFFF, 0xDDFFFF, 0xEAEAFF, 0xEAFFEA, 0xFFEAEA, 0xFFEAFF, 0xFFFFEA};
    auto* list = Find<QComboBox>("CB_MemoColor");
    for (int i = 0; i < 7; ++i) {
        list->setCurrentIndex(i);
        TColor color = 1;
        EXPECT_TRUE(dialog->GetMemoColor(color)) << i;
        EXPECT_EQ(color, table[i]) << i;
        EXPECT_EQ(env.Decl().OnDeskMemoBkColor, table[i]);
        EXPECT_EQ(Find<QFrame>("P_LabelsColor")->palette().color(QPalette::Window), TColorToQColor(table[i]));
        // An unlisted colour selects entry 7. Setting the preset colour again reselects its entry,
        // so the mapping works both ways.
        dialog->SetMemoColor(0x123456);
        EXPECT_EQ(list->currentIndex(), 7);
        dialog->SetMemoColor(table[i]);
        EXPECT_EQ(list->currentIndex(), i);
    }
    list->setCurrentIndex(7);
    TColor custom = 0;
    // On the custom entry GetMemoColor returns false and still yields the stored custom colour.
    EXPECT_FALSE(dialog->GetMemoColor(custom));
    EXPECT_EQ(custom, env.Decl().OnDeskCustomColor);
}

TEST_F(CfgShwOnDsk, OtherColourEqualToAPresetSelectsThePreset)
{
    Open();
    auto* list = Find<QComboBox>("CB_MemoColor");
    list->setCurrentIndex(7);
    // The chooser is modal, so its answer must be registered before the key press that opens it.
    AnswerNextModal([](QWidget* modal) {
        auto* chooser = qobject_cast<QColorDialog*>(modal);
        ASSERT_NE(chooser, nullptr);
        chooser->setCurrentColor(TColorToQColor(0xEAFFEA)); // "Vert pâle"
        chooser->accept();
    });
    QTest::keyClick(list, Qt::Key_Return);
    // The chosen colour is stored both as background and as custom colour. The list then moves to
    // the matching preset, table index 3, instead of staying on 7.
    EXPECT_EQ(env.Decl().OnDeskMemoBkColor, 0xEAFFEAu);
    EXPECT_EQ(env.Decl().OnDeskCustomColor, 0xEAFFEAu);
    EXPECT_EQ(list->currentIndex(), 3);
}

TEST_F(CfgShwOnDsk, LinkLabelChangesItsKindsColour)
{
    Open();
    // The kind labels sit on tab 1.
    dialog->findChild<QTabWidget*>(QStringLiteral("PageControl"))->setCurrentIndex(1);
    AnswerNextModal([](QWidget* modal) {
        auto* chooser = qobject_cast<QColorDialog*>(modal);
        ASSERT_NE(chooser, nullptr);
        chooser->setCurrentColor(QColor(1, 2, 3));
        chooser->accept();
    });
    QTest::mouseClick(Find<QLabel>("L_Other"), Qt::LeftButton);
    // QColor(1, 2, 3) is stored as 0x030201: blue in the high byte, red in the low byte. Only the
    // clicked kind changes.
    EXPECT_EQ(env.Decl().OnDeskOtherColor, 0x030201u);
    EXPECT_EQ(Find<QLabel>("L_Other")->palette().color(QPalette::WindowText), QColor(1, 2, 3));
    EXPECT_EQ(env.Decl().OnDeskBirthColor, 255u);
}

TEST_F(CfgShwOnDsk, EditsFollowThePreset)
{
    Open();
    // Enabled: X, Y, horizontal margin, vertical margin.
    const std::array<bool, 4> expected[10] = {{false, false, true, true},   {false, false, false, true},
                                              {false, false, true, true},   {false, false, true, false},
                                              {false, false, false, false}, {false, false, true, false},
                                              {false, false, true, true},   {false, false, false, true},
                                              {false, false, true, true},   {true, true, false, false}};
    const char* edits[] = {"E_PosX", "E_PosY", "E_StepHz", "E_StepVert"};
    const char* labels[] = {"L_PosX", "L_PosY", "L_StepHz", "L_StepVert"};
    // Each row is a preset. Only custom preset 9 enables X and Y, preset 4 (screen centre) enables
    // no margin, and every label follows its edit.
    for (int preset = 0; preset < 10; ++preset) {
        Pos()->setCurrentIndex(preset);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(Find<QLineEdit>(edits[i])->isEnabled(), expected[preset][i]) << preset << edits[i];
            EXPECT_EQ(Find<QLabel>(labels[i])->isEnabled(), expected[preset][i]) << preset << labels[i];
        }
    }
}

TEST_F(CfgShwOnDsk, LeftEmptyEditReadsZero)
{
    Open();
    auto* edit = Find<QLineEdit>("E_StepVert");
    // Clearing and then sending a focus-out event, as Tab would, makes the edit write "0" back,
    // and the working geometry reads 0.
    edit->clear();
    QFocusEvent left(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(edit, &left);
    EXPECT_EQ(edit->text(), QStringLiteral("0"));
    EXPECT_EQ(dialog->WorkingGeometry().StepVert, 0);
}

TEST_F(CfgShwOnDsk, PreviewDrawsTheSampleNote)
{
    Open();
    Pos()->setCurrentIndex(8);
    Type("E_StepHz", QStringLiteral("40"));
    Click("B_Display");
    ASSERT_EQ(draws.size(), 1);
    const TDrawCall& call = draws[0];
    EXPECT_EQ(call.Title, QStringLiteral("Memo de Kestrova"));
    // The preview title and four sample lines. Each line starts with a digit from 0 to 3.
    EXPECT_EQ(call.Lines, (QStringList{QStringLiteral("0Affichage du texte pour les anniversaires"),
                                       QStringLiteral("1Affichage du texte pour les fêtes"),
                                       QStringLiteral("2Affichage du texte pour les autres évènements"),
                                       QStringLiteral("3Affichage du texte pour les rendez-vous")}));
    // Preset 8's anchor for the 360 x 255 placement window.
    EXPECT_EQ(call.Geometry.X, 1280 - 360);
    EXPECT_EQ(call.Geometry.Y, 994 - 255);
    EXPECT_EQ(call.Geometry.StepHz, 40);
    EXPECT_EQ(call.Geometry.Pos, 8);
    // The font size is 9 although the fixture set none.
    EXPECT_EQ(call.FontSize, 9);
    // Line and title colours are shades 85 and 70 of the white background.
    EXPECT_EQ(call.LineColor, GetShadeColor(0xFFFFFF, 85));
    EXPECT_EQ(call.TitleColor, GetShadeColor(0xFFFFFF, 70));
    // The preview writes its title into the record. The stored width, 352, is 8 less than the 360
    // px placement window.
    EXPECT_EQ(env.Decl().OnDeskTitle, QStringLiteral("Memo de Kestrova"));
    EXPECT_EQ(env.Decl().OnDeskWidth, 352);
}

TEST_F(CfgShwOnDsk, CancelAfterPreviewPutsEverythingBackAndWritesNothing)
{
    Open();
    Pos()->setCurrentIndex(6);
    Type("E_StepVert", QStringLiteral("12"));
    Find<QComboBox>("CB_MemoColor")->setCurrentIndex(4);
    auto* font = Find<QComboBox>("CB_FontName");
    // Falls back to entry 0 when that font is not installed, so the test runs on any machine.
    font->setCurrentIndex(font->findText(QStringLiteral("DejaVu Sans")) >= 0
                              ? font->findText(QStringLiteral("DejaVu Sans"))
                              : 0);
    Click("B_Display");
    ASSERT_EQ(draws.size(), 1);
    Click("B_Cancel");

    const UDeclar& d = env.Decl();
    // Every change made before the preview is undone in the record, and the current position goes
    // back to preset 2.
    EXPECT_EQ(d.OnDeskMemoBkColor, 0xFFFFFFu);
    EXPECT_EQ(d.OnDeskFontName, QStringLiteral("Liberation Sans"));
    EXPECT_EQ(d.OnDeskBirthColor, 255u);
    EXPECT_EQ(d.OnDeskLeft, 11);
    EXPECT_EQ(d.OnDeskTop, 22);
    EXPECT_EQ(d.OnDeskStepVert, 80);
    EXPECT_EQ(d.OnDeskMemoPos, 2);
    EXPECT_EQ(d.OnDeskCurPos, 2);
    // One restore, because a preview was drawn. No ini file exists and the dialog is hidden.
    EXPECT_EQ(restores, 1);
    EXPECT_FALSE(QFile::exists(d.IniFileName));
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(CfgShwOnDsk, ValidateWithoutPreviewStoresPresetAndAnchorInKeyOrder)
{
    Open();
    Pos()->setCurrentIndex(8);
    Click("B_Ok");
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    // Without a preview there is nothing to draw or restore.
    EXPECT_EQ(restores, 0);
    EXPECT_TRUE(draws.isEmpty());
    QFile file(env.Decl().IniFileName);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromLatin1(file.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("MemoPos=8\r\n")));
    // The anchor of preset 8 is still computed and stored on validation: 1280 - 360 = 920 and 994
    // - 255 = 739. Lines end in CRLF.
    EXPECT_TRUE(text.contains(QStringLiteral("Left=920\r\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("Top=739\r\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("Title=Titre\r\n")));
    QStringList keys;
    // With the multiline option, ^ matches at each line start, so every key of the [OnDesk]
    // section is collected in file order. The first twelve keys must come in exactly this order.
    static const QRegularExpression key(QStringLiteral("^(\\w+)="), QRegularExpression::MultilineOption);
    for (auto it = key.globalMatch(text.mid(text.indexOf(QStringLiteral("[OnDesk]")))); it.hasNext();)
        keys << it.next().captured(1);
    EXPECT_EQ(keys.mid(0, 12),
              (QStringList{"Title", "BirthColor", "DaysColor", "OtherColor", "MemoColor", "MemoBkColor",
                           "Left", "Top", "StepHz", "StepVert", "MemoPos", "FontName"}));
}

TEST_F(CfgShwOnDsk, CustomPositionIsKeptOnTheScreen)
{
    Open();
    Pos()->setCurrentIndex(9);
    Type("E_PosX", QStringLiteral("5000"));
    Type("E_PosY", QStringLiteral("30"));
    Click("B_Ok");
    // X 5000 is pulled back to 1280 - 360 = 920. Y 30 is already inside the work area and stays as
    // typed.
    EXPECT_EQ(env.Decl().OnDeskLeft, 1280 - 360);
    EXPECT_EQ(env.Decl().OnDeskTop, 30);
    EXPECT_EQ(env.Decl().OnDeskMemoPos, 9);
}

TEST_F(CfgShwOnDsk, FailedWriteStillBringsEverythingBack)
{
    // The folder does not exist, so writing the ini file fails.
    env.Decl().IniFileName = env.TempDir() + QStringLiteral("absent/Kestrova.ini");
    QMainWindow main;
    main.show();
    QDialog options;
    options.setWindowModality(Qt::ApplicationModal);
    options.show();
    Open({&options, &main});
    // The main window is hidden. The modal options dialog stays visible but with opacity 0.
    EXPECT_FALSE(main.isVisible());
    EXPECT_EQ(options.windowOpacity(), 0.0);
    EXPECT_TRUE(options.isVisible());
    Click("B_Display");
    Click("B_Ok");
    ASSERT_EQ(boxes.Boxes.size(), 1);
    // The failure produces a single message naming the path. The preview is still restored and
    // both windows come back.
    EXPECT_EQ(boxes.Boxes[0].Text, QStringLiteral("Impossible d'écrire dans ") + env.Decl().IniFileName);
    EXPECT_EQ(restores, 1);
    EXPECT_TRUE(main.isVisible());
    EXPECT_EQ(options.windowOpacity(), 1.0);
}

TEST_F(CfgShwOnDsk, PreviewOnADesktopThatCannotShowItSaysSoAndWritesNothing)
{
    // The real drawing, on a desktop whose back-end can set no picture.
    platform::TScopedHook<TF_CfgShwOnDsk::TDrawer> real(TF_CfgShwOnDsk::Drawer(), DrawMemoOnDesk);
    desk.Backend->CanShowOk = false;
    const auto before = FolderSnapshot(env.Decl().DataRoot);
    Open();
    Click("B_Display");
    ASSERT_EQ(boxes.Boxes.size(), 1);
    EXPECT_TRUE(boxes.Boxes[0].Text.startsWith(QStringLiteral("Le fond d'écran de ce bureau")));
    // The data folder is unchanged: a refused preview writes no file.
    EXPECT_EQ(FolderSnapshot(env.Decl().DataRoot), before);
}

TEST_F(CfgShwOnDsk, ValidateAfterPreviewStoresTheAnchorThePreviewShowed)
{
    // A larger 1920 x 1080 screen with a 1050 px work area.
    desk.Geometry = QRect(0, 0, 1920, 1080);
    desk.WorkArea = QRect(0, 0, 1920, 1050);
    for (int preset = 0; preset <= 9; ++preset) {
        draws.clear();
        // Removing the ini file each round makes the checks read only this round's write.
        QFile::remove(env.Decl().IniFileName);
        Open();
        Pos()->setCurrentIndex(preset);
        Click("B_Display");
        ASSERT_EQ(draws.size(), 1) << preset;
        Click("B_Ok");
        QFile file(env.Decl().IniFileName);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << preset;
        const QString text = QString::fromLatin1(file.readAll());
        // Validation stores the X and Y the preview drew, for every preset.
        EXPECT_TRUE(text.contains(QStringLiteral("Left=%1\r\n").arg(draws[0].Geometry.X))) << preset;
        EXPECT_TRUE(text.contains(QStringLiteral("Top=%1\r\n").arg(draws[0].Geometry.Y))) << preset;
        EXPECT_TRUE(text.contains(QStringLiteral("MemoPos=%1\r\n").arg(preset))) << preset;
        if (preset == 2) {
            // For preset 2 that is 1920 - 360, the right edge of the work area minus the window
            // width.
            EXPECT_TRUE(text.contains(QStringLiteral("Left=1560\r\n")));
        }
    }
}

// ---- Visual placement -------------------------------------------------------

TEST_F(CfgShwOnDsk, UntouchedPlacementKeepsThePreset)
{
    Open();
    AnswerNextModal([](QWidget* modal) {
        ASSERT_EQ(modal->objectName(), QStringLiteral("F_PosAlarm"));
        // Preset 2's anchor moved in by both margins.
        EXPECT_EQ(modal->pos(), QPoint(1280 - 360 - 80, 80));
        QTest::keyClick(modal, Qt::Key_Return);
    });
    Click("B_VisualPos");
    EXPECT_EQ(Pos()->currentIndex(), 2);
    // Confirming without moving keeps the preset, and the dialog becomes opaque again.
    EXPECT_EQ(dialog->windowOpacity(), 1.0);
}

TEST_F(CfgShwOnDsk, OneArrowPressMakesItCustom)
{
    Open();
    AnswerNextModal([](QWidget* modal) {
        // Each arrow press moves the window by 1 px, so Right plus Down twice takes (840, 80) to
        // (841, 82).
        QTest::keyClick(modal, Qt::Key_Right);
        QTest::keyClick(modal, Qt::Key_Down);
        QTest::keyClick(modal, Qt::Key_Down);
        QTest::keyClick(modal->findChild<QWidget*>(QStringLiteral("B_Ok")), Qt::Key_Return);
    });
    Click("B_VisualPos");
    // Any move switches to custom preset 9 and enables the X edit.
    EXPECT_EQ(Pos()->currentIndex(), 9);
    EXPECT_EQ(Find<QLineEdit>("E_PosX")->text(), QStringLiteral("841"));
    EXPECT_EQ(Find<QLineEdit>("E_PosY")->text(), QStringLiteral("82"));
    EXPECT_TRUE(Find<QLineEdit>("E_PosX")->isEnabled());
}

TEST_F(CfgShwOnDsk, CancelledPlacementChangesNothing)
{
    Open();
    AnswerNextModal([](QWidget* modal) {
        QTest::keyClick(modal, Qt::Key_Left);
        // Escape throws away the Left move. The preset and X stay as they were.
        QTest::keyClick(modal, Qt::Key_Escape);
    });
    Click("B_VisualPos");
    EXPECT_EQ(Pos()->currentIndex(), 2);
    EXPECT_EQ(Find<QLineEdit>("E_PosX")->text(), QStringLiteral("11"));
}

TEST_F(CfgShwOnDsk, MarginsTooLargeAreCutBackAndReadAsCustom)
{
    Open();
    Pos()->setCurrentIndex(0);
    Type("E_StepHz", QStringLiteral("2000"));
    AnswerNextModal([](QWidget* modal) {
        // A 2000 px margin cannot fit, so x is cut back to 1280 - 360. Because the result differs
        // from the preset, it reads as custom.
        EXPECT_EQ(modal->pos(), QPoint(1280 - 360, 80));
        QTest::keyClick(modal, Qt::Key_Return);
    });
    Click("B_VisualPos");
    EXPECT_EQ(Pos()->currentIndex(), 9);
}

TEST(AdjusteToWorkArea, KeepsTheWindowInside)
{
    // The work area's right edge is 40 + 1240 = 1280 and its bottom is 30 + 964 = 994.
    TFakeDesktop desk(QRect(0, 0, 1280, 1024), QRect(40, 30, 1240, 964));
    const TOnDeskGeometry g{0, 0, 360, 255, 0, 0, 9};
    // Cases: a point inside is kept. A negative point goes to the work area's top-left (40, 30). A
    // point too far goes to (1280 - 360, 994 - 255). A window that exactly fits is kept.
    const std::pair<QPoint, QPoint> cases[] = {{{100, 100}, {100, 100}},
                                               {{-50, 10}, {40, 30}},
                                               {{2000, 2000}, {1280 - 360, 994 - 255}},
                                               {{920, 739}, {920, 739}}};
    for (const auto& [in, out] : cases) {
        QPoint p;
        TF_CfgShwOnDsk::AdjusteToWorkArea(in.x(), in.y(), p, g);
        EXPECT_EQ(p, out) << in.x() << "," << in.y();
    }
}

TEST(PosAlarm, InstructionsPositionAndShape)
{
    TF_PosAlarm window;
    EXPECT_EQ(window.size(), QSize(360, 255));
    auto* info = window.findChild<QLabel*>(QStringLiteral("L_Info"));
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->text(),
              QStringLiteral("Cliquez sur le Memo et déplacez-le \n\nà l'emplacement souhaité.\n\n"
                             "Appuyez sur la touche \"Entrer\" pour valider.\n\n"
                             "Appuyez sur la touche \"Echap.\" pour annuler."));
    // The instructions contain six line breaks.
    EXPECT_EQ(info->text().count(QLatin1Char('\n')), 6);
    window.move(10, 20);
    window.show();
    EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("L_Position"))->text(),
              QStringLiteral("Position X : 10      Position Y : 20"));
    // Only the note shows: the corner's key colour is cut away, the note kept.
    EXPECT_FALSE(window.mask().contains(QPoint(0, 254)));
    EXPECT_TRUE(window.mask().contains(QPoint(180, 120)));
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

TEST(PosAlarm, DraggedWithTheMouse)
{
    TF_PosAlarm window;
    window.move(100, 100);
    window.show();
    QWidget* picture = window.findChild<QWidget*>(QStringLiteral("I_Bkg"));
    ASSERT_NE(picture, nullptr);
    QTest::mousePress(picture, Qt::LeftButton, {}, QPoint(50, 50));
    // Sent by hand so the move reports the left button as held, which a drag needs.
    QMouseEvent move(QEvent::MouseMove, QPointF(80, 70), picture->mapToGlobal(QPointF(80, 70)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(picture, &move);
    QTest::mouseRelease(picture, Qt::LeftButton, {}, QPoint(80, 70));
    // Pressing at (50, 50) and moving to (80, 70) shifts the window by (30, 20), from (100, 100)
    // to (130, 120). The position label follows.
    EXPECT_EQ(window.pos(), QPoint(130, 120));
    EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("L_Position"))->text(),
              QStringLiteral("Position X : 130      Position Y : 120"));
}

} // namespace
