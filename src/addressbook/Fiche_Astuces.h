#pragma once

#include "shared/widgets/Form.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;
struct UDeclar;

// Tips of the day: browses Astuces.fic of the data folder, adds tips to it
// and restores it from the shipped Astuces.sav. Closing it, however it is
// closed, stores the check box in OptShowHelp.
class TFiche_Astuces : public TForm<QDialog>
{
    Q_OBJECT
public:
    static constexpr int kHelpContext = 7;

    explicit TFiche_Astuces(UDeclar& d, QWidget* parent = nullptr);

    bool TipsOpen() const { return m_tipsOpen; }
    qint32 TipIndex() const { return m_tipIndex; }
    qint32 ShownTip() const { return m_shownTip; }

    [[nodiscard]] bool OuvreFichierAstuces();
    void FermeFichierAstuces();
    void ShowAstuce(qint32 n);
    void AfficheNumero(qint32 n);
    [[nodiscard]] bool AjouterAstuce(const QString& text);
    [[nodiscard]] bool RestaureFichier();

    void B_SuivantClick();
    void B_PrecedentClick();
    void B_AjouterClick();
    void B_RestaureClick();

public Q_SLOTS:
    void done(int result) override;

protected:
    void FormShow() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FormActivate();

    UDeclar& m_d;
    QLabel* m_astuce = nullptr;
    QLabel* m_page = nullptr;
    QCheckBox* m_show = nullptr;
    QPushButton* m_fermer = nullptr;
    bool m_tipsOpen = false;
    qint32 m_tipIndex = 0;
    qint32 m_shownTip = 0;
};
