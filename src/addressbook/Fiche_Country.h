#pragma once

#include "shared/widgets/Form.h"

#include <QDialog>

class QButtonGroup;
class QGroupBox;
class QPushButton;
struct UDeclar;

// The first-start question of the country whose conventions the program
// follows (address layout, phone grouping, postal codes). "Valider" stores
// the choice in LandCountry; closing the window otherwise stores nothing.
class TFiche_Country : public TForm<QDialog>
{
    Q_OBJECT
public:
    explicit TFiche_Country(UDeclar& d, QWidget* parent = nullptr);

    // Preselects the item of a country value ("France" .. "Suisse"; any other
    // value is "Autre Pays").
    void SetCountry(const QString& country);
    // The stored value of the selected item: "France", "Canada", "Belgique",
    // "Luxembourg", "Suisse", or "Other".
    QString GetCountry() const;
    int SelectedItem() const;

    void Bouton_OkClick();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FormShow() override;

    UDeclar& m_d;
    QGroupBox* m_group = nullptr;
    QButtonGroup* m_buttons = nullptr;
};
