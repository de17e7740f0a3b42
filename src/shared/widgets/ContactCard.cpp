/*
 * Builds the contact form shared by the address book's card and the viewer's sheet.
 * BuildContactCard places every caption, box, the photo frame, the date panels and the tab pages
 * at fixed pixel positions on Form, and returns pointers to them in a TContactCardBoxes. The text
 * and digit boxes themselves come from the caller's TContactBoxMakers, so each window decides how
 * its boxes behave. This code fixes only their names, their lengths (taken from TPersoLayout
 * capacities) and their geometry. AddDate and AddLinkButton handle the repeated date panels and
 * web buttons.
 */
#include "shared/widgets/ContactCard.h"

#include "shared/DateIndexEntries.h"
#include "shared/RecordLayouts.h"
#include "shared/widgets/MoreEdit.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

namespace {

constexpr int kH = kContactEditHeight;
// What can be typed into the e-mail and web boxes; a stored address may be
// longer, up to its field.
constexpr int kLinkTypingLimit = 45;

TContactDateBoxes AddDate(QWidget* form, const TContactBoxMakers& make, QChar separator, const char* name,
                          const char* jour, const char* mois, const QPoint& at)
{
    // Each date is a 58-pixel panel at At. It holds a two-digit day box at x 1 to 25, the
    // separator caption at x 27 and a two-digit month box at x 33 to 57. The panel is kH + 2 high,
    // so the boxes, inset by 1 pixel, fit inside it.
    TContactDateBoxes date;
    date.Panel = new QFrame(form);
    date.Panel->setObjectName(QString::fromLatin1(name));
    date.Panel->setGeometry(at.x(), at.y(), 58, kH + 2);
    date.Jour = make.Digits(date.Panel, jour, 2, QRect(1, 1, 24, kH));
    AddCaption(date.Panel, nullptr, QString(separator), QPoint(27, 4));
    date.Mois = make.Digits(date.Panel, mois, 2, QRect(33, 1, 24, kH));
    return date;
}

QPushButton* AddLinkButton(QWidget* page, const char* name, const QString& caption, const QString& hint,
                           int top)
{
    // Both web buttons are 88 by 25 at x 316, to the right of the 300-pixel boxes that run from x
    // 8 to 308; only Top differs between them.
    auto* button = new QPushButton(caption, page);
    button->setObjectName(QString::fromLatin1(name));
    button->setToolTip(hint);
    button->setGeometry(316, top, 88, 25);
    return button;
}

} // namespace

QLabel* AddCaption(QWidget* parent, const char* name, const QString& caption, const QPoint& at)
{
    auto* label = new QLabel(caption, parent);
    if (name) label->setObjectName(QString::fromLatin1(name));
    label->move(at);
    // Sizing after the move makes the label exactly as wide as its text, so callers give only its
    // top-left point.
    label->adjustSize();
    return label;
}

TContactCardBoxes BuildContactCard(QWidget* form, QChar dateSeparator, const TContactBoxMakers& make)
{
    using L = TPersoLayout;
    TContactCardBoxes b;

    AddCaption(form, "L_Nom", QStringLiteral("Nom"), QPoint(17, 7));
    // Each text box is limited to the capacity of the matching TPersoLayout field.
    b.E_Nom = make.Edit(form, "E_Nom", L::Nom.Capacity, QRect(16, 22, 155, kH));
    AddCaption(form, "L_Prenom", QStringLiteral("Prénom"), QPoint(180, 7));
    b.E_Prenom = make.Edit(form, "E_Prenom", L::Prenom.Capacity, QRect(179, 22, 155, kH));
    b.CheckBox_Prive = new QCheckBox(QStringLiteral("&Fiche Privée"), form);
    b.CheckBox_Prive->setObjectName(QStringLiteral("CheckBox_Prive"));
    b.CheckBox_Prive->setGeometry(341, 24, 92, 17);

    AddCaption(form, "L_Adresse", QStringLiteral("Adresse"), QPoint(17, 47));
    b.E_Adresse1 = make.Edit(form, "E_Adresse1", L::Adresse1.Capacity, QRect(16, 62, 318, kH));
    b.E_Adresse2 = make.Edit(form, "E_Adresse2", L::Adresse2.Capacity, QRect(16, 86, 318, kH));
    b.L_CodePostal = AddCaption(form, "L_CodePostal", QStringLiteral("Code postal"), QPoint(17, 111));
    b.E_CodePostal = make.Edit(form, "E_CodePostal", L::CodePostal.Capacity, QRect(16, 126, 65, kH));
    b.L_Ville = AddCaption(form, "L_Ville", QStringLiteral("Ville"), QPoint(86, 111));
    b.E_Ville = make.Edit(form, "E_Ville", L::Ville.Capacity, QRect(85, 126, 249, kH));
    // Unlike the other captions, the country caption sits to the left of its box, on the same row,
    // rather than above it.
    b.L_Pays = AddCaption(form, "L_Pays", QStringLiteral("Pays"), QPoint(54, 159));
    b.E_Pays = make.Edit(form, "E_Pays", L::Pays.Capacity, QRect(85, 155, 249, kH));

    // The photo frame, and the picture fitted into it.
    auto* frame = new QFrame(form);
    frame->setObjectName(QStringLiteral("P_Photo"));
    frame->setFrameShape(QFrame::Box);
    // The frame is one pixel larger on every side: 341, 59, 80, 80 becomes 340, 58, 82, 82, so its
    // border is drawn around the photo label, not over the picture.
    frame->setGeometry(kContactPhotoFrame.adjusted(-1, -1, 1, 1));
    // The photo label is a child of the form, not of the frame, so kContactPhotoFrame is in form
    // coordinates.
    b.Photo = new QLabel(form);
    b.Photo->setObjectName(QStringLiteral("Photo"));
    b.Photo->setGeometry(kContactPhotoFrame);

    // The three dates, the year with the age, the other date's label.
    AddCaption(form, "L_Anniversaire", QStringLiteral("Anniversaire"), QPoint(17, 184));
    // Dates is indexed by dkAnniversaire, dkFete and dkAutre. The birthday panel at x 15 leaves
    // room on the same row for the year box at x 84 and the age panel at x 132.
    b.Dates[dkAnniversaire] =
        AddDate(form, make, dateSeparator, "Panel_DateAniv", "E_JourAniv", "E_MoisAniv", QPoint(15, 198));
    AddCaption(form, "L_Annee", QStringLiteral("Année"), QPoint(85, 184));
    b.E_Annee = make.Digits(form, "E_Annee", 4, QRect(84, 199, 40, kH));
    b.P_Age = new QWidget(form);
    b.P_Age->setObjectName(QStringLiteral("P_Age"));
    b.P_Age->setGeometry(132, 199, 202, kH);
    AddCaption(b.P_Age, nullptr, QStringLiteral("Age : "), QPoint(0, 4));
    b.L_Age = AddCaption(b.P_Age, "L_Age", QString(), QPoint(32, 4));
    b.L_Age->setFixedWidth(170);
    // The age panel starts hidden and empty; filling L_Age and showing P_Age are left to the
    // window.
    b.P_Age->hide();

    AddCaption(form, "L_Fete", QStringLiteral("Fête"), QPoint(17, 226));
    b.Dates[dkFete] =
        AddDate(form, make, dateSeparator, "Panel_DateFete", "E_JourFete", "E_MoisFete", QPoint(15, 240));
    AddCaption(form, "L_Autre", QStringLiteral("Autre date"), QPoint(85, 226));
    // The other date lines up under the year box at x 84, and its description box follows at x
    // 152.
    b.Dates[dkAutre] =
        AddDate(form, make, dateSeparator, "Panel_DateAutre", "E_JourAutre", "E_MoisAutre", QPoint(84, 240));
    AddCaption(form, "L_Description", QStringLiteral("Description"), QPoint(153, 226));
    b.E_Description = make.Edit(form, "E_Description", L::Description.Capacity, QRect(152, 241, 182, kH));

    // Phones and web, on a page control 8 pixels in from either side.
    b.PageInfos = new QTabWidget(form);
    b.PageInfos->setObjectName(QStringLiteral("PageInfos"));
    // Width 444 - 16 = 428, leaving 8 pixels on either side.
    b.PageInfos->setGeometry(8, 272, kContactCardSize.width() - 16, 136);
    // The style sheet gives every tab the same 120-pixel width, whatever its caption.
    b.PageInfos->tabBar()->setStyleSheet(QStringLiteral("QTabBar::tab { width: 120px; }"));
    // The pages are made inside the page control, so that their boxes take
    // the window's font from the start.
    b.TabTel = new QWidget(b.PageInfos);
    b.TabTel->setObjectName(QStringLiteral("TabTel"));
    b.TabWeb = new QWidget(b.PageInfos);
    b.TabWeb->setObjectName(QStringLiteral("TabWeb"));
    b.PageInfos->addTab(b.TabTel, QStringLiteral("&Téléphones"));
    b.PageInfos->addTab(b.TabWeb, QStringLiteral("   &Web      "));

    QWidget* tel = b.TabTel;
    AddCaption(tel, nullptr, QStringLiteral("Téléphone primaire"), QPoint(9, 6));
    b.E_Tel1 = make.Edit(tel, "E_Tel1", L::Tel1.Capacity, QRect(8, 21, 128, kH));
    AddCaption(tel, nullptr, QStringLiteral("Téléphone secondaire"), QPoint(143, 6));
    b.E_Tel2 = make.Edit(tel, "E_Tel2", L::Tel2.Capacity, QRect(142, 21, 128, kH));
    AddCaption(tel, nullptr, QStringLiteral("Mobile"), QPoint(277, 6));
    b.E_Mobile = make.Edit(tel, "E_Mobile", L::Mobile.Capacity, QRect(276, 21, 128, kH));
    AddCaption(tel, nullptr, QStringLiteral("Téléphone bureau"), QPoint(9, 50));
    b.E_TelPro = make.Edit(tel, "E_TelPro", L::TelPro.Capacity, QRect(8, 65, 128, kH));
    AddCaption(tel, nullptr, QStringLiteral("Poste"), QPoint(143, 50));
    b.E_Poste = make.Edit(tel, "E_Poste", L::Poste.Capacity, QRect(142, 65, 70, kH));
    AddCaption(tel, nullptr, QStringLiteral("Fax"), QPoint(277, 50));
    b.E_Fax = make.Edit(tel, "E_Fax", L::Fax.Capacity, QRect(276, 65, 128, kH));

    QWidget* web = b.TabWeb;
    AddCaption(web, nullptr, QStringLiteral("Adresse e-Mail"), QPoint(9, 6));
    // Both link boxes take kLinkTypingLimit instead of a field capacity.
    b.E_eMail = make.Edit(web, "E_eMail", kLinkTypingLimit, QRect(8, 21, 300, kH));
    AddCaption(web, nullptr, QStringLiteral("Site Web"), QPoint(9, 50));
    b.E_Web = make.Edit(web, "E_Web", kLinkTypingLimit, QRect(8, 65, 300, kH));
    b.Bouton_Ecrire = AddLinkButton(web, "Bouton_Ecrire", QStringLiteral("&Ecrire"),
                                    QStringLiteral("Envoyer un email"), 19);
    b.Bouton_Visiter = AddLinkButton(web, "Bouton_Visiter", QStringLiteral("Vi&siter"),
                                     QStringLiteral("Visiter le site web"), 63);
    return b;
}
