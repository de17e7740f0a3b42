/*
 * Shows the first names celebrated on one day in a fixed-size dialog, starting from today each
 * time it is shown and moving a day back or forward with the arrow buttons. m_date0 holds the day
 * shown. Every move sets it, then AfficheDate rewrites the three labels relative to today and
 * ListeFetes fills the memo and refreshes whether the day label links back. The feasts file is
 * opened in FormShow and closed in done and again in the destructor. When it fails to open, the
 * date still shows but the arrows stay disabled and the memo stays empty.
 */
#include "addressbook/Fiche_Saints.h"
#include "shared/gui/Sounds.h"

#include "addressbook/NameDays.h"
#include "shared/FilePerso.h"
#include "shared/UDeclar.h"
#include "shared/UtilDate.h"
#include "shared/UtilFil1.h"
#include "shared/widgets/FetesDuJour.h"
#include "shared/widgets/HelpContext.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Height of the memo in text lines; it sizes the memo and is also handed to AfficheFetesDuJour
// when the memo is filled.
constexpr quint8 kMemoLines = 4;

// Creates a bold, centred label with the given object name, parented to the dialog.
QLabel* BoldLabel(QWidget* parent, const char* name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    // Empty, the day label is still there to be clicked, and nothing moves.
    label->setMinimumHeight(QFontMetrics(font).height());
    return label;
}

} // namespace

TFiche_Saints::TFiche_Saints(UDeclar& d, QWidget* parent)
    : TForm(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                        Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_d(d)
{
    setObjectName(QStringLiteral("Fiche_Saints"));
    setWindowTitle(QStringLiteral("Fêtes..."));

    m_jour = BoldLabel(this, "L_jour");
    // A QLabel has no clicked signal, so clicks on the day label reach L_jourClick through
    // eventFilter.
    m_jour->installEventFilter(this);
    m_date = BoldLabel(this, "L_Date");
    m_date->setStyleSheet(QStringLiteral("color: blue;"));
    m_fete = BoldLabel(this, "L_Fete");
    m_memo = new QPlainTextEdit(this);
    m_memo->setObjectName(QStringLiteral("Memo_Fete"));
    m_memo->setReadOnly(true);
    m_memo->setFocusPolicy(Qt::NoFocus);
    m_memo->setWordWrapMode(QTextOption::NoWrap);
    m_memo->document()->setDefaultTextOption(QTextOption(Qt::AlignHCenter));
    const int lineHeight = m_memo->fontMetrics().lineSpacing();
    // The fixed height holds exactly kMemoLines lines plus the frame and the document margin on
    // both sides; with a line spacing of 16, a frame of 1 and a margin of 4 it is 4*16 + 2 + 8 =
    // 74 pixels.
    m_memo->setFixedHeight(kMemoLines * lineHeight + 2 * m_memo->frameWidth() +
                           int(2 * m_memo->document()->documentMargin()));
    m_memo->setFixedWidth(200);

    m_previous = new QToolButton(this);
    m_previous->setObjectName(QStringLiteral("Previous"));
    m_previous->setArrowType(Qt::LeftArrow);
    m_previous->setToolTip(QStringLiteral("Cliquez pour connaître\nla fête de la veille"));
    connect(m_previous, &QToolButton::clicked, this, &TFiche_Saints::PreviousClick);
    m_next = new QToolButton(this);
    m_next->setObjectName(QStringLiteral("Next"));
    m_next->setArrowType(Qt::RightArrow);
    m_next->setToolTip(QStringLiteral("Cliquez pour connaître\nla fête du lendemain"));
    connect(m_next, &QToolButton::clicked, this, &TFiche_Saints::NextClick);
    m_fermer = new QPushButton(QStringLiteral("&Fermer"), this);
    m_fermer->setObjectName(QStringLiteral("B_Fermer"));
    m_fermer->setToolTip(QStringLiteral("Ferme la fenêtre"));
    m_fermer->setDefault(true);
    // Closing goes through reject and so through done, which closes the file and stops the sound.
    connect(m_fermer, &QPushButton::clicked, this, &QDialog::reject);

    auto* names = new QHBoxLayout;
    names->addWidget(m_previous);
    names->addWidget(m_memo);
    names->addWidget(m_next);
    auto* close = new QHBoxLayout;
    close->addStretch();
    close->addWidget(m_fermer);
    close->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_jour);
    layout->addWidget(m_date);
    layout->addWidget(m_fete);
    layout->addLayout(names);
    layout->addLayout(close);
    // SetFixedSize makes the dialog take the layout's size hint and keeps it from being resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    SetHelpContext(this, kHelpContext);
    InstallFormHelp(this);
}

TFiche_Saints::~TFiche_Saints()
{
    // The file is also closed in done; closing it here covers a dialog destroyed without passing
    // through done.
    CloseFetesFile(m_d);
}

double TFiche_Saints::Today() const
{
    return TodayDate(m_d.Clock);
}

void TFiche_Saints::FormShow()
{
    m_jour->setToolTip(QString());
    m_jour->setCursor(Qt::ArrowCursor);
    m_memo->clear();
    // Each showing starts from today, whatever day was shown the last time.
    m_date0 = Today();
    AfficheDate(m_date0);
    m_fermer->setFocus();
    // The arrows stay disabled until the feasts file is open, so the day cannot be changed without
    // it.
    m_previous->setEnabled(false);
    m_next->setEnabled(false);
    // On failure the labels still show today, the memo stays empty and both arrows stay disabled.
    if (!OpenFetesFile(m_d)) return;
    PlayWav(m_d, QStringLiteral("Tambour.wav"));
    ListeFetes();
    m_previous->setEnabled(true);
    m_next->setEnabled(true);
}

void TFiche_Saints::done(int result)
{
    CloseFetesFile(m_d);
    StopWav(m_d);
    QDialog::done(result);
}

void TFiche_Saints::AfficheDate(double date)
{
    // The wording is computed against today, so the same date reads differently depending on its
    // distance from today.
    const TSaintsWording w = SaintsWording(m_d.UserFormatSettings, Today(), date);
    m_jour->setText(w.Jour);
    m_fete->setText(w.Fete);
    m_date->setText(w.Date);
}

void TFiche_Saints::ListeFetes()
{
    // Fills the memo with the names for m_date0 within kMemoLines, then updates the day label's
    // link state for that day.
    AfficheFetesDuJour(m_d, m_memo, kMemoLines, m_date0);
    LibelleJourEnabled();
}

bool TFiche_Saints::LibelleJourEnabled()
{
    // Only the Link flag of the wording is used; the cursor and tooltip advertise exactly the
    // click that L_jourClick will accept.
    const bool link = SaintsWording(m_d.UserFormatSettings, Today(), m_date0).Link;
    m_jour->setCursor(link ? Qt::PointingHandCursor : Qt::ArrowCursor);
    m_jour->setToolTip(link ? QStringLiteral("Cliquez pour revenir à aujourd'hui") : QString());
    return link;
}

void TFiche_Saints::NextClick()
{
    // One day forward, then labels, memo and link state are refreshed in that order.
    m_date0 = AddDays(1, m_date0);
    AfficheDate(m_date0);
    ListeFetes();
    PlayWav(m_d, QStringLiteral("Menu.wav"));
}

void TFiche_Saints::PreviousClick()
{
    // Mirror of NextClick, one day back.
    m_date0 = AddDays(-1, m_date0);
    AfficheDate(m_date0);
    ListeFetes();
    PlayWav(m_d, QStringLiteral("Menu.wav"));
}

void TFiche_Saints::L_jourClick()
{
    // Only a day more than one day away is a link; today, yesterday and
    // tomorrow have no way back to offer.
    if (!SaintsWording(m_d.UserFormatSettings, Today(), m_date0).Link) return;
    // Back to today; unlike the arrows, no sound is played here.
    m_date0 = Today();
    AfficheDate(m_date0);
    ListeFetes();
}

bool TFiche_Saints::eventFilter(QObject* watched, QEvent* event)
{
    // Only a left-button release on the day label counts as a click; the event is still passed on
    // to the base class.
    if (watched == m_jour && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
        L_jourClick();
    return QDialog::eventFilter(watched, event);
}
