// The card's size and margins: the viewer's contact sheet, which looks like
// the card, has a client area of 444 x 449 pixels.
#include "CardFixture.h"

#include <QTabWidget>

#include <gtest/gtest.h>

TEST(CardSize, TheCardHasTheSheetsSizeWithItsPagesAndButtonsEightPixelsFromEitherSide)
{
    TCardWorld w;
    w.Show(0);
    TFiche_Perso& card = w.Card();
    EXPECT_EQ(card.size(), QSize(444, 449));
    const QRect pages = card.findChild<QTabWidget*>(QStringLiteral("PageInfos"))->geometry();
    EXPECT_EQ(pages.left(), 8);
    EXPECT_EQ(card.width() - pages.x() - pages.width(), 8);
    EXPECT_EQ(w.Button("Bouton_Photo")->x(), 8);
    for (const char* name : {"Bouton_Annuler", "Bouton_Fermer"}) {
        const QRect button = w.Button(name)->geometry();
        EXPECT_EQ(card.width() - button.x() - button.width(), 8) << name;
    }
    card.done(mrCancel);
}
