#pragma once

#include "memos/MemoRules.h"
#include "shared/widgets/Form.h"

#include <QDialog>

class QCalendarWidget;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSlider;
class TFiche_ListeRdv;
struct UDeclar;

// "Ajouter un Mémo": the window in which the user adds memos, one record of
// Memo.fic per press of "Enregistrer", the window staying open for the next.
//
// Both programs create it once, beside the memo list it opens, and show it
// modally (exec()) as often as they like; the caller passes nothing and
// reads nothing back. Each showing opens Memo.fic (creating it when
// missing) in UDeclar::MemoFile and closes it when the window closes, so a
// caller that works on the memo file itself opens it again afterwards. The
// lead offered to a new memo is UDeclar::AlarmDelay, which each saved memo
// sets to its own lead.
class TFiche_Rdv : public TForm<QDialog>
{
    Q_OBJECT
public:
    static constexpr int kHelpContext = 6;

    // List: the memo list that "Mémos à venir" shows (it lives as long as this window).
    TFiche_Rdv(UDeclar& d, TFiche_ListeRdv& list, QWidget* parent = nullptr);

    // The entry's controls as values, and the memo they make.
    TRdvChoice Choice() const;
    TDataRdv GetDataRdv() const;

    // Resets the controls for a new showing.
    void InitData();
    // "Enregistrer": writes one memo; false when nothing was written.
    bool B_EnregistrerClick();
    void B_RdvClick();

public Q_SLOTS:
    void done(int result) override;

protected:
    void FormShow() override;

private:
    void FormActivate();
    void SetDate();
    void setDelay();
    void SetPeriode();
    void SetEndMonth();
    void UpDateSameDay();

    UDeclar& m_d;
    TFiche_ListeRdv& m_list;
    QLabel* m_date = nullptr;
    QCalendarWidget* m_calendar = nullptr;
    QRadioButton* m_unique = nullptr;
    QRadioButton* m_periodique = nullptr;
    QLabel* m_periodeLabel = nullptr;
    QComboBox* m_periode = nullptr;
    QCheckBox* m_endMonth = nullptr;
    QCheckBox* m_sameDay = nullptr;
    QSlider* m_delai = nullptr;
    QLabel* m_delay = nullptr;
    QLineEdit* m_libelle = nullptr;
    QPushButton* m_rdv = nullptr;
    QPushButton* m_enregistrer = nullptr;
    QPushButton* m_cancel = nullptr;
};
