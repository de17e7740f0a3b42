// The card settings dialog through its widgets: it writes the card
// settings of Print.cfg and nothing else.
#include "MessageRecorder.h"
#include "ModalAnswer.h"
#include "RecordBytes.h"
#include "TestEnv.h"
#include "printing/Fiche_Configuration.h"
#include "shared/Records.h"
#include "shared/widgets/HelpContext.h"
#include "shared/widgets/MFontDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFontDialog>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace {

// Print.cfg with the print dialog's choices and the list options away from
// their defaults, the card settings at theirs.
QByteArray StoredImage()
{
    return HexImage(TPrintCfg::Size, {
                                         {0, "01 00 00 00"}, // Photo; Liste, Tout, UneParPage off
                                         {4, "04 03"},       // Debut "E", Fin "H"
                                         {6, "01 01"},       // Fill, Ctl3D
                                         {8, "ffffe100"},    // FillColor
                                         {12, "0f 54696d6573204e657720526f6d616e"}, // "Times New Roman"
                                         {268, "05 417269616c"},                    // "Arial"
                                         {524, "80808000"},                         // title grey
                                         {532, "01 00"},                            // title bold
                                         {536, "0b000000 0a000000"},                // 11 and 10 points
                                         {544, "01 00 01 00 00"},                   // list options
                                     });
}

class CardSettings : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(WriteFileBytes(d().PrintFileName, StoredImage()));
        dialog = std::make_unique<TFiche_Configuration>(d());
        dialog->show();
        QCoreApplication::processEvents();
    }
    UDeclar& d() { return env.Decl(); }
    QByteArray Stored() { return ReadFileBytes(d().PrintFileName); }
    template <class W> W* Get(const char* name) const
    {
        W* widget = dialog->findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    TTestEnv env;
    TMessageRecorder messages;
    std::unique_ptr<TFiche_Configuration> dialog;
};

} // namespace

TEST_F(CardSettings, ValiderWritesOnlyTheCardSettings)
{
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Configuration pour l'impression des fiches"));
    EXPECT_EQ(HelpContext(dialog.get()), 14);
    EXPECT_EQ(Get<QTabWidget>("Classeur")->count(), 3);
    EXPECT_TRUE(Get<QCheckBox>("CB_Photo")->isChecked());

    Get<QCheckBox>("CB_Photo")->click();
    Get<QCheckBox>("CB_Ctl3D")->click();
    bool colourAsked = false;
    AnswerNextModal([&](QWidget* modal) {
        auto* colours = qobject_cast<QColorDialog*>(modal);
        ASSERT_NE(colours, nullptr);
        colourAsked = true;
        EXPECT_EQ(colours->currentColor(), QColor(0xFF, 0xFF, 0xE1));
        colours->setCurrentColor(QColor(0x10, 0x20, 0x30));
        colours->accept();
    });
    Get<QPushButton>("Bouton_FillColor")->click();
    EXPECT_TRUE(colourAsked);

    QString family;
    AnswerNextModal([&](QWidget* modal) {
        auto* fonts = qobject_cast<TMFontDialog*>(modal);
        ASSERT_NE(fonts, nullptr);
        auto* chooser = fonts->findChild<QFontDialog*>(QStringLiteral("FontChooser"));
        QFont font(QStringLiteral("Liberation Sans"), 14);
        font.setItalic(true);
        chooser->setCurrentFont(font);
        family = chooser->currentFont().family();
        auto* colour = fonts->findChild<QComboBox*>(QStringLiteral("CB_Couleur"));
        colour->setCurrentIndex(colour->findText(QStringLiteral("Rouge")));
        fonts->findChild<QPushButton*>(QStringLiteral("Bouton_Ok"))->click();
    });
    Get<QPushButton>("Bouton_FontTitre")->click();
    ASSERT_FALSE(family.isEmpty());
    EXPECT_EQ(Get<QLabel>("L_FontTitre")->text(), family);
    EXPECT_EQ(Get<QLabel>("L_SizeTitre")->text(), QStringLiteral("14"));

    Get<QPushButton>("Bouton_Ok")->click();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_FALSE(d().PrintFile.IsOpen());
    EXPECT_TRUE(messages.Boxes.isEmpty());

    const QByteArray stored = Stored();
    ASSERT_EQ(stored.size(), TPrintCfg::Size);
    const QByteArray before = StoredImage();
    // The dialog's choices and the list options, byte for byte.
    EXPECT_EQ(stored.mid(1, 5), before.mid(1, 5));
    EXPECT_EQ(stored.mid(6, 1), before.mid(6, 1)); // Fill untouched
    EXPECT_EQ(stored.mid(544), before.mid(544));
    // The card settings as chosen.
    EXPECT_EQ(stored[0], '\0');                              // no photos
    EXPECT_EQ(stored[7], '\0');                              // no relief
    EXPECT_EQ(stored.mid(8, 4), Hex("10203000"));            // $302010
    EXPECT_EQ(stored.mid(524, 4), Hex("ff000000"));          // red title
    EXPECT_EQ(stored[532], '\x02');                          // italic
    EXPECT_EQ(stored.mid(536, 8), Hex("0e000000 0a000000")); // 14, 10
    const TPrintCfg cfg = TPrintCfg::decode(stored.constData());
    EXPECT_EQ(cfg.TitleFontName, family);
    EXPECT_EQ(cfg.DataFontName, QStringLiteral("Arial"));
}

TEST_F(CardSettings, AnnulerWritesNothing)
{
    Get<QCheckBox>("CB_NotFill")->click();
    EXPECT_FALSE(Get<QPushButton>("Bouton_FillColor")->isEnabled());
    Get<QTabWidget>("Classeur")->setCurrentIndex(2);
    Get<QPushButton>("Bouton_Annuler")->click();
    EXPECT_EQ(Stored(), StoredImage());
    EXPECT_FALSE(d().PrintFile.IsOpen());
    // Shown again: the first tab, the settings as stored.
    dialog->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(Get<QTabWidget>("Classeur")->currentIndex(), 0);
    EXPECT_FALSE(Get<QCheckBox>("CB_NotFill")->isChecked());
}

TEST_F(CardSettings, WideEnoughForItsWholeTitle)
{
    // The title in a title bar's bold font, with room for the bar's picture
    // and buttons: a narrower window has its title cut in the middle.
    QFont bold = QApplication::font();
    bold.setBold(true);
    EXPECT_GE(dialog->width(), QFontMetrics(bold).horizontalAdvance(dialog->windowTitle()) + 100);
}
