/*
 * A modal password dialog that checks the typed text with EnterPassWord and plays a sound for each
 * outcome. WrongPassWordMessage builds the warning text from the tries left. exec refuses to open
 * when the stored password record is invalid. Every way of closing passes through done, which
 * empties the field and plays the cancel sound only for mrCancel, so the typed text never outlives
 * the dialog.
 */
#include "shared/widgets/Fiche_Pass.h"
#include "shared/gui/Sounds.h"

#include "shared/MessageBoxes.h"
#include "shared/RecordLayouts.h"
#include "shared/UDeclar.h"
#include "shared/UtilFil1.h"
#include "shared/UtilFil3.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

} // namespace

// For example, a tag of 0 or below gives "dernier essai", 1 gives "1 essai" and 3 gives "3
// essais".
QString WrongPassWordMessage(int tag)
{
    QString text = QStringLiteral("Le mot de passe n'est pas valide !\r\r");
    if (tag <= 0)
        text += QStringLiteral("C'était votre dernier essai !");
    else
        text += QStringLiteral("Il vous reste encore ") + QString::number(tag) +
                (tag < 2 ? QStringLiteral(" essai") : QStringLiteral(" essais"));
    return text;
}

TFiche_Pass::TFiche_Pass(UDeclar& d, QWidget* parent)
    : TForm(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                        Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_d(d)
{
    setObjectName(QStringLiteral("Fiche_Pass"));
    setWindowTitle(QStringLiteral("Saisie du mot de passe"));

    auto* label = new QLabel(QStringLiteral("Mot de passe"), this);
    m_password = new QLineEdit(this);
    m_password->setObjectName(QStringLiteral("E_NewPassWord"));
    // The typed length is capped at the capacity of the stored password field.
    m_password->setMaxLength(TPassWordLayout::PassWord.Capacity);
    m_password->setEchoMode(QLineEdit::Password);
    m_password->setMinimumWidth(160); // room for the caption in the title bar
    label->setBuddy(m_password);

    m_ok = new QPushButton(QStringLiteral("Valider"), this);
    m_ok->setObjectName(QStringLiteral("Bouton_Ok"));
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &TFiche_Pass::Bouton_OkClick);
    m_cancel = new QPushButton(QStringLiteral("&Annuler"), this);
    m_cancel->setObjectName(QStringLiteral("Bouton_Cancel"));
    connect(m_cancel, &QPushButton::clicked, this, &TFiche_Pass::reject);

    auto* entry = new QHBoxLayout;
    entry->addWidget(label);
    entry->addWidget(m_password);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(entry);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

int TFiche_Pass::exec()
{
    // A record no password can match would only ever answer "wrong".
    if (!IsPassWordRecordValid(m_d.DataPassWord)) {
        ShowWarning(BadSecurityFileMessage());
        // Setting the result keeps result() equal to the returned code even though the dialog
        // never opens.
        setResult(mrNo);
        return mrNo;
    }
    return QDialog::exec();
}

void TFiche_Pass::FormShow()
{
    m_password->clear();
    m_password->setFocus();
}

void TFiche_Pass::Bouton_OkClick()
{
    const QString typed = m_password->text();
    // The field is emptied before the check, so the text is gone whatever the outcome.
    m_password->clear();
    if (EnterPassWord(m_d, typed)) {
        PlayWav(m_d, QStringLiteral("Pass.wav"));
        done(mrOk);
        return;
    }
    PlayWav(m_d, QStringLiteral("Haha.wav"));
    ShowWarning(WrongPassWordMessage(m_tag));
    // A wrong password closes the dialog; deciding whether to ask again is left to the caller,
    // based on Tag.
    done(mrRetry);
}

void TFiche_Pass::reject()
{
    // Esc, the close button and Annuler all arrive here and report mrCancel, not QDialog's
    // Rejected.
    done(mrCancel);
}

void TFiche_Pass::done(int result)
{
    m_password->clear();
    // Only a cancel plays a sound here; mrOk and mrRetry have already played theirs in
    // Bouton_OkClick.
    if (result == mrCancel) PlayWav(m_d, QStringLiteral("Cancel.wav"));
    QDialog::done(result);
}
