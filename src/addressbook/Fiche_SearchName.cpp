/*
 * Finds contacts by a full or partial phone number in a fixed-size dialog. The search button is
 * enabled once at least two characters are typed. It runs SearchNumTel with the number and the two
 * check boxes, which writes the matches into a read-only monospaced result pane that is shown only
 * after a search. SetInfo then puts the count in the bold info panel and plays a sound that
 * depends on whether anything was found. FormShow resets the fields and checks both boxes each
 * time the dialog appears, and done plays a closing sound however the dialog ends.
 */
#include "addressbook/Fiche_SearchName.h"
#include "shared/gui/Hourglass.h"
#include "shared/gui/Sounds.h"

#include "addressbook/PhoneSearch.h"
#include "shared/MessageBoxes.h"
#include "shared/UDeclar.h"
#include "shared/UtilFil1.h"
#include "shared/widgets/HelpContext.h"
#include "shared/widgets/MoreEdit.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// Help context id of this dialog, set on it with SetHelpContext.
constexpr int kHelpSearch = 40;
// Cream colour painted as the background of the whole dialog.
const QColor kCream(0xFF, 0xFB, 0xF0);

} // namespace

TFiche_SearchName::TFiche_SearchName(UDeclar& d, QWidget* parent)
    : TForm(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                        Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_d(d)
{
    setObjectName(QStringLiteral("Fiche_SearchName"));
    setWindowTitle(QStringLiteral("Recherche d'après le n° de téléphone"));
    QPalette cream = palette();
    cream.setColor(QPalette::Window, kCream);
    setPalette(cream);
    // Without auto-fill, the palette's Window colour would not be painted behind the widgets.
    setAutoFillBackground(true);

    auto* caption = new QLabel(
        QStringLiteral("Entrez le numéro recherché ou une partie du numéro  (minimum 2 chiffres)"), this);
    caption->setObjectName(QStringLiteral("L_Caption"));
    m_search = new TMoreEdit(this);
    m_search->setObjectName(QStringLiteral("E_NumSearch"));
    m_search->SetCharStyle(esNumOnly);
    caption->setBuddy(m_search);
    m_searchButton = new QPushButton(QStringLiteral("Rechercher"), this);
    m_searchButton->setObjectName(QStringLiteral("B_Search"));
    m_searchButton->setDefault(true);
    m_searchButton->setEnabled(false);
    connect(m_search, &QLineEdit::textChanged, this,
            [this](const QString& text) { m_searchButton->setEnabled(text.size() >= 2); });
    connect(m_searchButton, &QPushButton::clicked, this, &TFiche_SearchName::B_SearchClick);
    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(m_search, 1);
    searchRow->addWidget(m_searchButton);

    m_start = new QCheckBox(QStringLiteral("Exclure si ce n'est pas le &début du numéro"), this);
    m_start->setObjectName(QStringLiteral("CB_Start"));
    m_numFax = new QCheckBox(QStringLiteral("Exclure les numéros de  &Fax"), this);
    m_numFax->setObjectName(QStringLiteral("CB_NumFax"));

    m_info = new QLabel(this);
    m_info->setObjectName(QStringLiteral("P_Info"));
    QFont bold = m_info->font();
    bold.setBold(true);
    m_info->setFont(bold);
    m_info->setAlignment(Qt::AlignCenter);
    m_info->setFrameShape(QFrame::StyledPanel);

    m_result = new QTextEdit(this);
    m_result->setObjectName(QStringLiteral("RE_Result"));
    m_result->setReadOnly(true);
    m_result->setAcceptRichText(false);
    m_result->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_result->setLineWrapMode(QTextEdit::NoWrap);
    QFont courier(QStringLiteral("Courier New"));
    courier.setStyleHint(QFont::TypeWriter);
    m_result->document()->setDefaultFont(courier);
    QPalette black = m_result->palette();
    black.setColor(QPalette::Text, Qt::black);
    // The result text is forced to black, whatever the inherited palette is.
    m_result->setPalette(black);
    m_result->setMinimumSize(480, 260);
    // Hidden until a search has run, its place kept: the window does not
    // grow out of the place it was centred in.
    QSizePolicy keepPlace = m_result->sizePolicy();
    keepPlace.setRetainSizeWhenHidden(true);
    m_result->setSizePolicy(keepPlace);
    m_result->hide();

    m_close = new QPushButton(QStringLiteral("Fermer"), this);
    m_close->setObjectName(QStringLiteral("B_Close"));
    m_close->setToolTip(QStringLiteral("Ferme la fenêtre"));
    // Not auto-default, so Enter in the dialog goes to the search button and not to Close.
    m_close->setAutoDefault(false);
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(caption);
    layout->addLayout(searchRow);
    layout->addWidget(m_start);
    layout->addWidget(m_numFax);
    layout->addWidget(m_info);
    layout->addWidget(m_result, 1);
    layout->addWidget(m_close, 0, Qt::AlignRight);
    // The fixed size comes from the layout's hint, with the hidden result pane's space already
    // reserved.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    SetHelpContext(this, kHelpSearch);
    InstallFormHelp(this);
}

void TFiche_SearchName::FormShow()
{
    m_result->hide();
    m_result->clear();
    m_info->clear();
    // With both boxes checked, by default only numbers that begin with the typed digits are kept
    // and fax numbers are left out.
    m_start->setChecked(true);
    m_numFax->setChecked(true);
    m_search->clear();
    m_search->setFocus();
}

QString TFiche_SearchName::GetNumSearch() const
{
    return m_search->text();
}

bool TFiche_SearchName::IncludeFax() const
{
    // The box says "exclude", so the fax flag is its inverse: checked gives false.
    return !m_numFax->isChecked();
}

bool TFiche_SearchName::StartNumOnly() const
{
    return m_start->isChecked();
}

void TFiche_SearchName::B_SearchClick()
{
    // The count returned by the search drives both the info text and the sound.
    SetInfo(SearchNumTel(GetNumSearch(), IncludeFax(), StartNumOnly()));
}

int TFiche_SearchName::SearchNumTel(const QString& search, bool includeFax, bool startOnly)
{
    // Previous results are hidden and cleared first, so a search that returns early leaves the
    // pane empty and hidden.
    m_result->hide();
    m_result->clear();
    // An empty search, or a contact file with no records, returns 0 without reading anything, and
    // SetInfo then reports that nothing was found.
    if (search.isEmpty() || m_d.PersoFile.Count() <= 0) return 0;
    // The hourglass lasts as long as this object, that is until the function returns.
    const THourglass hourglass;
    const TPhoneSearch found = FindPhoneMatches(m_d, search, includeFax, startOnly);
    AppendPhoneResult(*m_result->document(), found);
    // The results are shown from the top rather than from after the last appended line.
    m_result->moveCursor(QTextCursor::Start);
    m_result->show();
    // A read failure is reported after whatever was found has been shown, and that partial count
    // is still returned.
    if (!found.ReadOk) ShowError(QStringLiteral("Impossible de lire le fichier %1").arg(m_d.PersoFileName));
    return found.Count;
}

void TFiche_SearchName::SetInfo(int count)
{
    m_info->setText(PhoneCountText(count));
    // One sound when nothing matched, another for one match or more.
    PlayWav(m_d, count == 0 ? QStringLiteral("Haha.wav") : QStringLiteral("Carillon.wav"));
}

void TFiche_SearchName::done(int result)
{
    // Played before the base class closes the dialog, for accept, reject and the close button
    // alike.
    PlayWav(m_d, QStringLiteral("Cancel.wav"));
    QDialog::done(result);
}
