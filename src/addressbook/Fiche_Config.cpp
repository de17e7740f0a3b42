/*
 * The settings dialog builds its controls in the constructor, loads them from the UDeclar options
 * in FormShow and writes them back only in B_OkClick, so Cancel, Esc or closing the window leave
 * the options untouched. Between showing and OK, the two title colours live in m_backColor and
 * m_textColor. Clicking either underlined label, or pressing Ctrl+F or Ctrl+T, runs the colour
 * chooser and repaints the sample through SetSampleColors. Each alarm-lead row chains a track bar
 * to a read-only number box and a label: a bar move rewrites the box, and the box's text change
 * sets the singular or plural label.
 */
#include "addressbook/Fiche_Config.h"
#include "shared/gui/Colors.h"
#include "shared/gui/Sounds.h"

#include "addressbook/MenuColors.h"
#include "desktop/dialogs/F_CfgShwOnDsk.h"
#include "shared/UtilFil1.h"
#include "shared/widgets/HelpContext.h"
#include "shared/widgets/MoreEdit.h"
#include "shared/widgets/TrackBar.h"
#include "shared/widgets/WindowHelpers.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QShortcut>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// kHelpFormatting goes to the three formatting check boxes and kHelpOptions to every other
// control; see InitHelp.
constexpr int kHelpOptions = 12;
constexpr int kHelpFormatting = 23;

// A QLabel has no click signal, so this label only looks like a link; the dialog's event filter
// turns a left-button release on it into a colour choice.
QLabel* ColorLink(const QString& caption, const char* name, const QString& hint, QWidget* parent)
{
    auto* label = new QLabel(caption, parent);
    label->setObjectName(QString::fromLatin1(name));
    QFont font = label->font();
    font.setUnderline(true);
    label->setFont(font);
    label->setCursor(Qt::PointingHandCursor);
    label->setToolTip(hint);
    return label;
}

} // namespace

TFiche_Config::TFiche_Config(UDeclar& d, QWidget* mainWindow, QWidget* parent)
    : TForm(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                        Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                        Qt::WindowContextHelpButtonHint),
      m_d(d), m_mainWindow(mainWindow)
{
    setObjectName(QStringLiteral("Fiche_Config"));
    setWindowTitle(QStringLiteral("Configuration du logiciel"));

    // The grid's title colours, shown on a sample of the title area.
    auto* titleBox = new QGroupBox(QStringLiteral("Couleur de la zone de titre du répertoire"), this);
    titleBox->setObjectName(QStringLiteral("GB_Color"));
    m_color = new QFrame(titleBox);
    m_color->setObjectName(QStringLiteral("P_Color"));
    m_color->setFrameShape(QFrame::StyledPanel);
    m_color->setAutoFillBackground(true);
    // Both labels are children of the sample frame, so the frame's Window colour is their
    // background and their WindowText colour is the title text colour.
    m_colText = ColorLink(QStringLiteral("Couleur du texte"), "L_ColText",
                          QStringLiteral("Cliquer ici pour modifier la couleur\n"
                                         "du texte de la barre de titre du répertoire"),
                          m_color);
    m_colFond = ColorLink(QStringLiteral("Couleur du fond"), "L_ColFond",
                          QStringLiteral("Cliquer ici pour modifier la couleur\n"
                                         "de fond de la barre de titre du répertoire"),
                          m_color);
    auto* sample = new QHBoxLayout(m_color);
    sample->addWidget(m_colText, 0, Qt::AlignCenter);
    sample->addWidget(m_colFond, 0, Qt::AlignCenter);
    // Installing the filter on both labels routes their left-clicks to L_ColTextClick and
    // L_ColFondClick through eventFilter.
    m_colText->installEventFilter(this);
    m_colFond->installEventFilter(this);
    (new QVBoxLayout(titleBox))->addWidget(m_color);

    auto* menuBox = new QGroupBox(QStringLiteral("Couleur des Menus"), this);
    menuBox->setObjectName(QStringLiteral("GB_MenuColors"));
    m_menuColors = new QComboBox(menuBox);
    m_menuColors->setObjectName(QStringLiteral("CB_MenuColors"));
    // The combo's index is the value kept in OptMenuColors, so the order of MenuColorNames fixes
    // the meaning of every stored value.
    m_menuColors->addItems(MenuColorNames());
    (new QVBoxLayout(menuBox))->addWidget(m_menuColors);

    auto* formatBox = new QGroupBox(QStringLiteral("Formatage automatique en saisie"), this);
    formatBox->setObjectName(QStringLiteral("GB_Format"));
    m_unformatName = new QCheckBox(QStringLiteral("Ne pas formater la saisie des noms"), formatBox);
    m_unformatName->setObjectName(QStringLiteral("CB_UnFormatName"));
    m_unformatFirstName = new QCheckBox(QStringLiteral("Ne pas formater la saisie des prénoms"), formatBox);
    m_unformatFirstName->setObjectName(QStringLiteral("CB_UnformatFirstName"));
    m_unformatTel = new QCheckBox(QStringLiteral("Ne pas formater les numéros de téléphone"), formatBox);
    m_unformatTel->setObjectName(QStringLiteral("CB_UnformatTel"));
    auto* formatLayout = new QVBoxLayout(formatBox);
    for (QCheckBox* box : {m_unformatName, m_unformatFirstName, m_unformatTel})
        formatLayout->addWidget(box);

    auto* alarmBox = new QGroupBox(QStringLiteral("Configuration des alarmes par défaut"), this);
    alarmBox->setObjectName(QStringLiteral("GB_Alarmes"));
    auto* alarmLayout = new QVBoxLayout(alarmBox);
    // Rows are built in TLeadRow order, and each one registers its bar, box and label under that
    // row in m_bars, m_edits and m_labels.
    alarmLayout->addWidget(
        BuildLeadRow(lrBirthDay, QStringLiteral("Date Anniversaire"), "TB_An", "E_AlarmeAniv", "L_Aniv"));
    alarmLayout->addWidget(
        BuildLeadRow(lrSaintsDay, QStringLiteral("Date Fête"), "TB_Fete", "E_AlarmeFete", "L_Fete"));
    alarmLayout->addWidget(
        BuildLeadRow(lrOther, QStringLiteral("Autre Date"), "TB_Autre", "E_AlarmeAutre", "L_Autre"));

    m_showOnDesk = new QCheckBox(QStringLiteral("Afficher les alarmes du jour sur le Bureau"), this);
    m_showOnDesk->setObjectName(QStringLiteral("CB_ShowOnDesk"));
    m_cfgShowOnDesk = new QToolButton(this);
    m_cfgShowOnDesk->setObjectName(QStringLiteral("B_CfgShowOnDesk"));
    m_cfgShowOnDesk->setText(QStringLiteral("..."));
    m_cfgShowOnDesk->setToolTip(QStringLiteral("Configure l'affichage sur le bureau"));
    m_cfgShowOnDesk->setCursor(Qt::PointingHandCursor);
    connect(m_cfgShowOnDesk, &QToolButton::clicked, this, &TFiche_Config::B_CfgShowOnDeskClick);
    auto* deskRow = new QHBoxLayout;
    deskRow->addWidget(m_showOnDesk);
    deskRow->addWidget(m_cfgShowOnDesk);
    deskRow->addStretch(1);

    m_playSound = new QCheckBox(QStringLiteral("Ne pas jouer les sons"), this);
    m_playSound->setObjectName(QStringLiteral("CB_PLaySound"));
    // clicked comes from the user only, never from loading the box.
    connect(m_playSound, &QCheckBox::clicked, this, &TFiche_Config::CB_PLaySoundClick);

    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("B_Ok"));
    m_ok->setToolTip(QStringLiteral("Valide la saisie et quitte"));
    connect(m_ok, &QPushButton::clicked, this, &TFiche_Config::B_OkClick);
    m_cancel = new QPushButton(QStringLiteral("Annuler"), this);
    m_cancel->setObjectName(QStringLiteral("B_Cancel"));
    m_cancel->setToolTip(QStringLiteral("Annule les modifications et quitte"));
    connect(m_cancel, &QPushButton::clicked, this, &TFiche_Config::B_CancelClick);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);

    auto* top = new QHBoxLayout;
    top->addWidget(titleBox, 1);
    top->addWidget(menuBox, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(formatBox);
    layout->addWidget(alarmBox);
    layout->addLayout(deskRow);
    layout->addWidget(m_playSound);
    layout->addLayout(buttons);
    // With SetFixedSize the dialog takes its layout's size hint and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The colour keys count with Ctrl alone, whatever control has the focus.
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F), this), &QShortcut::activated, this,
            &TFiche_Config::L_ColFondClick);
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_T), this), &QShortcut::activated, this,
            &TFiche_Config::L_ColTextClick);
    InstallEnterAsTab(this);
    // InitHelp walks findChildren, so it must run after every control exists; any control created
    // later would get no help context.
    InitHelp();
    InstallFormHelp(this);
}

// Lays out the caption across four columns, then "Prévenir", the bar, the number box and the day
// label on the second row.
QWidget* TFiche_Config::BuildLeadRow(TLeadRow row, const QString& caption, const char* bar, const char* edit,
                                     const char* label)
{
    auto* panel = new QWidget(this);
    auto* layout = new QGridLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(caption, panel), 0, 0, 1, 4);
    layout->addWidget(new QLabel(QStringLiteral("Prévenir"), panel), 1, 0);

    // A reference to the array slot, so the assignment below fills m_bars[row] directly.
    QSlider*& slider = m_bars[row];
    slider = new TTrackBar(panel);
    slider->setObjectName(QString::fromLatin1(bar));
    // The lead runs from 0 to 10 days in steps of one, with a tick for each day and the same
    // single step for arrow and page keys.
    slider->setRange(0, 10);
    slider->setSingleStep(1);
    slider->setPageStep(1);
    slider->setTickInterval(1);
    slider->setTickPosition(QSlider::TicksAbove);
    slider->setMinimumWidth(150);
    // Each lambda captures its own row, so the same handler serves all three rows.
    connect(slider, &QSlider::valueChanged, this, [this, row] { ATrackBarChange(row); });

    TMoreEdit*& box = m_edits[row];
    box = new TMoreEdit(panel);
    box->setObjectName(QString::fromLatin1(edit));
    box->SetCharStyle(esNumOnly);
    // The box only mirrors the bar: it is read-only and takes no focus, so its text changes only
    // through ATrackBarChange.
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    box->setFixedWidth(30);
    box->setAlignment(Qt::AlignCenter);
    // textChanged also fires on setText, so every bar move reaches AnEditChange.
    connect(box, &QLineEdit::textChanged, this, [this, row] { AnEditChange(row); });

    QLabel*& days = m_labels[row];
    days = new QLabel(QStringLiteral("jour à l'avance"), panel);
    days->setObjectName(QString::fromLatin1(label));
    // The label is sized for the longer plural text plus 4 pixels, so the row keeps its width when
    // the label switches between singular and plural.
    days->setMinimumWidth(days->fontMetrics().horizontalAdvance(QStringLiteral("jours à l'avance")) + 4);

    layout->addWidget(slider, 1, 1);
    layout->addWidget(box, 1, 2);
    layout->addWidget(days, 1, 3);
    return panel;
}

// The dialog and all its children get kHelpOptions, except check boxes other than the sound and
// desktop boxes; those are the three formatting boxes, which get kHelpFormatting.
void TFiche_Config::InitHelp()
{
    SetHelpContext(this, kHelpOptions);
    for (QWidget* control : findChildren<QWidget*>()) {
        auto* box = qobject_cast<QCheckBox*>(control);
        const bool formatting = box && box != m_playSound && box != m_showOnDesk;
        SetHelpContext(control, formatting ? kHelpFormatting : kHelpOptions);
    }
}

// The formatting boxes and the sound box are stored inverted: a checked box means that option is
// off.
void TFiche_Config::FormShow()
{
    m_menuColors->setCurrentIndex(m_d.OptMenuColors);
    SetSampleColors(m_d.OptBackColor, m_d.OptTextColor);
    m_unformatName->setChecked(!m_d.OptFormatName);
    m_unformatFirstName->setChecked(!m_d.OptFormatFirstName);
    m_unformatTel->setChecked(!m_d.OptFormatTel);
    // The array follows TLeadRow order. QSlider clamps setValue to its 0..10 range, so a stored
    // lead of 15 shows as 10, and OK would then store 10.
    const quint8 leads[kContactDates] = {m_d.AlarmBirthDay, m_d.AlarmSaintsDay, m_d.AlarmOther};
    for (int row = 0; row < kContactDates; ++row) {
        m_bars[row]->setValue(leads[row]);
        ATrackBarChange(TLeadRow(row)); // also when the position did not move
    }
    m_showOnDesk->setChecked(m_d.AlarmShowOnDesk);
    m_playSound->setChecked(!m_d.OptPlaySound);
}

// For example, a bar at 3 writes "3" into the box, and that text change runs AnEditChange for the
// same row.
void TFiche_Config::ATrackBarChange(TLeadRow row)
{
    m_edits[row]->setText(QString::number(m_bars[row]->value()));
}

// Only a count above 1 gets the plural: 0 and 1 show "jour à l'avance", while 2 shows "jours à
// l'avance".
void TFiche_Config::AnEditChange(TLeadRow row)
{
    const qint32 days = TextToInt(m_edits[row]->text());
    m_labels[row]->setText(days > 1 ? QStringLiteral("jours à l'avance") : QStringLiteral("jour à l'avance"));
}

// Keeps the pair in the members that OK stores, then paints it: the background as the frame's
// Window role and the text colour as WindowText of both labels.
void TFiche_Config::SetSampleColors(TColor back, TColor text)
{
    m_backColor = back;
    m_textColor = text;
    QPalette panel = m_color->palette();
    panel.setColor(QPalette::Window, TColorToQColor(back));
    m_color->setPalette(panel);
    for (QLabel* label : {m_colText, m_colFond}) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, TColorToQColor(text));
        label->setPalette(palette);
    }
}

TColor TFiche_Config::SampleBackColor() const
{
    return m_backColor;
}

TColor TFiche_Config::SampleTextColor() const
{
    return m_textColor;
}

// The chooser is Qt's own dialog, not the native one; Color is written only on acceptance, so a
// cancel leaves the caller's value as it was.
bool TFiche_Config::ChooseColor(TColor& color)
{
    QColorDialog chooser(TColorToQColor(color), this);
    chooser.setObjectName(QStringLiteral("ColorChooser"));
    chooser.setOptions(QColorDialog::DontUseNativeDialog);
    if (chooser.exec() != QDialog::Accepted) return false;
    color = QColorToTColor(chooser.selectedColor());
    return true;
}

// Works on a copy, so a cancelled chooser changes nothing; the text colour passes through
// unchanged.
void TFiche_Config::L_ColFondClick()
{
    TColor back = m_backColor;
    if (ChooseColor(back)) SetSampleColors(back, m_textColor);
}

// Same as L_ColFondClick with the roles swapped: the background is kept and only the text colour
// can change.
void TFiche_Config::L_ColTextClick()
{
    TColor text = m_textColor;
    if (ChooseColor(text)) SetSampleColors(m_backColor, text);
}

void TFiche_Config::CB_PLaySoundClick()
{
    // The test sound plays whatever the option: it is the user's way to hear
    // what the box switches on or off. The option changes only with OK.
    const bool soundsOn = m_d.OptPlaySound;
    // OptPlaySound is forced on for this one call, and the saved value is put back right after it.
    m_d.OptPlaySound = true;
    // A checked box means "do not play sounds", so checking it plays Haha.wav and unchecking it
    // plays Ahhh.wav.
    PlayWav(m_d, m_playSound->isChecked() ? QStringLiteral("Haha.wav") : QStringLiteral("Ahhh.wav"));
    m_d.OptPlaySound = soundsOn;
}

void TFiche_Config::B_CfgShowOnDeskClick()
{
    // The main window is passed along so it can be kept hidden with this dialog while the desktop
    // configuration is open.
    ShowCfgShwOnDsk(m_d, this, m_mainWindow);
}

// This is the only place the options are written. currentIndex is -1 when nothing is selected, so
// it is clamped to 0 before the narrowing cast.
void TFiche_Config::B_OkClick()
{
    m_d.OptMenuColors = quint8(std::max(0, m_menuColors->currentIndex()));
    m_d.OptBackColor = m_backColor;
    m_d.OptTextColor = m_textColor;
    m_d.OptFormatName = !m_unformatName->isChecked();
    m_d.OptFormatFirstName = !m_unformatFirstName->isChecked();
    m_d.OptFormatTel = !m_unformatTel->isChecked();
    // Bar values stay within 0..10, so they fit in quint8.
    m_d.AlarmBirthDay = quint8(m_bars[lrBirthDay]->value());
    m_d.AlarmSaintsDay = quint8(m_bars[lrSaintsDay]->value());
    m_d.AlarmOther = quint8(m_bars[lrOther]->value());
    m_d.AlarmShowOnDesk = m_showOnDesk->isChecked();
    m_d.OptPlaySound = !m_playSound->isChecked();
    PlayWav(m_d, QStringLiteral("Record.wav"));
    accept();
}

// Nothing is written back; the options keep the values they had when the dialog was shown.
void TFiche_Config::B_CancelClick()
{
    PlayWav(m_d, QStringLiteral("Cancel.wav"));
    reject();
}

// Esc without modifiers clicks the cancel button, so it plays Cancel.wav exactly as the button
// does; any other key gets the default dialog handling.
void TFiche_Config::keyPressEvent(QKeyEvent* event)
{
    // Esc is the cancel button's key.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        m_cancel->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

// A left-button release on either colour label opens the chooser and consumes the event; every
// other event goes on to the default filter.
bool TFiche_Config::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (watched == m_colText) {
            L_ColTextClick();
            return true;
        }
        if (watched == m_colFond) {
            L_ColFondClick();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
