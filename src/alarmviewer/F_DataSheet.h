#pragma once

#include "shared/widgets/ContactCard.h"
#include "shared/widgets/Form.h"

#include <QDialog>
#include <QRect>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class TMoreEdit;
struct UDeclar;

// One contact of the contact file shown read-only, from the alarm window:
// the card's boxes, its photo, its dates with the year and the age, its
// phones and web page. Nothing is ever written.
class TF_DataSheet : public TForm<QDialog>, private TContactCardBoxes
{
    Q_OBJECT

public:
    static constexpr QRect kPhotoFrame = kContactPhotoFrame;

    explicit TF_DataSheet(UDeclar& d, QWidget* parent = nullptr);

    // The contact's record index in the contact file, shown at the next show.
    void SetTag(qint32 tag) { m_tag = tag; }
    qint32 Tag() const { return m_tag; }

    // Every box emptied, no age, no photo.
    void ClearData();
    // Record Index of the contact file into DataPerso and the boxes; nothing
    // for an index outside the file or a record that cannot be read.
    void ShowData(qint32 index);
    // The age beside the year, when the birthday and the year form a date.
    void AfficheAge();

    QString GetEmail() const;
    QString GetUrl() const;

private:
    void BuildControls();
    void FormShow() override;
    void TabWebShow();
    void PageInfosChange(int index);
    void Bouton_EcrireClick();
    void Bouton_VisiterClick();

    UDeclar& m_d;
    qint32 m_tag = 0;
    bool m_settingPage = false;

    QPushButton* B_Fermer = nullptr;
};

// What the alarm window calls to show the contact at record index RecIndex
// (its NumFiche - 1): the sheet made, centred on the screen, captioned, shown
// modally and freed.
void ShowDataSheet(UDeclar& d, qint32 recIndex, const QString& caption, QWidget* parent);
