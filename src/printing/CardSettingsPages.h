#pragma once

#include <QObject>

class QCheckBox;
class QColorDialog;
class QFrame;
class QLabel;
class QPushButton;
class QTabWidget;
class QWidget;
class TMFontDialog;
struct UDeclar;

// The card settings' tabs, the same in the print dialog and in the card
// settings dialog: "&Titres" and "&Données" (each font with its preview) and
// "&Options" (photos, relief, fill colour with a sample). They edit the
// working values of UDeclar; the dialogs read and save them.
class TCardSettingsPages : public QObject
{
    Q_OBJECT
public:
    // Adds the three tabs to Classeur; the font and colour dialogs are
    // children of Dialog.
    TCardSettingsPages(UDeclar& d, QTabWidget* classeur, QWidget* dialog);

    // The controls from the working values: photos, relief, fill and both previews.
    void SetData();
    // Font name, size and a sample of the title font.
    void AfficheApercuTitre();
    // The same for the data font, and the fill sample: the fill colour, or
    // white when the cells are not filled; the relief frames with Ctl3D.
    void AfficheApercuText();

    void Bouton_FontTitreClick();
    void Bouton_FontTextClick();
    void Bouton_FillColorClick();
    void CB_NotFillClick();
    void CB_Ctl3DClick();
    void CB_PhotoClick();

    QCheckBox* CB_Photo() const { return m_photo; }
    QCheckBox* CB_Ctl3D() const { return m_ctl3D; }
    QCheckBox* CB_NotFill() const { return m_notFill; }
    QPushButton* Bouton_FontTitre() const { return m_fontTitreButton; }
    TMFontDialog* MFontDialog1() const { return m_fontDialog; }
    QColorDialog* ColorDialog() const { return m_colorDialog; }

private:
    QWidget* TitlePage(QWidget* parent);
    QWidget* DataPage(QWidget* parent);
    QWidget* OptionsPage(QWidget* parent);

    UDeclar& m_d;
    TMFontDialog* m_fontDialog = nullptr;
    QColorDialog* m_colorDialog = nullptr;
    QLabel* m_fontTitre = nullptr;
    QLabel* m_sizeTitre = nullptr;
    QLabel* m_previewTitre = nullptr;
    QPushButton* m_fontTitreButton = nullptr;
    QLabel* m_fontText = nullptr;
    QLabel* m_sizeText = nullptr;
    QLabel* m_previewText = nullptr;
    QFrame* m_previewTextRelief = nullptr;
    QPushButton* m_fontTextButton = nullptr;
    QCheckBox* m_photo = nullptr;
    QCheckBox* m_ctl3D = nullptr;
    QCheckBox* m_notFill = nullptr;
    QPushButton* m_fillColor = nullptr;
    QLabel* m_sample = nullptr;
    QFrame* m_sampleRelief = nullptr;
};
