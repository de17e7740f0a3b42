/*
 * Searches the name-day dates of a first name. The fêtes file is opened each time the dialog is
 * shown and closed on every done() and in the destructor. Typing a name enables Gérer, and enables
 * Chercher only if the file opened. A search fills the list with one entry per date, keeping each
 * record in the item's UserRole, then disables Chercher until the name changes. Gérer hands the
 * name and a copy of the list to TFiche_GestionFetes and copies that list back once it closes.
 */
#include "addressbook/Fiche_Fete.h"
#include "shared/gui/Hourglass.h"
#include "shared/gui/Sounds.h"

#include "addressbook/Fiche_GestionFetes.h"
#include "addressbook/NameDays.h"
#include "shared/FilePerso.h"
#include "shared/MessageBoxes.h"
#include "shared/RecordLayouts.h"
#include "shared/UDeclar.h"
#include "shared/UtilFil1.h"
#include "shared/widgets/HelpContext.h"
#include "shared/widgets/StoredText.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolTip>
#include <QVBoxLayout>

#include <memory>

namespace {

// The target is cleared first, then each item is cloned, so both lists own separate items that
// carry the same UserRole record.
void CopyEntries(const QListWidget* from, QListWidget* to)
{
    to->clear();
    for (int i = 0; i < from->count(); ++i)
        to->addItem(from->item(i)->clone());
}

} // namespace

TFiche_Fete::TFiche_Fete(UDeclar& d, QWidget* parent)
    : TForm(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                        Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_d(d)
{
    setObjectName(QStringLiteral("Fiche_Fete"));
    setWindowTitle(QStringLiteral("Recherche d'une date de fête"));

    m_prenom = new QLineEdit(this);
    m_prenom->setObjectName(QStringLiteral("E_Prenom"));
    // The field's length is capped by the name's capacity in the fête record layout.
    m_prenom->setMaxLength(TFeteLayout::Prenom.Capacity);
    m_prenom->setValidator(new TStoredTextValidator(-1, m_prenom));
    connect(m_prenom, &QLineEdit::textChanged, this, &TFiche_Fete::E_PrenomChange);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("L_Date"));
    m_list->setFocusPolicy(Qt::NoFocus);
    m_list->setFixedHeight(110);
    m_nombre = new QLabel(this);
    m_nombre->setObjectName(QStringLiteral("L_NombreDate"));
    // The count label uses the tooltip colours and stays hidden until AfficheNombreDate has some
    // text to show.
    QPalette tip = m_nombre->palette();
    tip.setColor(QPalette::Window, QToolTip::palette().color(QPalette::ToolTipBase));
    tip.setColor(QPalette::WindowText, QToolTip::palette().color(QPalette::ToolTipText));
    m_nombre->setPalette(tip);
    m_nombre->setAutoFillBackground(true);
    m_nombre->hide();

    m_chercher = new QPushButton(QStringLiteral("Chercher"), this);
    m_chercher->setObjectName(QStringLiteral("B_Chercher"));
    m_chercher->setToolTip(QStringLiteral("Lance la recherche"));
    m_chercher->setDefault(true);
    connect(m_chercher, &QPushButton::clicked, this, &TFiche_Fete::B_ChercherClick);
    m_gerer = new QPushButton(QStringLiteral("&Gérer"), this);
    m_gerer->setObjectName(QStringLiteral("B_Gerer"));
    m_gerer->setToolTip(QStringLiteral("Cliquer pour ajouter ou supprimer une date de fête"));
    connect(m_gerer, &QPushButton::clicked, this, &TFiche_Fete::B_GererClick);
    m_quitter = new QPushButton(QStringLiteral("Quitter"), this);
    m_quitter->setObjectName(QStringLiteral("B_Quitter"));
    m_quitter->setToolTip(QStringLiteral("Ferme la fenêtre"));
    m_quitter->setAutoDefault(false);
    // Quitter rejects, which goes through done() and closes the file.
    connect(m_quitter, &QPushButton::clicked, this, &QDialog::reject);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Prénom"), this), 0, 0);
    grid->addWidget(m_prenom, 1, 0);
    grid->addWidget(new QLabel(QStringLiteral("Date(s) de fête"), this), 2, 0);
    grid->addWidget(m_list, 3, 0);
    grid->addWidget(m_nombre, 4, 0);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(m_chercher);
    buttons->addWidget(m_gerer);
    buttons->addStretch();
    buttons->addWidget(m_quitter);
    grid->addLayout(buttons, 0, 1, 5, 1);
    grid->setColumnMinimumWidth(0, 200);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    SetHelpContext(this, kHelpContext);
    InstallFormHelp(this);
}

// Also closes the file if the dialog is destroyed without passing through done().
TFiche_Fete::~TFiche_Fete()
{
    CloseFetesFile(m_d);
}

void TFiche_Fete::FormShow()
{
    m_nombre->clear();
    m_prenom->clear();
    m_list->clear();
    AfficheNombreDate();
    m_prenom->setFocus();
    // Chercher depends on this result; if the file failed to open, only Gérer can ever be enabled.
    m_fileOpen = OpenFetesFile(m_d);
    // Clearing an already empty name emits no textChanged, so both buttons are disabled explicitly
    // here.
    m_chercher->setEnabled(false);
    m_gerer->setEnabled(false);
}

void TFiche_Fete::done(int result)
{
    CloseFetesFile(m_d);
    QDialog::done(result);
}

void TFiche_Fete::E_PrenomChange()
{
    // A name made only of spaces counts as empty.
    const bool named = !m_prenom->text().trimmed().isEmpty();
    m_chercher->setEnabled(named && m_fileOpen);
    m_gerer->setEnabled(named);
    // The list is cleared on every edit, so its dates always belong to the name now in the field.
    m_list->clear();
    AfficheNombreDate();
}

QString TFiche_Fete::GetNombreDate() const
{
    return ::GetNombreDate(m_list->count());
}

void TFiche_Fete::AfficheNombreDate()
{
    const QString text = GetNombreDate();
    m_nombre->setText(text);
    m_nombre->setVisible(!text.isEmpty());
}

void TFiche_Fete::ChercherDates()
{
    const QString prenom = m_prenom->text().trimmed();
    if (prenom.isEmpty()) return;
    const THourglass hourglass;
    m_list->clear();
    // Two blank lines, then a message, placed near the middle of the 110-pixel list. repaint
    // paints it at once, because the search that follows blocks the event loop.
    m_list->addItems({QString(), QString(), QStringLiteral("Recherche en cours...")});
    m_list->repaint();
    const QList<TFeteDate> dates = ::ChercherDates(m_d, prenom);
    m_list->clear();
    for (const TFeteDate& date : dates) {
        auto* item = new QListWidgetItem(DateEntry(date.Day, date.Month), m_list);
        // UserRole keeps the record of each date, and the clones made in CopyEntries carry it into
        // the management dialog.
        item->setData(Qt::UserRole, date.Record);
    }
    m_prenom->selectAll();
    if (!dates.isEmpty()) {
        PlayWav(m_d, QStringLiteral("Cloches.wav"));
    } else {
        PlayWav(m_d, QStringLiteral("Haha.wav"));
        // The message breaks its line with a carriage return before the name.
        ShowInformation(QStringLiteral("Désolé, il n'y a pas de date de fête\rpour le prénom : ") + prenom,
                        QStringLiteral("Désolé"));
    }
    m_chercher->setEnabled(false); // until the name changes
}

void TFiche_Fete::B_ChercherClick()
{
    ChercherDates();
    // The count is refreshed after the search, because ChercherDates filled the list without
    // updating it.
    AfficheNombreDate();
}

void TFiche_Fete::B_GererClick()
{
    // The unique_ptr deletes the management dialog when this method returns, after its list has
    // been copied back.
    auto gestion = std::make_unique<TFiche_GestionFetes>(m_d, this);
    gestion->E_Prenom()->setText(m_prenom->text());
    CopyEntries(m_list, gestion->L_Date());
    gestion->exec();
    // The list is copied back however the management dialog was closed, so its additions and
    // removals show here as well.
    CopyEntries(gestion->L_Date(), m_list);
    AfficheNombreDate();
}
