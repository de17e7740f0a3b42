/*
 * A tabbed dialog that edits the envelope layouts stored through the enveloppe routines. The first
 * tab holds the name and the size, with the list of saved layouts laid over them in the same grid
 * cell. The other tabs hold the two fonts and the manual positions of the sender block, the
 * recipient block and the postal-code boxes. While an Auto box is checked, its position fields are
 * disabled and refilled from the enveloppe Calc rules whenever the size changes. GetData and
 * SetData copy between the widgets and DataEnveloppe; EnveloppeIndex names the record a save
 * writes; closing compares GetData with DataEnveloppe to ask about unsaved changes.
 */
#include "printing/Fiche_ConfigEnveloppe.h"
#include "shared/gui/Colors.h"
#include "shared/gui/Sounds.h"

#include "printing/EnveloppeLayouts.h"
#include "shared/MessageBoxes.h"
#include "shared/RecordLayouts.h"
#include "shared/UDeclar.h"
#include "shared/UtilFil1.h"
#include "shared/widgets/HelpContext.h"
#include "shared/widgets/MFontDialog.h"
#include "shared/widgets/MoreEdit.h"
#include "shared/widgets/StoredText.h"
#include "shared/widgets/WindowHelpers.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QValidator>

namespace {

// Shown when the user asks to save on closing but the name is blank or the size is below the
// minimum that CanValidate checks.
const QString kInvalidLayout = QStringLiteral("Cette enveloppe ne peut pas être enregistrée :\r"
                                              "donnez-lui un nom et une taille d'au moins 60 X 90 mm.");
// Shown by SaveData when boxes are on and their height is greater than the envelope's; the save is
// refused.
const QString kBoxTooTall = QStringLiteral("Les cases du code postal ne peuvent pas être plus hautes\r"
                                           "que l'enveloppe : corrigez la hauteur des cases.");

// ---- Pictures (illustrations drawn here) ----------------------------------

QPixmap EnvelopePicture(bool senderBlock, bool recipientBlock, QSize size = QSize(96, 56))
{
    // Draws a grey outline with two flap lines meeting at the centre and a red stamp at the top
    // right. It can also draw four-line blocks: the sender's at the top left and the recipient's
    // from just below the centre.
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setPen(QColor(0x60, 0x60, 0x60));
    p.setBrush(Qt::white);
    // Shrinking the rectangle by 3 keeps the 1-pixel outline inside the pixmap on the right and
    // bottom edges.
    p.drawRect(QRect(QPoint(1, 1), size - QSize(3, 3)));
    p.setPen(QColor(0xC0, 0xC0, 0xC0));
    p.drawLine(1, 1, size.width() / 2, size.height() / 2);
    p.drawLine(size.width() - 3, 1, size.width() / 2, size.height() / 2);
    p.fillRect(QRect(size.width() - 16, 5, 10, 12), QColor(0xE0, 0x60, 0x60));
    const auto block = [&](int x, int y, QColor color) {
        p.setPen(QPen(color, 2));
        for (int i = 0; i < 4; ++i)
            p.drawLine(x, y + i * 5, x + (i == 0 ? 26 : 20), y + i * 5);
    };
    if (senderBlock) block(6, 7, QColor(0x38, 0x44, 0xB1));
    if (recipientBlock) block(size.width() / 2, size.height() / 2 + 2, QColor(0x20, 0x20, 0x20));
    return pixmap;
}

QPixmap AutoPicture()
{
    // A green rounded badge reading AUTO, shown beside a panel while its manual fields are
    // disabled.
    QPixmap pixmap(44, 18);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x2E, 0x8B, 0x57));
    p.drawRoundedRect(QRectF(0.5, 0.5, 43, 17), 4, 4);
    p.setPen(Qt::white);
    p.setFont(QFont(QStringLiteral("Arial"), 7, QFont::Bold));
    p.drawText(QRect(0, 0, 44, 18), Qt::AlignCenter, QStringLiteral("AUTO"));
    return pixmap;
}

QPixmap CasesPicture()
{
    // Five red 14x18 boxes 18 px apart, holding the digits (7+i) mod 10, that is 7, 8, 9, 0, 1.
    QPixmap pixmap(92, 24);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setFont(QFont(QStringLiteral("Arial"), 8));
    for (int i = 0; i < 5; ++i) {
        const QRect box(2 + i * 18, 3, 14, 18);
        p.setPen(QColor(0xD0, 0x30, 0x30));
        p.drawRect(box);
        p.setPen(Qt::black);
        p.drawText(box, Qt::AlignCenter, QString::number((7 + i) % 10));
    }
    return pixmap;
}

// What H (height) or L (pitch) measures on the boxes.
QPixmap MeasurePicture(bool height)
{
    // For H the blue bar runs down the first box's left edge, from y 3 to 21, its full height. For
    // L it runs from the first box's left edge at x 2 to the second box's at x 20, the pitch.
    QPixmap pixmap = CasesPicture();
    QPainter p(&pixmap);
    p.setPen(QPen(QColor(0x38, 0x44, 0xB1), 2));
    if (height)
        p.drawLine(1, 3, 1, 21);
    else
        p.drawLine(2, 1, 20, 1);
    return pixmap;
}

QLabel* Picture(QWidget* parent, const char* name, const QPixmap& pixmap)
{
    auto* label = new QLabel(parent);
    // The Image_ prefix matters: EnablePanel leaves labels with that name enabled, so pictures are
    // never greyed out.
    label->setObjectName(QString::fromLatin1(name));
    label->setPixmap(pixmap);
    return label;
}

TMoreEdit* Digits(QWidget* parent, const char* name)
{
    auto* edit = new TMoreEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->SetCharStyle(esNumOnly);
    // Three characters at most, so a size or position typed here cannot pass 999.
    edit->setMaxLength(3);
    edit->setFixedWidth(40);
    return edit;
}

QPushButton* Button(QWidget* parent, const char* name, const QString& caption, const QString& hint)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setToolTip(hint);
    // With autoDefault off, a button that takes the focus does not become the dialog's default
    // button.
    button->setAutoDefault(false);
    return button;
}

// The digit box's own filter, then a ceiling of 255.
class TByteValidator : public QValidator
{
public:
    TByteValidator(const QValidator* digits, QObject* parent) : QValidator(parent), m_digits(digits) {}

    State validate(QString& input, int& pos) const override
    {
        // The wrapped validator runs first so its own rules still apply. With none wrapped, any
        // text goes straight to the ceiling check.
        const State state = m_digits ? m_digits->validate(input, pos) : Acceptable;
        if (state == Invalid) return state;
        // Example: "25" passes but "256" is Invalid, so the line edit refuses the keystroke that
        // would make it.
        return TextToInt(input) > 255 ? Invalid : state;
    }

private:
    const QValidator* m_digits;
};

} // namespace

TFiche_ConfigEnveloppe::TFiche_ConfigEnveloppe(UDeclar& d, QWidget* parent)
    : TForm(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                        Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                        Qt::WindowContextHelpButtonHint),
      m_d(d)
{
    setObjectName(QStringLiteral("Fiche_ConfigEnveloppe"));
    setWindowTitle(QStringLiteral("Configuration pour l'impression d'une enveloppe"));

    m_classeur = new QTabWidget(this);
    m_classeur->setObjectName(QStringLiteral("Classeur"));
    auto* presentation = new QWidget(m_classeur);
    auto* polices = new QWidget(m_classeur);
    auto* cadrageExp = new QWidget(m_classeur);
    auto* cadrageDest = new QWidget(m_classeur);
    // Each Build function creates a page's widgets and connects their signals before the page is
    // added as a tab.
    BuildPresentation(presentation);
    BuildPolices(polices);
    BuildCadrageExp(cadrageExp);
    BuildCadrageDest(cadrageDest);
    m_classeur->addTab(presentation, QStringLiteral("&Présentation"));
    m_classeur->addTab(polices, QStringLiteral("P&olices"));
    m_classeur->addTab(cadrageExp, QStringLiteral("Cadrage &expéditeur"));
    m_classeur->addTab(cadrageDest, QStringLiteral("Cadrage &destinataire"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_classeur);
    // SetFixedSize makes the window take its contents' size hint and keep it, so the user cannot
    // resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    m_fontDialog = new TMFontDialog(this);
    m_fontDialog->setObjectName(QStringLiteral("MFontDialog1"));

    InstallEnterAsTab(this);
    InstallFormHelp(this);
    // FormCreate runs after every page exists, because it hides widgets on several of them.
    FormCreate();
    CenterOnScreen(this);
}

TFiche_ConfigEnveloppe::~TFiche_ConfigEnveloppe() = default;

void TFiche_ConfigEnveloppe::BuildPresentation(QWidget* page)
{
    auto* orientation = new QGroupBox(QStringLiteral("&Orientation"), page);
    orientation->setObjectName(QStringLiteral("GB_Orientation"));
    auto* image = Picture(orientation, "Image_Orientation", EnvelopePicture(true, true, QSize(64, 40)));
    m_portrait = new QRadioButton(QStringLiteral("Horizontale"), orientation);
    m_portrait->setObjectName(QStringLiteral("RB_Portrait"));
    // Horizontale (RB_Portrait) is checked at first; GetData stores it as 0 and Verticale as 1.
    m_portrait->setChecked(true);
    m_paysage = new QRadioButton(QStringLiteral("Verticale"), orientation);
    m_paysage->setObjectName(QStringLiteral("RB_Paysage"));
    auto* orientationLayout = new QHBoxLayout(orientation);
    orientationLayout->addWidget(image);
    auto* radios = new QVBoxLayout;
    radios->addWidget(m_portrait);
    radios->addWidget(m_paysage);
    orientationLayout->addLayout(radios);

    // The name and size, with the list of layouts in the same place.
    auto* area = new QWidget(page);
    auto* nameArea = new QWidget(area);
    auto* nameLabel = new QLabel(QStringLiteral("Nom de l'enveloppe"), nameArea);
    m_nom = new QLineEdit(nameArea);
    m_nom->setObjectName(QStringLiteral("E_Nom"));
    // Typing is capped at the record's name capacity; GetData also cuts the name to 25 characters.
    m_nom->setMaxLength(TEnveloppeLayout::Nom.Capacity);
    m_nom->setValidator(new TStoredTextValidator(-1, m_nom));
    auto* sizeLabel = new QLabel(QStringLiteral(" &Taille de l'enveloppe  ( minimum  60 X 90 )"), nameArea);
    m_hauteur = Digits(nameArea, "E_HauteurEnveloppe");
    m_largeur = Digits(nameArea, "E_LargeurEnveloppe");
    // The &Taille mnemonic moves the focus to the height field.
    sizeLabel->setBuddy(m_hauteur);
    auto* sizeRow = new QHBoxLayout;
    sizeRow->addWidget(new QLabel(QStringLiteral("Hauteur"), nameArea));
    sizeRow->addWidget(m_hauteur);
    sizeRow->addWidget(new QLabel(QStringLiteral("mm   X   Largeur"), nameArea));
    sizeRow->addWidget(m_largeur);
    sizeRow->addWidget(new QLabel(QStringLiteral("mm"), nameArea));
    sizeRow->addStretch(1);
    auto* nameLayout = new QVBoxLayout(nameArea);
    nameLayout->setContentsMargins(0, 0, 0, 0);
    nameLayout->addWidget(nameLabel);
    nameLayout->addWidget(m_nom);
    nameLayout->addSpacing(8);
    nameLayout->addWidget(sizeLabel);
    nameLayout->addLayout(sizeRow);
    nameLayout->addStretch(1);

    m_pListe = new QFrame(area);
    m_pListe->setObjectName(QStringLiteral("P_Liste"));
    m_pListe->setFrameShape(QFrame::StyledPanel);
    m_pListe->setAutoFillBackground(true);
    m_liste = new QListWidget(m_pListe);
    m_liste->setObjectName(QStringLiteral("L_Liste"));
    auto* listLayout = new QVBoxLayout(m_pListe);
    listLayout->addWidget(new QLabel(QStringLiteral("Liste des enveloppes :"), m_pListe));
    listLayout->addWidget(m_liste);

    auto* areaLayout = new QGridLayout(area);
    areaLayout->setContentsMargins(0, 0, 0, 0);
    areaLayout->addWidget(nameArea, 0, 0);
    // Both widgets share cell (0,0). The list frame is hidden until ListeShow shows it and raises
    // it over the name and size.
    areaLayout->addWidget(m_pListe, 0, 0, Qt::AlignTop);
    // The minimum height leaves room for the list frame, which FormCreate fixes at 140 px.
    area->setMinimumHeight(140);

    auto* bottom = new QFrame(page);
    bottom->setObjectName(QStringLiteral("P_Bas"));
    m_bListe = Button(bottom, "B_Liste", QStringLiteral("&Liste"),
                      QStringLiteral("Affiche la liste des enveloppes"));
    m_bSupprimer = Button(bottom, "B_Supprimer", QStringLiteral("&Supprimer"),
                          QStringLiteral("Supprime l'enveloppe sélectionnée"));
    m_bModifier = Button(bottom, "B_Modifier", QStringLiteral("&Modifier"),
                         QStringLiteral("Charge l'enveloppe sélectionnée pour la modifier"));
    m_bValider =
        Button(bottom, "B_Valider", QStringLiteral("&Valider"), QStringLiteral("Valide les modifications"));
    m_bFermer = Button(bottom, "B_Fermer", QStringLiteral("&Fermer"), QStringLiteral("Ferme la fenêtre"));
    auto* buttons = new QHBoxLayout(bottom);
    buttons->setContentsMargins(0, 0, 0, 0);
    for (QPushButton* button : {m_bListe, m_bSupprimer, m_bModifier, m_bValider, m_bFermer})
        buttons->addWidget(button);

    auto* top = new QHBoxLayout;
    top->addWidget(orientation);
    top->addWidget(area, 1);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(top);
    layout->addStretch(1);
    layout->addWidget(bottom);

    // Typing is forced to upper case. setText calls this slot again with the upper-case text, and
    // that second call only updates Valider. The cursor is put back because setText moves it to
    // the end.
    connect(m_nom, &QLineEdit::textChanged, this, [this](const QString& text) {
        const QString upper = UpperText(text);
        if (upper != text) {
            const int cursor = m_nom->cursorPosition();
            m_nom->setText(upper);
            m_nom->setCursorPosition(cursor);
            return;
        }
        UpdateValider();
    });
    for (TMoreEdit* size : {m_hauteur, m_largeur})
        connect(size, &QLineEdit::textChanged, this, [this] {
            AfficheAutoExp();
            AfficheAutoDest();
            UpdateValider();
        });
    // The filter catches the name field losing the focus, which runs E_NomExit.
    m_nom->installEventFilter(this);
    connect(m_bListe, &QPushButton::clicked, this, &TFiche_ConfigEnveloppe::B_ListeClick);
    connect(m_bModifier, &QPushButton::clicked, this, &TFiche_ConfigEnveloppe::B_ModifierClick);
    connect(m_bSupprimer, &QPushButton::clicked, this, &TFiche_ConfigEnveloppe::B_SupprimerClick);
    connect(m_bValider, &QPushButton::clicked, this, &TFiche_ConfigEnveloppe::B_ValiderClick);
    connect(m_bFermer, &QPushButton::clicked, this, &TFiche_ConfigEnveloppe::B_FermerClick);
}

void TFiche_ConfigEnveloppe::BuildPolices(QWidget* page)
{
    auto* layout = new QHBoxLayout(page);
    // The same code builds the sender group and then the recipient group; the flag chooses the
    // object names and the members that receive the widgets.
    for (const bool sender : {true, false}) {
        auto* group =
            new QGroupBox(sender ? QStringLiteral(" &Expéditeur ") : QStringLiteral(" &Destinataire "), page);
        group->setObjectName(sender ? QStringLiteral("GB_Expediteur") : QStringLiteral("GB_Destinataire"));
        QFont bold = group->font();
        bold.setBold(true);
        group->setFont(bold);
        auto* police = new QLabel(group);
        police->setObjectName(sender ? QStringLiteral("L_PoliceExp") : QStringLiteral("L_PoliceDest"));
        auto* taille = new QLabel(group);
        taille->setObjectName(sender ? QStringLiteral("L_TailleExp") : QStringLiteral("L_TailleDest"));
        auto* exemple = new QGroupBox(QStringLiteral(" Exemple "), group);
        exemple->setObjectName(sender ? QStringLiteral("P_ExempleExp") : QStringLiteral("P_ExempleDest"));
        // Fixed height, so a large sample font cannot change the group's size.
        exemple->setFixedHeight(70);
        auto* sample = new QLabel(QStringLiteral("AaBbYyZz"), exemple);
        sample->setObjectName(sender ? QStringLiteral("L_ExempleExp") : QStringLiteral("L_ExempleDest"));
        sample->setAlignment(Qt::AlignCenter);
        auto* sampleLayout = new QVBoxLayout(exemple);
        sampleLayout->addWidget(sample);
        auto* button = Button(group, sender ? "Bouton_PoliceExp" : "Bouton_PoliceDest",
                              QStringLiteral("Police "), QString());
        auto* boldBox = new QCheckBox(QStringLiteral("Imprimer le nom en gras"), group);
        boldBox->setObjectName(sender ? QStringLiteral("CB_ExpBold") : QStringLiteral("CB_DestBold"));
        // Only the group's caption is bold: the bold weight is set off
        // explicitly, or the controls would inherit it.
        QFont normal = page->font();
        normal.setBold(false);
        for (QWidget* w : std::initializer_list<QWidget*>{police, taille, exemple, button, boldBox})
            w->setFont(normal);

        auto* grid = new QGridLayout(group);
        auto* policeCaption = new QLabel(QStringLiteral("Police"), group);
        auto* tailleCaption = new QLabel(QStringLiteral("Taille"), group);
        policeCaption->setFont(normal);
        tailleCaption->setFont(normal);
        grid->addWidget(policeCaption, 0, 0);
        grid->addWidget(police, 0, 1);
        grid->addWidget(tailleCaption, 1, 0);
        grid->addWidget(taille, 1, 1);
        grid->addWidget(exemple, 2, 0, 1, 2);
        grid->addWidget(button, 3, 0, 1, 2, Qt::AlignLeft);
        grid->addWidget(boldBox, 4, 0, 1, 2);
        grid->setColumnStretch(1, 1);
        grid->setRowStretch(5, 1);
        layout->addWidget(group);
        // sender is captured by value, so each button opens the font dialog for its own font.
        connect(button, &QPushButton::clicked, this, [this, sender] { ABouton_PoliceClick(sender); });
        if (sender) {
            m_policeExp = police;
            m_tailleExp = taille;
            m_exempleExp = sample;
            m_expBold = boldBox;
        } else {
            m_policeDest = police;
            m_tailleDest = taille;
            m_exempleDest = sample;
            m_destBold = boldBox;
        }
    }
}

void TFiche_ConfigEnveloppe::BuildCadrageExp(QWidget* page)
{
    m_cadrageExp = new QFrame(page);
    m_cadrageExp->setObjectName(QStringLiteral("P_CadrageExp"));
    QFrame* panel = m_cadrageExp;
    auto* title = new QLabel(QStringLiteral("Adresse Expéditeur"), panel);
    QFont titleFont = title->font();
    titleFont.setBold(true);
    titleFont.setUnderline(true);
    title->setFont(titleFont);
    m_xExp = Digits(panel, "E_XExp");
    m_yExp = Digits(panel, "E_YExp");
    auto* imageExp = Picture(panel, "Image_Exp", EnvelopePicture(true, false));
    auto* manuel = new QLabel(QStringLiteral(" Cadrage Manuel "), panel);
    m_imageAutoExp = Picture(panel, "Image_AutoExp", AutoPicture());
    m_autoExp = new QCheckBox(QStringLiteral("Cadrage &Automatique"), panel);
    m_autoExp->setObjectName(QStringLiteral("CB_AutoExp"));
    // Auto starts checked; FormShow sets the fields' enabled state from it.
    m_autoExp->setChecked(true);
    m_notImprimeExp =
        new QCheckBox(QStringLiteral("Ne pas imprimer les coordonnées de l' Expéditeur"), panel);
    m_notImprimeExp->setObjectName(QStringLiteral("CB_NotImprimeExp"));

    auto* grid = new QGridLayout(panel);
    grid->addWidget(title, 0, 0, 1, 4);
    grid->addWidget(manuel, 1, 0, 1, 2);
    grid->addWidget(m_imageAutoExp, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Distance X : "), panel), 2, 0);
    grid->addWidget(m_xExp, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("mm"), panel), 2, 2);
    grid->addWidget(new QLabel(QStringLiteral("Distance Y : "), panel), 3, 0);
    grid->addWidget(m_yExp, 3, 1);
    grid->addWidget(new QLabel(QStringLiteral("mm"), panel), 3, 2);
    grid->addWidget(imageExp, 2, 3, 2, 1);
    grid->addWidget(m_autoExp, 4, 0, 1, 4);
    grid->addWidget(m_notImprimeExp, 5, 0, 1, 4);
    grid->setColumnStretch(3, 1);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(panel);
    layout->addStretch(1);

    // Turning Auto on disables the manual fields and refills them from the height. Turning it off
    // keeps the last values for editing.
    connect(m_autoExp, &QCheckBox::toggled, this, [this](bool checked) {
        CorrectionsExpEnabled(!checked);
        AfficheAutoExp();
    });
}

void TFiche_ConfigEnveloppe::BuildCadrageDest(QWidget* page)
{
    m_cadrageDest = new QFrame(page);
    m_cadrageDest->setObjectName(QStringLiteral("P_CadrageDest"));
    QFrame* panel = m_cadrageDest;
    m_xDest = Digits(panel, "E_XDest");
    m_yDest = Digits(panel, "E_YDest");
    m_interLigne = Digits(panel, "E_InterLigne");
    // One byte holds the spacing: a key that would pass 255 is refused.
    m_interLigne->setValidator(new TByteValidator(m_interLigne->validator(), m_interLigne));
    auto* imageDest = Picture(panel, "Image_Dest", EnvelopePicture(false, true));
    m_imageAutoDest = Picture(panel, "Image_AutoDest", AutoPicture());
    m_autoDest = new QCheckBox(QStringLiteral("Cadrage &Automatique"), panel);
    m_autoDest->setObjectName(QStringLiteral("CB_AutoDest"));
    m_autoDest->setChecked(true);

    // The box panel is a child of the recipient panel, so EnablePanel on the recipient panel does
    // not reach the box fields; CorrectionsCpEnabled handles them.
    m_codePostal = new QFrame(panel);
    m_codePostal->setObjectName(QStringLiteral("P_CodePostal"));
    m_codePostal->setFrameShape(QFrame::StyledPanel);
    QFrame* boxes = m_codePostal;
    m_codePostalEnCase = new QCheckBox(QStringLiteral("Code Postal dans des cases"), boxes);
    m_codePostalEnCase->setObjectName(QStringLiteral("CB_CodePostalEnCase"));
    m_xCase = Digits(boxes, "E_XCase");
    m_yCase = Digits(boxes, "E_YCase");
    m_hCase = Digits(boxes, "E_HCase");
    m_lCase = Digits(boxes, "E_LCase");
    auto* imageCases = Picture(boxes, "Image_Cases", CasesPicture());
    m_imageHCode = Picture(boxes, "Image_HCode", MeasurePicture(true));
    m_imageLCode = Picture(boxes, "Image_LCode", MeasurePicture(false));
    m_imageAutoCase = Picture(boxes, "Image_AutoCase", AutoPicture());
    auto* boxGrid = new QGridLayout(boxes);
    boxGrid->addWidget(m_codePostalEnCase, 0, 0, 1, 4);
    boxGrid->addWidget(m_imageAutoCase, 0, 4);
    boxGrid->addWidget(
        new QLabel(QStringLiteral("Coordonnées du coin supérieur gauche de la première case"), boxes), 1, 0,
        1, 5);
    boxGrid->addWidget(new QLabel(QStringLiteral("X"), boxes), 2, 0);
    boxGrid->addWidget(m_xCase, 2, 1);
    boxGrid->addWidget(new QLabel(QStringLiteral("mm"), boxes), 2, 2);
    boxGrid->addWidget(new QLabel(QStringLiteral("Y"), boxes), 3, 0);
    boxGrid->addWidget(m_yCase, 3, 1);
    boxGrid->addWidget(new QLabel(QStringLiteral("mm"), boxes), 3, 2);
    boxGrid->addWidget(new QLabel(QStringLiteral("Hauteur cases :    H"), boxes), 4, 0);
    boxGrid->addWidget(m_hCase, 4, 1);
    boxGrid->addWidget(new QLabel(QStringLiteral("mm"), boxes), 4, 2);
    boxGrid->addWidget(new QLabel(QStringLiteral("Largeur entre 2 cases :  L"), boxes), 5, 0);
    boxGrid->addWidget(m_lCase, 5, 1);
    boxGrid->addWidget(new QLabel(QStringLiteral("mm"), boxes), 5, 2);
    // The box picture, with what H and L measure drawn over it while their
    // boxes have the focus.
    boxGrid->addWidget(imageCases, 2, 3, 4, 2, Qt::AlignCenter);
    // The three pictures share one cell. The H and L pictures are hidden by FormShow, and
    // eventFilter shows one of them while its field has the focus.
    boxGrid->addWidget(m_imageHCode, 2, 3, 4, 2, Qt::AlignCenter);
    boxGrid->addWidget(m_imageLCode, 2, 3, 4, 2, Qt::AlignCenter);

    auto* grid = new QGridLayout(panel);
    grid->addWidget(new QLabel(QStringLiteral("Distance X : "), panel), 0, 0);
    grid->addWidget(m_xDest, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("mm"), panel), 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("Distance Y : "), panel), 1, 0);
    grid->addWidget(m_yDest, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("mm"), panel), 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Hauteur interligne"), panel), 2, 0);
    grid->addWidget(m_interLigne, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("mm"), panel), 2, 2);
    grid->addWidget(imageDest, 0, 3, 3, 1);
    grid->addWidget(m_imageAutoDest, 0, 4);
    grid->addWidget(m_autoDest, 3, 0, 1, 5);
    grid->addWidget(m_codePostal, 4, 0, 1, 5);
    grid->setColumnStretch(3, 1);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(panel);
    layout->addStretch(1);

    connect(m_autoDest, &QCheckBox::toggled, this, [this](bool checked) {
        CorrectionsDestEnabled(!checked);
        AfficheAutoDest();
    });
    // Turning boxes on makes their fields editable and, while Auto is on, moves the recipient's X
    // to the first box's X.
    connect(m_codePostalEnCase, &QCheckBox::toggled, this, [this](bool checked) {
        CorrectionsCpEnabled(checked);
        AfficheAutoDest();
    });
    // While boxes and Auto are both on, the recipient's X follows the box X as it is typed.
    connect(m_xCase, &QLineEdit::textChanged, this, [this] { AfficheAutoDest(); });
    // The filter shows what H or L measures while its field has the focus.
    m_hCase->installEventFilter(this);
    m_lCase->installEventFilter(this);
}

void TFiche_ConfigEnveloppe::FormCreate()
{
    SetHelpContext(this, kHelpContext);
    m_pListe->hide();
    // The same height the layout area reserves as its minimum, so the overlay fits the area.
    m_pListe->setFixedHeight(140);
    // The Canadian address has no postal-code boxes.
    if (IsCanada(m_d.LandCountry)) m_codePostal->hide();
    // Modifier and Supprimer act on the list and only appear in list mode.
    m_bModifier->hide();
    m_bSupprimer->hide();
}

void TFiche_ConfigEnveloppe::FormShow()
{
    // Liste needs at least one saved layout.
    m_bListe->setEnabled(enveloppe::Count(m_d) >= 1);
    ListeHide();
    m_classeur->setCurrentIndex(0);
    ClearData();
    // DataEnveloppe is set to the blank form's contents, so ModifData reports a change only once
    // the user edits something.
    m_d.DataEnveloppe = GetData();
    m_nom->setFocus();
    // The enabled states are set here explicitly, because setChecked(true) in ClearData emits no
    // toggled signal when the box was already checked.
    CorrectionsExpEnabled(!m_autoExp->isChecked());
    CorrectionsDestEnabled(!m_autoDest->isChecked());
    CorrectionsCpEnabled(m_codePostalEnCase->isChecked());
    // Both measure pictures start hidden; the focus filter shows them.
    m_imageHCode->hide();
    m_imageLCode->hide();
}

// ---- Automatic placement --------------------------------------------------

quint16 TFiche_ConfigEnveloppe::GetHauteurEnveloppe() const
{
    // The field holds at most three digits, so the 16-bit cast keeps every value up to 999.
    return quint16(TextToInt(m_hauteur->text()));
}

quint16 TFiche_ConfigEnveloppe::GetLargeurEnveloppe() const
{
    return quint16(TextToInt(m_largeur->text()));
}

quint16 TFiche_ConfigEnveloppe::CalcExpY(quint16 h) const
{
    return enveloppe::CalcExpY(h);
}

quint16 TFiche_ConfigEnveloppe::CalcDestX(quint16 w) const
{
    // The box switch and the box X are read from the form, so the recipient's X follows the box
    // whenever boxes are on.
    return enveloppe::CalcDestX(w, m_codePostalEnCase->isChecked(), TextToInt(m_xCase->text()));
}

quint16 TFiche_ConfigEnveloppe::CalcDestY(quint16 h) const
{
    return enveloppe::CalcDestY(h);
}

quint16 TFiche_ConfigEnveloppe::CalcInterLigne(quint16 h) const
{
    return enveloppe::CalcInterLigne(h);
}

void TFiche_ConfigEnveloppe::SetExpY()
{
    // Sender X and Y both get a tenth of the height: 110 gives 11 for each.
    const QString value = QString::number(CalcExpY(GetHauteurEnveloppe()));
    m_yExp->setText(value);
    m_xExp->setText(value);
}

void TFiche_ConfigEnveloppe::SetDestX()
{
    m_xDest->setText(QString::number(CalcDestX(GetLargeurEnveloppe())));
}

void TFiche_ConfigEnveloppe::SetDestY()
{
    m_yDest->setText(QString::number(CalcDestY(GetHauteurEnveloppe())));
}

void TFiche_ConfigEnveloppe::SetInterLigne()
{
    m_interLigne->setText(QString::number(CalcInterLigne(GetHauteurEnveloppe())));
}

void TFiche_ConfigEnveloppe::AfficheAutoExp()
{
    // With Auto off, the fields keep what was typed.
    if (m_autoExp->isChecked()) SetExpY();
}

void TFiche_ConfigEnveloppe::AfficheAutoDest()
{
    // With Auto off, Y, X and the spacing keep what was typed.
    if (!m_autoDest->isChecked()) return;
    SetDestY();
    SetDestX();
    SetInterLigne();
}

namespace {

// Every label (not the pictures) and digit box placed directly on Panel.
void EnablePanel(QWidget* panel, bool flag)
{
    // Only direct children are touched, so nested frames such as the postal-code panel keep their
    // own state. Labels named Image_ stay enabled.
    for (QLabel* label : panel->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
        if (!label->objectName().startsWith(QLatin1String("Image_"))) label->setEnabled(flag);
    for (TMoreEdit* edit : panel->findChildren<TMoreEdit*>(QString(), Qt::FindDirectChildrenOnly))
        edit->setEnabled(flag);
}

} // namespace

void TFiche_ConfigEnveloppe::CorrectionsExpEnabled(bool flag)
{
    EnablePanel(m_cadrageExp, flag);
    // The AUTO badge shows exactly while the manual fields are disabled.
    m_imageAutoExp->setVisible(!flag);
}

void TFiche_ConfigEnveloppe::CorrectionsDestEnabled(bool flag)
{
    EnablePanel(m_cadrageDest, flag);
    m_imageAutoDest->setVisible(!flag);
}

void TFiche_ConfigEnveloppe::CorrectionsCpEnabled(bool flag)
{
    // Here the flag is the box switch itself, so the badge shows while boxes are off. The checkbox
    // is neither a label nor a digit field, so it stays usable for turning the boxes back on.
    EnablePanel(m_codePostal, flag);
    m_imageAutoCase->setVisible(!flag);
}

// ---- Form and record --------------------------------------------------------

bool TFiche_ConfigEnveloppe::CanValidate() const
{
    // The rule kInvalidLayout states: a non-blank name and a size of at least 60 mm high by 90 mm
    // wide.
    return !m_nom->text().trimmed().isEmpty() && GetHauteurEnveloppe() >= enveloppe::kMinHauteur &&
           GetLargeurEnveloppe() >= enveloppe::kMinLargeur;
}

void TFiche_ConfigEnveloppe::UpdateValider()
{
    // Called after every change to the name or the size, so Valider follows the form as it is
    // typed.
    m_bValider->setEnabled(CanValidate());
}

TDataEnveloppe TFiche_ConfigEnveloppe::GetData() const
{
    // Each number keeps what its field holds: 16 bits, or 8 for the spacing.
    const auto word = [](const QLineEdit* edit) { return quint16(TextToInt(edit->text())); };
    TDataEnveloppe r;
    // Trimmed and cut to 25 characters, the same cut AutomaticLayout makes.
    r.Nom = m_nom->text().trimmed().left(25);
    r.Orientation = m_portrait->isChecked() ? 0 : 1;
    r.Largeur = word(m_largeur);
    r.Hauteur = word(m_hauteur);
    r.ExpFontName = m_policeExp->text();
    // Font sizes and names come from the labels' text, so they are whatever ShowFont last wrote
    // there.
    r.ExpFontSize = TextToInt(m_tailleExp->text());
    r.ExpFontColor = qint32(m_expFont.Color);
    r.ExpFontStyle = m_expFont.Style;
    r.ExpBold = m_expBold->isChecked();
    r.ImprimeExp = !m_notImprimeExp->isChecked();
    r.DestFontName = m_policeDest->text();
    r.DestFontSize = TextToInt(m_tailleDest->text());
    r.DestFontColor = qint32(m_destFont.Color);
    r.DestFontStyle = m_destFont.Style;
    r.DestBold = m_destBold->isChecked();
    r.AutoExp = m_autoExp->isChecked();
    r.XExp = word(m_xExp);
    r.YExp = word(m_yExp);
    r.AutoDest = m_autoDest->isChecked();
    r.XDest = word(m_xDest);
    r.YDest = word(m_yDest);
    // The cast is to 8 bits; TByteValidator keeps the field at 255 or less, so no value is lost.
    r.InterLigne = quint8(TextToInt(m_interLigne->text()));
    r.CodePostalEnCase = m_codePostalEnCase->isChecked();
    r.HCase = word(m_hCase);
    r.LCase = word(m_lCase);
    r.XCase = word(m_xCase);
    r.YCase = word(m_yCase);
    return r;
}

void TFiche_ConfigEnveloppe::ShowFont(bool sender)
{
    // Writes the font's name and size into the labels that GetData reads back, and draws the
    // sample in that font and colour.
    const TCanvasFont& font = sender ? m_expFont : m_destFont;
    QLabel* sample = sender ? m_exempleExp : m_exempleDest;
    (sender ? m_policeExp : m_policeDest)->setText(font.Name);
    (sender ? m_tailleExp : m_tailleDest)->setText(QString::number(font.Size));
    sample->setFont(font.ToQFont());
    QPalette palette = sample->palette();
    palette.setColor(QPalette::WindowText, TColorToQColor(font.Color));
    sample->setPalette(palette);
}

void TFiche_ConfigEnveloppe::SetData()
{
    const TDataEnveloppe& r = m_d.DataEnveloppe;
    const auto number = [](TMoreEdit* edit, qint64 value) { edit->setText(QString::number(value)); };
    m_nom->setText(r.Nom);
    m_portrait->setChecked(r.Orientation == 0);
    m_paysage->setChecked(r.Orientation != 0);
    // Setting the sizes fires their textChanged slots, which may overwrite position fields while
    // Auto is on.
    number(m_largeur, r.Largeur);
    number(m_hauteur, r.Hauteur);
    // The font is rebuilt from the record and shown; GetData reads its name and size back from the
    // labels.
    m_expFont = TCanvasFont{r.ExpFontName, r.ExpFontSize, TColor(r.ExpFontColor), r.ExpFontStyle};
    ShowFont(true);
    m_expBold->setChecked(r.ExpBold);
    m_destFont = TCanvasFont{r.DestFontName, r.DestFontSize, TColor(r.DestFontColor), r.DestFontStyle};
    ShowFont(false);
    m_destBold->setChecked(r.DestBold);
    m_autoExp->setChecked(r.AutoExp);
    // The sender's stored places are written after its Auto box is set, so a recomputation started
    // by that toggle does not replace them.
    number(m_yExp, r.YExp);
    number(m_xExp, r.XExp);
    m_notImprimeExp->setChecked(!r.ImprimeExp);
    m_autoDest->setChecked(r.AutoDest);
    number(m_yDest, r.YDest);
    number(m_xDest, r.XDest);
    number(m_interLigne, r.InterLigne);
    m_codePostalEnCase->setChecked(r.CodePostalEnCase);
    number(m_hCase, r.HCase);
    number(m_lCase, r.LCase);
    number(m_xCase, r.XCase);
    number(m_yCase, r.YCase);
}

void TFiche_ConfigEnveloppe::ClearData()
{
    m_nom->clear();
    // Clearing the sizes fires the size slots, which recompute the automatic fields and switch
    // Valider off.
    m_hauteur->clear();
    m_largeur->clear();
    // The blank form's fonts are Arial 8 for the sender and Arial 10 for the recipient, with
    // colour 0 and style 0. The bold boxes are off, unlike in DefaultLayout.
    m_expFont = TCanvasFont{QStringLiteral("Arial"), 8, 0, 0};
    ShowFont(true);
    m_destFont = TCanvasFont{QStringLiteral("Arial"), 10, 0, 0};
    ShowFont(false);
    m_expBold->setChecked(false);
    m_destBold->setChecked(false);
    m_autoExp->setChecked(true);
    m_autoDest->setChecked(true);
    m_notImprimeExp->setChecked(false);
    m_codePostalEnCase->setChecked(false);
    for (TMoreEdit* edit : {m_xCase, m_yCase, m_hCase, m_lCase})
        edit->clear();
    // EnveloppeIndex becomes the record count, the slot after the last one, which is where the
    // next save writes.
    m_d.EnveloppeIndex = enveloppe::Count(m_d);
    // Valider stays off until the name and the size pass CanValidate.
    m_bValider->setEnabled(false);
}

bool TFiche_ConfigEnveloppe::ModifData() const
{
    // Compares the record built from the widgets with the one recorded when the form was last
    // loaded, cleared or saved.
    return !(GetData() == m_d.DataEnveloppe);
}

bool TFiche_ConfigEnveloppe::SaveData(qint32 index)
{
    TDataEnveloppe r = GetData();
    // A blank name saves nothing and shows no message.
    if (r.Nom.isEmpty()) return false;
    // Example: boxes on, a box height of 70 and an envelope height of 60 are refused.
    if (r.CodePostalEnCase && r.HCase > r.Hauteur) {
        ShowWarning(kBoxTooTall);
        return false;
    }
    // A zero X or Y switches the sender block to automatic: a height of 110 gives 11 and 11.
    if (r.YExp == 0 || r.XExp == 0) {
        r.AutoExp = true;
        r.XExp = r.YExp = CalcExpY(r.Hauteur);
    }
    // The recipient's block works the same way: 110 by 220 gives Y 43 and X 88, or the box X when
    // boxes are on, because CalcDestX reads the checkbox.
    if (r.YDest == 0 || r.XDest == 0) {
        r.AutoDest = true;
        r.YDest = CalcDestY(r.Hauteur);
        r.XDest = CalcDestX(r.Largeur);
    }
    // A negative index, meaning nothing is being edited, becomes the count, so the record goes
    // after the last one.
    if (index < 0) {
        index = enveloppe::Count(m_d);
        m_d.EnveloppeIndex = index;
    }
    // Writes the record at index, the slot given by the count when the layout is new.
    const platform::TWriteResult saved = m_d.EnveloppeFile.Replace(index, r);
    if (!saved.Done) {
        ShowError(QStringLiteral("Erreur lors de l'écriture dans le fichier"));
        return false;
    }
    // The record was written and only the reopening failed; that is reported without failing the
    // save.
    if (!saved.Reopened) ShowError(ReopenFailedMessage(m_d.EnveloppeFileName, saved.Cause));
    PlayWav(m_d, QStringLiteral("Record.wav"));
    // The form is blanked and its blank state recorded as unmodified, ready for the next layout.
    ClearData();
    m_d.DataEnveloppe = GetData();
    // At least one layout now exists, so the list can be opened.
    m_bListe->setEnabled(true);
    return true;
}

// ---- Name lookup, list, buttons -----------------------------------------------

void TFiche_ConfigEnveloppe::E_NomExit()
{
    // Guards against running again while the question box or the text change below is still in
    // progress.
    if (m_inNomExit) return;
    m_inNomExit = true;
    const QString name = m_nom->text().trimmed();
    if (name != m_nom->text()) m_nom->setText(name);
    // The lookup is exact on the trimmed name; typing already forces upper case, matching how
    // names are stored.
    const qint32 found = enveloppe::NomExiste(m_d, name);
    if (found >= 0) {
        if (ShowConfirmation(QStringLiteral("Cette enveloppe existe déjà,\rvoulez-vous la modifier ?")) ==
            mrYes) {
            // Set before ReadRecord, which overwrites it with found, or with -1 when the read
            // fails.
            m_d.EnveloppeIndex = found;
            // A layout that cannot be read shows the default one, saved as a new layout.
            static_cast<void>(enveloppe::ReadRecord(m_d, found));
            // Loading the record fires the field slots, which may refill the automatic fields from
            // its size.
            SetData();
        } else {
            // Saving now adds a second layout of that name.
            m_d.EnveloppeIndex = enveloppe::Count(m_d);
            m_nom->setFocus();
            m_nom->selectAll();
        }
    }
    m_inNomExit = false;
}

void TFiche_ConfigEnveloppe::ABouton_PoliceClick(bool sender)
{
    TCanvasFont& font = sender ? m_expFont : m_destFont;
    // The dialog starts from the current font and colour; cancelling it leaves both unchanged.
    m_fontDialog->SetFont(font.ToQFont());
    m_fontDialog->SetFontColor(font.Color);
    if (!m_fontDialog->Execute()) return;
    const QFont chosen = m_fontDialog->Font();
    font.Name = chosen.family();
    font.Size = chosen.pointSize();
    font.Style = FontStyleOf(chosen);
    font.Color = m_fontDialog->FontColor();
    // Shows the new choice in the labels and the sample, which is where GetData reads it from.
    ShowFont(sender);
}

void TFiche_ConfigEnveloppe::ListeShow()
{
    // While the list is up, Modifier and Supprimer replace Valider and Liste, the orientation
    // radios cannot be changed, and m_listMode changes what Fermer and Esc do.
    m_listMode = true;
    m_pListe->show();
    m_pListe->raise();
    m_bModifier->show();
    m_bSupprimer->show();
    m_bValider->hide();
    m_bListe->hide();
    m_portrait->setEnabled(false);
    m_paysage->setEnabled(false);
    m_bFermer->setToolTip(QStringLiteral("Ferme la liste des enveloppes"));
}

void TFiche_ConfigEnveloppe::ListeHide()
{
    // Puts back the editing buttons and the orientation radios, and restores Fermer's meaning of
    // closing the window.
    m_listMode = false;
    m_pListe->hide();
    m_bModifier->hide();
    m_bSupprimer->hide();
    m_bValider->show();
    m_bListe->show();
    m_portrait->setEnabled(true);
    m_paysage->setEnabled(true);
    m_bFermer->setToolTip(QStringLiteral("Ferme la fenêtre"));
}

void TFiche_ConfigEnveloppe::B_ListeClick()
{
    ListeShow();
    // The list is refilled from the file each time, with rows in file order, so a row number is
    // the record's index.
    m_liste->clear();
    m_liste->addItems(enveloppe::Noms(m_d));
    PlayWav(m_d, QStringLiteral("Bouton.wav"));
    m_liste->setFocus();
    // The first layout is selected, so Modifier and Supprimer have a choice at once.
    if (m_liste->count() > 0) m_liste->setCurrentRow(0);
}

void TFiche_ConfigEnveloppe::B_ModifierClick()
{
    QListWidgetItem* item = m_liste->currentItem();
    // A current item that is not selected counts as no choice, which gives index -1.
    m_d.EnveloppeIndex = item && item->isSelected() ? m_liste->row(item) : -1;
    // No selection, or a layout that cannot be read, shows the default one,
    // saved as a new layout.
    static_cast<void>(enveloppe::ReadRecord(m_d, m_d.EnveloppeIndex));
    // The list is hidden before SetData, so the loaded name and size are what is visible.
    ListeHide();
    SetData();
    m_nom->setFocus();
}

void TFiche_ConfigEnveloppe::B_SupprimerClick()
{
    QListWidgetItem* item = m_liste->currentItem();
    // Nothing selected means nothing to delete and no question.
    if (!item || !item->isSelected()) return;
    const int index = m_liste->row(item);
    if (ShowConfirmation(QStringLiteral("Voulez-vous supprimer l'enveloppe :\r") + item->text()) != mrYes)
        return;
    // Reports any error, and also reports reopen failures after a deletion that succeeded.
    const enveloppe::TLayoutDeletion deletion = enveloppe::SupprimeEnveloppe(m_d, index);
    if (!deletion.Error.isEmpty()) ShowError(deletion.Error);
    if (!deletion.Deleted) return;
    // The list follows the file once the file is rewritten.
    delete m_liste->takeItem(index);
    m_liste->setCurrentItem(nullptr);
    m_liste->clearSelection();
    const bool any = enveloppe::Count(m_d) >= 1;
    m_bListe->setEnabled(any);
    // An empty file leaves nothing to list, so the dialog returns to editing.
    if (!any) ListeHide();
}

void TFiche_ConfigEnveloppe::B_ValiderClick()
{
    // A failed write was reported there; the form keeps what was typed.
    static_cast<void>(SaveData(m_d.EnveloppeIndex));
}

void TFiche_ConfigEnveloppe::B_FermerClick()
{
    // In list mode Fermer only closes the list.
    if (m_listMode) {
        PlayWav(m_d, QStringLiteral("Bouton.wav"));
        ListeHide();
        // Back to the name, not to a button that a typed space would press.
        m_nom->setFocus();
        return;
    }
    // Outside list mode Fermer closes the window, first asking about any unsaved changes.
    TryClose();
}

// ---- Closing ----------------------------------------------------------------------

bool TFiche_ConfigEnveloppe::FormCloseQuery()
{
    // An unchanged form closes at once. Otherwise Yes saves, No discards, and any other answer
    // keeps the window open.
    if (!ModifData()) return true;
    const int answer = ShowConfirmationCancel(
        QStringLiteral("Les données ont été modifiées,\rVoulez-vous les sauvegarder ?"));
    if (answer == mrNo) return true;
    if (answer != mrYes) return false;
    // A layout that cannot be saved keeps the window open, with the reason.
    if (!CanValidate()) {
        ShowWarning(kInvalidLayout);
        return false;
    }
    // The window closes only once the write succeeds.
    return SaveData(m_d.EnveloppeIndex);
}

bool TFiche_ConfigEnveloppe::TryClose()
{
    if (!FormCloseQuery()) return false;
    PlayWav(m_d, QStringLiteral("Cancel.wav"));
    // QDialog::reject is called directly, so this class's reject override does not run TryClose
    // again.
    QDialog::reject();
    return true;
}

void TFiche_ConfigEnveloppe::reject()
{
    // In list mode "Fermer" is no cancel button: Esc does nothing.
    if (m_listMode) return;
    // Esc and the dialog's own cancel go through the same save question as Fermer.
    TryClose();
}

void TFiche_ConfigEnveloppe::closeEvent(QCloseEvent* event)
{
    // A hidden dialog closes without the save question.
    if (!isVisible()) {
        event->accept();
        return;
    }
    // The window stays open when the save question is answered with cancel or the save fails.
    if (TryClose())
        event->accept();
    else
        event->ignore();
}

bool TFiche_ConfigEnveloppe::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut || event->type() == QEvent::FocusIn) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Focus lost to another window (a message box) is no exit.
        const bool moved = reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
        if (watched == m_nom && event->type() == QEvent::FocusOut && moved) E_NomExit();
        // The H and L pictures lie over the plain box picture in one cell. The focused field's
        // picture is shown and raised, and it is hidden and lowered when the field loses the
        // focus.
        if (watched == m_hCase || watched == m_lCase) {
            QLabel* picture = watched == m_hCase ? m_imageHCode : m_imageLCode;
            if (event->type() == QEvent::FocusIn) {
                picture->show();
                picture->raise();
            } else {
                picture->hide();
                picture->lower();
            }
        }
    }
    // Events are always passed on, so the watched fields still get their normal focus handling.
    return QDialog::eventFilter(watched, event);
}
