/*
 * Tip viewer over a record file of tips held in UDeclar. Each showing opens the file, picks a
 * random record and displays it with its page number. Suivant and Précédent step through the
 * records and wrap at either end. Ajouter appends a record typed in TFiche_Ajout through a
 * journal, and Restaurer replaces the whole file with the shipped copy. m_tipsOpen records whether
 * the file opened and gates navigation. m_tipIndex is the browsing position and m_shownTip the
 * last record chosen for display. Every close saves the start-up checkbox into the options and
 * closes the file.
 */
#include "addressbook/Fiche_Astuces.h"
#include "shared/gui/Sounds.h"

#include "addressbook/Fiche_Ajout.h"
#include "platform/FileNames.h"
#include "platform/FileWrite.h"
#include "shared/MessageBoxes.h"
#include "shared/RecordJournal.h"
#include "shared/Records.h"
#include "shared/UDeclar.h"
#include "shared/UtilFil1.h"
#include "shared/widgets/HelpContext.h"
#include "shared/widgets/HelpWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRandomGenerator>
#include <QVBoxLayout>

#include <memory>

namespace {

// The tip label starts with this text, so it stays there when no tip is ever read.
const QString kReadError = QStringLiteral("Erreur de lecture du fichier : astuces.fic");

// A light bulb for the cream panel.
QPixmap BulbPicture()
{
    QPixmap pixmap(48, 64);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x90, 0x70, 0x10), 2));
    p.setBrush(QColor(0xFF, 0xE0, 0x50));
    p.drawEllipse(6, 4, 36, 36);
    p.setBrush(QColor(0xA0, 0xA0, 0xA0));
    p.drawRect(16, 40, 16, 14);
    p.drawLine(16, 45, 32, 45);
    p.drawLine(16, 50, 32, 50);
    return pixmap;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption, const QString& hint)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setToolTip(hint);
    // With auto-default off, Enter does not press whichever of these buttons has the focus.
    button->setAutoDefault(false);
    return button;
}

} // namespace

TFiche_Astuces::TFiche_Astuces(UDeclar& d, QWidget* parent)
    : TForm(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                        Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                        Qt::WindowContextHelpButtonHint),
      m_d(d)
{
    setObjectName(QStringLiteral("Fiche_Astuces"));
    setWindowTitle(QStringLiteral("Astuces"));
    SetHelpContext(this, kHelpContext);
    InstallFormHelp(this);

    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("P_Astuce"));
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setAutoFillBackground(true);
    QPalette cream = panel->palette();
    cream.setColor(QPalette::Window, QColor(0xFF, 0xFB, 0xE6));
    cream.setColor(QPalette::WindowText, Qt::black);
    panel->setPalette(cream);

    auto* picture = new QLabel(panel);
    picture->setObjectName(QStringLiteral("I_Astuce"));
    picture->setPixmap(BulbPicture());
    auto* heading = new QLabel(QStringLiteral("Le saviez-vous ?"), panel);
    heading->setObjectName(QStringLiteral("L_Titre"));
    heading->setFont(QFont(QStringLiteral("Arial"), 12, QFont::Bold));
    QPalette blue = heading->palette();
    blue.setColor(QPalette::WindowText, Qt::blue);
    heading->setPalette(blue);
    m_astuce = new QLabel(kReadError, panel);
    m_astuce->setObjectName(QStringLiteral("L_Astuces"));
    m_astuce->setFont(QFont(QStringLiteral("Arial"), 10));
    m_astuce->setWordWrap(true);
    m_astuce->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_astuce->setTextFormat(Qt::PlainText);
    m_astuce->setMinimumHeight(110);
    m_page = new QLabel(QStringLiteral("Page 0"), panel);
    m_page->setObjectName(QStringLiteral("L_Page"));
    m_page->setAlignment(Qt::AlignRight);

    auto* text = new QVBoxLayout;
    text->addWidget(heading);
    text->addWidget(m_astuce, 1);
    text->addWidget(m_page);
    auto* panelLayout = new QHBoxLayout(panel);
    panelLayout->addWidget(picture, 0, Qt::AlignTop);
    panelLayout->addLayout(text, 1);

    m_fermer = MakeButton(this, "B_Fermer", QStringLiteral("&Fermer"), QStringLiteral("Ferme les astuces"));
    auto* suivant = MakeButton(this, "B_Suivant", QStringLiteral("&Suivant"),
                               QStringLiteral("Affiche l'astuce suivante"));
    auto* precedent = MakeButton(this, "B_Precedent", QStringLiteral("&Précédent"),
                                 QStringLiteral("Affiche l'astuce précédente"));
    auto* ajouter =
        MakeButton(this, "B_Ajouter", QStringLiteral("Ajo&uter"), QStringLiteral("Ajouter une astuce"));
    auto* restaure = MakeButton(this, "B_Restaure", QStringLiteral("Restaurer"),
                                QStringLiteral("Restaure le fichier Astuce d'origine"));
    m_show = new QCheckBox(QStringLiteral("&Afficher les astuces au démarrage"), this);
    m_show->setObjectName(QStringLiteral("CB_ShowAstuces"));

    connect(m_fermer, &QPushButton::clicked, this, &QDialog::accept);
    connect(suivant, &QPushButton::clicked, this, &TFiche_Astuces::B_SuivantClick);
    connect(precedent, &QPushButton::clicked, this, &TFiche_Astuces::B_PrecedentClick);
    connect(ajouter, &QPushButton::clicked, this, &TFiche_Astuces::B_AjouterClick);
    connect(restaure, &QPushButton::clicked, this, &TFiche_Astuces::B_RestaureClick);

    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {m_fermer, suivant, precedent, ajouter, restaure})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(panel, 1);
    layout->addLayout(buttons);
    layout->addWidget(m_show);
    setFixedSize(470, 290);
}

void TFiche_Astuces::FormShow()
{
    m_show->setChecked(m_d.OptShowHelp);
    PlayWav(m_d, QStringLiteral("Astuce.wav"));
    // The file is reopened at each showing, matching done, which closes it at each close.
    FormActivate();
}

void TFiche_Astuces::FormActivate()
{
    m_fermer->setFocus();
    // On failure the labels keep their text and the navigation buttons do nothing.
    if (!OuvreFichierAstuces()) {
        QApplication::beep();
        m_tipsOpen = false;
        return;
    }
    m_tipsOpen = true;
    // Seeded by the system, not by the time since the start: that is nearly
    // the same at every start, and so would be the tip.
    const qint64 count = m_d.AstucesFile.Count();
    // bounded(count) returns 0 to count-1. An empty file gives index 0, which ShowAstuce then
    // ignores.
    m_tipIndex = count > 0 ? qint32(QRandomGenerator::global()->bounded(count)) : 0;
    ShowAstuce(m_tipIndex);
}

bool TFiche_Astuces::OuvreFichierAstuces()
{
    m_d.AstucesFile.Assign(m_d.AstucesFileName);
    return m_d.AstucesFile.OpenExisting();
}

void TFiche_Astuces::FermeFichierAstuces()
{
    m_d.AstucesFile.Close();
}

void TFiche_Astuces::ShowAstuce(qint32 n)
{
    const qint64 count = m_d.AstucesFile.Count();
    if (count == 0) return; // an empty file has no tip to show
    // An index past either end is taken as the last record: n = 7 with 5 records shows record 4,
    // and so does n = -1.
    if (n >= count || n < 0) n = qint32(count - 1);
    m_shownTip = n;
    if (!m_d.AstucesFile.Read(n, m_d.DataAstuce)) return;
    m_astuce->setText(m_d.DataAstuce.Astuce);
    AfficheNumero(n);
}

void TFiche_Astuces::AfficheNumero(qint32 n)
{
    // Pages show 1-based: record 0 of 5 reads "1/5".
    m_page->setText(QStringLiteral("%1/%2").arg(n + 1).arg(m_d.AstucesFile.Count()));
}

void TFiche_Astuces::B_SuivantClick()
{
    if (!m_tipsOpen) return;
    const qint64 count = m_d.AstucesFile.Count();
    ++m_tipIndex;
    // From the last record, moving on returns to 0. An empty file also gives 0.
    if (m_tipIndex >= count) m_tipIndex = 0;
    PlayWav(m_d, QStringLiteral("Menu.wav"));
    ShowAstuce(m_tipIndex);
}

void TFiche_Astuces::B_PrecedentClick()
{
    if (!m_tipsOpen) return;
    const qint64 count = m_d.AstucesFile.Count();
    --m_tipIndex;
    // From 0, moving back goes to the last record. qMax keeps the index at 0 for an empty file.
    if (m_tipIndex < 0) m_tipIndex = qint32(qMax<qint64>(count - 1, 0));
    PlayWav(m_d, QStringLiteral("Menu.wav"));
    ShowAstuce(m_tipIndex);
}

bool TFiche_Astuces::AjouterAstuce(const QString& text)
{
    if (!m_d.AstucesFile.IsOpen()) return false; // nothing is appended to a file that is not open
    // The text is cut to at most 255 characters before it is placed in the record.
    m_d.DataAstuce.Astuce = text.left(255);
    TRecordJournal journal(QStringLiteral("l'ajout d'une astuce"));
    // Writes at index Count, one past the last record, so the tip is appended. A failure in either
    // the write or the sync calls Undo and returns false.
    if (journal.Write(m_d.AstucesFile, m_d.AstucesFile.Count(), m_d.DataAstuce) && journal.Sync())
        return true;
    static_cast<void>(journal.Undo());
    return false;
}

void TFiche_Astuces::B_AjouterClick()
{
    // Owned by the unique_ptr, so the entry dialog is destroyed when this handler returns, not
    // when the viewer is.
    auto ajout = std::make_unique<TFiche_Ajout>(this);
    const QPoint origin = mapToGlobal(QPoint(0, 0));
    // Placed 40 pixels to the right of the viewer's top-left corner, in screen coordinates.
    ajout->move(origin.x() + 40, origin.y());
    ajout->SetAstuce(QString());
    if (ajout->exec() == QDialog::Accepted) {
        if (!AjouterAstuce(ajout->Astuce())) {
            ShowError(
                QStringLiteral("Erreur lors de l'écriture dans le fichier %1").arg(m_d.AstucesFileName));
            return;
        }
        // Re-reading is needed because AjouterAstuce reused m_d.DataAstuce for the new record. The
        // page label's total grows by one, so "2/5" becomes "2/6".
        ShowAstuce(m_shownTip);
        PlayWav(m_d, QStringLiteral("Record.wav"));
    } else {
        PlayWav(m_d, QStringLiteral("Cancel.wav"));
    }
}

bool TFiche_Astuces::RestaureFichier()
{
    const QString savName = platform::FindFileNoCase(m_d.PrgdatDir, QStringLiteral("Astuces.sav"));
    if (!QFile::exists(savName)) {
        ShowError(QStringLiteral(
            "le fichier d'origine : astuce.sav, n'existe pas\rRestauration du fichier impossible !"));
        return false;
    }
    // The shipped tips are read whole before the user's file is touched, and
    // then take its place in one step: a failure leaves the user's tips.
    QFile sav(savName);
    if (!sav.open(QIODevice::ReadOnly)) {
        ShowError(QStringLiteral("Impossible d'ouvrir le fichier %1").arg(savName));
        return false;
    }
    QByteArray tips = sav.readAll();
    if (sav.error() != QFileDevice::NoError) {
        ShowError(QStringLiteral("Erreur de lecture du fichier %1\r%2").arg(savName, sav.errorString()));
        return false;
    }
    // Drops a trailing partial record. If a record were 300 bytes, 1000 bytes would lose 100 and
    // keep 3 records.
    tips.chop(tips.size() % TDataAstuce::Size); // as the file is read: whole records only
    // The file is closed before the rewrite and reopened whether or not the save worked, so
    // m_tipsOpen matches the file actually open.
    FermeFichierAstuces();
    const platform::TWriteResult saved =
        platform::SaveWholeFile(platform::ResolvePathNoCase(m_d.AstucesFileName), tips);
    m_tipsOpen = OuvreFichierAstuces();
    if (!saved.Ok()) {
        ShowError(QStringLiteral("Le fichier des astuces n'a pas pu être restauré :\r%1")
                      .arg(FailedFileLines(saved)));
        return false;
    }
    // Restored, but the new file could not be opened again.
    if (!m_tipsOpen) ShowError(ReopenFailedMessage(m_d.AstucesFileName));
    // After a restore the first record is shown, not a random one.
    ShowAstuce(0);
    return m_tipsOpen;
}

void TFiche_Astuces::B_RestaureClick()
{
    // Confirmation comes first because the restore overwrites every added tip.
    if (ShowConfirmation(
            QStringLiteral("Si vous restaurez le fichier d'origine\rles astuces ajoutées seront supprimées !"
                           "\r\rEtes-vous sûr de vouloir continuer ?")) == mrYes)
        static_cast<void>(RestaureFichier()); // each failure was reported there
}

void TFiche_Astuces::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Escape: // "&Fermer" is the cancel key and answers OK
        accept();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

void TFiche_Astuces::done(int result)
{
    // Saved on every close, whether by Fermer, Esc or the close box.
    m_d.OptShowHelp = m_show->isChecked();
    FermeFichierAstuces();
    QDialog::done(result);
}
