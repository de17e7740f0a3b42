/*
 * Lets the user set where and how the reminder note is drawn on the wallpaper: a position preset
 * or custom point, margins, background colour, font and the colour of each kind of line. FormShow
 * saves the current UDeclar values before any change, fills the widgets and hides the windows
 * given by SetWindowsToHide. While the dialog is open, the edits keep m_geom current and the
 * colour and font choices are written straight into UDeclar, so the preview can draw them. Preview
 * draws a sample note through the Drawer hook. done either puts the saved values back (on any
 * result but Accepted) or writes the settings, copies the geometry into UDeclar, takes a preview
 * back off through the Restorer hook and shows the hidden windows again.
 */
#include "desktop/dialogs/F_CfgShwOnDsk.h"
#include "shared/gui/Colors.h"
#include "shared/gui/Hourglass.h"

#include "desktop/dialogs/F_PosAlarm.h"
#include "platform/gui/Screen.h"
#include "shared/MessageBoxes.h"
#include "shared/Settings.h"
#include "shared/UtilFil1.h"
#include "shared/widgets/HelpContext.h"
#include "shared/widgets/MoreEdit.h"
#include "shared/widgets/WindowHelpers.h"

#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QFontDatabase>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

constexpr int kHelpContext = 51;
// Index of the last position item, "Position personnalisée"; it is also Pos 9 of TOnDeskGeometry,
// the custom position.
constexpr int kCustomPreset = 9;
// Index of "Autres couleurs..." in kColorNames and also the count of kPresetColors, which
// GetMemoColor and SetMemoColor both rely on.
constexpr int kOtherColorItem = 7;

// Backgrounds of the first seven colour items, by the same index as kColorNames.
const TColor kPresetColors[] = {0xFFFFFF, 0xDDFFFF, 0xEAEAFF, 0xEAFFEA, 0xFFEAEA, 0xFFEAFF, 0xFFFFEA};

// Item i of the position combo is preset i as GetPresetPoint reads it.
const char16_t* const kPresetNames[] = {
    u"En haut à gauche",     u"En haut au centre",     u"En haut à droite", u"Au milieu à gauche",
    u"Au Centre de l'écran", u"Au milieu à droite",    u"En bas à gauche",  u"En bas au centre",
    u"En bas à droite",      u"Position personnalisée"};

const char16_t* const kColorNames[] = {u"Blanc",     u"Jaune pâle", u"Rouge pâle", u"Vert pâle",
                                       u"Bleu pâle", u"Rose pâle",  u"Cyan pâle",  u"Autres couleurs..."};

// Makes a window invisible for a scope: the dialog itself while the
// placement window is up (it runs modally, so it cannot be hidden).
class TTransparent
{
public:
    // Opacity 0 leaves the window open and its modal loop running while nothing of it is seen; the
    // destructor sets 1.0 whatever the opacity was before.
    explicit TTransparent(QWidget* w) : m_w(w) { m_w->setWindowOpacity(0.0); }
    ~TTransparent() { m_w->setWindowOpacity(1.0); }
    TTransparent(const TTransparent&) = delete;
    TTransparent& operator=(const TTransparent&) = delete;

private:
    QWidget* m_w;
};

// At most four characters, so at most 9999 when only digits go in.
TMoreEdit* NumberEdit(const char* name, QWidget* parent)
{
    auto* edit = new TMoreEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->SetCharStyle(esNumOnly);
    edit->setMaxLength(4);
    return edit;
}

// Because the edit is the label's buddy, the label's mnemonic moves focus to the edit.
QLabel* Caption(const char* name, const QString& text, QWidget* buddy, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setBuddy(buddy);
    return label;
}

// True only for a QDialog whose modality is not NonModal; SetVisibleWindows makes such a window
// transparent rather than hiding it.
bool IsModalDialog(const QWidget* w)
{
    return qobject_cast<const QDialog*>(w) && w->windowModality() != Qt::NonModal;
}

} // namespace

// One hook shared by every dialog, created on the first call and holding DrawMemoOnDesk;
// ShowAlarmOnDesk draws only through it.
platform::THook<TF_CfgShwOnDsk::TDrawer>& TF_CfgShwOnDsk::Drawer()
{
    static platform::THook<TDrawer> hook(DrawMemoOnDesk);
    return hook;
}

// Holds RestoreWallpaper; done calls it only after a preview and ignores its result.
platform::THook<bool(const UDeclar&)>& TF_CfgShwOnDsk::Restorer()
{
    static platform::THook<bool(const UDeclar&)> hook(RestoreWallpaper);
    return hook;
}

// An index outside 0-6 gives 0.
TColor TF_CfgShwOnDsk::PresetColor(int index)
{
    return index >= 0 && index < int(std::size(kPresetColors)) ? kPresetColors[index] : 0;
}

// Cancel rejects and OK goes through Validate, which accepts; both paths end in done, which alone
// saves or restores.
TF_CfgShwOnDsk::TF_CfgShwOnDsk(UDeclar& d, QWidget* parent) : TForm(parent), m_d(d)
{
    setObjectName(QStringLiteral("F_CfgShwOnDsk"));
    setWindowTitle(QStringLiteral("Configuration pour l'affichage sur le bureau"));
    m_posAlarm = new TF_PosAlarm(this);

    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("PageControl"));
    auto* general = new QWidget;
    general->setObjectName(QStringLiteral("TS_General"));
    auto* colors = new QWidget;
    colors->setObjectName(QStringLiteral("TS_Colors"));
    BuildPositionPage(general);
    BuildColorsPage(colors);
    m_pages->addTab(general, QStringLiteral("Position"));
    m_pages->addTab(colors, QStringLiteral("Présentation"));
    m_pages->setCurrentIndex(0);

    auto* display = new QPushButton(QStringLiteral("Aperçu"), this);
    display->setObjectName(QStringLiteral("B_Display"));
    display->setToolTip(QStringLiteral("Affiche un aperçu de l'alerte"));
    auto* ok = new QPushButton(QStringLiteral("Valider"), this);
    ok->setObjectName(QStringLiteral("B_Ok"));
    ok->setToolTip(QStringLiteral("Valide la position et quitte"));
    auto* cancel = new QPushButton(QStringLiteral("Annuler"), this);
    cancel->setObjectName(QStringLiteral("B_Cancel"));
    cancel->setToolTip(QStringLiteral("Annule les modifications et quitte"));
    // With autoDefault off, no button becomes the default when it takes focus, so Enter never
    // presses one.
    for (QPushButton* b : {display, ok, cancel})
        b->setAutoDefault(false);
    connect(display, &QPushButton::clicked, this, &TF_CfgShwOnDsk::Preview);
    connect(ok, &QPushButton::clicked, this, &TF_CfgShwOnDsk::Validate);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // The pin of the preview's note.
    m_pin = new QLabel(this);
    m_pin->setObjectName(QStringLiteral("I_Pin"));
    // The hidden label only stores the pin at this dialog's pixel ratio; ShowAlarmOnDesk reads the
    // image back from its pixmap.
    m_pin->setPixmap(QPixmap::fromImage(MakePinPicture(devicePixelRatioF())));
    m_pin->hide();

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(display);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pages);
    layout->addLayout(buttons);

    SetHelpContext(this, kHelpContext);
    InstallFormHelp(this);
    InstallEnterAsTab(this);
    // Installed after the Enter-as-Tab filter, so it sees Enter first.
    qApp->installEventFilter(this);
}

TF_CfgShwOnDsk::~TF_CfgShwOnDsk()
{
    // Brings back windows still hidden if done was never reached; after done the lists are empty,
    // so this call does nothing.
    SetVisibleWindows(true);
}

void TF_CfgShwOnDsk::BuildPositionPage(QWidget* page)
{
    m_memoPos = new QComboBox(page);
    m_memoPos->setObjectName(QStringLiteral("CB_MemoPos"));
    for (const char16_t* name : kPresetNames)
        m_memoPos->addItem(QString::fromUtf16(name));
    m_memoPos->setCurrentIndex(0);
    m_visualPos = new QPushButton(QStringLiteral("Placement visuel"), page);
    m_visualPos->setObjectName(QStringLiteral("B_VisualPos"));
    m_visualPos->setToolTip(QStringLiteral("Cliquez ici pour positionner la fenêtre manuellement"));
    m_visualPos->setAutoDefault(false);
    m_stepHz = NumberEdit("E_StepHz", page);
    m_stepVert = NumberEdit("E_StepVert", page);
    m_posX = NumberEdit("E_PosX", page);
    m_posY = NumberEdit("E_PosY", page);
    m_lStepHz = Caption("L_StepHz", QStringLiteral("Marge horizontale"), m_stepHz, page);
    m_lStepVert = Caption("L_StepVert", QStringLiteral("Marge verticale"), m_stepVert, page);
    m_lPosX = Caption("L_PosX", QStringLiteral("Position X"), m_posX, page);
    m_lPosY = Caption("L_PosY", QStringLiteral("Position Y"), m_posY, page);

    auto* grid = new QGridLayout(page);
    grid->addWidget(new QLabel(QStringLiteral("Position du Memo"), page), 0, 0, 1, 2);
    grid->addWidget(m_memoPos, 1, 0, 1, 3);
    grid->addWidget(m_visualPos, 1, 3);
    grid->addWidget(m_lStepHz, 2, 0);
    grid->addWidget(m_stepHz, 2, 1);
    grid->addWidget(m_lPosX, 2, 2);
    grid->addWidget(m_posX, 2, 3);
    grid->addWidget(m_lStepVert, 3, 0);
    grid->addWidget(m_stepVert, 3, 1);
    grid->addWidget(m_lPosY, 3, 2);
    grid->addWidget(m_posY, 3, 3);
    grid->setRowStretch(4, 1);

    // Any change of position item enables or disables the edits at once; each edit's text change
    // refreshes m_geom through ReadEdits.
    connect(m_memoPos, &QComboBox::currentIndexChanged, this, [this] { EnableEdits(); });
    connect(m_visualPos, &QPushButton::clicked, this, &TF_CfgShwOnDsk::VisualPlacement);
    for (TMoreEdit* edit : {m_stepHz, m_stepVert, m_posX, m_posY}) {
        connect(edit, &QLineEdit::textChanged, this, [this] { ReadEdits(); });
        // The filter turns an edit left empty into "0" when it loses focus.
        edit->installEventFilter(this);
    }
    m_memoPos->installEventFilter(this);
}

void TF_CfgShwOnDsk::BuildColorsPage(QWidget* page)
{
    m_memoColor = new QComboBox(page);
    m_memoColor->setObjectName(QStringLiteral("CB_MemoColor"));
    for (const char16_t* name : kColorNames)
        m_memoColor->addItem(QString::fromUtf16(name));
    m_memoColor->setCurrentIndex(0);
    m_fontName = new QComboBox(page);
    m_fontName->setObjectName(QStringLiteral("CB_FontName"));
    // Editable without insertion: a typed name changes the labels' font at once but is kept only
    // by FontLeft, and only if it matches a listed family.
    m_fontName->setEditable(true);
    m_fontName->setInsertPolicy(QComboBox::NoInsert);
    m_fontName->addItems(QFontDatabase::families());
    m_labelsPanel = new QFrame(page);
    m_labelsPanel->setObjectName(QStringLiteral("P_LabelsColor"));
    m_labelsPanel->setFrameShape(QFrame::StyledPanel);
    m_labelsPanel->setAutoFillBackground(true);
    m_birth = new QLabel(QStringLiteral("Pour les anniversaires"), m_labelsPanel);
    m_birth->setObjectName(QStringLiteral("L_Birth"));
    m_days = new QLabel(QStringLiteral("Pour les fêtes"), m_labelsPanel);
    m_days->setObjectName(QStringLiteral("L_Days"));
    m_other = new QLabel(QStringLiteral("Pour les autres évènements"), m_labelsPanel);
    m_other->setObjectName(QStringLiteral("L_Other"));
    m_rdv = new QLabel(QStringLiteral("Pour les RDV"), m_labelsPanel);
    m_rdv->setObjectName(QStringLiteral("L_Rdv"));
    auto* panel = new QVBoxLayout(m_labelsPanel);
    for (QLabel* label : {m_birth, m_days, m_other, m_rdv}) {
        label->setCursor(Qt::PointingHandCursor);
        label->installEventFilter(this);
        panel->addWidget(label);
    }

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel(QStringLiteral("Couleurs du Mémo"), page));
    layout->addWidget(m_memoColor);
    layout->addWidget(new QLabel(QStringLiteral("Police"), page));
    layout->addWidget(m_fontName);
    layout->addWidget(
        new QLabel(QStringLiteral("Couleur du texte (Cliquez sur un lien pour modifier la couleur)"), page));
    layout->addWidget(m_labelsPanel);
    layout->addStretch();

    // Any item change sets the background: a preset colour, or for item 7 the custom colour, which
    // the chooser sets.
    connect(m_memoColor, &QComboBox::currentIndexChanged, this, [this] {
        TColor color = m_d.OnDeskMemoBkColor;
        GetMemoColor(color);
        m_d.OnDeskMemoBkColor = color;
        SetLabelsColor();
    });
    // activated fires even when item 7 is chosen again, so the chooser opens each time it is
    // picked.
    connect(m_memoColor, &QComboBox::activated, this, [this](int index) {
        if (index == kOtherColorItem) ChooseOtherColor();
    });
    connect(m_fontName, &QComboBox::editTextChanged, this, &TF_CfgShwOnDsk::SetLabelsFontName);
    connect(m_fontName, &QComboBox::activated, this, [this] { FontLeft(); });
    m_fontName->installEventFilter(this);
}

// Replaces the earlier list; null windows are dropped.
void TF_CfgShwOnDsk::SetWindowsToHide(const QList<QWidget*>& windows)
{
    m_windowsToHide.clear();
    for (QWidget* w : windows)
        if (w) m_windowsToHide << w;
}

// Saves everything done may need to put back, so it has to run before any change to UDeclar. The
// custom colour starts as the current background, so picking item 7 without a chooser keeps it.
void TF_CfgShwOnDsk::FormShow()
{
    m_preview = false;
    m_savedBk = m_d.OnDeskMemoBkColor;
    m_savedColors[0] = m_d.OnDeskBirthColor;
    m_savedColors[1] = m_d.OnDeskDaysColor;
    m_savedColors[2] = m_d.OnDeskOtherColor;
    m_savedColors[3] = m_d.OnDeskMemoColor;
    m_savedFont = m_d.OnDeskFontName;
    m_d.OnDeskCustomColor = m_d.OnDeskMemoBkColor;
    // CheckMemoPos turns a stored value of 10 or more into 4, the centre.
    m_d.OnDeskCurPos = CheckMemoPos(m_d.OnDeskMemoPos);
    m_geom = {m_d.OnDeskLeft,   m_d.OnDeskTop,      kNoteWindowWidth,        kNoteWindowHeight,
              m_d.OnDeskStepHz, m_d.OnDeskStepVert, quint8(m_d.OnDeskCurPos)};
    m_savedGeom = m_geom;
    ShowEdits();
    // The index change runs EnableEdits only when the index really changes, hence the explicit
    // call below.
    m_memoPos->setCurrentIndex(m_d.OnDeskCurPos);
    const int font = m_fontName->findText(m_d.OnDeskFontName, Qt::MatchFixedString);
    // A name that is not in the list leaves no item selected (index -1) and is shown as typed
    // text.
    m_fontName->setCurrentIndex(font);
    if (font < 0) m_fontName->setEditText(m_d.OnDeskFontName);
    EnableEdits();
    const TColor bk = m_d.OnDeskMemoBkColor;
    SetMemoColor(bk);
    m_d.OnDeskMemoBkColor = bk;
    SetLabelsColor();
    // Done last, once the dialog's state is complete.
    SetVisibleWindows(false);
}

// Signals are blocked because each setText would run ReadEdits, which reads all four edits.
// Setting X would read Y's old text into m_geom.Y before m_posY is set from it, so the old value
// would win.
void TF_CfgShwOnDsk::ShowEdits()
{
    const QSignalBlocker b1(m_stepHz), b2(m_stepVert), b3(m_posX), b4(m_posY);
    m_posX->setText(QString::number(m_geom.X));
    m_posY->setText(QString::number(m_geom.Y));
    m_stepHz->setText(QString::number(m_geom.StepHz));
    m_stepVert->setText(QString::number(m_geom.StepVert));
}

void TF_CfgShwOnDsk::ReadEdits()
{
    m_geom.X = TextToInt(m_posX->text());
    m_geom.Y = TextToInt(m_posY->text());
    GetMemoStep(m_geom.StepHz, m_geom.StepVert);
}

// True for a preset item; false for item 7 or no selection, with the custom colour.
bool TF_CfgShwOnDsk::GetMemoColor(TColor& color) const
{
    const int index = m_memoColor->currentIndex();
    if (index >= 0 && index < kOtherColorItem) {
        color = kPresetColors[index];
        return true;
    }
    color = m_d.OnDeskCustomColor;
    return false;
}

// A colour equal to no preset selects item 7. For example, 0xDDFFFF selects item 1.
void TF_CfgShwOnDsk::SetMemoColor(TColor color)
{
    int index = kOtherColorItem;
    for (int i = 0; i < kOtherColorItem; ++i)
        if (kPresetColors[i] == color) {
            index = i;
            break;
        }
    m_memoColor->setCurrentIndex(index);
}

int TF_CfgShwOnDsk::GetMemoPos() const
{
    const int index = m_memoPos->currentIndex();
    // No selection (-1) counts as the custom position.
    return index >= 0 && index <= 8 ? index : kCustomPreset;
}

void TF_CfgShwOnDsk::GetMemoStep(qint32& stepHz, qint32& stepVert) const
{
    stepHz = TextToInt(m_stepHz->text());
    stepVert = TextToInt(m_stepVert->text());
}

// The custom position uses X and Y only, without margins. The middle column (1, 4, 7) has no
// horizontal margin and the middle row (3, 4, 5) has no vertical one. For example, preset 2 (top
// right) enables both margins and neither coordinate.
void TF_CfgShwOnDsk::EnableEdits()
{
    const int pos = GetMemoPos();
    const bool custom = pos == kCustomPreset;
    m_posX->setEnabled(custom);
    m_posY->setEnabled(custom);
    m_stepHz->setEnabled(!(custom || pos == 1 || pos == 4 || pos == 7));
    m_stepVert->setEnabled(!(custom || pos == 3 || pos == 4 || pos == 5));
    m_lPosX->setEnabled(m_posX->isEnabled());
    m_lPosY->setEnabled(m_posY->isEnabled());
    m_lStepHz->setEnabled(m_stepHz->isEnabled());
    m_lStepVert->setEnabled(m_stepVert->isEnabled());
}

bool TF_CfgShwOnDsk::IniUpdate(QString* error)
{
    // Fills Error when WriteOnDesk returns false; done shows it after the dialog has closed.
    return WriteOnDesk(m_d, error);
}

// Shows the note's colours: the panel takes the background, and each label takes its kind's text
// colour. The order birth, days, other, rdv matches the indices 0-3 of m_savedColors.
void TF_CfgShwOnDsk::SetLabelsColor()
{
    QPalette panel = m_labelsPanel->palette();
    panel.setColor(QPalette::Window, TColorToQColor(m_d.OnDeskMemoBkColor));
    m_labelsPanel->setPalette(panel);
    const TColor colors[] = {m_d.OnDeskBirthColor, m_d.OnDeskDaysColor, m_d.OnDeskOtherColor,
                             m_d.OnDeskMemoColor};
    const QLabel* labels[] = {m_birth, m_days, m_other, m_rdv};
    for (int i = 0; i < 4; ++i) {
        QLabel* label = const_cast<QLabel*>(labels[i]);
        QPalette p = label->palette();
        p.setColor(QPalette::WindowText, TColorToQColor(colors[i]));
        label->setPalette(p);
    }
    SetLabelsFontName(m_d.OnDeskFontName);
}

// Runs on every keystroke in the font combo, with names not yet checked. Only the family changes,
// and the underline makes the labels read as clickable.
void TF_CfgShwOnDsk::SetLabelsFontName(const QString& fontName)
{
    for (QLabel* label : {m_birth, m_days, m_other, m_rdv}) {
        QFont font = label->font();
        font.setFamily(fontName);
        font.setUnderline(true);
        label->setFont(font);
    }
}

// The typed text becomes the font only if a listed family matches it without regard to case, and
// the name is stored as typed. Otherwise the combo goes back to the stored name. The signal is
// blocked while the combo is reset, so SetLabelsFontName runs once, with the stored name.
void TF_CfgShwOnDsk::FontLeft()
{
    const QString text = m_fontName->currentText();
    if (m_fontName->findText(text, Qt::MatchFixedString) >= 0) m_d.OnDeskFontName = text;
    const QSignalBlocker block(m_fontName);
    const int index = m_fontName->findText(m_d.OnDeskFontName, Qt::MatchFixedString);
    m_fontName->setCurrentIndex(index);
    if (index < 0) m_fontName->setEditText(m_d.OnDeskFontName);
    SetLabelsFontName(m_d.OnDeskFontName);
}

// On cancel nothing changes, and the combo may stay on item 7 with the old background. A chosen
// colour equal to a preset selects that preset's item.
void TF_CfgShwOnDsk::ChooseOtherColor()
{
    QColorDialog chooser(TColorToQColor(m_d.OnDeskMemoBkColor), this);
    chooser.setObjectName(QStringLiteral("ColorChooser"));
    chooser.setOptions(QColorDialog::DontUseNativeDialog);
    if (chooser.exec() != QDialog::Accepted) return;
    const TColor color = QColorToTColor(chooser.selectedColor());
    m_d.OnDeskCustomColor = color;
    m_d.OnDeskMemoBkColor = color;
    {
        // The item handler does not run here; SetLabelsColor follows once.
        const QSignalBlocker block(m_memoColor);
        SetMemoColor(color);
    }
    SetLabelsColor();
}

void TF_CfgShwOnDsk::ChooseLabelColor(QLabel* label)
{
    // Any label but the first three edits the appointment colour.
    TColor* color = label == m_birth   ? &m_d.OnDeskBirthColor
                    : label == m_days  ? &m_d.OnDeskDaysColor
                    : label == m_other ? &m_d.OnDeskOtherColor
                                       : &m_d.OnDeskMemoColor;
    QColorDialog chooser(TColorToQColor(*color), this);
    chooser.setObjectName(QStringLiteral("ColorChooser"));
    chooser.setOptions(QColorDialog::DontUseNativeDialog);
    if (chooser.exec() != QDialog::Accepted) return;
    *color = QColorToTColor(chooser.selectedColor());
    SetLabelsColor();
}

// A custom position keeps the whole placement window on the primary screen.
static void ClampToScreen(TOnDeskGeometry& g)
{
    const QRect screen = platform::PrimaryScreenSource()().Geometry;
    g.X = std::max(std::min(g.X, screen.left() + screen.width() - kNoteWindowWidth), screen.left());
    g.Y = std::max(std::min(g.Y, screen.top() + screen.height() - kNoteWindowHeight), screen.top());
}

// Reads the edits, clamps and redisplays a custom point. For presets 0-8 it replaces X, Y with
// GetPresetPoint's anchor, and it records the preset in Pos.
void TF_CfgShwOnDsk::TakePreset(int preset)
{
    ReadEdits();
    if (preset == kCustomPreset) {
        ClampToScreen(m_geom);
        ShowEdits();
    }
    // Always for the placement window's size, whatever a preview did before.
    m_geom.Width = kNoteWindowWidth;
    m_geom.Height = kNoteWindowHeight;
    QPoint anchor(m_geom.X, m_geom.Y);
    GetPresetPoint(preset, m_geom, anchor);
    m_geom.X = anchor.x();
    m_geom.Y = anchor.y();
    m_geom.Pos = quint8(preset);
}

void TF_CfgShwOnDsk::Preview()
{
    THourglass hourglass;
    m_preview = true;
    // PrepareOnDeskDrawing resets the font size to 9, which DrawMemo may have lowered during an
    // earlier preview.
    m_d.OnDeskTitle = QStringLiteral("Memo de Kestrova");
    PrepareOnDeskDrawing(m_d);
    // An empty font text keeps the stored font; other text is taken even if it is not a listed
    // family.
    if (!m_fontName->currentText().isEmpty()) m_d.OnDeskFontName = m_fontName->currentText();
    // 360 - 8 = 352.
    m_d.OnDeskWidth = kNoteWindowWidth - 8;
    TakePreset(GetMemoPos());
    // Written into UDeclar for the drawing; done copies m_geom over them again, or the saved
    // geometry on cancel.
    m_d.OnDeskLeft = m_geom.X;
    m_d.OnDeskTop = m_geom.Y;
    m_d.OnDeskStepHz = m_geom.StepHz;
    m_d.OnDeskStepVert = m_geom.StepVert;
    ShowAlarmOnDesk();
}

void TF_CfgShwOnDsk::ShowAlarmOnDesk()
{
    // One sample line of each kind by its first character; "3" falls under memo.
    const QStringList lines{QStringLiteral("0Affichage du texte pour les anniversaires"),
                            QStringLiteral("1Affichage du texte pour les fêtes"),
                            QStringLiteral("2Affichage du texte pour les autres évènements"),
                            QStringLiteral("3Affichage du texte pour les rendez-vous")};
    const QImage pin = m_pin->pixmap().toImage();
    // Each failure only warns; m_preview is already true, so done still tries to restore the
    // wallpaper.
    const TDeskStatus status = Drawer()(m_d, m_d.OnDeskTitle, lines, m_geom, pin);
    switch (status) {
    case TDeskStatus::Ok:
        break;
    case TDeskStatus::PictureUnreadable:
        ShowWarning(QStringLiteral(
            "Le fond d'écran actuel ne peut pas être lu : l'aperçu ne peut pas être affiché."));
        break;
    case TDeskStatus::SaveFailed:
        ShowWarning(QStringLiteral("Impossible d'écrire dans ") + WallpaperBitmapName(m_d));
        break;
    case TDeskStatus::SetFailed:
        ShowWarning(QStringLiteral("Le fond d'écran de ce bureau ne peut pas être modifié : "
                                   "l'aperçu ne peut pas être affiché."));
        break;
    }
}

void TF_CfgShwOnDsk::Validate()
{
    const int preset = GetMemoPos();
    // Stored before TakePreset, so done saves this preset even if it could not be read back from
    // m_geom.
    m_d.OnDeskMemoPos = quint8(preset);
    TakePreset(preset);
    accept();
}

void TF_CfgShwOnDsk::VisualPlacement()
{
    const int preset = GetMemoPos();
    // Kept transparent until the function returns, including the early return on cancel.
    TTransparent invisible(this);
    ReadEdits();
    m_geom.Width = kNoteWindowWidth;
    m_geom.Height = kNoteWindowHeight;
    QPoint p(m_geom.X, m_geom.Y);
    GetPresetPoint(preset, m_geom, p);
    // Moves the preset's anchor inward by the margins. Top row and left column add them, bottom
    // row and right column subtract them. For example, preset 0 with StepHz 10, StepVert 20 turns
    // anchor (a, b) into (a + 10, b + 20).
    if (preset <= 2) p.ry() += m_geom.StepVert;
    if (preset == 0 || preset == 3 || preset == 6) p.rx() += m_geom.StepHz;
    if (preset >= 6 && preset <= 8) p.ry() -= m_geom.StepVert;
    if (preset == 2 || preset == 5 || preset == 8) p.rx() -= m_geom.StepHz;
    QPoint placed;
    AdjusteToWorkArea(p.x(), p.y(), placed, m_geom);
    m_posAlarm->move(placed);
    if (m_posAlarm->exec() != QDialog::Accepted) return;
    // The point where the user left the window becomes the custom position. GetPointPreset turns
    // it back into a preset only when it is exactly that preset's anchor plus margins, else 9.
    const QPoint chosen = m_posAlarm->pos();
    m_geom.X = chosen.x();
    m_geom.Y = chosen.y();
    ShowEdits();
    m_memoPos->setCurrentIndex(GetPointPreset(chosen, m_geom));
    EnableEdits();
}

// max is applied before min, so the right or bottom limit wins on a work area smaller than the
// window. For example, Right 1920 with Width 360 turns x = 1800 into 1560.
void TF_CfgShwOnDsk::AdjusteToWorkArea(int x, int y, QPoint& point, const TOnDeskGeometry& g)
{
    const TRect wa = WorkAreaRect();
    x = std::max(x, wa.Left);
    x = std::min(x, wa.Right - g.Width);
    y = std::max(y, wa.Top);
    y = std::min(y, wa.Bottom - g.Height);
    point = QPoint(x, y);
}

void TF_CfgShwOnDsk::done(int result)
{
    // Undoes every direct change to UDeclar: the colours, the font, and the geometry that Preview
    // wrote.
    if (result != QDialog::Accepted) {
        m_d.OnDeskMemoBkColor = m_savedBk;
        m_d.OnDeskBirthColor = m_savedColors[0];
        m_d.OnDeskDaysColor = m_savedColors[1];
        m_d.OnDeskOtherColor = m_savedColors[2];
        m_d.OnDeskMemoColor = m_savedColors[3];
        m_d.OnDeskFontName = m_savedFont;
        m_geom = m_savedGeom;
    }
    m_d.OnDeskLeft = m_geom.X;
    m_d.OnDeskTop = m_geom.Y;
    m_d.OnDeskStepHz = m_geom.StepHz;
    m_d.OnDeskStepVert = m_geom.StepVert;
    m_d.OnDeskCurPos = m_geom.Pos;
    QString error;
    // Only an accepted dialog writes the settings; a failed write is shown after the dialog has
    // closed.
    const bool written = result != QDialog::Accepted || IniUpdate(&error);
    // Whatever happened, the preview goes and the windows come back.
    if (m_preview) {
        m_preview = false;
        (void)Restorer()(m_d);
    }
    SetVisibleWindows(true);
    QDialog::done(result);
    if (!written) ShowError(error);
}

// Showing brings back only what this dialog hid or made transparent, so windows hidden by others
// stay hidden. The lists are cleared, so a second call does nothing.
void TF_CfgShwOnDsk::SetVisibleWindows(bool visible)
{
    if (visible) {
        for (const QPointer<QWidget>& w : std::as_const(m_hidden))
            if (w) w->show();
        for (const QPointer<QWidget>& w : std::as_const(m_transparent))
            if (w) w->setWindowOpacity(1.0);
        m_hidden.clear();
        m_transparent.clear();
        return;
    }
    for (const QPointer<QWidget>& w : std::as_const(m_windowsToHide)) {
        // A window already hidden is skipped, so it stays hidden afterwards.
        if (!w || !w->isVisible()) continue;
        // Hiding a dialog that runs modally would end it: it is made
        // transparent instead (where the window system honours it).
        if (IsModalDialog(w)) {
            w->setWindowOpacity(0.0);
            m_transparent << w;
        } else {
            w->hide();
            m_hidden << w;
        }
    }
}

bool TF_CfgShwOnDsk::eventFilter(QObject* watched, QEvent* event)
{
    // This filter also sees the whole application's events, since it is installed on qApp. Enter
    // on the colour combo at item 7 opens the chooser and is consumed, so it is not turned into
    // Tab.
    if (event->type() == QEvent::KeyPress && watched == m_memoColor) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) &&
            m_memoColor->currentIndex() == kOtherColorItem) {
            ChooseOtherColor();
            return true;
        }
    }
    if (event->type() == QEvent::FocusOut) {
        // The empty edit gets "0" through setText, whose textChanged feeds it into m_geom.
        if (auto* edit = qobject_cast<TMoreEdit*>(watched); edit && edit->text().isEmpty())
            edit->setText(QStringLiteral("0"));
        if (watched == m_memoPos) EnableEdits();
        if (watched == m_fontName) FontLeft();
    }
    // A click on a sample label opens that kind's colour chooser and is consumed.
    if (event->type() == QEvent::MouseButtonRelease) {
        for (QLabel* label : {m_birth, m_days, m_other, m_rdv})
            if (watched == label) {
                ChooseLabelColor(label);
                return true;
            }
    }
    return QDialog::eventFilter(watched, event);
}

int ShowCfgShwOnDsk(UDeclar& d, QWidget* optionsDialog, QWidget* mainWindow)
{
    // The options dialog is the parent; both windows are hidden while this dialog runs, and the
    // dialog is centred on the options dialog when there is one. Returns exec's result.
    TF_CfgShwOnDsk dialog(d, optionsDialog);
    dialog.SetWindowsToHide({optionsDialog, mainWindow});
    if (optionsDialog) CenterOnForm(optionsDialog, &dialog);
    return dialog.exec();
}
