#pragma once

#include "shared/widgets/Form.h"

#include <QDialog>

class QPushButton;
class QTabWidget;
class TCardSettingsPages;
struct UDeclar;

// "Configuration pour l'impression des fiches": the card settings of
// Print.cfg (fonts, photos, relief, fill). "Valider" writes them and leaves
// every other setting of the file as it was read when the dialog showed.
// Made for each use.
class TFiche_Configuration : public TForm<QDialog>
{
    Q_OBJECT
public:
    static constexpr int kHelpContext = 14;

    explicit TFiche_Configuration(UDeclar& d, QWidget* parent = nullptr);

    void FormShow() override;
    // Working values := PrintCfg's card settings; controls := working values.
    void GetData();
    void SetData();
    // PrintCfg's card settings := working values, then Print.cfg is written.
    void SaveData();
    [[nodiscard]] bool WriteData();
    void Bouton_OkClick();

    TCardSettingsPages* Pages() const { return m_pages; }
    QTabWidget* Classeur() const { return m_classeur; }

    void done(int result) override;

private:
    UDeclar& m_d;
    QTabWidget* m_classeur = nullptr;
    TCardSettingsPages* m_pages = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_annuler = nullptr;
};
