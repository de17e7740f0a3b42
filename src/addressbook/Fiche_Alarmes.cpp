/*
 * Dialog with one row per contact date kind. Each row holds a track bar from 0 to 10, a read-only
 * number box and a label. Signals chain inside each row: moving the bar writes its value into the
 * box, and the box's text change picks singular or plural wording for the label. SetLeads moves
 * the bars from a contact record or an array, and Leads and GetLeads read them back in kind order.
 * OK plays a sound and ends with mrOk; Annuler, Esc and the close box end with mrCancel.
 */
#include "addressbook/Fiche_Alarmes.h"
#include "shared/gui/Sounds.h"

#include "shared/MessageBoxes.h"
#include "shared/UDeclar.h"
#include "shared/UtilFil1.h"
#include "shared/widgets/HelpContext.h"
#include "shared/widgets/HelpWindow.h"
#include "shared/widgets/TrackBar.h"
#include "shared/widgets/WindowHelpers.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QSlider>
#include <QVBoxLayout>

namespace {

struct TRowDef
{
    const char* Caption;
    const char* Bar;
    const char* Number;
    const char* Label;
};

// One entry per date kind, in the same order as the bars: birthday, name day, other date. The loop
// reads kContactDates entries from it.
const TRowDef kRows[] = {
    {"Date Anniversaire", "TB_An", "E_AlarmeAniv", "L_Aniv"},
    {"Date Fête", "TB_Fete", "E_AlarmeFete", "L_Fete"},
    {"Autre Date", "TB_Autre", "E_AlarmeAutre", "L_Autre"},
};

} // namespace

TFiche_Alarmes::TFiche_Alarmes(UDeclar& d, QWidget* parent)
    : TForm(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                        Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                        Qt::WindowContextHelpButtonHint),
      m_d(d)
{
    setObjectName(QStringLiteral("Fiche_Alarmes"));
    setWindowTitle(QStringLiteral("Configuration des alarmes"));
    setFont(QFont(QStringLiteral("Arial"), 8));

    auto* layout = new QVBoxLayout(this);
    for (int i = 0; i < kContactDates; ++i) {
        const TRowDef& def = kRows[i];
        auto* group = new QGroupBox(QString::fromUtf8(def.Caption), this);
        auto* row = new QHBoxLayout(group);
        row->addWidget(new QLabel(QStringLiteral("Prévenir"), group));
        m_bars[i] = new TTrackBar(group);
        m_bars[i]->setObjectName(QString::fromLatin1(def.Bar));
        m_bars[i]->setRange(0, 10);
        m_bars[i]->setSingleStep(1);
        // A page step of 1 makes page keys and clicks on the groove move one day, like the arrow
        // keys.
        m_bars[i]->setPageStep(1);
        m_bars[i]->setTickInterval(1);
        m_bars[i]->setTickPosition(QSlider::TicksAbove);
        m_bars[i]->setMinimumWidth(150);
        row->addWidget(m_bars[i], 1);
        m_numbers[i] = new QLineEdit(group);
        m_numbers[i]->setObjectName(QString::fromLatin1(def.Number));
        m_numbers[i]->setReadOnly(true);
        // The box only mirrors its bar, so it takes no focus and cannot be edited.
        m_numbers[i]->setFocusPolicy(Qt::NoFocus);
        m_numbers[i]->setFixedWidth(28);
        m_numbers[i]->setAlignment(Qt::AlignCenter);
        row->addWidget(m_numbers[i]);
        m_labels[i] = new QLabel(QStringLiteral("jour(s) à l'avance"), group);
        m_labels[i]->setObjectName(QString::fromLatin1(def.Label));
        m_labels[i]->setMinimumWidth(100);
        row->addWidget(m_labels[i]);
        layout->addWidget(group);

        QLineEdit* number = m_numbers[i];
        QLabel* label = m_labels[i];
        connect(m_bars[i], &QSlider::valueChanged, number,
                [number](int value) { number->setText(QString::number(value)); });
        // The wording follows the box's text, not the bar. 0 and 1 give "jour" and 2 and above
        // give "jours". An empty box converts to 0, so it gives "jour".
        connect(number, &QLineEdit::textChanged, label, [label](const QString& text) {
            label->setText(text.toInt() > 1 ? QStringLiteral("jours à l'avance")
                                            : QStringLiteral("jour à l'avance"));
        });
    }

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("Bouton_Ok"));
    ok->setToolTip(QStringLiteral("Valide les modifications et quitte"));
    auto* cancel = new QPushButton(QStringLiteral("Annuler"), this);
    cancel->setObjectName(QStringLiteral("Bouton_Annuler"));
    cancel->setToolTip(QStringLiteral("Annule les modifications et quitte"));
    connect(ok, &QPushButton::clicked, this, &TFiche_Alarmes::Bouton_OkClick);
    connect(cancel, &QPushButton::clicked, this, &TFiche_Alarmes::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Its help key opens its own topic, whatever control has the focus.
    SetHelpContext(this, kHelpContext);
    InstallFormHelp(this, [] { ShowHelpContext(kHelpContext); });
}

void TFiche_Alarmes::SetLeads(const std::array<quint8, kContactDates>& leads)
{
    for (int kind = 0; kind < kContactDates; ++kind)
        m_bars[kind]->setValue(leads[std::size_t(kind)]);
}

void TFiche_Alarmes::SetLeads(const TDataPerso& rec)
{
    const auto dates = ContactDates(rec);
    // ContactDates yields the dates in kind order, so indexes 0, 1 and 2 line up with the bars.
    SetLeads({dates[0].Lead, dates[1].Lead, dates[2].Lead});
}

std::array<quint8, kContactDates> TFiche_Alarmes::Leads() const
{
    std::array<quint8, kContactDates> leads{};
    for (int kind = 0; kind < kContactDates; ++kind)
        leads[std::size_t(kind)] = static_cast<quint8>(m_bars[kind]->value());
    return leads;
}

void TFiche_Alarmes::GetLeads(TDataPerso& rec) const
{
    const auto leads = Leads();
    const auto dates = ContactDates(rec);
    for (int kind = 0; kind < kContactDates; ++kind)
        dates[std::size_t(kind)].Lead = leads[std::size_t(kind)];
}

void TFiche_Alarmes::ShowPositions()
{
    // setValue emits valueChanged only when the value changes. A bar already at a contact's lead
    // would otherwise leave its box blank or stale, and so its label unworded.
    for (int i = 0; i < kContactDates; ++i)
        m_numbers[i]->setText(QString::number(m_bars[i]->value()));
}

void TFiche_Alarmes::FormShow()
{
    // In the middle of the screen, not over the card that opens it.
    CenterOnScreen(this);
    // Focus starts on the birthday bar, so the arrow keys adjust it at once.
    m_bars[0]->setFocus();
}

void TFiche_Alarmes::Bouton_OkClick()
{
    PlayWav(m_d, QStringLiteral("Carillon.wav"));
    // Ends exec with mrOk. The reject below uses mrCancel, so callers compare against these codes,
    // not QDialog::Accepted.
    done(mrOk);
}

void TFiche_Alarmes::reject()
{
    // Routes Esc and the close box through done with mrCancel instead of QDialog::Rejected.
    done(mrCancel);
}
