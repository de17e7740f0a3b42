#pragma once

#include "printing/MPrinters.h"
#include "printing/UUtimp32.h"
#include "shared/widgets/Form.h"

#include <QDialog>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
struct UDeclar;

// "Propriétés Imprimante": the printer every later job of the run uses, its
// orientation and its own properties dialog. It works on ThePrinter itself:
// an orientation click takes effect at once, "OK" keeps the printer and
// settings, "Annuler" and the close box put back the printer and settings
// of the dialog's creation. Nothing is saved to disk.
class TFiche_PropImp : public TForm<QDialog>
{
    Q_OBJECT
public:
    static constexpr int kHelpContext = 38;

    explicit TFiche_PropImp(UDeclar& d, QWidget* parent = nullptr);

    // Index, among the list's items, of its current text; -1 when none.
    int GetSelectPrinterIndex() const;
    TPrinterOrientation GetPrinterOrientation();
    // Selects the printer at Index with its own default settings.
    void SetNewPrinter(int index);
    // Shows the printer's orientation (and whether it can print in landscape).
    void SetPrinterOrientation();
    void ARB_OrientationClick();
    void B_PropertyClick();
    void B_OkClick();
    void B_CancelClick();
    // Puts back the printer and settings of the dialog's creation.
    void SetDefPrinter();

    // Whether the dialog has a printer to offer.
    bool HasPrinter() const;

    // The state saved when the dialog was created and shown.
    int OldPrinterIndex() const { return m_oldPrinterIndex; }
    const QString& OldPrinterEntry() const { return m_oldPrinterEntry; }
    const TDevModeCopy& SavedDevMode() const { return m_savedDevMode; }
    int SwitchedIndex() const { return m_switchedIndex; }

    void reject() override;

protected:
private:
    void FormCreate();
    void FormShow() override;
    void ShowPaper();

    UDeclar& m_d;
    bool m_noPrinter = false;
    int m_oldPrinterIndex = -1;
    QString m_oldPrinterName;
    QString m_oldPrinterEntry;
    TDevModeCopy m_savedDevMode;
    int m_switchedIndex = -1;

    QComboBox* m_printers = nullptr;
    QPushButton* m_property = nullptr;
    QLabel* m_portraitPicture = nullptr;
    QLabel* m_paysagePicture = nullptr;
    QRadioButton* m_portrait = nullptr;
    QRadioButton* m_paysage = nullptr;
    QLabel* m_printerName = nullptr;
    QLabel* m_paper = nullptr;
    QLabel* m_formatPage = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
};
