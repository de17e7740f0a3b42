#pragma once

#include "shared/widgets/Form.h"

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
struct UDeclar;

// Finds every name-day date of a first name in Fetes.dat, whatever its case
// and accents, and opens the management of that name's dates.
class TFiche_Fete : public TForm<QDialog>
{
    Q_OBJECT
public:
    static constexpr int kHelpContext = 20;

    explicit TFiche_Fete(UDeclar& d, QWidget* parent = nullptr);
    ~TFiche_Fete() override;

    QLineEdit* E_Prenom() const { return m_prenom; }
    QListWidget* L_Date() const { return m_list; }
    QLabel* L_NombreDate() const { return m_nombre; }
    QPushButton* B_Chercher() const { return m_chercher; }
    QPushButton* B_Gerer() const { return m_gerer; }
    QPushButton* B_Quitter() const { return m_quitter; }

    // Whether Fetes.dat was opened when the dialog was shown.
    bool FileOpen() const { return m_fileOpen; }

    void ChercherDates();
    QString GetNombreDate() const;
    void AfficheNombreDate();
    void B_ChercherClick();
    void B_GererClick();

public Q_SLOTS:
    void done(int result) override;

protected:
    void FormShow() override;

private:
    void E_PrenomChange();

    UDeclar& m_d;
    QLineEdit* m_prenom = nullptr;
    QListWidget* m_list = nullptr;
    QLabel* m_nombre = nullptr;
    QPushButton* m_chercher = nullptr;
    QPushButton* m_gerer = nullptr;
    QPushButton* m_quitter = nullptr;
    bool m_fileOpen = false;
};
