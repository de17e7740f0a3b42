/*
 * Implements the envelope printing dialog: a white envelope with editable sender ("exp") and
 * recipient ("dest") address boxes, a stamp picture, the envelope size and a clickable orientation
 * picture. FormShow opens the layout file and the sender file once (tracked in m_open), reads the
 * chosen layout, the sender and the recipient record, and decides which block can be edited. The
 * Options menu moves editing between the two blocks, switches upper case and the country line, and
 * opens the layout editor, after which the layout list and display are refreshed. Imprimer stores
 * both blocks in UDeclar and passes them to ImprimeEnveloppe. Closing offers to save an edited
 * sender, then closes both files.
 */
#include "printing/Fiche_Imprime_Enveloppe.h"
#include "shared/gui/Colors.h"
#include "shared/gui/Hourglass.h"
#include "shared/gui/Sounds.h"

#include "printing/EnveloppeAdresse.h"
#include "printing/EnveloppeLayouts.h"
#include "printing/Fiche_ConfigEnveloppe.h"
#include "shared/FilePerso.h"
#include "shared/MessageBoxes.h"
#include "shared/UDeclar.h"
#include "shared/UtilFil1.h"
#include "shared/widgets/HelpContext.h"
#include "shared/widgets/StoredText.h"
#include "shared/widgets/TypingLimit.h"
#include "shared/widgets/WindowHelpers.h"

#include <QAction>
#include <QComboBox>
#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace {

// The envelope frame has a fixed pixel size. The address box geometries below are absolute
// positions inside it.
constexpr int kEnvelopeWidth = 560;
constexpr int kEnvelopeHeight = 300;
// The property of an address box that holds the font it was designed with.
constexpr char kDesignFont[] = "DesignFont";

// A stored line longer than its box can show at its font (35 characters in
// an address box) is drawn smaller, whole, as the envelope prints it.
void FitFontToText(QLineEdit* edit)
{
    // The first call stores the box's font as its design font. Later calls restore that font
    // before shrinking, so a shorter text gets the full size back.
    if (const QVariant design = edit->property(kDesignFont); design.isValid())
        edit->setFont(design.value<QFont>());
    else
        edit->setProperty(kDesignFont, edit->font());
    QFont font = edit->font();
    const int room = TextRoom(edit);
    // The font shrinks in half-point steps until the text fits or the size is no longer above 6.
    // Example: from 10 pt, it tries 9.5, then 9, and so on.
    while (font.pointSizeF() > 6 && QFontMetrics(font).horizontalAdvance(edit->text()) > room)
        font.setPointSizeF(font.pointSizeF() - 0.5);
    edit->setFont(font);
}

QPixmap StampPicture()
{
    // 58 by 68 pixels, the same size as the I_Timbre label that shows it.
    QPixmap pixmap(58, 68);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0xB0, 0x30, 0x30), 2, Qt::DotLine));
    p.setBrush(QColor(0xFF, 0xF0, 0xE0));
    p.drawRect(QRectF(2, 2, 54, 64));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x38, 0x44, 0xB1));
    p.drawEllipse(QPointF(29, 30), 14, 14);
    p.setPen(QColor(0xB0, 0x30, 0x30));
    p.setFont(QFont(QStringLiteral("Arial"), 7, QFont::Bold));
    p.drawText(QRect(0, 48, 58, 16), Qt::AlignCenter, QStringLiteral("POSTE"));
    return pixmap;
}

// The envelope lying across the feed ("Horizontale", the printer in
// portrait) or standing along it ("Verticale", the printer in landscape).
QPixmap OrientationPicture(bool lying)
{
    QPixmap pixmap(40, 40);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setPen(QPen(QColor(0x40, 0x40, 0x40), 1));
    p.setBrush(Qt::white);
    // Lying, the envelope is wider than it is tall; standing, taller than it is wide. The two
    // short lines suggest the address, turned with it.
    const QRect envelope = lying ? QRect(2, 10, 35, 20) : QRect(10, 2, 20, 35);
    p.drawRect(envelope);
    p.setPen(QPen(QColor(0x38, 0x44, 0xB1), 2));
    const QPoint c = envelope.center();
    if (lying) {
        p.drawLine(c.x() - 2, c.y() + 2, c.x() + 12, c.y() + 2);
        p.drawLine(c.x() - 2, c.y() + 6, c.x() + 10, c.y() + 6);
    } else {
        p.drawLine(c.x() + 2, c.y() - 2, c.x() + 2, c.y() + 12);
        p.drawLine(c.x() + 6, c.y() - 2, c.x() + 6, c.y() + 10);
    }
    return pixmap;
}

// An empty name keeps the base font's family. The style is applied in either case.
QFont StyledFont(const QFont& base, const QString& name, quint8 style)
{
    QFont font = base;
    if (!name.isEmpty()) font.setFamily(name);
    SetFontStyle(font, style);
    return font;
}

} // namespace

TFiche_Imprime_Enveloppe::TFiche_Imprime_Enveloppe(UDeclar& d, QWidget* parent)
    : TForm(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                        Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                        Qt::WindowContextHelpButtonHint),
      m_d(d)
{
    setObjectName(QStringLiteral("Fiche_Imprime_Enveloppe"));
    setWindowTitle(QStringLiteral("Imprimer une enveloppe"));
    BuildWindow();
    // m_canada is set after BuildWindow, because CreateAdresseZone uses it to move the address
    // boxes that BuildWindow created.
    m_canada = IsCanada(m_d.LandCountry);
    CreateAdresseZone();
    SetHelpContext(this, kHelpContext);
    InstallFormHelp(this);
    InstallEnterAsTab(this);
    // The size is fixed after the Canadian rearrangement, from the final size hint.
    setFixedSize(sizeHint());
}

TFiche_Imprime_Enveloppe::~TFiche_Imprime_Enveloppe()
{
    // Closes the files only if they are still open. FormClose clears m_open, so a dialog closed
    // normally does not close them a second time.
    if (m_open) {
        enveloppe::FermeFichierExp(m_d);
        enveloppe::FermeFichier(m_d);
    }
}

QLineEdit* TFiche_Imprime_Enveloppe::AddressEdit(QWidget* parent, const char* name, int maxLength,
                                                 QRect geometry, bool bold)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    // Each box gets its own typing limit and validator.
    SetTypingLimit(edit, maxLength);
    edit->setValidator(new TStoredTextValidator(-1, edit));
    edit->setGeometry(geometry);
    QFont font = edit->font();
    font.setBold(bold);
    edit->setFont(font);
    // The filter shows the hint for a box when it gains focus and clears it when focus leaves.
    edit->installEventFilter(this);
    // Upper case, when chosen, as the user types.
    connect(edit, &QLineEdit::textEdited, this, [this, edit](const QString& text) {
        if (!m_upper) return;
        const QString upper = UpperText(text);
        if (upper == text) return;
        const int cursor = edit->cursorPosition();
        edit->setText(upper);
        edit->setCursorPosition(cursor);
    });
    return edit;
}

void TFiche_Imprime_Enveloppe::BuildWindow()
{
    m_menu = new QMenuBar(this);
    m_menu->setObjectName(QStringLiteral("MainMenu"));
    QMenu* options = m_menu->addMenu(QStringLiteral("&Options"));
    options->setObjectName(QStringLiteral("M_Options"));
    // Adds one named item to the Options menu.
    const auto action = [&](const char* name, const QString& caption) {
        QAction* a = options->addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
        return a;
    };
    m_modifExp = action("M_ModifExp", QStringLiteral("&Modifier l'expéditeur"));
    m_modifDest = action("M_ModifDest", QStringLiteral("M&odifier le destinataire"));
    options->addSeparator();
    m_configEnveloppe = action("M_ConfigEnveloppe", QStringLiteral("&Configurer une enveloppe..."));
    options->addSeparator();
    m_majuscule = action("M_Majuscule", QStringLiteral("Afficher tout en majuscule"));
    m_majuscule->setCheckable(true);
    m_imprimerPays = action("M_ImprimerPays", QStringLiteral("&Imprimer le Pays"));
    m_imprimerPays->setCheckable(true);
    m_imprimerPays->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_P));
    // Qt turns a check item over before telling: the handlers read its new state.
    connect(m_modifExp, &QAction::triggered, this, &TFiche_Imprime_Enveloppe::M_ModifExpClick);
    connect(m_modifDest, &QAction::triggered, this, &TFiche_Imprime_Enveloppe::M_ModifDestClick);
    connect(m_configEnveloppe, &QAction::triggered, this, &TFiche_Imprime_Enveloppe::M_ConfigEnveloppeClick);
    connect(m_majuscule, &QAction::triggered, this, &TFiche_Imprime_Enveloppe::M_MajusculeClick);
    connect(m_imprimerPays, &QAction::triggered, this, &TFiche_Imprime_Enveloppe::M_ImprimerPaysClick);

    m_choixBar = new QFrame(this);
    m_choixBar->setObjectName(QStringLiteral("P_ChoixEnveloppe"));
    m_choixBar->setFixedHeight(36);
    // The panel frame is drawn behind the bar's label and combo box. It is resized to the bar in
    // eventFilter.
    m_choixFrame = new QFrame(m_choixBar);
    m_choixFrame->setObjectName(QStringLiteral("B_ChoixEnveloppe"));
    m_choixFrame->setFrameShape(QFrame::StyledPanel);
    m_choixBar->installEventFilter(this);
    auto* choixLabel = new QLabel(QStringLiteral("Choix de l'enveloppe"), m_choixBar);
    m_liste = new QComboBox(m_choixBar);
    m_liste->setObjectName(QStringLiteral("E_ListeEnveloppes"));
    m_liste->setEditable(false);
    m_liste->setMinimumWidth(260);
    choixLabel->setBuddy(m_liste);
    connect(m_liste, &QComboBox::activated, this, &TFiche_Imprime_Enveloppe::E_ListeEnveloppesClick);
    auto* choixLayout = new QHBoxLayout(m_choixBar);
    choixLayout->setContentsMargins(8, 4, 8, 4);
    choixLayout->addWidget(choixLabel);
    choixLayout->addWidget(m_liste);
    choixLayout->addStretch(1);

    m_enveloppe = new QFrame(this);
    m_enveloppe->setObjectName(QStringLiteral("P_Enveloppe"));
    m_enveloppe->setFixedSize(kEnvelopeWidth, kEnvelopeHeight);
    m_enveloppe->setAutoFillBackground(true);
    QPalette white = m_enveloppe->palette();
    white.setColor(QPalette::Window, Qt::white);
    m_enveloppe->setPalette(white);
    m_enveloppe->setFrameShape(QFrame::Box);

    QWidget* e = m_enveloppe;
    m_exp = AddressEdit(e, "E_Exp", 51, QRect(10, 10, 240, 20), true);
    m_expAdresse1 = AddressEdit(e, "E_ExpAdresse1", 30, QRect(10, 30, 240, 20));
    m_expAdresse2 = AddressEdit(e, "E_ExpAdresse2", 30, QRect(10, 50, 240, 20));
    m_expCP = AddressEdit(e, "E_ExpCP", 10, QRect(10, 70, 70, 20));
    m_expVille = AddressEdit(e, "E_ExpVille", 30, QRect(82, 70, 168, 20));
    m_expPays = AddressEdit(e, "E_ExpPays", 30, QRect(10, 90, 240, 20));
    // The Land box shares the Pays box's place. Outside Canada it stays hidden. In Canada the
    // province box moves up beside the town, leaving this place to the Land box.
    m_expLand = AddressEdit(e, "E_ExpLand", 30, QRect(10, 90, 240, 20));
    // These lists drive clearing, styling, read-only switching, upper case and the focus hints for
    // the whole sender block.
    m_expEdits = {m_exp, m_expAdresse1, m_expAdresse2, m_expCP, m_expVille, m_expPays, m_expLand};

    m_timbre = new QLabel(e);
    m_timbre->setObjectName(QStringLiteral("I_Timbre"));
    m_timbre->setPixmap(StampPicture());
    m_timbre->setGeometry(kEnvelopeWidth - 72, 10, 58, 68);

    // Recipient boxes are built like the sender's, then set two points larger.
    const auto dest = [&](const char* name, int maxLength, QRect geometry, bool bold = false) {
        QLineEdit* edit = AddressEdit(e, name, maxLength, geometry, bold);
        QFont font = edit->font();
        font.setPointSize(font.pointSize() + 2);
        edit->setFont(font);
        return edit;
    };
    m_dest = dest("E_Dest", 51, QRect(230, 130, 310, 24), true);
    m_destAdresse1 = dest("E_DestAdresse1", 30, QRect(230, 156, 310, 24));
    m_destAdresse2 = dest("E_DestAdresse2", 30, QRect(230, 182, 310, 24));
    m_destCp = dest("E_DestCp", 8, QRect(230, 208, 80, 24));
    m_destVille = dest("E_DestVille", 30, QRect(312, 208, 228, 24));
    m_destPays = dest("E_DestPays", 30, QRect(230, 234, 310, 24));
    // Shares the Pays place, as on the sender side.
    m_destLand = dest("E_DestLand", 30, QRect(230, 234, 310, 24));
    m_destEdits = {m_dest, m_destAdresse1, m_destAdresse2, m_destCp, m_destVille, m_destPays, m_destLand};

    auto* sizeFrame = new QFrame(e);
    sizeFrame->setObjectName(QStringLiteral("B_Taille"));
    sizeFrame->setFrameShape(QFrame::StyledPanel);
    sizeFrame->setGeometry(10, 200, 200, 90);
    auto* tailleLabel = new QLabel(QStringLiteral("Taille enveloppe"), sizeFrame);
    tailleLabel->setGeometry(8, 6, 110, 18);
    m_taille = new QLabel(sizeFrame);
    m_taille->setObjectName(QStringLiteral("L_Taille"));
    m_taille->setGeometry(8, 24, 184, 18);
    QPalette blue = m_taille->palette();
    blue.setColor(QPalette::WindowText, Qt::blue);
    m_taille->setPalette(blue);
    QFont boldFont = m_taille->font();
    boldFont.setBold(true);
    m_taille->setFont(boldFont);
    auto* orientationLabel = new QLabel(QStringLiteral("Orientation"), sizeFrame);
    orientationLabel->setGeometry(8, 52, 80, 18);
    const QString orientationHint = QStringLiteral("Cliquer pour modifier l'orientation");
    m_portrait = new QLabel(sizeFrame);
    m_portrait->setObjectName(QStringLiteral("ImagePortrait"));
    m_portrait->setPixmap(OrientationPicture(true));
    // Both orientation pictures sit in the same place, and only one is shown at a time.
    // GetOrientation tells them apart by which one is hidden.
    m_portrait->setGeometry(110, 44, 40, 40);
    m_portrait->setToolTip(orientationHint);
    m_portrait->setCursor(Qt::PointingHandCursor);
    // A click reaches the dialog through eventFilter, which swaps the pictures.
    m_portrait->installEventFilter(this);
    m_paysage = new QLabel(sizeFrame);
    m_paysage->setObjectName(QStringLiteral("ImagePaysage"));
    m_paysage->setPixmap(OrientationPicture(false));
    m_paysage->setGeometry(110, 44, 40, 40);
    m_paysage->setToolTip(orientationHint);
    m_paysage->setCursor(Qt::PointingHandCursor);
    m_paysage->installEventFilter(this);

    m_info = new QLabel(this);
    m_info->setObjectName(QStringLiteral("L_Info"));
    QPalette red = m_info->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    m_info->setPalette(red);
    m_info->setFont(boldFont);
    m_info->setMinimumHeight(20);

    m_imprimer = new QPushButton(QStringLiteral("Imprimer"), this);
    m_imprimer->setObjectName(QStringLiteral("B_Imprimer"));
    m_imprimer->setToolTip(QStringLiteral("Imprime sur l'enveloppe sélectionnée"));
    // Neither button is auto-default, so neither one takes Enter just by having focus.
    m_imprimer->setAutoDefault(false);
    connect(m_imprimer, &QPushButton::clicked, this, &TFiche_Imprime_Enveloppe::B_ImprimerClick);
    m_annuler = new QPushButton(QStringLiteral("Fermer"), this);
    m_annuler->setObjectName(QStringLiteral("B_Annuler"));
    m_annuler->setToolTip(QStringLiteral("Ferme la fenêtre"));
    m_annuler->setAutoDefault(false);
    connect(m_annuler, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_info, 1);
    buttons->addWidget(m_imprimer);
    buttons->addWidget(m_annuler);
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(m_menu);
    layout->addWidget(m_choixBar);
    layout->addWidget(m_enveloppe);
    layout->addLayout(buttons);
    // The dialog's size follows the layout's size hint and cannot be changed by the user.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TFiche_Imprime_Enveloppe::ClearData()
{
    for (QLineEdit* edit : m_expEdits + m_destEdits)
        edit->clear();
    m_info->clear();
    // Until a layout is read, the size reads "Non sélectionnée" and neither orientation picture is
    // shown.
    m_taille->setText(QStringLiteral("Non sélectionnée"));
    m_portrait->hide();
    m_paysage->hide();
}

void TFiche_Imprime_Enveloppe::CreateAdresseZone()
{
    ClearData();
    m_cpLabel = QStringLiteral("Code Postal");
    m_villeLabel = QStringLiteral("Ville");
    m_paysLabel = QStringLiteral("Pays");
    m_cpSuffix.clear();
    m_villeSuffix.clear();
    m_paysSuffix.clear();
    m_expLand->hide();
    m_destLand->hide();
    // Outside Canada the French labels stay and both Land boxes stay hidden.
    if (!m_canada) return;
    m_villeLabel = QStringLiteral("Municipalité");
    m_paysLabel = QStringLiteral("Province");
    m_cpSuffix = QStringLiteral(" (ou vide pour l'étranger)");
    m_villeSuffix = QStringLiteral(" (ou code postal pour l'étranger)");
    m_paysSuffix = QStringLiteral(" (ou ville pour l'étranger)");
    // In Canada the "Imprimer le Pays" item is hidden and forced on. ShowExp reads its check
    // state, so the province line always shows.
    m_imprimerPays->setVisible(false);
    m_imprimerPays->setChecked(true);
    // Town, province, postal code from left to right, in that tab order.
    const int rowY = m_expVille->y();
    m_expVille->setGeometry(m_exp->x(), rowY, 109, m_expVille->height());
    m_expPays->setGeometry(m_expVille->geometry().right() + 1 + 2, rowY, 40, m_expPays->height());
    m_expCP->move(m_expPays->geometry().right() + 1 + 2, rowY);
    const int destY = m_destVille->y();
    // The recipient row works the same way: town at 230 and 162 wide, province at 394 and 60 wide,
    // postal code at 456. The postal code's right edge, at 535, stays inside the 560-pixel
    // envelope.
    m_destVille->setGeometry(m_dest->x(), destY, 162, m_destVille->height());
    m_destPays->setGeometry(m_destVille->geometry().right() + 1 + 2, destY, 60, m_destPays->height());
    m_destCp->move(m_destPays->geometry().right() + 1 + 2, destY);
    // The tab order follows the new left-to-right order.
    setTabOrder(m_expAdresse2, m_expVille);
    setTabOrder(m_expVille, m_expPays);
    setTabOrder(m_expPays, m_expCP);
    setTabOrder(m_destAdresse2, m_destVille);
    setTabOrder(m_destVille, m_destPays);
    setTabOrder(m_destPays, m_destCp);
    m_expLand->show();
    m_destLand->show();
}

void TFiche_Imprime_Enveloppe::FormShow()
{
    // noLayout is computed inside the block, so the warning comes after the hourglass is gone.
    bool noLayout = false;
    {
        const THourglass hourglass;
        ClearData();
        m_majuscule->setChecked(m_d.MailsUpperCase);
        SetEditUpperCase(m_d.MailsUpperCase);
        SetDestReadOnly(true);
        if (!m_open) {
            if (!enveloppe::OuvreFichier(m_d))
                ShowError(QStringLiteral("Impossible d'ouvrir le fichier ") + m_d.EnveloppeFileName);
            if (!enveloppe::OuvreFichierExp(m_d))
                ShowError(QStringLiteral("Impossible d'ouvrir le fichier ") + m_d.ExpFileName);
            // m_open is set whether or not the files opened. FormClose and the destructor use it
            // to close them.
            m_open = true;
        }
        // The layout index is kept between -1 and count - 1. Example: with 3 layouts and 5 stored,
        // it becomes 2. With none, it becomes -1, which disables Imprimer and triggers the warning
        // below.
        if (m_d.MailsNumber < 0) m_d.MailsNumber = 0;
        const qint32 count = enveloppe::Count(m_d);
        if (m_d.MailsNumber >= count) m_d.MailsNumber = count - 1;
        m_imprimer->setEnabled(m_d.MailsNumber >= 0);
        RefreshListeEnveloppes();
        // A layout that cannot be read (or none chosen) shows the default one.
        static_cast<void>(enveloppe::ReadRecord(m_d, m_d.MailsNumber));
        ShowData();
        ShowExp();
        ShowOrientation();
        PlayWav(m_d, QStringLiteral("Cloches.wav"));
        // The sender is read after the layout, so AfficheExp's text fitting uses the fonts
        // ShowData has just applied.
        enveloppe::ReadFichierExp(m_d);
        AfficheExp();
        // The record index given is m_tag minus one.
        ReadData(m_tag - 1);
        AfficheDest();
        const bool expEmpty = ExpEmpty();
        // With an empty sender block, the user's login name is put in, the block is made editable
        // and the name is selected for typing.
        if (expEmpty) {
            const QString name = GetWindowsUserName();
            SetText(m_exp, name);
            SetExpReadOnly(false);
            // The name put in alone is no change to save.
            m_d.DataExp.Nom = name;
            m_exp->setFocus();
            m_exp->selectAll();
        } else {
            SetExpReadOnly(true);
        }
        // The recipient block is editable only when its name line is empty. Focus goes there only
        // when the sender block is not already waiting for input.
        const bool destEditable = m_dest->text().trimmed().isEmpty();
        SetDestReadOnly(!destEditable);
        if (destEditable && !expEmpty) m_dest->setFocus();
        noLayout = m_d.MailsNumber < 0;
    }
    if (noLayout) {
        // After the window is up, so that the editor opens over it.
        QMetaObject::invokeMethod(
            this,
            [this] {
                ShowWarning(QStringLiteral("Attention, vous devez d'abord configurer une enveloppe \r\r"
                                           "avant de pouvoir Imprimer une enveloppe !"));
                // Opens the layout editor directly after the warning.
                M_ConfigEnveloppeClick();
            },
            Qt::QueuedConnection);
    }
}

void TFiche_Imprime_Enveloppe::RefreshListeEnveloppes()
{
    const THourglass hourglass;
    m_liste->clear();
    m_liste->addItems(enveloppe::Noms(m_d));
    // When there are layouts, a negative index becomes the first one. An index past the list
    // selects nothing, and B_ImprimerClick refuses that.
    if (m_d.MailsNumber < 0 && m_liste->count() > 0) m_d.MailsNumber = 0;
    m_liste->setCurrentIndex(m_d.MailsNumber < m_liste->count() ? m_d.MailsNumber : -1);
}

void TFiche_Imprime_Enveloppe::ShowData()
{
    const TDataEnveloppe& l = m_d.DataEnveloppe;
    for (QLineEdit* edit : m_expEdits) {
        QFont font = StyledFont(edit->font(), l.ExpFontName, l.ExpFontStyle);
        // Bold is added only to the name line, and only when the layout asks for it.
        if (edit == m_exp && l.ExpBold) font.setBold(true);
        edit->setFont(font);
        QPalette palette = edit->palette();
        palette.setColor(QPalette::Text, TColorToQColor(TColor(l.ExpFontColor)));
        edit->setPalette(palette);
    }
    for (QLineEdit* edit : m_destEdits) {
        QFont font = StyledFont(edit->font(), l.DestFontName, l.DestFontStyle);
        if (edit == m_dest && l.DestBold) font.setBold(true);
        edit->setFont(font);
        QPalette palette = edit->palette();
        palette.setColor(QPalette::Text, TColorToQColor(TColor(l.DestFontColor)));
        edit->setPalette(palette);
    }
    // The size reads height first, then width.
    m_taille->setText(QString::number(l.Hauteur) + QStringLiteral(" x ") + QString::number(l.Largeur));
}

void TFiche_Imprime_Enveloppe::ShowExp()
{
    // When the layout does not print the sender, the sender block is hidden and "Modifier
    // l'expéditeur" is disabled.
    const bool exp = m_d.DataEnveloppe.ImprimeExp;
    const bool pays = m_imprimerPays->isChecked();
    m_modifExp->setEnabled(exp);
    for (QLineEdit* edit : {m_exp, m_expAdresse1, m_expAdresse2, m_expCP, m_expVille})
        edit->setVisible(exp);
    // The recipient's country line follows only the "Imprimer le Pays" item. The sender's line
    // also needs the sender block to be shown.
    m_expPays->setVisible(exp && pays);
    m_destPays->setVisible(pays);
    m_expLand->setVisible(exp && m_canada);
}

void TFiche_Imprime_Enveloppe::ShowOrientation()
{
    // Orientation 0 is "Horizontale" and shows the lying picture (m_portrait). Any other value
    // shows the standing one.
    const bool horizontale = m_d.DataEnveloppe.Orientation == 0;
    m_portrait->setVisible(horizontale);
    m_paysage->setVisible(!horizontale);
}

int TFiche_Imprime_Enveloppe::GetOrientation() const
{
    // isHidden reflects the explicit show and hide calls even before the window appears, so this
    // works in any state.
    return m_portrait->isHidden() ? 1 : 0;
}

void TFiche_Imprime_Enveloppe::ReadData(qint32 index)
{
    // An index equal to Count, one past the last record, is refused with a warning and leaves
    // DataPerso as it was.
    if (index == m_d.PersoFile.Count()) {
        ShowWarning(QStringLiteral("Lecture au-delà de la fin de fichier !"));
        return;
    }
    // On a failed read the address fields are blanked, so the recipient boxes show empty.
    if (!ReadPersoRecord(m_d, index, m_d.DataPerso)) {
        TDataPerso& p = m_d.DataPerso;
        p.Nom.clear();
        p.Prenom.clear();
        p.Adresse1.clear();
        p.Adresse2.clear();
        p.CodePostal.clear();
        p.Ville.clear();
        p.Pays.clear();
    }
}

void TFiche_Imprime_Enveloppe::SetText(QLineEdit* edit, const QString& text)
{
    // A stored text longer than the typing limit is shown and printed whole.
    SetTextOverLimit(edit, m_upper ? UpperText(text) : text);
    // The text is set first, since the font is fitted to it.
    FitFontToText(edit);
}

void TFiche_Imprime_Enveloppe::AfficheDest()
{
    const TDataPerso& p = m_d.DataPerso;
    SetText(m_dest, enveloppe::NomPrenom(p));
    SetText(m_destAdresse1, p.Adresse1);
    SetText(m_destAdresse2, p.Adresse2);
    SetText(m_destCp, p.CodePostal);
    SetText(m_destVille, p.Ville);
    // In Canada the stored value is shown through GetProvince.
    SetText(m_destPays, m_canada ? enveloppe::GetProvince(p.Pays) : p.Pays);
    // Keeps what was shown, so AddressesEdited can detect edits made by the user.
    m_shownDest = GetDataDest();
}

void TFiche_Imprime_Enveloppe::AfficheExp()
{
    const TDataAdresse& a = m_d.DataExp;
    SetText(m_exp, a.Nom);
    SetText(m_expAdresse1, a.Adresse1);
    SetText(m_expAdresse2, a.Adresse2);
    SetText(m_expCP, a.CodePostal);
    SetText(m_expVille, a.Ville);
    SetText(m_expPays, m_canada ? enveloppe::GetProvince(a.Pays) : a.Pays);
}

namespace {

void SetBlockReadOnly(const QList<QLineEdit*>& edits, bool readOnly)
{
    for (QLineEdit* edit : edits) {
        edit->setReadOnly(readOnly);
        // Read-only, the address looks printed: no border, out of the tabs.
        edit->setFrame(!readOnly);
        edit->setFocusPolicy(readOnly ? Qt::NoFocus : Qt::StrongFocus);
    }
}

} // namespace

void TFiche_Imprime_Enveloppe::SetExpReadOnly(bool readOnly)
{
    SetBlockReadOnly(m_expEdits, readOnly);
}

void TFiche_Imprime_Enveloppe::SetDestReadOnly(bool readOnly)
{
    SetBlockReadOnly(m_destEdits, readOnly);
}

bool TFiche_Imprime_Enveloppe::ExpReadOnly() const
{
    // The name box stands for the whole block, because SetBlockReadOnly always switches every box
    // together.
    return m_exp->isReadOnly();
}

bool TFiche_Imprime_Enveloppe::DestReadOnly() const
{
    return m_dest->isReadOnly();
}

void TFiche_Imprime_Enveloppe::SetEditUpperCase(bool upper)
{
    m_upper = upper;
    // Turning upper case off changes no text here. M_MajusculeClick restores the normal case by
    // reloading the stored addresses.
    if (!upper) return;
    for (QLineEdit* edit : m_expEdits + m_destEdits)
        edit->setText(UpperText(edit->text()));
}

TDataAdresse TFiche_Imprime_Enveloppe::GetDataExp()
{
    TDataAdresse a;
    a.Nom = m_exp->text();
    a.Adresse1 = m_expAdresse1->text();
    a.Adresse2 = m_expAdresse2->text();
    a.CodePostal = m_expCP->text();
    a.Ville = m_expVille->text();
    // A hidden country line keeps the stored country, so hiding the line does not erase it.
    a.Pays = m_expPays->isHidden() ? m_d.DataExp.Pays : m_expPays->text();
    // In Canada the Land text is also written straight into UDeclar as a side effect of reading
    // the block.
    if (!m_expLand->isHidden() && m_canada) m_d.ExpLand = m_expLand->text();
    return enveloppe::CutAdresse(a);
}

TDataAdresse TFiche_Imprime_Enveloppe::GetDataDest()
{
    TDataAdresse a;
    a.Nom = m_dest->text();
    a.Adresse1 = m_destAdresse1->text();
    a.Adresse2 = m_destAdresse2->text();
    a.CodePostal = m_destCp->text();
    a.Ville = m_destVille->text();
    // A hidden recipient country line leaves Pays empty.
    if (!m_destPays->isHidden()) a.Pays = m_destPays->text();
    if (!m_destLand->isHidden() && m_canada) m_d.DestLand = m_destLand->text();
    return enveloppe::CutAdresse(a);
}

bool TFiche_Imprime_Enveloppe::ExpEmpty() const
{
    // The country lines are not part of the emptiness test.
    for (const QLineEdit* edit : {m_exp, m_expAdresse1, m_expAdresse2, m_expCP, m_expVille})
        if (!edit->text().trimmed().isEmpty()) return false;
    return true;
}

bool TFiche_Imprime_Enveloppe::ModifExp()
{
    return !enveloppe::SameAdresse(GetDataExp(), m_d.DataExp);
}

int TFiche_Imprime_Enveloppe::ControlDest()
{
    const QString missing =
        enveloppe::MissingDest({m_dest->text(), m_destAdresse1->text(), m_destAdresse2->text(),
                                m_destCp->text(), m_destVille->text()});
    // 6 is returned without asking when nothing is missing. Otherwise the user's answer is
    // returned, and B_ImprimerClick prints only on 6.
    if (missing.isEmpty()) return 6;
    return ShowConfirmation(enveloppe::MissingDestQuestion(missing));
}

bool TFiche_Imprime_Enveloppe::SaveDataExp()
{
    m_d.DataExp = GetDataExp();
    const platform::TWriteResult saved = enveloppe::WriteFichierExp(m_d);
    if (!saved.Done) {
        ShowError(enveloppe::WriteExpErrorMessage(m_d) + CauseLine(saved.Cause));
        return false;
    }
    // The data was written but the file could not be reopened. This is reported, yet it still
    // counts as saved.
    if (!saved.Reopened) ShowError(ReopenFailedMessage(m_d.ExpFileName, saved.Cause));
    return true;
}

bool TFiche_Imprime_Enveloppe::FormCloseQuery()
{
    if (!ModifExp()) return true;
    const int answer =
        ShowConfirmationCancel(QStringLiteral("Les coordonnées de l'expéditeur ont été modifiées,\r"
                                              "Voulez-vous les sauvegarder ?"));
    if (answer == 6) return SaveDataExp(); // a failed save keeps the edits on screen
    // 7 closes without saving. Any other answer keeps the dialog open.
    return answer == 7;
}

void TFiche_Imprime_Enveloppe::done(int result)
{
    // When closing is refused, the method returns before the base done(), so neither accept nor
    // reject closes the dialog.
    if (!FormCloseQuery()) return;
    FormClose();
    QDialog::done(result);
}

void TFiche_Imprime_Enveloppe::FormClose()
{
    if (m_open) {
        enveloppe::FermeFichierExp(m_d);
        enveloppe::FermeFichier(m_d);
        // Clearing m_open lets a later showing open the files again and stops the destructor from
        // closing them a second time.
        m_open = false;
    }
    PlayWav(m_d, QStringLiteral("Cancel.wav"));
}

void TFiche_Imprime_Enveloppe::AfterLayoutChange()
{
    ShowData();
    ShowExp();
    ShowOrientation();
}

void TFiche_Imprime_Enveloppe::E_ListeEnveloppesClick(int index)
{
    // The chosen layout becomes the stored choice at once, before the printing is done.
    m_d.MailsNumber = index;
    // A layout that cannot be read (or none chosen) shows the default one.
    static_cast<void>(enveloppe::ReadRecord(m_d, index));
    AfterLayoutChange();
}

void TFiche_Imprime_Enveloppe::AnImageOrientationClick(bool paysageClicked)
{
    // The clicked picture is swapped for the other one. Example: clicking the standing picture
    // (paysage) shows the lying one and hides itself.
    m_portrait->setVisible(paysageClicked);
    // isHidden already reflects the setVisible call just above.
    m_paysage->setVisible(m_portrait->isHidden());
    PlayWav(m_d, QStringLiteral("Orient.wav"));
}

void TFiche_Imprime_Enveloppe::M_ModifExpClick()
{
    // Only one block is editable at a time: the other one is locked first.
    SetDestReadOnly(true);
    SetExpReadOnly(false);
    m_exp->setFocus();
    m_exp->selectAll();
    PlayWav(m_d, QStringLiteral("Cloches.wav"));
}

void TFiche_Imprime_Enveloppe::M_ModifDestClick()
{
    SetExpReadOnly(true);
    SetDestReadOnly(false);
    m_dest->setFocus();
    m_dest->selectAll();
    PlayWav(m_d, QStringLiteral("Cloches.wav"));
}

void TFiche_Imprime_Enveloppe::M_ConfigEnveloppeClick()
{
    {
        // The editor is destroyed at the end of this block, before the list is read again from the
        // files it may have changed.
        const auto editor = std::make_unique<TFiche_ConfigEnveloppe>(m_d, this);
        editor->exec();
    }
    RefreshListeEnveloppes();
    // A layout that cannot be read (or none chosen) shows the default one.
    static_cast<void>(enveloppe::ReadRecord(m_d, m_d.MailsNumber));
    AfterLayoutChange();
    // Imprimer stays disabled as long as no layout exists.
    m_imprimer->setEnabled(m_d.MailsNumber >= 0);
}

bool TFiche_Imprime_Enveloppe::AddressesEdited()
{
    // The sender is compared with the stored sender, and the recipient with what AfficheDest last
    // showed.
    return ModifExp() || !enveloppe::SameAdresse(GetDataDest(), m_shownDest);
}

void TFiche_Imprime_Enveloppe::M_MajusculeClick()
{
    // The check item has already changed state. If the user declines at the prompt, it is set back
    // on.
    const bool upper = m_majuscule->isChecked();
    // Normal case comes back from the stored addresses: ask before edits go.
    if (!upper && AddressesEdited() &&
        ShowConfirmation(QStringLiteral("Les modifications des adresses seront perdues.\r"
                                        "Voulez-vous continuer ?")) != 6) {
        m_majuscule->setChecked(true);
        return;
    }
    m_d.MailsUpperCase = upper;
    SetEditUpperCase(upper);
    if (!upper) {
        // Normal case comes back by reloading both blocks from UDeclar, which drops any edits the
        // user confirmed losing above.
        AfficheExp();
        AfficheDest();
    }
}

void TFiche_Imprime_Enveloppe::M_ImprimerPaysClick()
{
    // Only the country lines change, so ShowExp is enough.
    ShowExp();
}

void TFiche_Imprime_Enveloppe::B_ImprimerClick()
{
    // A layout must be chosen in the list before anything is stored or printed.
    if (m_liste->currentIndex() < 0) {
        ShowWarning(QStringLiteral("Vous devez d'abord sélectionner une enveloppe !"));
        m_liste->setFocus();
        return;
    }
    if (ControlDest() != 6) return;
    // Both blocks are locked before printing.
    SetExpReadOnly(true);
    SetDestReadOnly(true);
    m_d.ImprimerPays = m_imprimerPays->isChecked();
    m_d.DataExpPrint = GetDataExp();
    m_d.DataDestPrint = GetDataDest();
    const int orientation = GetOrientation();
    PlayWav(m_d, QStringLiteral("Bouton.wav"));
    // The addresses are stored in UDeclar before the printer check, so they are kept even when
    // there is no printer.
    if (!m_d.ThePrinter) {
        ShowWarning(PrinterMessages::NoDefaultPrinter());
        return;
    }
    const TPrintResult result =
        ImprimeEnveloppe(*m_d.ThePrinter, m_d, orientation, m_d.DataExpPrint, m_d.DataDestPrint, m_prompt);
    // A cancelled job is not reported as a failure.
    if (!result.Ok && !result.Cancelled) ShowWarning(result.Error);
}

QString TFiche_Imprime_Enveloppe::Hint(const QLineEdit* edit) const
{
    if (edit == m_exp || edit == m_dest) return QStringLiteral("Nom Prénom");
    if (edit == m_expAdresse1 || edit == m_destAdresse1) return QStringLiteral("Ligne d'adresse 1");
    if (edit == m_expAdresse2 || edit == m_destAdresse2) return QStringLiteral("Ligne d'adresse 2");
    if (edit == m_expCP) return m_cpLabel;
    if (edit == m_destCp) return m_cpLabel + m_cpSuffix;
    if (edit == m_expVille) return m_villeLabel;
    if (edit == m_destVille) return m_villeLabel + m_villeSuffix;
    if (edit == m_expPays) return m_paysLabel;
    if (edit == m_destPays) return m_paysLabel + m_paysSuffix;
    // Covers the two Land boxes.
    return QStringLiteral("Pays");
}

bool TFiche_Imprime_Enveloppe::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_choixBar && event->type() == QEvent::Resize) {
        // The panel is inset by one pixel and lowered, so the label and the combo box are drawn
        // over it.
        m_choixFrame->setGeometry(1, 1, m_choixBar->width() - 2, m_choixBar->height() - 2);
        m_choixFrame->lower();
    }
    if ((watched == m_portrait || watched == m_paysage) && event->type() == QEvent::MouseButtonRelease) {
        AnImageOrientationClick(watched == m_paysage);
        // Returning true consumes the release.
        return true;
    }
    auto* edit = qobject_cast<QLineEdit*>(watched);
    if (edit && (m_expEdits.contains(edit) || m_destEdits.contains(edit))) {
        // Hints show only for editable boxes, since read-only boxes cannot take focus from the
        // keyboard.
        if (event->type() == QEvent::FocusIn && !edit->isReadOnly()) m_info->setText(Hint(edit));
        if (event->type() == QEvent::FocusOut) {
            m_info->clear();
            // The cursor is moved back to 0 so that a long text shows its beginning after focus
            // leaves.
            if (!edit->isReadOnly()) edit->setCursorPosition(0);
        }
    }
    return QDialog::eventFilter(watched, event);
}
