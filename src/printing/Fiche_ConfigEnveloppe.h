#pragma once

#include "printing/Canvas.h"
#include "shared/Records.h"
#include "shared/widgets/Form.h"

#include <QDialog>

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QWidget;
class TMFontDialog;
class TMoreEdit;
struct UDeclar;

// "Configuration pour l'impression d'une enveloppe": creates, changes,
// lists and deletes the envelope layouts of Envelop.cfg. The envelope print
// dialog opens the file, shows this editor modally and closes the file; the
// editor never opens or closes it itself. While it is open, DataEnveloppe
// holds the state against which it detects unsaved changes.
class TFiche_ConfigEnveloppe : public TForm<QDialog>
{
    Q_OBJECT
public:
    static constexpr int kHelpContext = 13;

    explicit TFiche_ConfigEnveloppe(UDeclar& d, QWidget* parent = nullptr);
    ~TFiche_ConfigEnveloppe() override;

    // Automatic placement from the size edits (see enveloppe::Calc*).
    quint16 CalcExpY(quint16 h) const;
    quint16 CalcDestX(quint16 w) const;
    quint16 CalcDestY(quint16 h) const;
    quint16 CalcInterLigne(quint16 h) const;
    quint16 GetHauteurEnveloppe() const;
    quint16 GetLargeurEnveloppe() const;
    void SetExpY();
    void SetDestX();
    void SetDestY();
    void SetInterLigne();
    void AfficheAutoExp();
    void AfficheAutoDest();
    void CorrectionsExpEnabled(bool flag);
    void CorrectionsDestEnabled(bool flag);
    void CorrectionsCpEnabled(bool flag);

    // A name, and a size of at least 60 x 90 mm.
    bool CanValidate() const;
    // The form as a layout, and the reverse from DataEnveloppe.
    TDataEnveloppe GetData() const;
    void SetData();
    void ClearData();
    // Whether the form differs from DataEnveloppe.
    bool ModifData() const;
    // Saves the form at Index (appended when negative); true when written.
    [[nodiscard]] bool SaveData(qint32 index);

    void ListeShow();
    void ListeHide();
    bool ListMode() const { return m_listMode; }

    void E_NomExit();
    void ABouton_PoliceClick(bool sender);
    void B_ListeClick();
    void B_ModifierClick();
    void B_SupprimerClick();
    void B_ValiderClick();
    void B_FermerClick();
    // The save question before closing; false keeps the window open.
    bool FormCloseQuery();

    // The font dialog, for tests to answer.
    TMFontDialog* MFontDialog1() const { return m_fontDialog; }

    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildPresentation(QWidget* page);
    void BuildPolices(QWidget* page);
    void BuildCadrageExp(QWidget* page);
    void BuildCadrageDest(QWidget* page);
    void FormCreate();
    void FormShow() override;
    bool TryClose();
    void ShowFont(bool sender);
    void UpdateValider();

    UDeclar& m_d;
    bool m_listMode = false;
    bool m_inNomExit = false;
    TCanvasFont m_expFont;
    TCanvasFont m_destFont;

    QTabWidget* m_classeur = nullptr;
    QRadioButton* m_portrait = nullptr;
    QRadioButton* m_paysage = nullptr;
    QLineEdit* m_nom = nullptr;
    TMoreEdit* m_hauteur = nullptr;
    TMoreEdit* m_largeur = nullptr;
    QFrame* m_pListe = nullptr;
    QListWidget* m_liste = nullptr;
    QPushButton* m_bListe = nullptr;
    QPushButton* m_bSupprimer = nullptr;
    QPushButton* m_bModifier = nullptr;
    QPushButton* m_bValider = nullptr;
    QPushButton* m_bFermer = nullptr;

    QLabel* m_policeExp = nullptr;
    QLabel* m_tailleExp = nullptr;
    QLabel* m_exempleExp = nullptr;
    QCheckBox* m_expBold = nullptr;
    QLabel* m_policeDest = nullptr;
    QLabel* m_tailleDest = nullptr;
    QLabel* m_exempleDest = nullptr;
    QCheckBox* m_destBold = nullptr;
    TMFontDialog* m_fontDialog = nullptr;

    QFrame* m_cadrageExp = nullptr;
    TMoreEdit* m_xExp = nullptr;
    TMoreEdit* m_yExp = nullptr;
    QLabel* m_imageAutoExp = nullptr;
    QCheckBox* m_autoExp = nullptr;
    QCheckBox* m_notImprimeExp = nullptr;

    QFrame* m_cadrageDest = nullptr;
    TMoreEdit* m_xDest = nullptr;
    TMoreEdit* m_yDest = nullptr;
    TMoreEdit* m_interLigne = nullptr;
    QLabel* m_imageAutoDest = nullptr;
    QCheckBox* m_autoDest = nullptr;
    QFrame* m_codePostal = nullptr;
    QCheckBox* m_codePostalEnCase = nullptr;
    TMoreEdit* m_xCase = nullptr;
    TMoreEdit* m_yCase = nullptr;
    TMoreEdit* m_hCase = nullptr;
    TMoreEdit* m_lCase = nullptr;
    QLabel* m_imageHCode = nullptr;
    QLabel* m_imageLCode = nullptr;
    QLabel* m_imageAutoCase = nullptr;
};
