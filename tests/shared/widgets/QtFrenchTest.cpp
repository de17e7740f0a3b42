/*
 * Checks that InstallQtFrench makes Qt's own strings French: the captions of standard buttons and
 * the type names of folders and drives, including in the Type column of a non-native file chooser.
 */
#include "shared/widgets/QtFrench.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileSystemModel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

TEST(QtFrench, StandardButtonsSpeakFrench)
{
    ASSERT_TRUE(InstallQtFrench()) << "Qt's French translations are missing (qt6-translations-l10n)";
    QDialogButtonBox box(QDialogButtonBox::Cancel | QDialogButtonBox::Yes);
    // The '&' is removed first, because the mnemonic marker may sit anywhere in the caption.
    EXPECT_EQ(box.button(QDialogButtonBox::Cancel)->text().remove(QLatin1Char('&')), u"Annuler");
    EXPECT_EQ(box.button(QDialogButtonBox::Yes)->text().remove(QLatin1Char('&')), u"Oui");
}

TEST(QtFrench, TheFileChoosersNameAFolderInFrench)
{
    InstallQtFrench();
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("Lettres")));
    EXPECT_EQ(QFileIconProvider().type(QFileInfo(dir.path())), u"Dossier");
    EXPECT_EQ(QFileIconProvider().type(QFileInfo(QStringLiteral("/"))), u"Lecteur");

    // The "Type" column of a file chooser as the user sees it.
    QFileDialog dialog(nullptr, QStringLiteral("Ouvrir"), dir.path());
    // A non-native dialog is required so that its own QFileSystemModel exists and findChild can
    // reach it.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setViewMode(QFileDialog::Detail);
    auto* model = dialog.findChild<QFileSystemModel*>();
    ASSERT_NE(model, nullptr);
    const QString folder = dir.path() + QStringLiteral("/Lettres");
    QString type;
    // The model fills in asynchronously, so this polls up to 100 times at 20 ms (about two
    // seconds) until the entry appears. Column 2 of the model is the type.
    for (int i = 0; i < 100 && type.isEmpty(); ++i) {
        QTest::qWait(20);
        const QModelIndex index = model->index(folder);
        if (index.isValid()) type = model->index(index.row(), 2, index.parent()).data().toString();
    }
    EXPECT_EQ(type, u"Dossier");
}
