/*
 * The export dialog. It offers a checkable list of the export fields, ticked from
 * DefaultExportTicks, and a file name seeded with the data folder plus the default export name.
 * Ticks() reads the list back, and that is what WriteExportFile receives. The context menu's two
 * actions tick or untick every item, and their enabled state is recomputed after each tick change.
 * Valider is enabled only while the trimmed name passes ExistFileCsv. It asks before replacing an
 * existing file and closes the dialog only when the write succeeds.
 */
#include "exchange/Fiche_Export.h"
#include "shared/gui/Hourglass.h"

#include "shared/MessageBoxes.h"
#include "shared/UDeclar.h"
#include "shared/UtilFil1.h"
#include "shared/widgets/HelpContext.h"

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Sets the object name and hands back the same pointer, so a widget can be created, named and
// stored in one expression.
template <class T> T* Named(T* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

} // namespace

TFiche_Export::TFiche_Export(UDeclar& d, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::WindowContextHelpButtonHint),
      m_d(d)
{
    setObjectName(QStringLiteral("Fiche_Export"));
    setWindowTitle(QStringLiteral("Exporter le carnet d'adresses"));
    SetHelpContext(this, kHelpContext);
    InstallFormHelp(this);

    auto* label1 = Named(new QLabel(QStringLiteral("Choix des champs à exporter"), this), "Label1");
    m_fields = Named(new QListWidget(this), "L_Fields");
    m_fields->setSelectionMode(QAbstractItemView::SingleSelection);
    for (const QString& name : ExportFieldNames()) {
        auto* item = new QListWidgetItem(name, m_fields);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    }
    const TExportTicks ticks = DefaultExportTicks();
    // Reads the item by index from 0 to ExportFieldCount-1, so the loop above must have added at
    // least that many items, one per field, in the order of the ticks.
    for (int i = 0; i < ExportFieldCount; ++i)
        m_fields->item(i)->setCheckState(ticks[static_cast<std::size_t>(i)] ? Qt::Checked : Qt::Unchecked);
    label1->setBuddy(m_fields);

    m_popup = Named(new QMenu(this), "CheckedPopup");
    m_selectAll = m_popup->addAction(QStringLiteral("Tout sélectionner"));
    m_selectAll->setObjectName(QStringLiteral("PM_SelectAll"));
    m_unselectAll = m_popup->addAction(QStringLiteral("Tout désélectionner"));
    m_unselectAll->setObjectName(QStringLiteral("PM_UnSelectAll"));
    connect(m_selectAll, &QAction::triggered, this, [this] { CheckedAll(true); });
    connect(m_unselectAll, &QAction::triggered, this, [this] { CheckedAll(false); });
    m_fields->setContextMenuPolicy(Qt::CustomContextMenu);
    // The position arrives in viewport coordinates, so it is mapped through the viewport, not the
    // list, before the menu is placed on screen.
    connect(m_fields, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { m_popup->popup(m_fields->viewport()->mapToGlobal(pos)); });
    // itemChanged fires on each tick toggle, which keeps the two menu actions in step with the
    // ticks.
    connect(m_fields, &QListWidget::itemChanged, this, [this] { CheckedPopupEnabled(); });

    auto* label2 = Named(new QLabel(QStringLiteral("Enregistrer le fichier sous"), this), "Label2");
    m_fileName = Named(new QLineEdit(this), "E_FileName");
    label2->setBuddy(m_fileName);
    auto* parcourir = Named(new QPushButton(QStringLiteral("&Parcourir"), this), "B_Parcourir");
    parcourir->setAutoDefault(false);
    m_ok = Named(new QPushButton(QStringLiteral("Valider"), this), "Bouton_Ok");
    m_ok->setEnabled(false);
    m_ok->setDefault(true);
    auto* cancel = Named(new QPushButton(QStringLiteral("Annuler"), this), "Bouton_Cancel");
    cancel->setAutoDefault(false);

    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(m_fileName, 1);
    fileRow->addWidget(parcourir);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label1);
    layout->addWidget(m_fields, 1);
    layout->addWidget(label2);
    layout->addLayout(fileRow);
    layout->addLayout(buttons);
    resize(420, 480);

    connect(m_fileName, &QLineEdit::textChanged, this, [this] { E_FileNameChange(); });
    connect(parcourir, &QPushButton::clicked, this, &TFiche_Export::B_ParcourirClick);
    connect(m_ok, &QPushButton::clicked, this, &TFiche_Export::Bouton_OkClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // The menu state is set once here because the initial ticks were placed before the itemChanged
    // connection existed.
    CheckedPopupEnabled();
    m_fileName->setText(m_d.DataRoot + DefaultExportFileName());
    // setText fires textChanged only when the text differs, so the Valider state is set explicitly
    // here as well.
    E_FileNameChange();
}

TExportTicks TFiche_Export::Ticks() const
{
    TExportTicks ticks{};
    for (int i = 0; i < ExportFieldCount; ++i)
        ticks[static_cast<std::size_t>(i)] = m_fields->item(i)->checkState() == Qt::Checked;
    return ticks;
}

int TFiche_Export::CheckedCount() const
{
    const TExportTicks ticks = Ticks();
    return static_cast<int>(std::count(ticks.begin(), ticks.end(), true));
}

void TFiche_Export::CheckedAll(bool checked)
{
    // Without the blocker, itemChanged would run CheckedPopupEnabled once per item; it runs once
    // below instead.
    const QSignalBlocker block(m_fields);
    for (int i = 0; i < m_fields->count(); ++i)
        m_fields->item(i)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    CheckedPopupEnabled();
}

void TFiche_Export::CheckedPopupEnabled()
{
    const int checked = CheckedCount();
    // Untick-all is offered while at least one item is ticked, and tick-all while at least one is
    // not; with 3 of 5 ticked, both are enabled.
    m_unselectAll->setEnabled(checked > 0);
    m_selectAll->setEnabled(checked < m_fields->count());
}

void TFiche_Export::E_FileNameChange()
{
    m_ok->setEnabled(ExistFileCsv(GetFileName()));
}

QString TFiche_Export::GetFileName() const
{
    return m_fileName->text().trimmed();
}

void TFiche_Export::B_ParcourirClick()
{
    const QString caption =
        QStringLiteral("Veuillez sélectionner un lecteur ou un répertoire existant, pour l'exportation.");
    // A chooser set by SetFolderChooser replaces the system dialog; the dialog starts in the
    // folder of the current name.
    QString folder =
        m_chooser ? m_chooser(this, caption)
                  : QFileDialog::getExistingDirectory(this, caption, QFileInfo(GetFileName()).absolutePath());
    if (folder.isEmpty()) return;
    // The current file name is kept and only its folder is replaced. A name without a suffix gets
    // ".csv", so "carnet" becomes "carnet.csv". Only the default name is run through
    // GetNonExistFileName for the new folder; a name the user chose is kept as it is.
    if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
    QString name = QFileInfo(GetFileName()).fileName();
    if (name.isEmpty()) name = DefaultExportFileName();
    if (QFileInfo(name).suffix().isEmpty()) name += QStringLiteral(".csv");
    if (name == DefaultExportFileName()) name = GetNonExistFileName(folder, name);
    m_fileName->setText(folder + name);
}

bool TFiche_Export::ExportAdressFile(const QString& fileName)
{
    // The replace question is asked only for a path that exists, and any answer but mrYes returns
    // false without writing anything.
    if (QFileInfo::exists(fileName) &&
        ShowConfirmation(fileName +
                         QStringLiteral("\r\rCe fichier existe déjà,\rvoulez-vous le remplacer ?")) != mrYes)
        return false;
    // The text WriteExportFile puts in error is not shown; on false, Bouton_OkClick shows its own
    // warning.
    QString error;
    const THourglass hourglass;
    return WriteExportFile(m_d, fileName, Ticks(), error);
}

void TFiche_Export::Bouton_OkClick()
{
    // The dialog stays open on failure, keeping its ticks and name for another try.
    if (!ExportAdressFile(GetFileName())) {
        ShowWarning(QStringLiteral("Le fichier adresse n'a pas pu être exporté !"));
        return;
    }
    ShowInformation(QStringLiteral("Le fichier adresse a bien été exporté."));
    accept();
}
