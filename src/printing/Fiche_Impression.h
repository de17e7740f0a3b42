#pragma once

#include "printing/PrintSelection.h"
#include "shared/widgets/Form.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListView;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTabWidget;
class TCardSettingsPages;
class TCheckListModel;
class TListeNoms;
struct UDeclar;

// "Imprimer le répertoire...": prints the address book as a list or as
// contact cards, for the whole book, a range of initials or contacts
// checked by hand, and edits the print settings of Print.cfg. Created once
// for the run; every showing fills it again from Print.cfg and from the main
// window's name list, whose order the selection list keeps.
class TFiche_Impression : public TForm<QDialog>
{
    Q_OBJECT
public:
    static constexpr int kHelpContext = 25;

    TFiche_Impression(UDeclar& d, TListeNoms& listeNoms, QWidget* parent = nullptr);

    void FormActivate();
    // Working values := PrintCfg; controls := working values; the reverse.
    void ReadData();
    void SetData();
    void GetData();
    void SaveData();
    // Writes PrintCfg to Print.cfg; false when that failed (the user was told).
    [[nodiscard]] bool WriteData();
    // The printer in the group's caption.
    void DisplayPrinter();

    void RB_ListeClick();
    void CB_ToutClick();
    void SelectionEnabled();
    void E_DebutChange();
    void E_FinChange();
    void B_DeselectionClick();
    // The selection list from the name list: the last name, a blank, the first name.
    void AfficheSelectionListe();
    // E_Fin offers the letters from the E_Debut letter to "Z", keeping its
    // letter when it is still offered.
    void MajSelectionFin();
    // Clear: every entry unchecked. Otherwise every entry with "Imprimer tout
    // le répertoire", else exactly those of the range, as the main window's
    // letter tabs list them.
    void MajSelectionListe(bool clear);
    // No entry, or none checked.
    bool ListeVide() const;
    // Stores the choices, then prints the checked contacts; the dialog closes
    // only when the job has finished.
    void Bouton_OkClick();

    // The 0-based record index of the contact of selection entry Index; -1
    // when its record number is not a number.
    qint32 GetListRecIndex(int index) const;
    // The checked entries, in order.
    TPrintSelection CheckedEntries() const;

    TCheckListModel* SelectionModel() const { return m_model; }
    TCardSettingsPages* Pages() const { return m_pages; }

    void done(int result) override;

protected:
    void FormShow() override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormClose();
    void ShowFirstChecked();
    void ShowProgress(qsizetype done, qsizetype total);

    UDeclar& m_d;
    TListeNoms& m_liste;
    QGroupBox* m_imprimer = nullptr;
    QRadioButton* m_liste_ = nullptr;
    QRadioButton* m_fiche = nullptr;
    QCheckBox* m_uneParPage = nullptr;
    QCheckBox* m_tout = nullptr;
    QLabel* m_labelSelection = nullptr;
    QLabel* m_labelDe = nullptr;
    QLabel* m_labelA = nullptr;
    QComboBox* m_debut = nullptr;
    QComboBox* m_fin = nullptr;
    QListView* m_ckList = nullptr;
    TCheckListModel* m_model = nullptr;
    QPushButton* m_deselection = nullptr;
    QTabWidget* m_classeur = nullptr;
    TCardSettingsPages* m_pages = nullptr;
    QCheckBox* m_print[5] = {};
    QProgressBar* m_progress = nullptr;
    int m_progressPercent = -1;
    QPushButton* m_ok = nullptr;
    QPushButton* m_annuler = nullptr;
};
