/*
 * Builds the "Ajouter un Mémo" entry window and turns its controls into a memo record through the
 * MemoRules functions. Each showing resets the controls, reruns the enabling rules and opens the
 * memo file; when the file cannot be opened, the save and list buttons are disabled. Every change
 * of periodicity, period, date or end-of-month reruns the same rules on a fresh Choice() snapshot.
 * Enregistrer finds a slot, writes the record there and clears the text for the next memo. Every
 * way of closing the window ends in done, which closes the file again.
 */
#include "memos/Fiche_Rdv.h"
#include "shared/gui/Sounds.h"

#include "memos/Fiche_ListeRdv.h"
#include "shared/MessageBoxes.h"
#include "shared/UDeclar.h"
#include "shared/UtilDate.h"
#include "shared/UtilFil1.h"
#include "shared/UtilFil4.h"
#include "shared/widgets/HelpContext.h"
#include "shared/widgets/StoredText.h"
#include "shared/widgets/WindowHelpers.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QSlider>
#include <QVBoxLayout>

namespace {

// Names the widget and returns the same pointer, so a control is created and named in one
// expression.
template <class T> T* Named(T* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption, const QString& hint)
{
    auto* button = Named(new QPushButton(caption, parent), name);
    button->setToolTip(hint);
    // Not auto-default, so no button becomes the dialog's default one that Enter would press.
    button->setAutoDefault(false);
    return button;
}

} // namespace

TFiche_Rdv::TFiche_Rdv(UDeclar& d, TFiche_ListeRdv& list, QWidget* parent)
    : TForm(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                        Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                        Qt::WindowContextHelpButtonHint),
      m_d(d), m_list(list)
{
    setObjectName(QStringLiteral("Fiche_Rdv"));
    setWindowTitle(QStringLiteral("Ajouter un Mémo"));
    SetHelpContext(this, kHelpContext);
    InstallFormHelp(this);
    // Enter moves to the next control, as in every data-entry window.
    InstallEnterAsTab(this);

    auto* gbDate = Named(new QGroupBox(QStringLiteral(" Date de l'événement "), this), "GB_Date");
    m_date = Named(new QLabel(gbDate), "L_Date");
    QFont bold = m_date->font();
    bold.setBold(true);
    m_date->setFont(bold);
    m_date->setAlignment(Qt::AlignCenter);
    m_calendar = Named(new QCalendarWidget(gbDate), "MC_Date");
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    auto* dateLayout = new QVBoxLayout(gbDate);
    dateLayout->addWidget(m_date);
    dateLayout->addWidget(m_calendar);

    auto* gbPeriode =
        Named(new QGroupBox(QStringLiteral(" Périodicité de l'événement "), this), "GB_Periode");
    m_unique = Named(new QRadioButton(QStringLiteral("Unique"), gbPeriode), "RB_Unique");
    m_periodique = Named(new QRadioButton(QStringLiteral("Périodique"), gbPeriode), "RB_Periodique");
    m_periodeLabel = Named(new QLabel(QStringLiteral("Choix de la période"), gbPeriode), "L_Periode");
    m_periode = Named(new QComboBox(gbPeriode), "C_Periode");
    m_periode->addItems({QStringLiteral("Hebdomadaire"),
                         QStringLiteral("Bimensuelle (toutes les 2 semaines)"), QStringLiteral("Mensuelle"),
                         QStringLiteral("Bimestrielle"), QStringLiteral("Trimestrielle"),
                         QStringLiteral("Semestrielle"), QStringLiteral("Annuelle")});
    m_endMonth = Named(new QCheckBox(QStringLiteral("Fin de mois"), gbPeriode), "CB_EndMonth");
    m_sameDay = Named(new QCheckBox(QStringLiteral("Maintenir le jour"), gbPeriode), "CB_SameDay");
    // The window starts on a one-off memo, so the period controls start disabled until SetPeriode
    // enables them for "Périodique".
    m_unique->setChecked(true);
    m_periodeLabel->setEnabled(false);
    m_periode->setEnabled(false);
    m_endMonth->setEnabled(false);
    auto* periodeLayout = new QGridLayout(gbPeriode);
    periodeLayout->addWidget(m_unique, 0, 0);
    periodeLayout->addWidget(m_periodique, 0, 1);
    periodeLayout->addWidget(m_periodeLabel, 1, 0, 1, 2);
    periodeLayout->addWidget(m_periode, 2, 0, 1, 2);
    periodeLayout->addWidget(m_endMonth, 3, 0);
    periodeLayout->addWidget(m_sameDay, 3, 1);

    auto* gbDelai = Named(new QGroupBox(QStringLiteral(" Délai de l'alarme "), this), "GB_Delai");
    m_delai = Named(new QSlider(Qt::Horizontal, gbDelai), "TB_Delai");
    // The lead runs from 0 to 10 in steps of one. InitData clamps the stored AlarmDelay to this
    // maximum.
    m_delai->setRange(0, 10);
    m_delai->setSingleStep(1);
    m_delai->setPageStep(1);
    m_delai->setTickInterval(1);
    m_delai->setTickPosition(QSlider::TicksBelow);
    m_delay = Named(new QLabel(gbDelai), "L_Delay");
    m_delay->setAlignment(Qt::AlignCenter);
    auto* scale = new QHBoxLayout;
    scale->addWidget(new QLabel(QStringLiteral("0"), gbDelai));
    scale->addStretch(1);
    scale->addWidget(new QLabel(QStringLiteral("5"), gbDelai));
    scale->addStretch(1);
    scale->addWidget(new QLabel(QStringLiteral("10"), gbDelai));
    auto* delaiLayout = new QVBoxLayout(gbDelai);
    delaiLayout->addLayout(scale);
    delaiLayout->addWidget(m_delai);
    delaiLayout->addWidget(m_delay);

    auto* gbLibelle = Named(new QGroupBox(QStringLiteral(" Libellé de l'événement "), this), "GB_Libelle");
    m_libelle = Named(new QLineEdit(gbLibelle), "E_Libelle");
    m_libelle->setValidator(new TStoredTextValidator(kLibelleLength, m_libelle));
    auto* libelleLayout = new QVBoxLayout(gbLibelle);
    libelleLayout->addWidget(m_libelle);

    m_rdv = MakeButton(this, "B_Rdv", QStringLiteral("Mémos à venir"),
                       QStringLiteral("Affiche la liste des mémos  à venir"));
    m_enregistrer = MakeButton(this, "B_Enregistrer", QStringLiteral("Enregistrer"),
                               QStringLiteral("Enregistre la saisie"));
    m_cancel = MakeButton(this, "B_Cancel", QStringLiteral("Quitter"), QStringLiteral("Ferme la fenêtre"));

    auto* right = new QVBoxLayout;
    right->addWidget(gbPeriode);
    right->addWidget(gbDelai);
    right->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_rdv);
    buttons->addStretch(1);
    buttons->addWidget(m_enregistrer);
    buttons->addWidget(m_cancel);
    auto* layout = new QGridLayout(this);
    layout->addWidget(gbDate, 0, 0);
    layout->addLayout(right, 0, 1);
    layout->addWidget(gbLibelle, 1, 0, 1, 2);
    layout->addLayout(buttons, 2, 0, 1, 2);
    // The window takes its layout's size and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The enabling rules follow every choice they depend on.
    const auto periodeClick = [this] {
        SetPeriode();
        SetEndMonth();
        UpDateSameDay();
    };
    connect(m_unique, &QRadioButton::toggled, this, periodeClick);
    connect(m_periodique, &QRadioButton::toggled, this, periodeClick);
    connect(m_periode, &QComboBox::currentIndexChanged, this, [this] {
        SetEndMonth();
        UpDateSameDay();
    });
    connect(m_calendar, &QCalendarWidget::selectionChanged, this, [this] {
        SetDate();
        SetEndMonth();
        UpDateSameDay();
    });
    // The end-of-month tick affects only the weekday rule, not the end-of-month box itself.
    connect(m_endMonth, &QCheckBox::toggled, this, &TFiche_Rdv::UpDateSameDay);
    connect(m_delai, &QSlider::valueChanged, this, &TFiche_Rdv::setDelay);
    connect(m_rdv, &QPushButton::clicked, this, &TFiche_Rdv::B_RdvClick);
    connect(m_enregistrer, &QPushButton::clicked, this, &TFiche_Rdv::B_EnregistrerClick);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

TRdvChoice TFiche_Rdv::Choice() const
{
    TRdvChoice choice;
    choice.Date = FromQDate(m_calendar->selectedDate());
    choice.Periodique = m_periodique->isChecked();
    // The period index is read even for a one-off memo; ChoiceToDataRdv receives the Periodique
    // flag beside it.
    choice.PeriodeIndex = m_periode->currentIndex();
    choice.EndMonthChecked = m_endMonth->isChecked();
    choice.SameDayChecked = m_sameDay->isChecked();
    choice.Delai = m_delai->value();
    choice.Libelle = m_libelle->text();
    return choice;
}

TDataRdv TFiche_Rdv::GetDataRdv() const
{
    return ChoiceToDataRdv(Choice());
}

void TFiche_Rdv::InitData()
{
    // setSelectedDate emits selectionChanged only when the date differs, so the label is set
    // explicitly below for a showing on the same day as the last.
    m_calendar->setSelectedDate(m_d.Clock.Today());
    SetDate();
    // If the last memo was periodic, this toggles the radio buttons and reruns the enabling rules.
    m_unique->setChecked(true);
    m_periode->setCurrentIndex(0);
    m_sameDay->setChecked(false);
    // A stored lead of 15 is shown as 10, the slider's maximum.
    m_delai->setValue(std::min<int>(m_d.AlarmDelay, m_delai->maximum()));
    // Called directly because valueChanged is not emitted when the value is unchanged.
    setDelay();
    m_libelle->clear();
    m_calendar->setFocus();
}

void TFiche_Rdv::SetDate()
{
    m_date->setText(FormatDateOf(m_d.UserFormatSettings, QStringLiteral("dddd d mmmm yyyy"),
                                 FromQDate(m_calendar->selectedDate())));
}

void TFiche_Rdv::setDelay()
{
    m_delay->setText(DelayText(m_delai->value()));
}

void TFiche_Rdv::SetPeriode()
{
    const bool periodic = m_periodique->isChecked();
    m_periode->setEnabled(periodic);
    m_periodeLabel->setEnabled(periodic);
}

void TFiche_Rdv::SetEndMonth()
{
    m_endMonth->setEnabled(EndMonthEnabled(Choice()));
}

void TFiche_Rdv::UpDateSameDay()
{
    m_sameDay->setEnabled(SameDayEnabled(Choice()));
}

void TFiche_Rdv::FormShow()
{
    // The controls are reset first, so the rules in FormActivate see the new showing's values.
    InitData();
    FormActivate();
}

void TFiche_Rdv::FormActivate()
{
    SetEndMonth();
    UpDateSameDay();
    const bool open = OpenMemoFile(m_d);
    // "\r" breaks the message before the file name.
    if (!open) ShowWarning(QStringLiteral("Impossible d'ouvrir le fichier \r") + m_d.MemoFileName);
    // With the file closed, neither saving nor the list is reachable; Quitter still closes.
    m_enregistrer->setEnabled(open);
    m_rdv->setEnabled(open);
}

bool TFiche_Rdv::B_EnregistrerClick()
{
    // An empty or blank text asks for confirmation; any answer but Yes writes nothing.
    if (m_libelle->text().trimmed().isEmpty() &&
        ShowConfirmation(QStringLiteral("Il n'y a aucun libellé d'événement.\rVoulez-vous poursuivre "
                                        "l'enregistrement ?")) != mrYes)
        return false;

    // A full file still takes a memo in the slot of an expired one-off. The
    // other program may have saved a new memo file since this one was opened:
    // the slot is looked for in the file now at its name.
    const qint32 slot = m_d.MemoFile.Reattach() ? GetFreeRdvRecord(m_d) : -1;
    // Only growing the file is refused. A slot below Count() reuses an existing record. With
    // Count() 10 and a limit of 10, slot 4 is accepted and slot 10 is refused.
    if (slot >= 0 && slot == m_d.MemoFile.Count() && slot >= UDeclar::MaxRecords) {
        ShowInformation(QStringLiteral("Vous ne pouvez pas enregistrer plus de ") +
                        QString::number(UDeclar::MaxRecords) + QStringLiteral(" fiches"));
        return false;
    }

    // The lead becomes the default for the next memo before the write, so it is kept even when the
    // write below fails.
    m_d.DataRdv = GetDataRdv();
    m_d.AlarmDelay = m_d.DataRdv.Delai;
    // A failed Reattach gave slot -1 and ends here, with the same warning as a failed write.
    if (slot < 0 || !WriteRdvRecord(m_d, slot, m_d.DataRdv)) {
        ShowWarning(QStringLiteral("Impossible d'écrire dans le fichier \r") + m_d.MemoFileName);
        return false;
    }
    // Only the text is cleared; date, periodicity and lead stay for the next memo.
    m_libelle->clear();
    // The confirmation text appears only when the sound could not be played.
    if (!PlayWav(m_d, QStringLiteral("Record.wav"))) ShowInformation(QStringLiteral("Mémo enregistré."));
    return true;
}

void TFiche_Rdv::B_RdvClick()
{
    // The list works on the memo file this window opened, which stays open for the next save.
    m_list.exec();
}

void TFiche_Rdv::done(int result)
{
    // Quitter, the title-bar close and Escape all end in done, so the file is closed once on every
    // path before exec returns.
    PlayWav(m_d, QStringLiteral("Cancel.wav"));
    CloseMemoFile(m_d);
    QDialog::done(result);
}
