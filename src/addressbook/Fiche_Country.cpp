/*
 * Asks which country's conventions apply, using six radio buttons in a three-column grid. The
 * first five buttons map to their own stored value and the sixth maps to "Other". FormShow beeps,
 * preselects the default country and focuses its button. Valider writes the chosen value to
 * LandCountry and accepts. Esc is swallowed, so the window can be closed without a choice only
 * through its title-bar close button.
 */
#include "addressbook/Fiche_Country.h"

#include "shared/UDeclar.h"
#include "shared/UtilExe.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Items of the radio group in order; the stored values follow the same order.
const QStringList& Captions()
{
    static const QStringList captions = {QStringLiteral("France"),   QStringLiteral("Canada"),
                                         QStringLiteral("Belgique"), QStringLiteral("Luxembourg"),
                                         QStringLiteral("Suisse"),   QStringLiteral("Autre Pays")};
    return captions;
}

// Matches Captions item by item, except the sixth entry: "Autre Pays" is shown, but "Other" is
// stored.
const QStringList& Values()
{
    static const QStringList values = {QStringLiteral("France"),   QStringLiteral("Canada"),
                                       QStringLiteral("Belgique"), QStringLiteral("Luxembourg"),
                                       QStringLiteral("Suisse"),   QStringLiteral("Other")};
    return values;
}

} // namespace

TFiche_Country::TFiche_Country(UDeclar& d, QWidget* parent)
    : TForm(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                        Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_d(d)
{
    setObjectName(QStringLiteral("Fiche_Country"));
    setWindowTitle(QStringLiteral("Situation géographique"));

    auto* info =
        new QLabel(QStringLiteral("Ce logiciel utilise les spécificités des pays francophones suivants. "
                                  "En conséquence, veuillez confirmer votre situation géographique."),
                   this);
    info->setObjectName(QStringLiteral("L_Info"));
    info->setWordWrap(true);
    info->setMargin(8);
    info->setAutoFillBackground(true);
    QPalette tip = info->palette();
    tip.setColor(QPalette::Window, tip.color(QPalette::ToolTipBase));
    tip.setColor(QPalette::WindowText, tip.color(QPalette::ToolTipText));
    info->setPalette(tip);
    info->setFrameShape(QFrame::Box);

    m_group = new QGroupBox(this);
    m_group->setObjectName(QStringLiteral("RG_Country"));
    m_buttons = new QButtonGroup(this);
    auto* grid = new QGridLayout(m_group);
    for (int i = 0; i < Captions().size(); ++i) {
        auto* radio = new QRadioButton(Captions().at(i), m_group);
        radio->setObjectName(QStringLiteral("RG_Country_%1").arg(i));
        // The button's id is its index in Values, which lets SetCountry and GetCountry convert
        // between ids and strings.
        m_buttons->addButton(radio, i);
        // Three columns: for example, item 4 (Suisse) lands in row 1, column 1.
        grid->addWidget(radio, i / 3, i % 3); // three columns
    }

    auto* ok = new QPushButton(QStringLiteral("Valider"), this);
    ok->setObjectName(QStringLiteral("Bouton_Ok"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &TFiche_Country::Bouton_OkClick);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(info);
    layout->addWidget(m_group);
    layout->addWidget(ok, 0, Qt::AlignHCenter);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    setMinimumWidth(380);
}

// The dialog has no cancel button: Esc does not close it.
void TFiche_Country::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) return;
    QDialog::keyPressEvent(event);
}

void TFiche_Country::FormShow()
{
    QApplication::beep();
    SetCountry(GetDefaultCountry());
    if (QAbstractButton* checked = m_buttons->checkedButton()) checked->setFocus();
}

void TFiche_Country::SetCountry(const QString& country)
{
    // A value not among the first five items maps to item 5. For example, "Other" gives index 5
    // and "Québec" gives -1, and both select "Autre Pays".
    qsizetype item = Values().indexOf(country);
    if (item < 0 || item > 4) item = 5;
    m_buttons->button(int(item))->setChecked(true);
}

int TFiche_Country::SelectedItem() const
{
    // Returns -1 when no button is checked; GetCountry then returns "Other".
    return m_buttons->checkedId();
}

QString TFiche_Country::GetCountry() const
{
    const int item = SelectedItem();
    return item >= 0 && item <= 4 ? Values().at(item) : QStringLiteral("Other");
}

void TFiche_Country::Bouton_OkClick()
{
    m_d.LandCountry = GetCountry();
    accept();
}
