#include "alarmviewer/F_DataSheet.h"

#include "platform/FileNames.h"
#include "shared/ContactEntry.h"
#include "shared/Picture.h"
#include "shared/UDeclar.h"
#include "shared/UtilDate.h"
#include "shared/UtilFil1.h"
#include "shared/widgets/ContactBoxes.h"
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

constexpr int kEditHeight = 21;

QLabel* AddLabel(QWidget* parent, const QString& caption, const QPoint& at)
{
    auto* label = new QLabel(caption, parent);
    label->move(at);
    label->adjustSize();
    return label;
}

template <class Edit = QLineEdit> Edit* AddEdit(QWidget* parent, const char* name, const QRect& geometry)
{
    auto* edit = new Edit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setReadOnly(true);
    edit->setGeometry(geometry);
    return edit;
}

TMoreEdit* AddDigits(QWidget* parent, const char* name, const QRect& geometry)
{
    TMoreEdit* edit = AddEdit<TMoreEdit>(parent, name, geometry);
    edit->SetCharStyle(esNumOnly);
    return edit;
}

void ShowDate(NumDate code, QLineEdit* dayBox, QLineEdit* monthBox)
{
    quint16 day = 0;
    quint16 month = 0;
    if (code != 0) NumDateToDayMonth(code, day, month);
    SetDateFete(dayBox, monthBox, day, month);
}

} // namespace

TF_DataSheet::TF_DataSheet(UDeclar& d, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_d(d)
{
    setObjectName(QStringLiteral("F_DataSheet"));
    setFont(QFont(QStringLiteral("Arial"), 8));
    setFixedSize(kClientWidth, kClientHeight);
    BuildControls();
}

void TF_DataSheet::BuildControls()
{
    const QString separator(m_d.UserFormatSettings.DateSeparator);

    AddLabel(this, QStringLiteral("Nom"), QPoint(17, 7));
    E_Nom = AddEdit(this, "E_Nom", QRect(16, 22, 155, kEditHeight));
    AddLabel(this, QStringLiteral("Prénom"), QPoint(180, 7));
    E_Prenom = AddEdit(this, "E_Prenom", QRect(179, 22, 155, kEditHeight));
    CheckBox_Prive = new QCheckBox(QStringLiteral("&Fiche Privée"), this);
    CheckBox_Prive->setObjectName(QStringLiteral("CheckBox_Prive"));
    CheckBox_Prive->setGeometry(341, 24, 92, 17);
    CheckBox_Prive->setEnabled(false);

    AddLabel(this, QStringLiteral("Adresse"), QPoint(17, 47));
    E_Adresse1 = AddEdit(this, "E_Adresse1", QRect(16, 62, 318, kEditHeight));
    E_Adresse2 = AddEdit(this, "E_Adresse2", QRect(16, 86, 318, kEditHeight));
    AddLabel(this, QStringLiteral("Code postal"), QPoint(17, 111));
    E_CodePostal = AddEdit(this, "E_CodePostal", QRect(16, 126, 65, kEditHeight));
    AddLabel(this, QStringLiteral("Ville"), QPoint(86, 111));
    E_Ville = AddEdit(this, "E_Ville", QRect(85, 126, 249, kEditHeight));
    AddLabel(this, QStringLiteral("Pays"), QPoint(54, 159));
    E_Pays = AddEdit(this, "E_Pays", QRect(85, 155, 249, kEditHeight));

    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("P_Photo"));
    frame->setFrameShape(QFrame::Box);
    frame->setGeometry(kPhotoFrame.adjusted(-1, -1, 1, 1));
    Photo = new QLabel(this);
    Photo->setObjectName(QStringLiteral("Photo"));
    Photo->setGeometry(kPhotoFrame);

    AddLabel(this, QStringLiteral("Anniversaire"), QPoint(17, 184));
    E_JourAniv = AddDigits(this, "E_JourAniv", QRect(16, 199, 24, kEditHeight));
    AddLabel(this, separator, QPoint(43, 203));
    E_MoisAniv = AddDigits(this, "E_MoisAniv", QRect(49, 199, 24, kEditHeight));
    AddLabel(this, QStringLiteral("Année"), QPoint(85, 184));
    E_Annee = AddDigits(this, "E_Annee", QRect(84, 199, 40, kEditHeight));
    P_Age = new QWidget(this);
    P_Age->setObjectName(QStringLiteral("P_Age"));
    P_Age->setGeometry(132, 199, 202, kEditHeight);
    AddLabel(P_Age, QStringLiteral("Age : "), QPoint(0, 4));
    L_Age = AddLabel(P_Age, QString(), QPoint(32, 4));
    L_Age->setObjectName(QStringLiteral("L_Age"));
    L_Age->setFixedWidth(170);
    P_Age->hide();

    AddLabel(this, QStringLiteral("Fête"), QPoint(17, 226));
    E_JourFete = AddDigits(this, "E_JourFete", QRect(16, 241, 24, kEditHeight));
    AddLabel(this, separator, QPoint(43, 245));
    E_MoisFete = AddDigits(this, "E_MoisFete", QRect(49, 241, 24, kEditHeight));
    AddLabel(this, QStringLiteral("Autre date"), QPoint(85, 226));
    E_JourAutre = AddDigits(this, "E_JourAutre", QRect(85, 241, 24, kEditHeight));
    AddLabel(this, separator, QPoint(112, 245));
    E_MoisAutre = AddDigits(this, "E_MoisAutre", QRect(118, 241, 24, kEditHeight));
    AddLabel(this, QStringLiteral("Description"), QPoint(153, 226));
    E_Description = AddEdit(this, "E_Description", QRect(152, 241, 182, kEditHeight));

    PageInfos = new QTabWidget(this);
    PageInfos->setObjectName(QStringLiteral("PageInfos"));
    PageInfos->setGeometry(8, 272, 428, 136);
    PageInfos->tabBar()->setStyleSheet(QStringLiteral("QTabBar::tab { width: 120px; }"));
    TabTel = new QWidget(PageInfos);
    TabTel->setObjectName(QStringLiteral("TabTel"));
    TabWeb = new QWidget(PageInfos);
    TabWeb->setObjectName(QStringLiteral("TabWeb"));
    PageInfos->addTab(TabTel, QStringLiteral("&Téléphones"));
    PageInfos->addTab(TabWeb, QStringLiteral("   &Web      "));

    AddLabel(TabTel, QStringLiteral("Téléphone primaire"), QPoint(9, 6));
    E_Tel1 = AddEdit(TabTel, "E_Tel1", QRect(8, 21, 128, kEditHeight));
    AddLabel(TabTel, QStringLiteral("Téléphone secondaire"), QPoint(143, 6));
    E_Tel2 = AddEdit(TabTel, "E_Tel2", QRect(142, 21, 128, kEditHeight));
    AddLabel(TabTel, QStringLiteral("Mobile"), QPoint(277, 6));
    E_Mobile = AddEdit(TabTel, "E_Mobile", QRect(276, 21, 128, kEditHeight));
    AddLabel(TabTel, QStringLiteral("Téléphone bureau"), QPoint(9, 50));
    E_TelPro = AddEdit(TabTel, "E_TelPro", QRect(8, 65, 128, kEditHeight));
    AddLabel(TabTel, QStringLiteral("Poste"), QPoint(143, 50));
    E_Poste = AddEdit(TabTel, "E_Poste", QRect(142, 65, 70, kEditHeight));
    AddLabel(TabTel, QStringLiteral("Fax"), QPoint(277, 50));
    E_Fax = AddEdit(TabTel, "E_Fax", QRect(276, 65, 128, kEditHeight));

    AddLabel(TabWeb, QStringLiteral("Adresse e-Mail"), QPoint(9, 6));
    E_eMail = AddEdit(TabWeb, "E_eMail", QRect(8, 21, 300, kEditHeight));
    AddLabel(TabWeb, QStringLiteral("Site Web"), QPoint(9, 50));
    E_Web = AddEdit(TabWeb, "E_Web", QRect(8, 65, 300, kEditHeight));
    Bouton_Ecrire = new QPushButton(QStringLiteral("&Ecrire"), TabWeb);
    Bouton_Ecrire->setObjectName(QStringLiteral("Bouton_Ecrire"));
    Bouton_Ecrire->setToolTip(QStringLiteral("Envoyer un email"));
    Bouton_Ecrire->setGeometry(316, 19, 88, 25);
    Bouton_Ecrire->setAutoDefault(false);
    Bouton_Visiter = new QPushButton(QStringLiteral("Vi&siter"), TabWeb);
    Bouton_Visiter->setObjectName(QStringLiteral("Bouton_Visiter"));
    Bouton_Visiter->setToolTip(QStringLiteral("Visiter le site web"));
    Bouton_Visiter->setGeometry(316, 63, 88, 25);
    Bouton_Visiter->setAutoDefault(false);
    connect(Bouton_Ecrire, &QPushButton::clicked, this, &TF_DataSheet::Bouton_EcrireClick);
    connect(Bouton_Visiter, &QPushButton::clicked, this, &TF_DataSheet::Bouton_VisiterClick);
    connect(PageInfos, &QTabWidget::currentChanged, this, &TF_DataSheet::PageInfosChange);

    B_Fermer = new QPushButton(QStringLiteral("Fermer"), this);
    B_Fermer->setObjectName(QStringLiteral("B_Fermer"));
    B_Fermer->setGeometry(356, 418, 80, 25);
    B_Fermer->setDefault(true);
    // Esc is the dialog's own reject: the button is the cancel button too.
    connect(B_Fermer, &QPushButton::clicked, this, &QDialog::reject);
}

void TF_DataSheet::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous()) FormShow();
}

void TF_DataSheet::FormShow()
{
    ClearData();
    m_settingPage = true;
    PageInfos->setCurrentWidget(TabTel);
    m_settingPage = false;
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
    if (index < 0 || index >= m_d.PersoFile.Count() || !m_d.PersoFile.Read(index, m_d.DataPerso)) return;
    const TDataPerso& p = m_d.DataPerso;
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
    ShowDate(p.DateAniv, E_JourAniv, E_MoisAniv);
    ShowDate(p.DateFete, E_JourFete, E_MoisFete);
    ShowDate(p.DateAutre, E_JourAutre, E_MoisAutre);
    // Only a bare file name of the data folder is ever opened; a picture
    // that cannot be decoded leaves the frame empty.
    if (IsBarePhotoName(p.Photo))
        AfficheImage(Photo, kPhotoFrame.left(), kPhotoFrame.top(), kPhotoFrame.height(), kPhotoFrame.width(),
                     LoadPicture(platform::FindFileNoCase(m_d.PersodatDir, p.Photo)));
}

void TF_DataSheet::AfficheAge()
{
    P_Age->hide();
    if (E_Annee->text().size() != 4) return;
    L_Age->clear();
    const TAge age = BirthAge(m_d.Clock, E_JourAniv->text(), E_MoisAniv->text(), E_Annee->text());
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

void TF_DataSheet::TabWebShow()
{
    Bouton_Ecrire->setEnabled(!GetEmail().isEmpty());
    Bouton_Visiter->setEnabled(!GetUrl().isEmpty());
    E_eMail->setFocus();
}

void TF_DataSheet::PageInfosChange(int index)
{
    if (PageInfos->widget(index) == TabWeb) TabWebShow();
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
    sheet.SetTag(recIndex);
    CenterOnScreen(&sheet);
    sheet.exec();
}
