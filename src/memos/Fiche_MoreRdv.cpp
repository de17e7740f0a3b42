/*
 * Builds the borderless "Détails" pop-up on a raised panel and converts a memo's hidden and
 * kept-weekday settings to and from its two check boxes and weekday list. The caller fills the
 * controls with SetData before showing the dialog and reads them back afterwards with GetShow,
 * GetIsSameDay and GetADay. These turn the "Ne plus afficher" tick into its opposite and shift the
 * list index by one. OK and Annuler only end the dialog with accept or reject, so nothing is read
 * until the caller asks.
 */
#include "memos/Fiche_MoreRdv.h"

#include "shared/widgets/WindowHelpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QPushButton>
#include <QVBoxLayout>

TFiche_MoreRdv::TFiche_MoreRdv(QWidget* parent) : TForm(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("Fiche_MoreRdv"));
    setWindowTitle(QStringLiteral("Détails"));
    setFixedSize(kWidth, kHeight);
    InstallEnterAsTab(this);

    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Raised);
    panel->setAutoFillBackground(true);
    // The panel is filled (autoFillBackground) with the palette's button colour rather than the
    // window colour.
    QPalette menu = panel->palette();
    menu.setColor(QPalette::Window, menu.color(QPalette::Button));
    panel->setPalette(menu);

    m_show = new QCheckBox(QStringLiteral("Ne plus afficher ce Mémo  "), panel);
    m_show->setObjectName(QStringLiteral("CB_Show"));
    m_sameDay = new QCheckBox(QStringLiteral("Maintenir au"), panel);
    m_sameDay->setObjectName(QStringLiteral("CB_SameDay"));
    m_days = new QComboBox(panel);
    m_days->setObjectName(QStringLiteral("E_Days"));
    m_days->addItems({QStringLiteral("Lundi"), QStringLiteral("Mardi"), QStringLiteral("Mercredi"),
                      QStringLiteral("Jeudi"), QStringLiteral("Vendredi"), QStringLiteral("Samedi"),
                      QStringLiteral("Dimanche")});
    m_days->setEnabled(false);
    // The pop-up is narrow: the weekday list as wide as its longest name.
    m_days->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_days->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* ok = new QPushButton(QStringLiteral("OK"), panel);
    ok->setObjectName(QStringLiteral("B_Ok"));
    auto* cancel = new QPushButton(QStringLiteral("Annuler"), panel);
    cancel->setObjectName(QStringLiteral("B_Cancel"));
    for (QPushButton* b : {ok, cancel}) {
        // With auto-default off, no button becomes the default one that Enter would press.
        b->setAutoDefault(false);
        b->setMinimumWidth(0);
        // An ignored horizontal size hint lets each button take the whole width of column 2, the
        // only column that stretches.
        b->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    }
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(6, 6, 6, 6);
    grid->setHorizontalSpacing(4);
    grid->setColumnStretch(2, 1);
    grid->addWidget(m_show, 0, 0, 1, 2);
    grid->addWidget(ok, 0, 2);
    grid->addWidget(m_sameDay, 1, 0);
    grid->addWidget(m_days, 1, 1);
    grid->addWidget(cancel, 1, 2);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(panel);
}

void TFiche_MoreRdv::SetData(bool hidden, bool sameDayEnabled, bool isSameDay, int aDay)
{
    m_show->setChecked(hidden);
    m_sameDay->setEnabled(sameDayEnabled);
    m_sameDay->setChecked(isSameDay);
    // aDay 3 with the weekday allowed selects index 2, "Mercredi". aDay 0 or 8, or a weekday not
    // allowed, selects -1 (no entry), so GetADay then gives 0.
    m_days->setCurrentIndex(sameDayEnabled && aDay >= 1 && aDay <= 7 ? aDay - 1 : -1);
}

bool TFiche_MoreRdv::GetShow() const
{
    return !m_show->isChecked();
}

bool TFiche_MoreRdv::GetIsSameDay() const
{
    // A tick left on a box that SetData disabled does not count.
    return m_sameDay->isChecked() && m_sameDay->isEnabled();
}

int TFiche_MoreRdv::GetADay() const
{
    // currentIndex is -1 when no entry is selected, giving 0.
    return m_days->currentIndex() + 1;
}

void TFiche_MoreRdv::FormShow()
{
    m_show->setFocus();
}
