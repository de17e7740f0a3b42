/*
 * Builds a printer dialog that works directly on the shared TPrinter held in UDeclar, so every
 * change reaches later jobs without a separate apply step. The constructor lays out the widgets,
 * connects their clicks and calls FormCreate, which records the printer index, name and
 * device-mode snapshot in force at creation. FormShow fills the list and labels. Orientation
 * clicks change the printer at once, "Propriétés" may switch printers after a confirmation, and OK
 * switches to the listed printer when it differs. Every route through reject calls SetDefPrinter
 * to put the snapshot back, and HasPrinter gates each action.
 */
#include "printing/Fiche_PropImp.h"

#include "shared/MessageBoxes.h"
#include "shared/UDeclar.h"
#include "shared/UtilFil1.h"
#include "shared/widgets/HelpContext.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// A sheet of paper with a few lines of text, upright or on its side.
QPixmap PagePicture(bool landscape)
{
    // Portrait is 34 wide by 44 high and landscape swaps the two, matching the label geometries
    // set in the constructor.
    const QSize size = landscape ? QSize(44, 34) : QSize(34, 44);
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setPen(QColor(0x60, 0x60, 0x60));
    p.setBrush(Qt::white);
    // The sheet is inset by one pixel and shrunk by three, so its outline stays inside the pixmap;
    // for portrait that is a 31 x 41 rectangle at (1, 1).
    p.drawRect(QRect(QPoint(1, 1), size - QSize(3, 3)));
    p.setPen(QColor(0x38, 0x44, 0xB1));
    p.setFont(QFont(QStringLiteral("Arial"), 12, QFont::Bold));
    p.drawText(QRect(4, 3, 14, 16), Qt::AlignCenter, QStringLiteral("A"));
    p.setPen(QColor(0xA0, 0xA0, 0xA0));
    // Lines start below the letter and are 4 px apart: portrait (height 44) draws them at y = 22,
    // 26, 30, 34 and 38, while landscape (height 34) stops after 22 and 26.
    for (int y = 22; y < size.height() - 5; y += 4)
        p.drawLine(5, y, size.width() - 7, y);
    return pixmap;
}

} // namespace

// The fixed-size hint and the context-help button go with the layout's SetFixedSize and with
// InstallFormHelp further down.
TFiche_PropImp::TFiche_PropImp(UDeclar& d, QWidget* parent)
    : TForm(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                        Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                        Qt::WindowContextHelpButtonHint),
      m_d(d)
{
    setObjectName(QStringLiteral("Fiche_PropImp"));
    setWindowTitle(QStringLiteral("Propriétés Imprimante"));

    auto* printerGroup = new QGroupBox(QStringLiteral("Imprimante"), this);
    printerGroup->setObjectName(QStringLiteral("GB_Imprimante"));
    auto* nameLabel = new QLabel(QStringLiteral("Nom :"), printerGroup);
    m_printers = new QComboBox(printerGroup);
    m_printers->setObjectName(QStringLiteral("CB_Printers"));
    m_printers->setMinimumWidth(220);
    nameLabel->setBuddy(m_printers);
    m_property = new QPushButton(QStringLiteral("Propriétés"), printerGroup);
    m_property->setObjectName(QStringLiteral("B_Property"));
    auto* printerLayout = new QHBoxLayout(printerGroup);
    printerLayout->addWidget(nameLabel);
    printerLayout->addWidget(m_printers, 1);
    printerLayout->addWidget(m_property);

    auto* orientationGroup = new QGroupBox(QStringLiteral("Orientation"), this);
    orientationGroup->setObjectName(QStringLiteral("GB_Orientation"));
    m_portraitPicture = new QLabel(orientationGroup);
    m_portraitPicture->setObjectName(QStringLiteral("I_Portrait"));
    m_portraitPicture->setPixmap(PagePicture(false));
    m_paysagePicture = new QLabel(orientationGroup);
    m_paysagePicture->setObjectName(QStringLiteral("I_Paysage"));
    m_paysagePicture->setPixmap(PagePicture(true));
    m_portrait = new QRadioButton(QStringLiteral("Portrait"), orientationGroup);
    m_portrait->setObjectName(QStringLiteral("RB_Portrait"));
    m_paysage = new QRadioButton(QStringLiteral("Paysage"), orientationGroup);
    m_paysage->setObjectName(QStringLiteral("RB_Paysage"));
    // Both page pictures sit in one fixed 48 x 48 box at centred offsets: portrait at (7, 2),
    // landscape at (2, 7). SetPrinterOrientation shows one of them at a time.
    auto* pictures = new QWidget(orientationGroup);
    pictures->setFixedSize(48, 48);
    // Reparenting moves the labels out of the group's layout, so their positions are set by hand
    // rather than by a layout.
    m_portraitPicture->setParent(pictures);
    m_paysagePicture->setParent(pictures);
    m_portraitPicture->setGeometry(7, 2, 34, 44);
    m_paysagePicture->setGeometry(2, 7, 44, 34);
    auto* radios = new QVBoxLayout;
    radios->addWidget(m_portrait);
    radios->addWidget(m_paysage);
    auto* orientationLayout = new QHBoxLayout(orientationGroup);
    orientationLayout->addWidget(pictures);
    orientationLayout->addLayout(radios, 1);

    auto* currentGroup = new QGroupBox(QStringLiteral("Imprimante actuelle"), this);
    currentGroup->setObjectName(QStringLiteral("GroupBox1"));
    m_printerName = new QLabel(currentGroup);
    m_printerName->setObjectName(QStringLiteral("L_PrinterName"));
    m_printerName->setWordWrap(true);
    m_paper = new QLabel(QStringLiteral("Papier :"), currentGroup);
    m_paper->setObjectName(QStringLiteral("L_Paper"));
    m_formatPage = new QLabel(currentGroup);
    m_formatPage->setObjectName(QStringLiteral("L_FormatPage"));
    auto* currentLayout = new QGridLayout(currentGroup);
    currentLayout->addWidget(m_printerName, 0, 0, 1, 2);
    currentLayout->addWidget(m_paper, 1, 0);
    currentLayout->addWidget(m_formatPage, 1, 1);
    currentLayout->setColumnStretch(1, 1);

    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("B_Ok"));
    m_ok->setDefault(true);
    m_cancel = new QPushButton(QStringLiteral("Annuler"), this);
    m_cancel->setObjectName(QStringLiteral("B_Cancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);

    auto* middle = new QHBoxLayout;
    middle->addWidget(orientationGroup);
    middle->addWidget(currentGroup, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(printerGroup);
    layout->addLayout(middle);
    layout->addLayout(buttons);
    // The dialog takes exactly the layout's size hint and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The radios are connected through clicked rather than toggled, so the setChecked calls in
    // SetPrinterOrientation do not re-enter this handler.
    connect(m_portrait, &QRadioButton::clicked, this, &TFiche_PropImp::ARB_OrientationClick);
    connect(m_paysage, &QRadioButton::clicked, this, &TFiche_PropImp::ARB_OrientationClick);
    connect(m_property, &QPushButton::clicked, this, &TFiche_PropImp::B_PropertyClick);
    // The dialog closes after B_OkClick even when that shows an error; the printer stays in
    // whatever state the failure left it.
    connect(m_ok, &QPushButton::clicked, this, [this] {
        B_OkClick();
        accept();
    });
    // Cancel goes through the overridden reject, so it takes the same restoring path as Esc and
    // the close box.
    connect(m_cancel, &QPushButton::clicked, this, &TFiche_PropImp::reject);

    // FormCreate runs last, once every widget exists, and takes its snapshot before the dialog is
    // ever shown.
    InstallFormHelp(this);
    FormCreate();
}

bool TFiche_PropImp::HasPrinter() const
{
    // m_noPrinter is set only by FormCreate, so after a failed first lookup the dialog stays inert
    // even if the shared flags later say a printer exists.
    return m_d.PrinterOk && m_d.ThePrinter && !m_noPrinter;
}

void TFiche_PropImp::FormCreate()
{
    SetHelpContext(this, kHelpContext);
    // -1 means no printer has been switched through "Propriétés" yet.
    m_switchedIndex = -1;
    if (!HasPrinter()) return;
    TPrinter& printer = *m_d.ThePrinter;
    try {
        // PrinterIndex may first select the default printer, and it raises an error when there is
        // none.
        m_oldPrinterIndex = printer.PrinterIndex();
    } catch (const EPrinterError& e) {
        // No printer at all: said once, and the dialog offers nothing.
        ShowWarning(e.Message());
        m_noPrinter = true;
        return;
    }
    m_oldPrinterName = m_d.PrinterName;
    // FormShow fills in the list name. While it is empty, SetDefPrinter falls back to the default
    // printer.
    m_oldPrinterEntry.clear();
    try {
        // GetOrientation serves as a probe: it raises an error when the printer has no device
        // mode, which leaves m_savedDevMode empty, so SetDefPrinter will not reapply any settings.
        printer.GetOrientation();
        m_savedDevMode = printer.DevModeCopy();
    } catch (const EPrinterError& e) {
        // The printer has no settings: there is nothing to save.
        ShowError(e.Message());
    }
}

void TFiche_PropImp::ShowPaper()
{
    // The paper line appears only when there is a printer and IsWinNT holds; otherwise both labels
    // are hidden and the form name is cleared.
    const bool shown = HasPrinter() && IsWinNT();
    m_paper->setVisible(shown);
    m_formatPage->setVisible(shown);
    if (!shown) {
        m_formatPage->clear();
        return;
    }
    TDevModeCopy copy;
    GetDevModeCopy(*m_d.ThePrinter, copy);
    // An empty copy shows nothing. A form name is cut to its first 32 characters.
    m_formatPage->setText(copy ? copy->FormName.left(32) : QString());
}

void TFiche_PropImp::FormShow()
{
    m_printerName->setText(m_d.PrinterName);
    ShowPaper();
    m_property->setEnabled(HasPrinter());
    m_ok->setEnabled(HasPrinter());
    m_printers->clear();
    // The list is cleared before the orientation and the early return, so the dialog shows no
    // printers when there is none.
    SetPrinterOrientation();
    if (!HasPrinter()) return;
    TPrinter& printer = *m_d.ThePrinter;
    // Items are added in the order of Printers(), so a list position is also a printer index.
    // GetSelectPrinterIndex, B_PropertyClick and B_OkClick rely on this.
    for (const TPrinterEntry& entry : printer.Printers())
        m_printers->addItem(entry.Name);
    try {
        const int index = printer.PrinterIndex();
        m_printers->setCurrentIndex(index);
        // value() yields an empty entry for an out-of-range index, so m_oldPrinterEntry then stays
        // empty.
        m_oldPrinterEntry = printer.Printers().value(index).Name;
    } catch (const EPrinterError&) {
    }
}

int TFiche_PropImp::GetSelectPrinterIndex() const
{
    // The search returns the first item whose text matches exactly. With two printers of the same
    // name this is the lower index, even if the user selected the other; it is -1 when the list is
    // empty.
    return m_printers->findText(m_printers->currentText(), Qt::MatchExactly | Qt::MatchCaseSensitive);
}

TPrinterOrientation TFiche_PropImp::GetPrinterOrientation()
{
    // Needs ThePrinter set, and raises an error when the printer has no device mode.
    return m_d.ThePrinter->GetOrientation();
}

void TFiche_PropImp::SetNewPrinter(int index)
{
    // SetPrinterIndex loads the driver defaults, so earlier orientation and paper choices are
    // dropped before the shared name is refreshed.
    m_d.ThePrinter->SetPrinterIndex(index);
    m_d.PrinterName = GetPrinterDeviceName(*m_d.ThePrinter);
}

void TFiche_PropImp::SetPrinterOrientation()
{
    // Qt will not uncheck the checked button of an exclusive group. Exclusivity is turned off
    // while both radios are cleared and then turned back on.
    auto offerNothing = [this] {
        m_portrait->setAutoExclusive(false);
        m_paysage->setAutoExclusive(false);
        m_portrait->setChecked(false);
        m_paysage->setChecked(false);
        m_portrait->setAutoExclusive(true);
        m_paysage->setAutoExclusive(true);
        m_portrait->setEnabled(false);
        m_paysage->setEnabled(false);
        m_paysagePicture->hide();
    };
    if (!HasPrinter()) {
        offerNothing();
        return;
    }
    TPrinter& printer = *m_d.ThePrinter;
    bool landscape = false;
    try {
        landscape = GetPrinterOrientation() == TPrinterOrientation::Landscape;
    } catch (const EPrinterError&) {
        // A printer without settings has no orientation to choose.
        offerNothing();
        return;
    }
    bool paysage = true;
    // The probe runs only when the reported angle's low 16 bits are zero and the printer is in
    // portrait. Landscape is set first and portrait last, so a successful probe ends where it
    // began. A refused landscape raises an error before anything changes, and the landscape radio
    // is then disabled.
    if ((GetLandscapeAngle(printer) & 0xFFFF) == 0 && !landscape) {
        // The driver reports no landscape: try whether it takes one.
        try {
            printer.SetOrientation(TPrinterOrientation::Landscape);
            printer.SetOrientation(TPrinterOrientation::Portrait);
        } catch (const EPrinterError&) {
            paysage = false;
            landscape = false;
        }
    }
    m_portrait->setEnabled(true);
    m_paysage->setEnabled(paysage);
    m_portraitPicture->setVisible(!landscape);
    m_paysagePicture->setVisible(landscape);
    m_portrait->setChecked(!landscape);
    m_paysage->setChecked(landscape);
}

void TFiche_PropImp::ARB_OrientationClick()
{
    if (!HasPrinter()) return;
    try {
        m_d.ThePrinter->SetOrientation(m_paysage->isChecked() ? TPrinterOrientation::Landscape
                                                              : TPrinterOrientation::Portrait);
    } catch (const EPrinterError& e) {
        ShowError(e.Message());
    }
    // The display is re-read from the printer, so after a refused change the radios fall back to
    // its actual orientation.
    SetPrinterOrientation();
}

void TFiche_PropImp::B_PropertyClick()
{
    if (!HasPrinter()) return;
    const int index = GetSelectPrinterIndex();
    try {
        // The question is skipped only while the list still shows the creation printer and no
        // switch has happened. Once switched, each click asks again and reloads the listed printer
        // with its defaults.
        if (!(index == m_oldPrinterIndex && m_switchedIndex < 0)) {
            // Another printer comes with its own settings: the current ones go.
            if (ShowConfirmationWarning(
                    QStringLiteral("Attention les modifications éventuelles sur l'imprimante en cours,\r"
                                   "seront perdues, voulez-vous continuer ?")) != mrYes) {
                // Declining forgets the recorded switch. A later click with the creation printer
                // selected then goes straight to the properties dialog.
                m_switchedIndex = -1;
                return;
            }
            SetNewPrinter(index);
            // The printer's own index is recorded after the switch; SetNewPrinter(-1), for an
            // empty list, would have selected the default printer.
            m_switchedIndex = m_d.ThePrinter->PrinterIndex();
        }
        // Orientation and paper are refreshed only when the properties dialog returns 1.
        if (ShowPrinterProperties(this, *m_d.ThePrinter) == 1) {
            SetPrinterOrientation();
            ShowPaper();
        }
    } catch (const EPrinterError& e) {
        ShowError(e.Message());
    }
}

void TFiche_PropImp::B_OkClick()
{
    if (!HasPrinter()) return;
    TPrinter& printer = *m_d.ThePrinter;
    const int index = GetSelectPrinterIndex();
    try {
        // The printer chosen in the list is the one used, also after a
        // switch through "Propriétés"; the current one keeps its settings.
        if (index < 0 || index == printer.PrinterIndex()) return;
        SetNewPrinter(index);
    } catch (const EPrinterError& e) {
        ShowError(e.Message());
        return;
    }
    try {
        printer.SetOrientation(m_portrait->isChecked() ? TPrinterOrientation::Portrait
                                                       : TPrinterOrientation::Landscape);
    } catch (const EPrinterError&) {
        // A printer without landscape stays upright.
    }
}

void TFiche_PropImp::B_CancelClick()
{
    if (HasPrinter()) SetDefPrinter();
}

void TFiche_PropImp::reject()
{
    // "Annuler", Esc and the close box all put the previous printer back.
    B_CancelClick();
    // The printer is restored before QDialog::reject sets the result and hides the dialog.
    QDialog::reject();
}

void TFiche_PropImp::SetDefPrinter()
{
    TPrinter& printer = *m_d.ThePrinter;
    try {
        m_d.PrinterName = m_oldPrinterName;
        int index = -1;
        // The printer is found by the list name recorded in FormShow. With no name or no match,
        // index stays -1 and SetPrinterIndex selects the default printer.
        if (!m_oldPrinterEntry.isEmpty()) {
            const QList<TPrinterEntry>& printers = printer.Printers();
            for (int i = 0; i < printers.size(); ++i) {
                if (printers.at(i).Name == m_oldPrinterEntry) {
                    index = i;
                    break;
                }
            }
        }
        printer.SetPrinterIndex(index);
        // An empty snapshot: the printer keeps its own settings.
        if (m_savedDevMode && printer.Backend().OpenPrinter(m_d.PrinterName)) {
            TPrinterDevice device;
            std::optional<TDevMode> settings;
            // Only the device is kept from GetDevice. Its name is replaced by the restored one,
            // and SetDevice then installs the snapshot as its settings.
            printer.GetDevice(device, settings);
            device.Device = m_d.PrinterName;
            printer.SetDevice(device, m_savedDevMode);
        }
    } catch (const EPrinterError& e) {
        // Clearing PrinterOk makes HasPrinter false here and for every other reader of m_d.
        m_d.PrinterOk = false;
        ShowWarning(QStringLiteral("L'imprimante précédente n'a pas pu être rétablie :\r") + e.Message());
    }
}
