#pragma once

#include "shared/Records.h"
#include "shared/widgets/Form.h"

#include <QDialog>

#include <array>

class QLabel;
class QLineEdit;
class QSlider;
struct UDeclar;

// The alarm leads of one contact: for its birthday, name day and other date,
// how many days ahead (0 to 10) the alarm viewer warns. The contact card
// opens it and keeps the positions only when it closes with OK.
class TFiche_Alarmes : public TForm<QDialog>
{
    Q_OBJECT
public:
    static constexpr int kHelpContext = 11;

    explicit TFiche_Alarmes(UDeclar& d, QWidget* parent = nullptr);

    QSlider* TB_An() const { return m_bars[0]; }
    QSlider* TB_Fete() const { return m_bars[1]; }
    QSlider* TB_Autre() const { return m_bars[2]; }

    // The positions of a contact's three dates, by kind.
    void SetLeads(const TDataPerso& rec);
    // The same from the three leads given by kind.
    void SetLeads(const std::array<quint8, kContactDates>& leads);
    // The positions into a contact's three dates.
    void GetLeads(TDataPerso& rec) const;
    std::array<quint8, kContactDates> Leads() const;
    // Writes the bars' positions into the number boxes beside them, which
    // words the labels.
    void ShowPositions();

    void Bouton_OkClick();

    // Esc and the close box leave like Annuler.
    void reject() override;

protected:
    void FormShow() override;

private:
    UDeclar& m_d;
    QSlider* m_bars[kContactDates] = {};
    QLineEdit* m_numbers[kContactDates] = {};
    QLabel* m_labels[kContactDates] = {};
};
