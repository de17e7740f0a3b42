/*
 * Builds the card print-settings dialog and runs its values through a fixed cycle. On show,
 * Print.cfg is opened and read, its card settings are copied into working values, and the pages
 * object fills the tab controls from them. "Valider" saves the working values back, writes the
 * file and accepts; "Annuler" rejects. Both paths end in done, which closes the file.
 */
#include "printing/Fiche_Configuration.h"

#include "printing/CardSettingsPages.h"
#include "printing/PrintSettings.h"
#include "shared/MessageBoxes.h"
#include "shared/UDeclar.h"
#include "shared/UtilFil3.h"
#include "shared/widgets/HelpContext.h"
#include "shared/widgets/WindowHelpers.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>

TFiche_Configuration::TFiche_Configuration(UDeclar& d, QWidget* parent)
    : TForm(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                        Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                        Qt::WindowContextHelpButtonHint),
      m_d(d)
{
    setObjectName(QStringLiteral("Fiche_Configuration"));
    setWindowTitle(QStringLiteral("Configuration pour l'impression des fiches"));
    m_classeur = new QTabWidget(this);
    m_classeur->setObjectName(QStringLiteral("Classeur"));
    m_pages = new TCardSettingsPages(d, m_classeur, this);

    m_ok = new QPushButton(QStringLiteral("Valider"), this);
    m_ok->setObjectName(QStringLiteral("Bouton_Ok"));
    m_ok->setToolTip(QStringLiteral("Valide les modifications et quitte"));
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &TFiche_Configuration::Bouton_OkClick);
    m_annuler = new QPushButton(QStringLiteral("&Annuler"), this);
    m_annuler->setObjectName(QStringLiteral("Bouton_Annuler"));
    m_annuler->setToolTip(QStringLiteral("Annule les modifications et quitte"));
    connect(m_annuler, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_annuler);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_classeur);
    layout->addLayout(buttons);

    KeepTitleWhole(this);
    SetHelpContext(this, kHelpContext);
    InstallFormHelp(this);
    InstallEnterAsTab(this);
}

void TFiche_Configuration::FormShow()
{
    m_classeur->setCurrentIndex(0);
    m_pages->Bouton_FontTitre()->setFocus();
    // A failed open is only reported; reading and filling still go on, so the dialog opens with
    // whatever ReadPrintCfg yields.
    if (!OpenPrintCfg(m_d)) ShowError(PrintCfgOpenErrorMessage(m_d));
    ReadPrintCfg(m_d);
    // GetData must come first, since SetData fills the pages from the working values it copies.
    GetData();
    SetData();
}

void TFiche_Configuration::GetData()
{
    ReadCardWorkingValues(m_d);
}

void TFiche_Configuration::SetData()
{
    m_pages->SetData();
}

void TFiche_Configuration::SaveData()
{
    SaveCardWorkingValues(m_d);
}

bool TFiche_Configuration::WriteData()
{
    return WritePrintCfg(m_d);
}

void TFiche_Configuration::Bouton_OkClick()
{
    // The working values must be copied back before WriteData, or the file would get the values
    // read at show time.
    SaveData();
    // A failed write was reported there; the settings still hold for this run.
    static_cast<void>(WriteData());
    accept();
}

void TFiche_Configuration::done(int result)
{
    m_classeur->setCurrentIndex(0);
    // Valider, Annuler and the window's close button all end here, so this is the one place the
    // file is closed.
    ClosePrintCfg(m_d);
    QDialog::done(result);
}
