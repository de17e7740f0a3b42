/*
 * Holds the import options as five check boxes, one ImportOptions bit each, under a bold heading,
 * with Valider and Annuler buttons that accept and reject the dialog. SetOptions ticks the boxes
 * from a bit set and Options reads the ticks back as bits. FormShow compares each box's column
 * with the mapped targets, so options set before the dialog is shown can be dropped by FormShow.
 */
#include "exchange/Fiche_OptionImport.h"

#include "exchange/CsvColumns.h"
#include "exchange/CsvImport.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Creates a check box owned by parent and gives it an object name; the name is read as Latin-1.
QCheckBox* Box(QWidget* parent, const char* name, const QString& caption)
{
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

} // namespace

// A fixed-size dialog with a title, a system menu and a close button but no help button; the
// targets are kept only for FormShow to check.
TFiche_OptionImport::TFiche_OptionImport(const QStringList& targets, QWidget* parent)
    : TForm(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                        Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_targets(targets)
{
    setObjectName(QStringLiteral("Fiche_OptionImport"));
    setWindowTitle(QStringLiteral("Options d'importation"));

    auto* heading = new QLabel(QStringLiteral("Ne pas importer le fichier si :"), this);
    heading->setObjectName(QStringLiteral("Label1"));
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    m_firstName = Box(this, "CB_FirstName", QStringLiteral("Le champ \"Prénom\" est vide"));
    m_adress = Box(this, "CB_Adress", QStringLiteral("Le champ \"Adresse1\" est vide"));
    m_phone = Box(this, "CB_Phone", QStringLiteral("Le champ \"Téléphone primaire\" est vide"));
    m_gsm = Box(this, "CB_Gsm", QStringLiteral("Le champ \"Téléphone mobile\" est vide"));
    m_exist =
        Box(this, "CB_Exist",
            QStringLiteral("Les champs \"Nom\" et  \"Prénom\" existent déjà dans le répertoire de Kestrova"));

    auto* ok = new QPushButton(QStringLiteral("&Valider"), this);
    ok->setObjectName(QStringLiteral("Bouton_Ok"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Annuler"), this);
    cancel->setObjectName(QStringLiteral("Bouton_Cancel"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    // The boxes are stacked in the same order that SetOptions, Options and FormShow use.
    for (QCheckBox* box : {m_firstName, m_adress, m_phone, m_gsm, m_exist})
        layout->addWidget(box);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
}

// Bits other than the five are ignored: for example, options = ioFirstName | ioExist ticks only
// the first and last boxes.
void TFiche_OptionImport::SetOptions(int options)
{
    m_firstName->setChecked(options & ioFirstName);
    m_adress->setChecked(options & ioAdress);
    m_phone->setChecked(options & ioPhone);
    m_gsm->setChecked(options & ioGsm);
    m_exist->setChecked(options & ioExist);
}

// Builds the result by OR-ing the bit of each ticked box, so no box ticked gives 0.
int TFiche_OptionImport::Options() const
{
    return (m_firstName->isChecked() ? ioFirstName : 0) | (m_adress->isChecked() ? ioAdress : 0) |
           (m_phone->isChecked() ? ioPhone : 0) | (m_gsm->isChecked() ? ioGsm : 0) |
           (m_exist->isChecked() ? ioExist : 0);
}

void TFiche_OptionImport::FormShow()
{
    // A column counts as present when its name from CsvColumnName is an exact entry of the targets
    // list.
    const auto has = [this](int column) { return m_targets.contains(CsvColumnName(column)); };
    m_firstName->setEnabled(has(ccPrenom));
    m_adress->setEnabled(has(ccAdresse1));
    m_phone->setEnabled(has(ccTel1));
    m_gsm->setEnabled(has(ccMobile));
    // Whether a person exists is told by the first name too.
    m_exist->setEnabled(m_firstName->isEnabled());
    // This runs after the enabling, so a tick from SetOptions survives only on an enabled box, and
    // Options read after showing has no bit for a field the mapping lacks.
    for (QCheckBox* box : {m_firstName, m_adress, m_phone, m_gsm, m_exist}) {
        if (!box->isEnabled()) box->setChecked(false);
    }
}
