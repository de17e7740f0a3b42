/*
 * Builds a small fixed-size dialog that asks before printing, with a message label, a line naming
 * the current printer and three buttons. Imprimer accepts the dialog, Annuler rejects it, and
 * Configurer opens the card settings dialog modally over it. The printer line is filled once in
 * the constructor and again each time the window is activated, so a printer chosen in the settings
 * dialog appears as soon as focus returns. The UDeclar object is held by reference, so it must
 * outlive the dialog.
 */
#include "printing/Fiche_Confirmation.h"

#include "printing/Fiche_Configuration.h"
#include "shared/UDeclar.h"
#include "shared/widgets/HelpContext.h"
#include "shared/widgets/WindowHelpers.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include <memory>

TFiche_Confirmation::TFiche_Confirmation(UDeclar& d, QWidget* parent)
    : TForm(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                        Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                        Qt::WindowContextHelpButtonHint),
      m_d(d)
{
    setObjectName(QStringLiteral("Fiche_Confirmation"));
    setWindowTitle(QStringLiteral("Confirmation Impression"));
    m_message = new QLabel(this);
    m_message->setObjectName(QStringLiteral("L_Message"));
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setWordWrap(true);
    // Word wrap lets the label grow in height to fit its text. The 320-pixel floor keeps it from
    // wrapping into a narrow column of a few words per line.
    m_message->setMinimumWidth(320);
    m_printer = new QLabel(this);
    m_printer->setObjectName(QStringLiteral("L_Printer"));
    m_printer->setAlignment(Qt::AlignCenter);

    m_imprimer = new QPushButton(QStringLiteral("I&mprimer"), this);
    m_imprimer->setObjectName(QStringLiteral("B_Imprimer"));
    m_imprimer->setToolTip(QStringLiteral("Imprime la fiche sélectionnée"));
    // As the default button, Imprimer takes Enter from anywhere in the dialog.
    m_imprimer->setDefault(true);
    connect(m_imprimer, &QPushButton::clicked, this, &QDialog::accept);
    m_annuler = new QPushButton(QStringLiteral("&Annuler"), this);
    m_annuler->setObjectName(QStringLiteral("Bouton_Annuler"));
    m_annuler->setToolTip(QStringLiteral("Annule l'impression de la fiche sélectionnée"));
    connect(m_annuler, &QPushButton::clicked, this, &QDialog::reject);
    m_configurer = new QPushButton(QStringLiteral("&Configurer"), this);
    m_configurer->setObjectName(QStringLiteral("Bouton_Configurer"));
    m_configurer->setToolTip(QStringLiteral("Configure les options d'impression des fiches"));
    connect(m_configurer, &QPushButton::clicked, this, &TFiche_Confirmation::Bouton_ConfigurerClick);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_imprimer);
    buttons->addWidget(m_annuler);
    buttons->addWidget(m_configurer);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_message);
    layout->addWidget(m_printer);
    layout->addLayout(buttons);

    SetHelpContext(this, kHelpContext);
    InstallFormHelp(this);
    // Called here so the label has text before the first showing. From then on, event() refreshes
    // it.
    DisplayPrinter();
}

void TFiche_Confirmation::FormShow()
{
    // Focus goes to Imprimer at every showing, not only the first.
    m_imprimer->setFocus();
}

bool TFiche_Confirmation::event(QEvent* event)
{
    const bool handled = QDialog::event(event);
    // The base handler runs first. Activation also happens when the settings dialog closes and
    // this window gets focus back, which is how a printer changed there reaches the label.
    if (event->type() == QEvent::WindowActivate) DisplayPrinter();
    return handled;
}

void TFiche_Confirmation::DisplayPrinter()
{
    // An empty name leaves the label as it was: blank at first, or showing the previous printer's
    // name.
    if (!m_d.PrinterName.isEmpty())
        m_printer->setText(QStringLiteral("Avec l'imprimante : ") + m_d.PrinterName);
}

void TFiche_Confirmation::Bouton_ConfigurerClick()
{
    // The unique_ptr deletes the dialog when this method returns. Destroying a QObject child also
    // removes it from its parent, so it is not deleted a second time.
    auto dialog = std::make_unique<TFiche_Configuration>(m_d, this);
    CenterOnScreen(dialog.get());
    dialog->exec();
}
