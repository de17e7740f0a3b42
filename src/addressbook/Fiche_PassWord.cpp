/*
 * Runs a dialog that sets, changes or removes the password record kept in the security file held
 * by UDeclar. exec first opens the file and reads record 0 through OuvreFichier; if that fails the
 * dialog is not shown and returns mrNo. The new-password box is checked when the focus leaves it,
 * and again at Valider. The tries box is clamped to 1..3 when it is left, when the arrows are
 * clicked and when it is loaded. Bouton_OkClick checks the old password with ControlPassWord, then
 * replaces the record and updates DataPassWord and CurrentPassWord. done clears every typed text
 * and closes the file, whatever result it is given.
 */
#include "addressbook/Fiche_PassWord.h"
#include "shared/gui/Sounds.h"

#include "shared/MessageBoxes.h"
#include "shared/RecordLayouts.h"
#include "shared/UDeclar.h"
#include "shared/UtilFil1.h"
#include "shared/UtilFil3.h"
#include "shared/widgets/HelpContext.h"
#include "shared/widgets/MoreEdit.h"
#include "shared/widgets/WindowHelpers.h"

#include <QFocusEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Builds one masked password box whose length cap is the capacity of the record's password field,
// so nothing typed can be longer than what the record stores.
QLineEdit* PassWordBox(QWidget* parent, const char* name)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setMaxLength(TPassWordLayout::PassWord.Capacity);
    box->setEchoMode(QLineEdit::Password);
    return box;
}

QString InvalidPassWordMessage()
{
    return QStringLiteral("Mot de passe non valide, utilisez les lettres A à Z et/ou les chiffres 0 à 9");
}

} // namespace

// Compares code ranges, so only ASCII digits and letters pass: "Ab3" gives true, while "é1" or "a
// b" give false. std::all_of gives true on an empty range, so the empty text (no password) is
// accepted.
bool ControlPass(const QString& text)
{
    return std::all_of(text.begin(), text.end(), [](QChar ch) {
        return (ch >= QLatin1Char('0') && ch <= QLatin1Char('9')) ||
               (ch >= QLatin1Char('A') && ch <= QLatin1Char('Z')) ||
               (ch >= QLatin1Char('a') && ch <= QLatin1Char('z'));
    });
}

// For example 0 gives 1, 5 gives 3 and 2 stays 2. It is applied both to the stored record's count
// and to whatever is typed.
int ClampEssais(int essais)
{
    return std::clamp(essais, 1, 3);
}

TFiche_PassWord::TFiche_PassWord(UDeclar& d, QWidget* parent)
    : TForm(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                        Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                        Qt::WindowContextHelpButtonHint),
      m_d(d)
{
    setObjectName(QStringLiteral("Fiche_PassWord"));
    setWindowTitle(QStringLiteral("Modification du Mot de Passe"));

    m_old = PassWordBox(this, "E_OldPassWord");
    m_new = PassWordBox(this, "E_NewPassWord");
    m_confirm = PassWordBox(this, "E_PassWord");
    // Focus leaving this box and the tries box is handled in eventFilter, where the password check
    // and the clamp are run.
    m_new->installEventFilter(this);

    m_essais = new TMoreEdit(this);
    m_essais->setObjectName(QStringLiteral("E_Essais"));
    m_essais->SetCharStyle(esNumOnly);
    // One digit only, digits only: every typed value 0..9 is then brought into 1..3 by the clamp.
    m_essais->setMaxLength(1);
    m_essais->setText(QStringLiteral("1"));
    m_essais->setFixedWidth(32);
    m_essais->installEventFilter(this);
    // The up-down beside the tries box.
    m_minMax = new QWidget(this);
    m_minMax->setObjectName(QStringLiteral("MinMax"));
    auto* up = new QToolButton(m_minMax);
    up->setObjectName(QStringLiteral("MinMax_Up"));
    up->setArrowType(Qt::UpArrow);
    // The arrows never take the focus, so clicking them leaves the tries box focused and does not
    // count as leaving it.
    up->setFocusPolicy(Qt::NoFocus);
    auto* down = new QToolButton(m_minMax);
    down->setObjectName(QStringLiteral("MinMax_Down"));
    down->setArrowType(Qt::DownArrow);
    down->setFocusPolicy(Qt::NoFocus);
    for (QToolButton* b : {up, down})
        b->setFixedSize(16, 11);
    auto* arrows = new QVBoxLayout(m_minMax);
    arrows->setContentsMargins(0, 0, 0, 0);
    arrows->setSpacing(0);
    arrows->addWidget(up);
    arrows->addWidget(down);
    // Each click steps from the current text and clamps the result, so pressing up at 3 stays at 3
    // and pressing down at 1 stays at 1.
    connect(up, &QToolButton::clicked, this, [this] { StepEssais(1); });
    connect(down, &QToolButton::clicked, this, [this] { StepEssais(-1); });
    auto* essais = new QHBoxLayout;
    essais->setSpacing(0);
    essais->addWidget(m_essais);
    essais->addWidget(m_minMax);
    essais->addStretch();

    m_ok = new QPushButton(QStringLiteral("Valider"), this);
    m_ok->setObjectName(QStringLiteral("Bouton_Ok"));
    connect(m_ok, &QPushButton::clicked, this, &TFiche_PassWord::Bouton_OkClick);
    m_cancel = new QPushButton(QStringLiteral("Annuler"), this);
    m_cancel->setObjectName(QStringLiteral("Bouton_Cancel"));
    connect(m_cancel, &QPushButton::clicked, this, &TFiche_PassWord::reject);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Ancien mot de passe"), m_old);
    form->addRow(QStringLiteral("Nouveau mot de passe"), m_new);
    form->addRow(QStringLiteral("Confirmer le mot de passe"), m_confirm);
    form->addRow(QStringLiteral("Nombre d'essais (1..3)"), essais);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    // With SetFixedSize the dialog takes its layout's size and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    SetHelpContext(this, kHelpContext);
    InstallFormHelp(this);
    InstallEnterAsTab(this);
}

TFiche_PassWord::~TFiche_PassWord()
{
    // The file is also closed in done; closing it here covers the dialog object being destroyed.
    CloseSecurityFile(m_d);
}

bool TFiche_PassWord::OuvreFichier()
{
    TDataPassWord rec;
    // The && chain stops at the first step that fails: opening, the open check, reading record 0,
    // then validating the record. Any failure closes the file and warns.
    const bool usable = OpenSecurityFile(m_d) && m_d.SecurityFile.IsOpen() && m_d.SecurityFile.Read(0, rec) &&
                        IsPassWordRecordValid(rec);
    if (!usable) {
        CloseSecurityFile(m_d);
        ShowWarning(BadSecurityFileMessage());
        return false;
    }
    // A stored tries count outside 1..3 is brought into range before it is kept in DataPassWord.
    rec.Essais = quint8(ClampEssais(rec.Essais));
    m_d.DataPassWord = rec;
    return true;
}

int TFiche_PassWord::exec()
{
    if (!OuvreFichier()) {
        // setResult makes result() also read mrNo for a caller that asks after exec returns.
        setResult(mrNo);
        return mrNo;
    }
    return QDialog::exec();
}

void TFiche_PassWord::FormShow()
{
    ClearEdit();
    // The box shows the stored count, clamped again so it always shows 1..3.
    m_essais->setText(QString::number(ClampEssais(m_d.DataPassWord.Essais)));
}

void TFiche_PassWord::ClearEdit()
{
    m_old->clear();
    m_new->clear();
    m_confirm->clear();
    m_old->setFocus();
}

bool TFiche_PassWord::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Only the user's own moves count: a message box or a menu taking
        // the focus for a while is not leaving the box.
        const bool left = reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
        if (watched == m_essais && left) E_EssaisExit();
        if (watched == m_new && left) {
            // The box is checked once the focus has settled; Valider and
            // Annuler check or discard the text themselves.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    QWidget* focus = focusWidget();
                    if (isVisible() && focus != m_ok && focus != m_cancel) E_NewPassWordExit();
                },
                Qt::QueuedConnection);
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TFiche_PassWord::E_NewPassWordExit()
{
    // m_checkingNew stops a second check from starting while the warning of the first one is up
    // and the focus is moved back.
    if (m_checkingNew || ControlPass(m_new->text())) return;
    m_checkingNew = true;
    ShowWarning(InvalidPassWordMessage());
    m_new->setFocus();
    m_checkingNew = false;
}

void TFiche_PassWord::E_EssaisExit()
{
    // A typed 7 becomes 3, and a typed 0 becomes 1.
    m_essais->setText(QString::number(ClampEssais(TextToInt(m_essais->text()))));
}

void TFiche_PassWord::StepEssais(int step)
{
    // For example text "3" with step +1 gives 4, which is clamped back to 3.
    m_essais->setText(QString::number(ClampEssais(TextToInt(m_essais->text()) + step)));
}

bool TFiche_PassWord::SamePassWord() const
{
    return m_new->text() == m_confirm->text();
}

int TFiche_PassWord::ControlPassWord()
{
    // The return codes are read by Bouton_OkClick: 7 ends the dialog with mrNo, 4 keeps it open
    // for another try, and 1 goes on to the write.
    if (!CheckPassWord(m_d.DataPassWord, m_old->text())) {
        PlayWav(m_d, QStringLiteral("Haha.wav"));
        ShowError(QStringLiteral("Ancien mot de passe non valide !\rLe mot de passe n'a pas été modifié !"));
        return 7;
    }
    if (!SamePassWord()) {
        PlayWav(m_d, QStringLiteral("Haha.wav"));
        ShowWarning(QStringLiteral("Confirmation différente du 1er mot de passe, Veuillez réessayer !"));
        m_new->clear();
        m_confirm->clear();
        m_new->setFocus();
        return 4;
    }
    // Kept until done clears it; Bouton_OkClick writes this text, not the box's.
    m_confirmed = m_confirm->text();
    PlayWav(m_d, QStringLiteral("Pass.wav"));
    return 1;
}

void TFiche_PassWord::Bouton_OkClick()
{
    // The leave check of the new box may have been skipped (a mnemonic
    // moves to a button without leaving the box first).
    if (!ControlPass(m_new->text())) {
        ShowWarning(InvalidPassWordMessage());
        m_new->setFocus();
        return;
    }
    // The typed count is clamped before it is read into the record, in case the tries box was
    // never left.
    E_EssaisExit();
    switch (ControlPassWord()) {
    case 4:
        return;
    case 7:
        done(mrNo);
        return;
    default:
        break;
    }
    // Nothing is written when no password was active and none was typed.
    if (!m_d.DataPassWord.Actif && m_confirmed.isEmpty()) {
        done(mrOk); // no password before, none asked for
        return;
    }
    // The count comes from the clamped box text, so it is 1..3.
    const TDataPassWord rec = MakePassWordRecord(m_confirmed, quint8(TextToInt(m_essais->text())));
    // Written whole aside and renamed into place: a change that fails half-way
    // leaves the old password working, never a torn record.
    const platform::TWriteResult saved = m_d.SecurityFile.Replace(0, rec);
    if (!saved.Done) {
        ShowError(
            QStringLiteral("Impossible d'écrire dans le fichier %1\rLe mot de passe n'a pas été modifié !")
                .arg(FailedFileLines(saved)));
        done(mrNo);
        return;
    }
    // Memory is updated only after a successful write, so a failed write leaves DataPassWord and
    // CurrentPassWord as they were.
    m_d.DataPassWord = rec;
    m_d.CurrentPassWord = m_confirmed;
    // An empty confirmed text with a password active before means the password was removed.
    if (m_confirmed.isEmpty())
        ShowWarning(QStringLiteral("Attention ! le mot de passe a été supprimé.\r"
                                   "En conséquence les fiches privées seront visibles\r"
                                   "et la modification du mot de passe accessible à tous."));
    done(mrOk);
}

void TFiche_PassWord::reject()
{
    // Maps Annuler, Esc and the close button to mrCancel rather than QDialog's Rejected.
    done(mrCancel);
}

void TFiche_PassWord::done(int result)
{
    // Every close through done, whether from Valider, a failed check or reject, empties the kept
    // password and the three boxes and closes the security file.
    m_confirmed.clear();
    m_old->clear();
    m_new->clear();
    m_confirm->clear();
    CloseSecurityFile(m_d);
    QDialog::done(result);
}
