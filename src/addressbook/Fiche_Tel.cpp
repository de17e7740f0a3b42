/*
 * Builds and runs a fixed-size dialog that shows one contact's phone numbers, e-mail address and
 * web site as read from the personal-data file. The constructor lays out the widgets and installs
 * the form as event filter on itself and on every child. FormShow reads record tag - 1 through
 * GetTel, takes the identity already written into L_Nom, paints the title, and FormActivate then
 * turns the e-mail and web labels into links when their fields hold text. eventFilter sends the E
 * and W keys and left clicks on those labels to L_EmailClick and L_WebClick, which act only while
 * the matching link flag is set. done stops the chime that FormActivate starts.
 */
#include "addressbook/Fiche_Tel.h"
#include "shared/gui/Colors.h"
#include "shared/gui/Sounds.h"

#include "shared/FilePerso.h"
#include "shared/MessageBoxes.h"
#include "shared/UDeclar.h"
#include "shared/UtilFil1.h"
#include "shared/widgets/HelpContext.h"
#include "shared/widgets/WindowHelpers.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

// Help topic id attached to the dialog by SetHelpContext in the constructor.
constexpr int kHelpTel = 48;

} // namespace

TFiche_Tel::TFiche_Tel(UDeclar& d, QWidget* parent)
    : TForm(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                        Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_d(d)
{
    setObjectName(QStringLiteral("Fiche_Tel"));
    // The title ends with "de " only until SetIdentity rebuilds it from the contact's identity.
    setWindowTitle(QStringLiteral("Numéros de téléphones de "));

    auto* title = new QFrame(this);
    // SetTitleColor finds this panel again by the object name P_Nom, so the name must stay as it
    // is.
    title->setObjectName(QStringLiteral("P_Nom"));
    title->setFrameShape(QFrame::StyledPanel);
    title->setAutoFillBackground(true);
    m_nom = new QLabel(title);
    m_nom->setObjectName(QStringLiteral("L_Nom"));
    m_nom->setAlignment(Qt::AlignCenter);
    QFont bold = m_nom->font();
    bold.setBold(true);
    m_nom->setFont(bold);
    (new QHBoxLayout(title))->addWidget(m_nom);

    // Captions in a bold fixed-pitch font, so that their dots line up.
    QFont fixed(QStringLiteral("Courier New"));
    fixed.setStyleHint(QFont::TypeWriter);
    fixed.setBold(true);
    auto* numbers = new QGridLayout;
    // Each row pairs a caption and an object name with the address of the member that receives the
    // new value label, so one loop both builds and stores the six labels.
    const struct
    {
        const char* Caption;
        const char* Name;
        QLabel** Value;
    } rows[] = {
        {"Tél. primaire...:", "L_Tel1", &m_tel1},     {"Tél. secondaire.:", "L_Tel2", &m_tel2},
        {"Mobile..........:", "L_Mobile", &m_mobile}, {"Tél. bureau.....:", "L_TelPro", &m_telPro},
        {"Poste...........:", "L_Poste", &m_poste},   {"Fax.............:", "L_Fax", &m_fax},
    };
    // Grid row of the next caption; rows appear in the table's order, from primary phone down to
    // fax.
    int line = 0;
    for (const auto& row : rows) {
        // The captions are UTF-8 in the source (they contain accented letters), hence fromUtf8 and
        // not fromLatin1.
        auto* caption = new QLabel(QString::fromUtf8(row.Caption), this);
        caption->setFont(fixed);
        *row.Value = new QLabel(this);
        (*row.Value)->setObjectName(QString::fromLatin1(row.Name));
        (*row.Value)->setTextFormat(Qt::PlainText);
        (*row.Value)->setTextInteractionFlags(Qt::TextSelectableByMouse);
        numbers->addWidget(caption, line, 0);
        numbers->addWidget(*row.Value, line, 1);
        ++line;
    }
    // Only the value column takes extra width; the captions keep their natural width.
    numbers->setColumnStretch(1, 1);

    // The & gives these labels Alt+E and Alt+W access keys to their buddy fields; eventFilter
    // takes those keys over.
    m_lEmail = new QLabel(QStringLiteral("Adresse &email"), this);
    m_lEmail->setObjectName(QStringLiteral("L_Email"));
    m_email = new QLineEdit(this);
    m_email->setObjectName(QStringLiteral("E_Email"));
    // The fields only display; their text comes from GetTel.
    m_email->setReadOnly(true);
    m_lEmail->setBuddy(m_email);
    m_lWeb = new QLabel(QStringLiteral("Site &web"), this);
    m_lWeb->setObjectName(QStringLiteral("L_Web"));
    m_web = new QLineEdit(this);
    m_web->setObjectName(QStringLiteral("E_Web"));
    m_web->setReadOnly(true);
    m_lWeb->setBuddy(m_web);
    // Both labels fill their background so that HighlightLink's Window colour shows, and the
    // Maximum width policy keeps the hover area to the text.
    for (QLabel* link : {m_lEmail, m_lWeb}) {
        link->setAutoFillBackground(true);
        link->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    }

    m_close = new QPushButton(QStringLiteral("&Fermer"), this);
    m_close->setObjectName(QStringLiteral("B_Close"));
    // Closing rejects through done, which also stops the sound.
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addLayout(numbers);
    layout->addWidget(m_lEmail);
    layout->addWidget(m_email);
    layout->addWidget(m_lWeb);
    layout->addWidget(m_web);
    layout->addWidget(m_close, 0, Qt::AlignHCenter);
    setMinimumWidth(360);

    SetHelpContext(this, kHelpTel);
    InstallFormHelp(this);
    // The form sees the keys and the mouse before its controls.
    installEventFilter(this);
    // The filter reaches only the children that exist at this point; widgets created later are not
    // filtered.
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
}

void TFiche_Tel::FormShow()
{
    // A tag of 0 reads nothing and the labels keep their previous text; tag 5 reads record 4.
    if (m_tag > 0) GetTel(m_tag - 1);
    // The caller has written the contact's identity by now.
    SetIdentity(m_nom->text());
    // These steps come after GetTel because FormActivate decides the links from the field texts it
    // fills.
    SetTitleColor();
    FormActivate();
}

void TFiche_Tel::SetIdentity(const QString& identity)
{
    m_nom->setText(identity);
    // WithDe joins the identity to the title's wording; KeepTitleWhole then adjusts the window for
    // the full title.
    setWindowTitle(QStringLiteral("Numéros de téléphones ") + WithDe(identity));
    KeepTitleWhole(this);
}

void TFiche_Tel::GetTel(qint32 index)
{
    // From FormShow the index is at least 0, since only a positive tag reaches here.
    if (index >= m_d.PersoFile.Count()) {
        ShowWarning(QStringLiteral("Lecture au-delà de la fin de fichier !"));
        return;
    }
    TDataPerso rec;
    // On a read failure the error names the file and the labels keep their previous text.
    if (!ReadPersoRecord(m_d, index, rec)) {
        ShowError(QStringLiteral("Impossible de lire le fichier %1").arg(m_d.PersoFileName));
        return;
    }
    // The value labels were set to plain text, so record text is never taken as markup.
    m_tel1->setText(rec.Tel1);
    m_tel2->setText(rec.Tel2);
    m_mobile->setText(rec.Mobile);
    m_telPro->setText(rec.TelPro);
    m_poste->setText(rec.Poste);
    m_fax->setText(rec.Fax);
    m_email->setText(rec.eMail);
    m_web->setText(rec.Web);
}

QString TFiche_Tel::GetUrl() const
{
    // Trimmed because L_WebClick passes it straight to OpenUrl.
    return m_web->text().trimmed();
}

void TFiche_Tel::SetTitleColor()
{
    auto* title = findChild<QFrame*>(QStringLiteral("P_Nom"));
    QPalette panel = title->palette();
    panel.setColor(QPalette::Window, TColorToQColor(m_d.OptBackColor));
    title->setPalette(panel);
    QPalette name = m_nom->palette();
    name.setColor(QPalette::WindowText, TColorToQColor(m_d.OptTextColor));
    m_nom->setPalette(name);
}

void TFiche_Tel::FormActivate()
{
    m_email->deselect();
    m_web->deselect();
    // Any non-empty text makes a link; the text is not trimmed for this test.
    m_emailLink = !m_email->text().isEmpty();
    SetLink(m_lEmail, m_emailLink, QStringLiteral("Envoyer un email à ") + m_nom->text());
    m_webLink = !m_web->text().isEmpty();
    SetLink(m_lWeb, m_webLink, QStringLiteral("Visiter le site web ") + WithDe(m_nom->text()));
    // Clears any hover colour left from an earlier showing.
    HighlightLink(nullptr);
    PlayWav(m_d, QStringLiteral("Carillon.wav"));
}

void TFiche_Tel::SetLink(QLabel* label, bool link, const QString& hint)
{
    // A non-link gets the arrow cursor, no tooltip and no underline.
    label->setCursor(link ? Qt::PointingHandCursor : Qt::ArrowCursor);
    label->setToolTip(link ? hint : QString());
    QFont font = label->font();
    font.setUnderline(link);
    label->setFont(font);
}

void TFiche_Tel::HighlightLink(QLabel* label)
{
    // The hovered label takes the title colours; each other label takes the dialog's palette with
    // its Button colour as background.
    for (QLabel* link : {m_lEmail, m_lWeb}) {
        QPalette palette = this->palette();
        if (link == label) {
            palette.setColor(QPalette::Window, TColorToQColor(m_d.OptBackColor));
            palette.setColor(QPalette::WindowText, TColorToQColor(m_d.OptTextColor));
        } else {
            palette.setColor(QPalette::Window, palette.color(QPalette::Button));
            palette.setColor(QPalette::WindowText, palette.color(QPalette::WindowText));
        }
        link->setPalette(palette);
    }
}

void TFiche_Tel::L_EmailClick()
{
    // Nothing happens while the e-mail field is empty; the address is trimmed before it is sent.
    if (m_emailLink) SendMailTo(m_email->text().trimmed(), QStringLiteral(" "));
}

void TFiche_Tel::L_WebClick()
{
    if (m_webLink) OpenUrl(GetUrl(), QStringLiteral(" "));
}

void TFiche_Tel::done(int result)
{
    // Every close path (the button, Esc, the window's close box) ends here, so the chime never
    // outlives the dialog.
    StopWav(m_d);
    QDialog::done(result);
}

bool TFiche_Tel::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    // Accepting ShortcutOverride makes Qt deliver the key as a KeyPress instead of firing the
    // labels' access keys.
    case QEvent::ShortcutOverride: {
        // Alt+E and Alt+W too: the keys win over the labels' access keys.
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_E || key == Qt::Key_W) event->accept();
        break;
    }
    case QEvent::KeyPress: {
        // E and W, whatever the modifiers, are the two links' keys.
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Returning true consumes the key, so the focused widget never sees E or W.
        if (key == Qt::Key_E) {
            L_EmailClick();
            return true;
        }
        if (key == Qt::Key_W) {
            L_WebClick();
            return true;
        }
        break;
    }
    case QEvent::MouseButtonRelease:
        // Only the left button clicks a link; other buttons fall through to the base filter.
        if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton) break;
        if (watched == m_lEmail) {
            L_EmailClick();
            return true;
        }
        if (watched == m_lWeb) {
            L_WebClick();
            return true;
        }
        break;
    // Entering any watched widget other than an active link clears the highlight; a label whose
    // link flag is false never lights up.
    case QEvent::Enter:
        if (watched == m_lEmail && m_emailLink)
            HighlightLink(m_lEmail);
        else if (watched == m_lWeb && m_webLink)
            HighlightLink(m_lWeb);
        else
            HighlightLink(nullptr);
        break;
    case QEvent::Leave:
        // Leave on other widgets changes nothing.
        if (watched == m_lEmail || watched == m_lWeb) HighlightLink(nullptr);
        break;
    default:
        break;
    }
    // Events not consumed above go through the base filter and on to their widget.
    return QDialog::eventFilter(watched, event);
}
