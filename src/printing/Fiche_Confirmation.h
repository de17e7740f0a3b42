#pragma once

#include "shared/widgets/Form.h"

#include <QDialog>

class QLabel;
class QPushButton;
struct UDeclar;

// "Confirmation Impression": asks before one contact's card is printed,
// names the printer and opens the card settings. Made for each use.
class TFiche_Confirmation : public TForm<QDialog>
{
    Q_OBJECT
public:
    static constexpr int kHelpContext = 27;

    explicit TFiche_Confirmation(UDeclar& d, QWidget* parent = nullptr);

    QLabel* L_Message() const { return m_message; }
    // "Avec l'imprimante : " and the printer's name, when there is one.
    void DisplayPrinter();
    // The card settings, modal at the screen's centre.
    void Bouton_ConfigurerClick();

protected:
    void FormShow() override;
    bool event(QEvent* event) override;

private:
    UDeclar& m_d;
    QLabel* m_message = nullptr;
    QLabel* m_printer = nullptr;
    QPushButton* m_imprimer = nullptr;
    QPushButton* m_annuler = nullptr;
    QPushButton* m_configurer = nullptr;
};
