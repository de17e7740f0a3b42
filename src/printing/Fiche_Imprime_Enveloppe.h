#pragma once

#include "printing/UImpenv.h"
#include "shared/Records.h"
#include "shared/widgets/Form.h"

#include <QDialog>

class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenuBar;
class QPushButton;
struct UDeclar;

// "Imprimer une enveloppe": the envelope's picture with the sender's address
// (Exp.fic) at the top left and the recipient's (the contact of Tag, a
// record number; -1 for none) on the right, the layout list of Envelop.cfg,
// the feed orientation, and the print. Both files are open while it shows.
class TFiche_Imprime_Enveloppe : public TForm<QDialog>
{
    Q_OBJECT
public:
    static constexpr int kHelpContext = 26;

    explicit TFiche_Imprime_Enveloppe(UDeclar& d, QWidget* parent = nullptr);
    ~TFiche_Imprime_Enveloppe() override;

    void SetTag(int tag) { m_tag = tag; }
    int Tag() const { return m_tag; }
    bool CanadaLayout() const { return m_canada; }
    // Asks for the envelope before each print (the prompt window by default).
    void SetPresentationPrompt(TPresentationPrompt prompt) { m_prompt = std::move(prompt); }

    // Filling the window each time it shows.
    void FormShow() override;
    void ClearData();
    void CreateAdresseZone();
    void RefreshListeEnveloppes();
    void ShowData();
    void ShowExp();
    void ShowOrientation();
    // 1 when the portrait picture is hidden, else 0.
    int GetOrientation() const;
    // The contact at Index into DataPerso; its address fields emptied when it
    // cannot be read, nothing read past the end (and said).
    void ReadData(qint32 index);
    void AfficheDest();
    void AfficheExp();
    void SetExpReadOnly(bool readOnly);
    void SetDestReadOnly(bool readOnly);
    bool ExpReadOnly() const;
    bool DestReadOnly() const;
    void SetEditUpperCase(bool upper);

    // The edits as records (cut to the fields' sizes); the Canadian country
    // lines go to ExpLand and DestLand.
    TDataAdresse GetDataExp();
    TDataAdresse GetDataDest();
    bool ExpEmpty() const;
    // Whether the sender differs from DataExp, case aside.
    bool ModifExp();
    // 6 when the recipient is complete or the user prints anyway, else 7.
    int ControlDest();
    // DataExp from the edits, written to Exp.fic; false (and said) on failure.
    bool SaveDataExp();
    // The sender's save question; false keeps the window open.
    bool FormCloseQuery();

    void E_ListeEnveloppesClick(int index);
    void AnImageOrientationClick(bool paysageClicked);
    void M_ModifExpClick();
    void M_ModifDestClick();
    void M_ConfigEnveloppeClick();
    // After the check item has turned over.
    void M_MajusculeClick();
    void M_ImprimerPaysClick();
    void B_ImprimerClick();

    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildWindow();
    QLineEdit* AddressEdit(QWidget* parent, const char* name, int maxLength, QRect geometry,
                           bool bold = false);
    void SetText(QLineEdit* edit, const QString& text);
    QString Hint(const QLineEdit* edit) const;
    void AfterLayoutChange();
    // Whether the edits hold what the stored addresses would show.
    bool AddressesEdited();
    void FormClose();

    UDeclar& m_d;
    int m_tag = 0;
    bool m_canada = false;
    bool m_upper = false;
    bool m_open = false;
    TPresentationPrompt m_prompt;
    // The recipient as last shown from the contact, to see edits.
    TDataAdresse m_shownDest;

    QString m_cpLabel, m_villeLabel, m_paysLabel;
    QString m_cpSuffix, m_villeSuffix, m_paysSuffix;

    QMenuBar* m_menu = nullptr;
    QAction* m_modifExp = nullptr;
    QAction* m_modifDest = nullptr;
    QAction* m_configEnveloppe = nullptr;
    QAction* m_majuscule = nullptr;
    QAction* m_imprimerPays = nullptr;
    QFrame* m_choixBar = nullptr;
    QFrame* m_choixFrame = nullptr;
    QComboBox* m_liste = nullptr;
    QFrame* m_enveloppe = nullptr;
    QLineEdit* m_exp = nullptr;
    QLineEdit* m_expAdresse1 = nullptr;
    QLineEdit* m_expAdresse2 = nullptr;
    QLineEdit* m_expCP = nullptr;
    QLineEdit* m_expVille = nullptr;
    QLineEdit* m_expPays = nullptr;
    QLineEdit* m_expLand = nullptr;
    QLineEdit* m_dest = nullptr;
    QLineEdit* m_destAdresse1 = nullptr;
    QLineEdit* m_destAdresse2 = nullptr;
    QLineEdit* m_destCp = nullptr;
    QLineEdit* m_destVille = nullptr;
    QLineEdit* m_destPays = nullptr;
    QLineEdit* m_destLand = nullptr;
    QList<QLineEdit*> m_expEdits;
    QList<QLineEdit*> m_destEdits;
    QLabel* m_timbre = nullptr;
    QLabel* m_taille = nullptr;
    QLabel* m_portrait = nullptr;
    QLabel* m_paysage = nullptr;
    QLabel* m_info = nullptr;
    QPushButton* m_imprimer = nullptr;
    QPushButton* m_annuler = nullptr;
};
