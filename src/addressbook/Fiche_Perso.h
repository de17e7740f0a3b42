#pragma once

#include "shared/Records.h"
#include "shared/widgets/ContactCard.h"
#include "shared/widgets/Form.h"

#include <QDialog>
#include <QRect>
#include <QString>

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QWidget;
class TF_Edition;
class TFiche_Alarmes;
class TMoreEdit;
struct UDeclar;

// The contact card: the modal window in which one contact is entered,
// edited, duplicated or viewed. One card lives for the whole run; the caller
// sets its tag (0 new, +n edit record n-1, -n duplicate record n-1), caption
// and help id, and for viewing makes its boxes read-only, then shows it and
// reads its result (mrOk saved, mrNo refused at the record limit, mrCancel
// left) and the saved contact in DataPerso.
class TFiche_Perso : public TForm<QDialog>, private TContactCardBoxes
{
    Q_OBJECT
public:
    // The card's photo frame: where every photo is fitted.
    static constexpr QRect kPhotoFrame = kContactPhotoFrame;

    TFiche_Perso(UDeclar& d, TF_Edition* edition, QWidget* parent = nullptr);
    ~TFiche_Perso() override;

    qint32 Tag() const { return m_tag; }
    void SetTag(qint32 tag) { m_tag = tag; }
    TFiche_Alarmes* Fiche_Alarmes() const { return m_alarmes; }

    // The address block for the configured country: Canada reads town, then
    // province and postal code. Other countries leave the block as it is.
    void CreateAdresseZone();

    // ---- State, for the callers and the tests ----
    qint32 EditIndex() const { return m_editIndex; }
    bool PhotoChanged() const { return m_photoChanged; }
    int CurrentHelpContext() const { return m_currentHelpContext; }
    QRect PhotoBox() const { return m_photoBox; }
    // View mode: the caller made the boxes read-only.
    bool IsViewMode() const;
    // The Shift key was held at the last key typed in the first-name box or
    // a phone box (true when the card is shown): such a text is kept as typed.
    bool ShiftFlag() const { return m_shiftFlag; }
    QLabel* Photo() const { return m_photo; }
    // Whether the frame shows a picture.
    bool HasPhoto() const;

    // The picture chooser: the file name picked, or empty. The card's own
    // opens the picture dialog; tests put theirs.
    using TPictureChooser = std::function<QString(TFiche_Perso&)>;
    void SetPictureChooser(TPictureChooser chooser) { m_chooser = std::move(chooser); }
    // The picture dialog as the chooser shows it.
    QWidget* CreatePictureDialog();

    // ---- The card's flow ----
    void ClearData();
    // False, the card left empty, when the record cannot be read (an index
    // at or beyond the end is reported).
    [[nodiscard]] bool ReadData(qint32 index);
    void AfficheData();
    void GetDataPerso(TDataPerso& rec) const;
    QString GetEmail() const;
    QString GetUrl() const;
    quint16 GetAnnee() const;
    void SetBoutonOkEnabled();
    bool Modifie();
    bool DateFeteNotValide() const;
    // Writes the contact; the modal result (mrOk, mrNo at the record limit,
    // mrNone when a file could not be written: reported, the card stays open).
    [[nodiscard]] int SaveDataPerso();
    // False keeps the card open; may save (then closes with the save's result).
    bool FormCloseQuery(int& result);
    void Bouton_OkClick();
    void Bouton_AlarmesClick();
    void Bouton_PhotoClick();

    // ---- Entry aids ----
    // Shows the age beside the year; false when the year is not acceptable
    // (neither empty nor 4 digits).
    bool AfficheAge();

    void reject() override;
    void done(int result) override;

protected:
    // The card sees the keys and focus changes of its boxes first.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    using TDatePanel = TContactDateBoxes;

    void BuildControls();
    QLineEdit* AddEdit(QWidget* parent, const char* name, int maxLength, const QRect& geometry);
    TMoreEdit* AddDigits(QWidget* parent, const char* name, int maxLength, const QRect& geometry);
    void SetTabOrder(bool canada);
    void FormShow() override;
    void FormActivate();
    void AfficheDate(NumDate code, QLineEdit* jour, QLineEdit* mois);
    void SetPageShown(int index, bool byUser);
    void Bouton_EcrireClick();
    void Bouton_VisiterClick();
    void CancelClick();

    bool CheckAtOk();

    // Entry aids.
    void OnEnter(QWidget* box);
    void OnExit(QWidget* box);
    // Runs Check once the focus change is over, and only while the card is
    // shown: a message box inside a focus change would start another one.
    // Focus changes made by a check start no check of their own.
    void AfterFocusChange(std::function<void()> check);
    void RunCheck(const std::function<void()>& check);
    void AnEditJourChange(int panel);
    void AnEditMoisChange(int panel);
    void AnEditDateExit(QLineEdit* box);
    void Panel_ADateExit(int panel);
    void E_AnneeExit();
    void E_CodePostalExit();
    bool L_CPostalKeyPress(QKeyEvent* event);
    void L_CPostalExit();
    void E_PrenomExit();
    void ATelEditExit(QLineEdit* box);
    bool IsTextChanged(const QString& trimmed) const;
    bool IsFormattedBox(const QObject* box) const;
    int PanelOf(const QObject* box) const;

    UDeclar& m_d;
    TF_Edition* m_edition = nullptr;
    TFiche_Alarmes* m_alarmes = nullptr;
    qint32 m_tag = 0;
    qint32 m_editIndex = -1;
    bool m_photoChanged = false;
    QRect m_photoBox;
    int m_currentHelpContext = 0;
    TDataPerso m_test; // the change-test record
    TPictureChooser m_chooser;

    bool m_shiftFlag = true;
    QString m_enterText;
    QString m_enterCodePostal;
    bool m_inCheck = false;
    bool m_settingPage = false;

    QListWidget* L_CPostal = nullptr;
    QLabel* m_photo = nullptr;
    QPushButton* Bouton_Photo = nullptr;
    QPushButton* Bouton_Alarmes = nullptr;
    QPushButton* Bouton_Ok = nullptr;
    QPushButton* Bouton_Annuler = nullptr;
    QPushButton* Bouton_Fermer = nullptr;
};
