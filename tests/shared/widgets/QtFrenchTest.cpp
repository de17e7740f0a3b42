#include "shared/widgets/QtFrench.h"

#include <QDialogButtonBox>
#include <QPushButton>

#include <gtest/gtest.h>

TEST(QtFrench, StandardButtonsSpeakFrench)
{
    ASSERT_TRUE(InstallQtFrench()) << "Qt's French translations are missing (qt6-translations-l10n)";
    QDialogButtonBox box(QDialogButtonBox::Cancel | QDialogButtonBox::Yes);
    EXPECT_EQ(box.button(QDialogButtonBox::Cancel)->text().remove(QLatin1Char('&')), u"Annuler");
    EXPECT_EQ(box.button(QDialogButtonBox::Yes)->text().remove(QLatin1Char('&')), u"Oui");
}
