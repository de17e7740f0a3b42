#pragma once

#include "shared/Records.h"

#include <QChar>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <functional>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QString;
class QTabWidget;
class QWidget;
class TMoreEdit;

// The boxes of one contact, their captions, places and sizes, as the address
// book's card and the viewer's contact sheet show them: both windows are
// built from here, so that the sheet looks like the card.

// The client area of both windows.
inline constexpr QSize kContactCardSize{444, 449};
// The frame a photo is fitted into.
inline constexpr QRect kContactPhotoFrame{341, 59, 80, 80};
// The height of a one-line box.
inline constexpr int kContactEditHeight = 21;
// The row of buttons along the bottom: its top, the buttons' size, and the
// left of the last button, 8 pixels from the right edge.
inline constexpr int kContactButtonTop = 418;
inline constexpr QSize kContactButtonSize{80, 25};
inline constexpr int kContactLastButtonLeft = kContactCardSize.width() - 8 - kContactButtonSize.width();

// How a window makes its boxes: a text box of at most MaxLength characters
// (the card's take what is typed, the sheet's only show), and a digit box.
struct TContactBoxMakers
{
    std::function<QLineEdit*(QWidget* parent, const char* name, int maxLength, const QRect& geometry)> Edit;
    std::function<TMoreEdit*(QWidget* parent, const char* name, int maxLength, const QRect& geometry)> Digits;
};

// One date: the day and month boxes on their panel.
struct TContactDateBoxes
{
    QFrame* Panel = nullptr;
    TMoreEdit* Jour = nullptr;
    TMoreEdit* Mois = nullptr;
};

struct TContactCardBoxes
{
    QLineEdit* E_Nom = nullptr;
    QLineEdit* E_Prenom = nullptr;
    QCheckBox* CheckBox_Prive = nullptr;
    QLineEdit* E_Adresse1 = nullptr;
    QLineEdit* E_Adresse2 = nullptr;
    QLabel* L_CodePostal = nullptr;
    QLineEdit* E_CodePostal = nullptr;
    QLabel* L_Ville = nullptr;
    QLineEdit* E_Ville = nullptr;
    QLabel* L_Pays = nullptr;
    QLineEdit* E_Pays = nullptr;
    QLabel* Photo = nullptr;
    TContactDateBoxes Dates[kContactDates]; // birthday, name day, other date
    TMoreEdit* E_Annee = nullptr;
    QWidget* P_Age = nullptr;
    QLabel* L_Age = nullptr;
    QLineEdit* E_Description = nullptr;
    QTabWidget* PageInfos = nullptr;
    QWidget* TabTel = nullptr;
    QWidget* TabWeb = nullptr;
    QLineEdit* E_Tel1 = nullptr;
    QLineEdit* E_Tel2 = nullptr;
    QLineEdit* E_Mobile = nullptr;
    QLineEdit* E_TelPro = nullptr;
    QLineEdit* E_Poste = nullptr;
    QLineEdit* E_Fax = nullptr;
    QLineEdit* E_eMail = nullptr;
    QLineEdit* E_Web = nullptr;
    QPushButton* Bouton_Ecrire = nullptr;
    QPushButton* Bouton_Visiter = nullptr;
};

// A caption at At, as wide as its text; named when Name is given.
QLabel* AddCaption(QWidget* parent, const char* name, const QString& caption, const QPoint& at);

// Makes the contact's boxes on Form with their captions, at their places;
// DateSeparator stands between a day and its month.
TContactCardBoxes BuildContactCard(QWidget* form, QChar dateSeparator, const TContactBoxMakers& make);
