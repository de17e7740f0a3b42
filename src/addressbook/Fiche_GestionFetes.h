#pragma once

#include "shared/Records.h"
#include "shared/widgets/Form.h"

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QWidget;
class TMoreEdit;
struct UDeclar;

// Adds or deletes the name days of one first name in the open Fetes.dat. The
// search dialog fills the name and the list of its dates (each entry keeps
// the record that holds it, in the Qt::UserRole data) and takes the list back.
class TFiche_GestionFetes : public TForm<QDialog>
{
    Q_OBJECT
public:
    static constexpr int kHelpContext = 20;

    explicit TFiche_GestionFetes(UDeclar& d, QWidget* parent = nullptr);

    QLineEdit* E_Prenom() const { return m_prenom; }
    QListWidget* L_Date() const { return m_list; }
    QWidget* P_DateFete() const { return m_panel; }
    TMoreEdit* E_Jour() const { return m_jour; }
    TMoreEdit* E_Mois() const { return m_mois; }
    QLabel* L_SepDate() const { return m_sep; }
    QPushButton* B_Supprimer() const { return m_supprimer; }
    QPushButton* B_Ajouter() const { return m_ajouter; }
    QPushButton* B_Quitter() const { return m_quitter; }

    // Appends a date entry for the day and month held by Record.
    void AddEntry(quint16 day, quint16 month, qint64 record);

    qint64 FeteExiste(const QString& prenom, NumDate code);
    qint64 GetNumRec();
    // Writes the name day unless it is already known (the selected entry or
    // an exact record): true when a record was written.
    [[nodiscard]] bool AddRecord(const QString& prenom, int day, int month);
    [[nodiscard]] bool DelRecord(qint64 n);
    // Says so when the calendar saved could not be opened again.
    void ReportClosedFile();
    QString GetPrenom() const;
    int GetJour() const;
    int GetMois() const;
    static int GetDay(const QString& entry);
    static int GetMonth(const QString& entry);
    // The first entry with that day and month; -1 when none.
    int DateExiste(int day, int month) const;
    void AfficheDate(const QString& entry);
    void EffaceDate(int index);
    // The selected entry; -1 when none.
    int SelectedIndex() const;

    void B_AjouterClick();
    void B_SupprimerClick();
    void P_DateFeteExit();

protected:
    void FormShow() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void E_JourChange();
    void E_MoisChange();
    void Select(int index);
    // The invalid-pair warning when the two boxes hold no date (both boxes
    // emptied, the day box focused); true when they do.
    bool CheckDatePair();
    QString Beginning(int day, int month) const;

    UDeclar& m_d;
    QLineEdit* m_prenom = nullptr;
    QListWidget* m_list = nullptr;
    QWidget* m_panel = nullptr;
    TMoreEdit* m_jour = nullptr;
    QLabel* m_sep = nullptr;
    TMoreEdit* m_mois = nullptr;
    QPushButton* m_supprimer = nullptr;
    QPushButton* m_ajouter = nullptr;
    QPushButton* m_quitter = nullptr;
    qint64 m_written = -1; // the record AddRecord wrote last
};
