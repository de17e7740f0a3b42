/*
 * Builds a contact card dialog in which every box is read-only, and fills it from one record of
 * the contact file. The constructor builds all the boxes once through BuildContactCard and wires
 * the tab change and the two web buttons. Each show clears the boxes and returns to the phone tab
 * without its sound. It then reads record m_tag into m_d.DataPerso and the boxes, and works out
 * the age from them. ShowDataSheet makes a sheet on the stack, captions and centres it, and runs
 * it modally, so it is destroyed when exec returns.
 */
#include "alarmviewer/F_DataSheet.h"
#include "shared/ContactPhoto.h"
#include "shared/gui/Sounds.h"

#include "platform/FileNames.h"
#include "shared/ContactEntry.h"
#include "shared/DateIndexEntries.h"
#include "shared/UDeclar.h"
#include "shared/UtilDate.h"
#include "shared/UtilFil1.h"
#include "shared/gui/Picture.h"
#include "shared/widgets/ContactBoxes.h"
#include "shared/widgets/ContactCard.h"
#include "shared/widgets/MoreEdit.h"
#include "shared/widgets/WindowHelpers.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTabBar>
#include <QTabWidget>

namespace {

// Names, locks and places a box the card builder asked for, and returns the same edit so each
// factory can hand it back.
QLineEdit* AddShownBox(QLineEdit* edit, const char* name, const QRect& geometry)
{
    edit->setObjectName(QString::fromLatin1(name));
    edit->setReadOnly(true);
    edit->setGeometry(geometry);
    return edit;
}

// Code 0 means no date, so day and month stay 0 when SetDateFete fills the boxes; any other code
// is split into its day and month first.
void ShowDate(NumDate code, const TContactDateBoxes& boxes)
{
    quint16 day = 0;
    quint16 month = 0;
    if (code != 0) NumDateToDayMonth(code, day, month);
    SetDateFete(boxes.Jour, boxes.Mois, day, month);
}

} // namespace

// Controls are built once here at the card's fixed size; the data is only filled in at each show.
TF_DataSheet::TF_DataSheet(UDeclar& d, QWidget* parent)
    : TForm(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                        Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_d(d)
{
    setObjectName(QStringLiteral("F_DataSheet"));
    setFont(QFont(QStringLiteral("Arial"), 8));
    setFixedSize(kContactCardSize);
    BuildControls();
}

void TF_DataSheet::BuildControls()
{
    // The card's boxes, every one read-only.
    static_cast<TContactCardBoxes&>(*this) =
        BuildContactCard(this, m_d.UserFormatSettings.DateSeparator,
                         {[](QWidget* parent, const char* name, int, const QRect& geometry) {
                              return AddShownBox(new QLineEdit(parent), name, geometry);
                          },
                          [](QWidget* parent, const char* name, int, const QRect& geometry) {
                              // Number-only boxes come from this second factory as TMoreEdit set
                              // to esNumOnly, read-only like the rest; both factories ignore the
                              // int argument.
                              auto* edit = new TMoreEdit(parent);
                              edit->SetCharStyle(esNumOnly);
                              AddShownBox(edit, name, geometry);
                              return edit;
                          }});
    // The private flag is shown but cannot be changed.
    CheckBox_Prive->setEnabled(false);
    // Neither web button answers Enter; B_Fermer, made the default below, does.
    Bouton_Ecrire->setAutoDefault(false);
    Bouton_Visiter->setAutoDefault(false);
    connect(Bouton_Ecrire, &QPushButton::clicked, this, &TF_DataSheet::Bouton_EcrireClick);
    connect(Bouton_Visiter, &QPushButton::clicked, this, &TF_DataSheet::Bouton_VisiterClick);
    connect(PageInfos, &QTabWidget::currentChanged, this, &TF_DataSheet::PageInfosChange);

    B_Fermer = new QPushButton(QStringLiteral("Fermer"), this);
    B_Fermer->setObjectName(QStringLiteral("B_Fermer"));
    B_Fermer->setGeometry(QRect(QPoint(kContactLastButtonLeft, kContactButtonTop), kContactButtonSize));
    B_Fermer->setDefault(true);
    // Esc is the dialog's own reject: the button is the cancel button too.
    connect(B_Fermer, &QPushButton::clicked, this, &QDialog::reject);
}

void TF_DataSheet::FormShow()
{
    ClearData();
    // m_settingPage brackets this switch so that PageInfosChange plays no menu sound for it.
    m_settingPage = true;
    PageInfos->setCurrentWidget(TabTel);
    m_settingPage = false;
    // ShowData runs first because AfficheAge reads the birthday's day and month boxes and E_Annee
    // that it fills.
    ShowData(m_tag);
    AfficheAge();
    B_Fermer->setFocus();
}

void TF_DataSheet::ClearData()
{
    ClearEdits(this);
    L_Age->clear();
    CheckBox_Prive->setChecked(false);
    Photo->clear();
    Photo->setGeometry(kPhotoFrame);
}

void TF_DataSheet::ShowData(qint32 index)
{
    // An index outside 0 to Count-1, or a failed read, leaves the boxes as ClearData left them;
    // the record goes into the shared m_d.DataPerso.
    if (index < 0 || index >= m_d.PersoFile.Count() || !m_d.PersoFile.Read(index, m_d.DataPerso)) return;
    const TDataPerso& p = m_d.DataPerso;
    // Name, postcode and phone fields are shown through UpperText; the others are shown as stored.
    const std::pair<QLineEdit*, QString> texts[] = {
        {E_Nom, UpperText(p.Nom)},
        {E_Prenom, p.Prenom},
        {E_Adresse1, p.Adresse1},
        {E_Adresse2, p.Adresse2},
        {E_CodePostal, UpperText(p.CodePostal)},
        {E_Ville, p.Ville},
        {E_Pays, p.Pays},
        {E_Tel1, UpperText(p.Tel1)},
        {E_Tel2, UpperText(p.Tel2)},
        {E_Mobile, UpperText(p.Mobile)},
        {E_TelPro, UpperText(p.TelPro)},
        {E_Poste, UpperText(p.Poste)},
        {E_Fax, UpperText(p.Fax)},
        {E_eMail, p.eMail},
        {E_Web, p.Web},
        {E_Description, p.Description},
        {E_Annee, AfficheAnnee(p.Annee)},
    };
    for (const auto& [box, text] : texts)
        box->setText(text);
    CheckBox_Prive->setChecked(p.Prive);
    const auto dates = ContactDates(p);
    // Date kind k of the record goes to box pair Dates[k], in the same order.
    for (int kind = 0; kind < kContactDates; ++kind)
        ShowDate(dates[std::size_t(kind)].Date, Dates[kind]);
    // Only a bare file name of the data folder is ever opened; a picture
    // that cannot be decoded leaves the frame empty.
    if (IsBarePhotoName(p.Photo))
        AfficheImage(Photo, kPhotoFrame.left(), kPhotoFrame.top(), kPhotoFrame.height(), kPhotoFrame.width(),
                     LoadPicture(platform::FindFileNoCase(m_d.PersodatDir, p.Photo)));
}

void TF_DataSheet::AfficheAge()
{
    // The age panel starts hidden and is shown again only when a real age is found.
    P_Age->hide();
    // A year that is not exactly 4 characters gives no age, and L_Age keeps its current text.
    if (E_Annee->text().size() != 4) return;
    L_Age->clear();
    const TAge age = BirthAge(m_d.Clock, Dates[dkAnniversaire].Jour->text(),
                              Dates[dkAnniversaire].Mois->text(), E_Annee->text());
    // A birthday and year that form no date also empty the year box; any result other than Age
    // leaves the panel hidden.
    if (age.Check == TAgeCheck::NoDate) {
        E_Annee->clear();
    } else if (age.Check == TAgeCheck::Age) {
        L_Age->setText(age.Text);
        P_Age->show();
    }
}

QString TF_DataSheet::GetEmail() const
{
    return E_eMail->text().trimmed();
}

QString TF_DataSheet::GetUrl() const
{
    return E_Web->text().trimmed();
}

// The buttons are re-checked each time the web tab shows, and enabled only for a non-empty trimmed
// address.
void TF_DataSheet::TabWebShow()
{
    Bouton_Ecrire->setEnabled(!GetEmail().isEmpty());
    Bouton_Visiter->setEnabled(!GetUrl().isEmpty());
    E_eMail->setFocus();
}

void TF_DataSheet::PageInfosChange(int index)
{
    if (PageInfos->widget(index) == TabWeb) TabWebShow();
    // Only tab changes made by the user play the sound.
    if (!m_settingPage) PlayWav(m_d, QStringLiteral("Menu.wav"));
}

void TF_DataSheet::Bouton_EcrireClick()
{
    SendMailTo(GetEmail(), QStringLiteral(" "));
}

void TF_DataSheet::Bouton_VisiterClick()
{
    OpenUrl(GetUrl(), QStringLiteral(" "));
}

void ShowDataSheet(UDeclar& d, qint32 recIndex, const QString& caption, QWidget* parent)
{
    TF_DataSheet sheet(d, parent);
    sheet.setWindowTitle(caption);
    // The tag is set before exec so that the show reads this record.
    sheet.SetTag(recIndex);
    CenterOnScreen(&sheet);
    sheet.exec();
}
