/*
 * Dialog for typing a new tip, kept within kMaxLength stored characters. The editor holds text
 * with plain line breaks. Astuce and SetAstuce convert to and from CR LF, and StoredLength counts
 * each break twice so that the limit matches the stored form. Each text change goes through
 * E_AstuceChange, which reshapes the text, cuts it when too long and refreshes the count of
 * characters left. Any close other than accept asks for confirmation unless the text is blank.
 */
#include "addressbook/Fiche_Ajout.h"

#include "shared/MessageBoxes.h"
#include "shared/widgets/StoredText.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QVBoxLayout>

namespace {

// Length as stored: every line break becomes CR LF.
qsizetype StoredLength(const QString& text)
{
    // Example: "ab\ncd" has 5 characters and one break, so it stores as 6.
    return text.size() + text.count(QLatin1Char('\n'));
}

} // namespace

TFiche_Ajout::TFiche_Ajout(QWidget* parent)
    : TForm(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                        Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("Fiche_Ajout"));
    setWindowTitle(QStringLiteral("Ajouter une astuce..."));

    auto* caption = new QLabel(QStringLiteral("Nombre de caractères restants : "), this);
    m_nombre = new QLabel(this);
    m_nombre->setObjectName(QStringLiteral("L_Nombre"));
    m_edit = new QPlainTextEdit(this);
    m_edit->setObjectName(QStringLiteral("E_Astuce"));
    m_edit->setFont(QFont(QStringLiteral("Arial"), 10));
    m_edit->setTabChangesFocus(true);
    connect(m_edit, &QPlainTextEdit::textChanged, this, &TFiche_Ajout::E_AstuceChange);

    auto* ok = new QPushButton(QStringLiteral("&Valider"), this);
    ok->setObjectName(QStringLiteral("Bouton_Ok"));
    ok->setToolTip(QStringLiteral("Valide la saisie et quitte"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* cancel = new QPushButton(QStringLiteral("Annuler"), this);
    cancel->setObjectName(QStringLiteral("Bouton_Cancel"));
    cancel->setToolTip(QStringLiteral("Annule la saisie et quitte"));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* counter = new QHBoxLayout;
    counter->addWidget(caption);
    counter->addWidget(m_nombre);
    counter->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(counter);
    layout->addWidget(m_edit);
    layout->addLayout(buttons);
    resize(400, 220);
    AfficheNbreCarractere();
}

QString TFiche_Ajout::Astuce() const
{
    QString text = m_edit->toPlainText();
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return text;
}

void TFiche_Ajout::SetAstuce(const QString& text)
{
    QString plain = text;
    plain.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    m_edit->setPlainText(plain);
}

void TFiche_Ajout::FormShow()
{
    m_edit->setFocus();
    AfficheNbreCarractere();
}

void TFiche_Ajout::AfficheNbreCarractere()
{
    // Shows the limit minus the stored length: with a limit of 255 and "ab\ncd" stored as 6, it
    // shows 249.
    m_nombre->setText(QString::number(kMaxLength - StoredLength(m_edit->toPlainText())));
}

void TFiche_Ajout::E_AstuceChange()
{
    // The memo shows what the record will hold: characters outside its
    // character set as "?", and typing or pasting beyond 255 characters cut
    // there.
    if (!m_limiting) {
        // m_limiting blocks re-entry. ShowStoredText and setPlainText both change the text and
        // fire textChanged again, which would otherwise run this branch recursively. The counter
        // below still updates on those nested calls.
        m_limiting = true;
        ShowStoredText(m_edit);
        m_limiting = false;
        const QString text = m_edit->toPlainText();
        if (StoredLength(text) > kMaxLength) {
            QString cut;
            for (const QChar ch : text) {
                // Keeps the longest prefix that fits, counting a break as 2. If only 1 place is
                // left and the next character is a break, the loop stops there even when shorter
                // characters follow.
                if (StoredLength(cut) + (ch == QLatin1Char('\n') ? 2 : 1) > kMaxLength) break;
                cut += ch;
            }
            m_limiting = true;
            m_edit->setPlainText(cut);
            // Leaves the cursor after the kept text, so typing carries on at the cut.
            m_edit->moveCursor(QTextCursor::End);
            m_limiting = false;
        }
    }
    AfficheNbreCarractere();
}

bool TFiche_Ajout::AcceptClose()
{
    if (m_edit->toPlainText().trimmed().isEmpty()) return true;
    return ShowConfirmation(QStringLiteral("Quitter sans sauvegarder ?")) == mrYes;
}

void TFiche_Ajout::done(int result)
{
    // Accept closes at once. Reject, Esc and the close box must pass AcceptClose, and returning
    // without calling QDialog::done keeps the dialog open.
    if (result != QDialog::Accepted && !AcceptClose()) return;
    QDialog::done(result);
}
