/*
 * Shows the viewer's alarm window: a frameless, skinned window built in code, with three panels
 * stacked on one spot for the day's contact dates, the memos due and today's and tomorrow's name
 * days, switched by the category buttons above them. FormCreate builds every widget and the forms
 * of the run. FormShow reads the settings, fills m_births and m_rdvs, and selects the first
 * category with something to show. Paging, dismissal ticks and the Voir and Ecrire buttons work on
 * the item at m_birthIndex or m_rdvIndex of the category in m_category. One event filter turns
 * hover and clicks on the picture buttons, the paging labels and the top bar into those actions.
 * Closing saves the dismissals, reports what could not be saved, writes the settings and can draw
 * the memo on the desktop; RunAlarmWindow waits for the Closed signal.
 */
#include "alarmviewer/F_Alarm.h"
#include "shared/gui/Colors.h"
#include "shared/gui/Sounds.h"

#include "alarmviewer/AlarmSkin.h"
#include "alarmviewer/KeyOutMemo.h"
#include "alarmviewer/logon/UFilMe.h"
#include "alarmviewer/logon/ViewerDates.h"
#include "alarmviewer/logon/ViewerStart.h"
#include "memos/Fiche_ListeRdv.h"
#include "memos/Fiche_Rdv.h"
#include "shared/MessageBoxes.h"
#include "shared/Settings.h"
#include "shared/UtilDate.h"
#include "shared/UtilFil1.h"
#include "shared/UtilFil3.h"
#include "shared/UtilFil4.h"
#include "shared/widgets/FetesDuJour.h"
#include "shared/widgets/Fiche_Pass.h"
#include "shared/widgets/HelpContext.h"
#include "shared/widgets/HelpWindow.h"
#include "shared/widgets/WindowHelpers.h"

#include <QAction>
#include <QApplication>
#include <QBitmap>
#include <QCheckBox>
#include <QCloseEvent>
#include <QEventLoop>
#include <QFontMetrics>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextOption>
#include <QWindow>

#include <tuple>

using namespace birthitem;

namespace {

// Paging-label colour at rest and under the mouse, then the colour of dates other than today;
// TColorToQColor converts from the stored colour encoding.
const QColor kNavNormal = TColorToQColor(0x651D1D);
const QColor kNavHot = TColorToQColor(0xFF8000);
const QColor kDateColor = TColorToQColor(0xBE7C7C);

// Sizes are in pixels, like the fixed pixel geometry of every label here, so text keeps its place
// in the skin whatever the screen's DPI.
QFont ArialPixels(int pixels, bool bold = false, bool italic = false)
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

// The label is as large as the picture's logical size. It lets mouse events through, so the click
// zone laid over it by the callers receives them.
QLabel* Picture(QWidget* parent, const char* name, TAlarmPicture picture, QPoint at, qreal ratio)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setPixmap(QPixmap::fromImage(AlarmPicture(picture, ratio)));
    label->setGeometry(QRect(at, AlarmPictureSize(picture)));
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

// Plain text format, so names and memo labels taken from the data are shown as typed and never
// read as rich text.
QLabel* Text(QWidget* parent, const char* name, const QRect& geometry, const QFont& font,
             Qt::Alignment align = Qt::AlignCenter, const QString& text = QString())
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(geometry);
    label->setFont(font);
    label->setAlignment(align);
    label->setTextFormat(Qt::PlainText);
    return label;
}

// Text as Label can show it: a word too long for a label that wraps is
// broken inside, and what the label has no room for is cut with "…", so
// that a long word keeps its start readable rather than being centred out
// of sight at both sides. Text that fits is kept as it is.
QString FitLabelText(const QLabel* label, const QString& text)
{
    const QFontMetrics fm(label->font());
    const int width = label->width();
    // A label that does not wrap gets one line, cut at the right with "…".
    if (!label->wordWrap()) return fm.elidedText(text, Qt::ElideRight, width);
    // The number of lines the label's height holds, at least one: with a line spacing of 17, the
    // 92-pixel memo label holds 5.
    const int maxLines = std::max(1, label->height() / std::max(1, fm.lineSpacing()));
    QTextLayout layout(text, label->font());
    QTextOption option;
    // Breaks at word boundaries where it can, and inside a word only when the word alone is wider
    // than the line.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    bool changed = false;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        const int end = line.textStart() + line.textLength();
        // This runs on the last free line when text remains beyond it: with room for one line, the
        // very first line already takes this branch.
        if (lines.size() == maxLines - 1 && end < text.size()) {
            // The last line there is room for takes the rest, cut.
            QString rest = text.mid(line.textStart());
            // The elided rest has to stay on one line, so its own line breaks become spaces.
            rest.replace(QLatin1Char('\n'), QLatin1Char(' '));
            lines << fm.elidedText(rest, Qt::ElideRight, width);
            changed = true;
            break;
        }
        // A break with no blank on either side fell inside a word; QLabel would not break there,
        // so the broken lines must be returned instead of the text.
        if (end < text.size() && !text[end - 1].isSpace() && !text[end].isSpace()) changed = true;
        // Trimming drops the blank at which a line was broken.
        lines << text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    // Unchanged text is handed back as it was, letting the label wrap it the same way itself.
    return changed ? lines.join(QLatin1Char('\n')) : text;
}

// Active and inactive get the same colour, so the text does not change when the window loses
// focus; disabled text gets one fixed grey, which greys the paging labels UpdateNav disables.
void SetTextColor(QWidget* widget, const QColor& colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Active, QPalette::WindowText, colour);
    palette.setColor(QPalette::Inactive, QPalette::WindowText, colour);
    palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0xA0, 0xA0, 0xA8));
    widget->setPalette(palette);
}

// A filled strip, hidden at creation; StrikeCategories and ShowNumEvents decide when it shows.
QFrame* Bar(QWidget* parent, const char* name, const QRect& geometry, const QColor& colour)
{
    auto* bar = new QFrame(parent);
    bar->setObjectName(QString::fromLatin1(name));
    bar->setGeometry(geometry);
    bar->setAutoFillBackground(true);
    QPalette palette = bar->palette();
    palette.setColor(QPalette::Window, colour);
    bar->setPalette(palette);
    bar->setAttribute(Qt::WA_TransparentForMouseEvents);
    bar->hide();
    return bar;
}

// All three panels share this geometry and overlap; ShowAlarm shows one at a time. Click focus
// lets ALabelNavClick give focus to the panel being paged.
QFrame* Panel(QWidget* parent, const char* name)
{
    auto* panel = new QFrame(parent);
    panel->setObjectName(QString::fromLatin1(name));
    panel->setGeometry(34, 120, 383, 170);
    panel->setFocusPolicy(Qt::ClickFocus);
    return panel;
}

// A panel's paging row: "Précédent", "Suivant" and the position between them.
std::tuple<QLabel*, QLabel*, QLabel*> Paging(QFrame* panel, const char* previous, const char* next,
                                             const char* number)
{
    QLabel* p = Text(panel, previous, QRect(10, 144, 80, 18), ArialPixels(12, true),
                     Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Précédent"));
    QLabel* n = Text(panel, next, QRect(293, 144, 80, 18), ArialPixels(12, true),
                     Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("Suivant"));
    return {p, n, Text(panel, number, QRect(141, 144, 100, 18), ArialPixels(12))};
}

// Wayland neither places a window nor tells where it lies.
bool WindowSystemPlaces()
{
    // Covers every platform name that starts with "wayland". There move() cannot place the window
    // and pos() cannot be trusted, so FormCenter, PlaceAt and WriteIniFile skip the position and
    // the top bar hands dragging to the system.
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

} // namespace

// ---- Creation -----------------------------------------------------------------------

TF_Alarm::TF_Alarm(UDeclar& d, TViewerState& state, const TAlarmHooks& hooks, QWidget* parent)
    : TForm(parent, Qt::Window | Qt::FramelessWindowHint), m_d(d), m_state(state), m_hooks(hooks)
{
    // Every widget exists from the constructor on, before FormShow fills any of them.
    FormCreate();
}

TF_Alarm::~TF_Alarm() = default;

void TF_Alarm::FormCreate()
{
    setObjectName(QStringLiteral("F_Alarm"));
    setWindowTitle(QStringLiteral("Alarme Kestrova5"));
    // The window size is fixed because the skin pictures and every label geometry are laid out in
    // fixed pixels.
    setFixedSize(kWidth, kHeight);
    // Transparent pixels of the skin show what lies behind the window.
    setAttribute(Qt::WA_TranslucentBackground);
    SetHelpContext(this, kHelpContext);
    // Taken from the system locale; DisplayDate and ShowDataBirth format dates with it.
    m_d.UserFormatSettings = TFormatSettings::FromLocale(QLocale());
    // The device pixel ratio lets each skin picture be made at the screen's resolution.
    const qreal ratio = devicePixelRatioF();

    // Cursor1 shows over the top bar at rest, Cursor2 while it is dragged; both have their hot
    // spot at (16, 16) of the picture.
    m_cursor1 = QCursor(QPixmap::fromImage(AlarmPicture(TAlarmPicture::Cursor1, ratio)), 16, 16);
    m_cursor2 = QCursor(QPixmap::fromImage(AlarmPicture(TAlarmPicture::Cursor2, ratio)), 16, 16);
    // Password tries are counted over the whole life of the window, not per contact, and
    // MontreFiche checks them against the allowed number.
    m_passWordTries = 0;

    m_back = Picture(this, "I_BackGrnd", TAlarmPicture::BackGrnd, QPoint(0, 0), ratio);
    // The skin's transparent pixels are outside the window, for the mouse too.
    const QImage shape = AlarmPicture(TAlarmPicture::BackGrnd, 1.0);
    // A mask is set only under X11; other platforms rely on the translucent background alone.
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        setMask(QBitmap::fromImage(shape.createAlphaMask()));

    m_formTop = Picture(this, "I_FormTop", TAlarmPicture::FormTop, QPoint(36, 15), ratio);
    // Picture made the bar let the mouse through; the bar takes it back because it is the drag
    // handle and opens the menu.
    m_formTop->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    m_formTop->setCursor(m_cursor1);
    m_formTop->installEventFilter(this);
    // The URL label has no text; clicking it opens WWWUrl through the event filter.
    m_url = Text(this, "L_Url", QRect(306, 15, 110, 24), ArialPixels(11));
    m_url->setCursor(Qt::PointingHandCursor);
    m_url->installEventFilter(this);

    // Between the top bar and the category marker, clear of both.
    m_day = Text(this, "L_Day", QRect(36, 40, 379, 15), ArialPixels(12, true));
    SetTextColor(m_day, kNavNormal);

    // Category buttons: the pictures, then the click zone over them.
    const auto category = [&](const char* name, const char* normal, const char* hot, TAlarmPicture n,
                              TAlarmPicture h, int left, QLabel* pics[2]) {
        pics[0] = Picture(this, normal, n, QPoint(left, 64), ratio);
        pics[1] = Picture(this, hot, h, QPoint(left, 64), ratio);
        QLabel* zone = Text(this, name, QRect(left, 64, 100, 44), font());
        zone->installEventFilter(this);
        m_buttons[zone] = {pics[0], pics[1], QStringLiteral("Menu2.wav")};
        return zone;
    };
    m_birth = category("L_Birth", "I_Birth", "I_BirthHot", TAlarmPicture::Birth, TAlarmPicture::BirthHot, 40,
                       m_birthPic);
    m_memo = category("L_Memo", "I_Memo", "I_MemoHot", TAlarmPicture::Memo, TAlarmPicture::MemoHot, 168,
                      m_memoPic);
    m_fete = category("L_Fete", "I_Fete", "I_FeteHot", TAlarmPicture::Fete, TAlarmPicture::FeteHot, 296,
                      m_fetePic);
    // Strike bars over the birthday and memo buttons, shown by StrikeCategories when the category
    // is empty.
    m_sBirth = Bar(this, "S_Birth", QRect(44, 85, 92, 2), QColor(0xC0, 0x20, 0x20));
    m_sMemo = Bar(this, "S_Memo", QRect(172, 85, 92, 2), QColor(0xC0, 0x20, 0x20));
    // Counters beside the two buttons; the bars below get their geometry from ShowNumEvents, which
    // centres them under the counter text.
    m_birthNum = Text(this, "L_BirthNum", QRect(142, 70, 22, 14), ArialPixels(11, true));
    m_memoNum = Text(this, "L_MemoNum", QRect(270, 70, 22, 14), ArialPixels(11, true));
    SetTextColor(m_birthNum, kNavNormal);
    SetTextColor(m_memoNum, kNavNormal);
    m_sBirthEvent = Bar(this, "S_BirthEvent", QRect(), kNavNormal);
    m_sMemoEvent = Bar(this, "S_MemoEvent", QRect(), kNavNormal);
    // The marker above the selected category, moved there by AButtonLabelClick.
    m_mark2 = Picture(this, "I_Mark2", TAlarmPicture::Mark2, QPoint(82, 56), ratio);

    // Contact dates.
    m_pBirth = Panel(this, "P_Birth");
    // The highlight behind the date, shown only when the entry falls today.
    m_surlignage = Picture(m_pBirth, "Surlignage", TAlarmPicture::Surlignage, QPoint(91, 6), ratio);
    m_date = Text(m_pBirth, "L_Date", QRect(0, 6, 383, 22), ArialPixels(15, true));
    m_description = Text(m_pBirth, "L_Description", QRect(20, 32, 343, 18), font());
    m_prenom = Text(m_pBirth, "L_Prenom", QRect(0, 54, 383, 22), ArialPixels(17, true));
    m_nom = Text(m_pBirth, "L_Nom", QRect(0, 78, 383, 22), ArialPixels(17, true));
    SetTextColor(m_prenom, kNavNormal);
    SetTextColor(m_nom, kNavNormal);
    m_marqueAge = Picture(m_pBirth, "MarqueAge", TAlarmPicture::MarqueAge, QPoint(150, 106), ratio);
    m_age = Text(m_pBirth, "L_Age", QRect(176, 106, 120, 22), ArialPixels(14, true),
                 Qt::AlignLeft | Qt::AlignVCenter);
    // Paging returns the previous, next and position labels, unpacked here in that order.
    std::tie(m_previousBirth, m_nextBirth, m_numDate) =
        Paging(m_pBirth, "L_PreviousBirth", "L_NextBirth", "L_NumDate");

    // Memos.
    m_pMemo = Panel(this, "P_Memo");
    m_surligne = Picture(m_pMemo, "I_Surligne", TAlarmPicture::Surlignage, QPoint(91, 4), ratio);
    m_rdvDate = Text(m_pMemo, "L_RdvDate", QRect(0, 4, 383, 22), ArialPixels(15, true));
    m_spanRdv = Text(m_pMemo, "L_SpanRdv", QRect(0, 26, 383, 16), ArialPixels(12, false, true));
    // Memo text wraps; FitLabelText breaks over-long words and cuts what does not fit.
    m_rdvLibelle = Text(m_pMemo, "L_RdvLibelle", QRect(7, 44, 368, 92), ArialPixels(14, true));
    m_rdvLibelle->setWordWrap(true);
    SetTextColor(m_rdvLibelle, kNavNormal);
    std::tie(m_previousMemo, m_nextMemo, m_numRdv) =
        Paging(m_pMemo, "L_PreviousMemo", "L_NextMemo", "L_NumRdv");

    // Name days.
    m_pFete = Panel(this, "P_Fete");
    Text(m_pFete, "L_jour", QRect(16, 12, 160, 20), ArialPixels(15, true), Qt::AlignCenter,
         QStringLiteral("Aujourd'hui"));
    Text(m_pFete, "L_Fetons", QRect(16, 36, 160, 18), ArialPixels(12), Qt::AlignCenter,
         QStringLiteral("nous fêtons les"));
    Text(m_pFete, "L_Tomorrow", QRect(219, 12, 160, 20), ArialPixels(15, true), Qt::AlignCenter,
         QStringLiteral("Demain"));
    Text(m_pFete, "L_Feterons", QRect(219, 36, 160, 18), ArialPixels(12), Qt::AlignCenter,
         QStringLiteral("nous fêterons les"));

    // The four paging labels take hover and click through the event filter; m_navs lets the filter
    // tell them from the picture buttons.
    for (QLabel* nav : {m_previousBirth, m_nextBirth, m_previousMemo, m_nextMemo}) {
        nav->installEventFilter(this);
        m_navs.insert(nav);
    }
    // SetLabelNavNormalColor.
    for (QLabel* nav : m_navs)
        SetTextColor(nav, kNavNormal);

    m_hide = new QCheckBox(QStringLiteral("Ne plus afficher"), this);
    m_hide->setObjectName(QStringLiteral("CB_Hide"));
    m_hide->setGeometry(40, 306, 124, 20);
    m_hide->setFocusPolicy(Qt::ClickFocus);
    m_mark1 = Picture(this, "I_Mark1", TAlarmPicture::Mark1, QPoint(22, 308), ratio);
    // Mark1 follows the box on every change, including ticks set from code.
    connect(m_hide, &QCheckBox::toggled, m_mark1, &QWidget::setVisible);
    // Only a click by the user dismisses: showing an item ticks the box too.
    connect(m_hide, &QCheckBox::clicked, this, [this](bool ticked) {
        MarkShowValue(ticked);
        if (ticked) PlayWav(m_d, QStringLiteral("Del4.wav"));
    });

    // Action buttons: a panel with both pictures and the click zone.
    const auto action = [&](QWidget* parent, const char* panel, const char* off, const char* on,
                            const char* name, TAlarmPicture offPic, TAlarmPicture onPic, QPoint at,
                            const char* sound) {
        // Given a panel name, the pictures and the zone go into their own holder at At, and
        // positions inside it start from (0, 0); without one they are placed straight into Parent
        // at At.
        QWidget* holder = parent;
        if (panel) {
            holder = new QWidget(parent);
            holder->setObjectName(QString::fromLatin1(panel));
            holder->setGeometry(QRect(at, AlarmPictureSize(offPic)));
            at = QPoint(0, 0);
        }
        QLabel* normal = Picture(holder, off, offPic, at, ratio);
        QLabel* hot = Picture(holder, on, onPic, at, ratio);
        QLabel* zone = Text(holder, name, QRect(at, AlarmPictureSize(offPic)), font());
        zone->installEventFilter(this);
        m_buttons[zone] = {normal, hot, QString::fromLatin1(sound)};
        return zone;
    };
    // Voir and Ecrire share one holder, which UpdateBtnForm shows only with the contact-dates
    // panel.
    m_pBirthButtons = new QWidget(this);
    m_pBirthButtons->setObjectName(QStringLiteral("P_BirthButtons"));
    m_pBirthButtons->setGeometry(168, 298, 120, 44);
    m_voir = action(m_pBirthButtons, nullptr, "I_VoirOff", "I_VoirOn", "L_Voir", TAlarmPicture::VoirOff,
                    TAlarmPicture::VoirOn, QPoint(0, 0), "Photo.wav");
    m_ecrire = action(m_pBirthButtons, nullptr, "I_EcrireOff", "I_EcrireOn", "L_Ecrire",
                      TAlarmPicture::EcrireOff, TAlarmPicture::EcrireOn, QPoint(62, 0), "Mail.wav");
    m_addMemo = action(this, "P_AddMemo", "I_AddMemoOff", "I_AddMemoOn", "L_AddMemo",
                       TAlarmPicture::AddMemoOff, TAlarmPicture::AddMemoOn, QPoint(292, 298), "Alarm.wav");
    m_fermer = action(this, "P_Close", "I_FermerOff", "I_FermerOn", "L_Fermer", TAlarmPicture::FermerOff,
                      TAlarmPicture::FermerOn, QPoint(354, 298), "Close.wav");
    m_addMemo->setToolTip(QStringLiteral("Ajouter un mémo"));
    m_fermer->setToolTip(QStringLiteral("Fermer"));

    // The pin picture goes to DrawMemoOnDesk when the memo is drawn on the desktop at close.
    m_pin = MakePinPicture(ratio);

    // Context menu opened by a right click on the top bar.
    m_popup = new QMenu(this);
    m_popup->setObjectName(QStringLiteral("ActnPopup1"));
    m_pmCenter = m_popup->addAction(QStringLiteral("Centrer lors du lancement"));
    m_pmCenter->setObjectName(QStringLiteral("PM_Center"));
    m_pmCenter->setCheckable(true);
    m_pmShowOnDesk = m_popup->addAction(QStringLiteral("Afficher les alarmes du jour sur le bureau"));
    m_pmShowOnDesk->setObjectName(QStringLiteral("PM_ShowOnDesk"));
    m_pmShowOnDesk->setCheckable(true);
    m_popup->addSeparator();
    QAction* aide = m_popup->addAction(QStringLiteral("Aide"));
    aide->setObjectName(QStringLiteral("PM_Aide"));
    QAction* fermer = m_popup->addAction(QStringLiteral("Fermer"));
    fermer->setObjectName(QStringLiteral("PM_Close"));
    // The two options write straight into the settings; WriteIniFile saves them at close.
    connect(m_pmCenter, &QAction::triggered, this, [this](bool on) { m_d.AlarmCenter = on; });
    connect(m_pmShowOnDesk, &QAction::triggered, this, [this](bool on) { m_d.AlarmShowOnDesk = on; });
    connect(aide, &QAction::triggered, this, [] { ShowHelpContext(kHelpContext); });
    connect(fermer, &QAction::triggered, this, &QWidget::close);
    InstallFormHelp(this);

    // FormInit hides the hot pictures, the markers and the panels, and disables the paging labels
    // before anything is shown.
    FormInit();
    CreateKeyOutMemo();

    // The forms of the run, made once with the window.
    m_fichePass = new TFiche_Pass(m_d, this);
    m_ficheListeRdv = new TFiche_ListeRdv(m_d, this);
    m_ficheRdv = new TFiche_Rdv(m_d, *m_ficheListeRdv, this);
}

void TF_Alarm::FormInit()
{
    // The normal picture shows until the mouse enters a button.
    for (const auto& [zone, button] : m_buttons)
        button.Hot->hide();
    m_mark1->hide();
    m_mark2->hide();
    m_pBirthButtons->hide();
    HideAlarms();
    // Paging stays off until UpdateNav knows the list sizes.
    for (QLabel* nav : m_navs)
        nav->setEnabled(false);
}

void TF_Alarm::CreateKeyOutMemo()
{
    // Two name-day boxes: today at x 16 and tomorrow at 16 + 203 = 219, under the "Aujourd'hui"
    // and "Demain" headers placed at those same x.
    for (int k = 0; k < 2; ++k) {
        auto* memo = new TKeyOutMemo(m_pFete);
        memo->setObjectName(k == 0 ? QStringLiteral("M_FetesToday") : QStringLiteral("M_FetesTomorrow"));
        memo->setGeometry(16 + 203 * k, 67, 160, 75);
        memo->setFrameShape(QFrame::NoFrame);
        memo->setFont(ArialPixels(13, true));
        QPalette palette = memo->palette();
        palette.setColor(QPalette::Base, TColorToQColor(0xF0E0E0));
        palette.setColor(QPalette::Text, TColorToQColor(0xFF0000));
        memo->setPalette(palette);
        // An arrow instead of the text cursor over the boxes.
        memo->viewport()->setCursor(Qt::ArrowCursor);
        memo->document()->setDefaultTextOption(QTextOption(Qt::AlignHCenter));
        // Index 0 is today and index 1 tomorrow; FormShow fills both and FormClose clears both
        // pointers.
        m_fetes[k] = memo;
    }
}

// ---- Showing -------------------------------------------------------------------------

void TF_Alarm::ReadIniFile()
{
    ReadViewerIniFile(m_d);
    // The values read are kept so that WriteIniFile writes only the keys changed in the window.
    m_keysRead = ViewerKeyValues(m_d);
    SetMenuColors(m_d.OptMenuColors);
    m_geometry = TOnDeskGeometry();
    m_geometry.X = m_d.OnDeskLeft;
    m_geometry.Y = m_d.OnDeskTop;
    m_geometry.StepHz = m_d.OnDeskStepHz;
    m_geometry.StepVert = m_d.OnDeskStepVert;
    // The memo position read from the settings goes through CheckMemoPos before it is used for
    // drawing on the desktop.
    m_geometry.Pos = CheckMemoPos(m_d.OnDeskMemoPos);
}

void TF_Alarm::SetMenuColors(quint8 scheme)
{
    // The grid selection colour comes from the scheme and the system's highlight colour.
    m_d.GridSelColor = ViewerGridSelColor(scheme, QColorToTColor(palette().color(QPalette::Highlight)));
}

void TF_Alarm::FormShow()
{
    ReadIniFile();
    // Only a URL containing "://" is offered: otherwise the tooltip is empty and L_UrlClick does
    // nothing.
    m_wwwUrlOk = m_d.WWWUrl.contains(QStringLiteral("://"));
    m_url->setToolTip(m_wwwUrlOk ? m_d.WWWUrl : QString());
    m_d.OnDeskTitle = QStringLiteral("Memo de Kestrova");
    PrepareOnDeskDrawing(m_d);
    m_pmCenter->setChecked(m_d.AlarmCenter);
    m_pmShowOnDesk->setChecked(m_d.AlarmShowOnDesk);
    // Centred when the option is on, else at the saved position, kept on screen by PlaceAt.
    if (m_d.AlarmCenter)
        FormCenter();
    else
        PlaceAt(m_d.AlarmLeft, m_d.AlarmTop);
    CheckSecurityFile(m_d);

    // The lists first: a category whose dates all failed to read is struck
    // out like an empty one.
    if (m_state.FirstBirthRec >= 0) {
        bool notSaved = false;
        m_births = ListBirthAlarms(m_d, m_state.PersoFileOpen, m_state.FirstBirthRec, &notSaved);
        // The file name is kept so that ReportSaveFailures can tell at close what the start could
        // not save.
        if (notSaved) m_state.RearmNotSaved = m_d.BirthDayFile.FileName();
    }
    // The memos are listed from FirstRdvRec, again only for a non-negative record.
    if (m_state.FirstRdvRec >= 0) AddRdv(m_state.FirstRdvRec);
    StrikeCategories();
    // Both lists start at their first item before UpdateNav enables the paging labels.
    m_birthIndex = 0;
    m_rdvIndex = 0;
    UpdateNav();
    const bool anything = !m_births.empty() || !m_rdvs.empty();
    if (!m_births.empty()) ShowDataBirth(0);
    if (!m_rdvs.empty()) ShowRdv(0);
    // With nothing due, the name-day panel comes to the front and the age is hidden.
    if (!anything) {
        m_pFete->raise();
        m_age->hide();
        m_marqueAge->hide();
    }
    // One sound when something is due and another when nothing is, or only the system beep when
    // sounds are off.
    if (m_d.OptPlaySound)
        PlayWav(m_d, anything ? QStringLiteral("Rappel.wav") : QStringLiteral("Cloches.wav"));
    else
        QApplication::beep();
    m_mark1->setVisible(m_hide->isChecked());
    UpdateBtnForm();

    // Today and tomorrow's name days go into their boxes.
    const double today = TodayDate(m_d.Clock);
    AfficheFetesDuJour(m_d, m_fetes[0], 5, today);
    AfficheFetesDuJour(m_d, m_fetes[1], 5, AddDays(1, today));

    // Birthdays come first, then memos, then name days: the first non-empty category is selected
    // as if clicked.
    if (!m_births.empty())
        AButtonLabelClick(m_birth);
    else if (!m_rdvs.empty())
        AButtonLabelClick(m_memo);
    else
        AButtonLabelClick(m_fete);
    ShowNumEvents();
    DisplayDate();
}

void TF_Alarm::FormCenter()
{
    // Centred on the primary screen: on a 1920×1080 screen, a 450-pixel-wide window would get left
    // 735.
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen || !WindowSystemPlaces()) return;
    const QRect area = screen->geometry();
    move(area.left() + (area.width() - width()) / 2, area.top() + (area.height() - height()) / 2);
}

void TF_Alarm::PlaceAt(int left, int top)
{
    // A saved position that lies partly or wholly off the screen is moved by InsideArea so that
    // the window can be seen.
    if (!WindowSystemPlaces()) return;
    // A position saved on a larger or another screen still shows the window.
    QPoint at(left, top);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        at = InsideArea(screen->geometry(), at, size());
    move(at);
}

bool TF_Alarm::PositionIsOurs() const
{
    // The window's position is read back and saved only where it can be placed.
    return WindowSystemPlaces();
}

void TF_Alarm::DisplayDate()
{
    m_day->setText(DisplayDateText(m_d.UserFormatSettings, TodayDate(m_d.Clock)));
}

void TF_Alarm::StrikeCategories()
{
    // An empty category is struck out and its button disabled, so clicks and hover on it are
    // ignored.
    m_sBirth->setVisible(m_births.empty());
    m_sMemo->setVisible(m_rdvs.empty());
    m_birth->setEnabled(!m_births.empty());
    m_memo->setEnabled(!m_rdvs.empty());
}

void TF_Alarm::AddRdv(qint32 startRec)
{
    // The memo list is rebuilt from StartRec and paging starts again at the first memo.
    m_rdvs = ListRdvAlarms(m_d, startRec);
    m_rdvIndex = 0;
    UpdateNav();
}

// ---- The lists -------------------------------------------------------------------------

QStringList TF_Alarm::BirthItems() const
{
    // The items in list order, used for the desktop drawing.
    QStringList items;
    for (const TBirthAlarm& a : m_births)
        items << a.Item;
    return items;
}

QStringList TF_Alarm::RdvItems() const
{
    QStringList items;
    for (const TRdvAlarm& a : m_rdvs)
        items << a.Item;
    return items;
}

void TF_Alarm::ShowDataBirth(int index)
{
    // An index outside the list leaves everything as it was.
    if (index < 0 || index >= int(m_births.size())) return;
    m_birthIndex = index;
    const QString& item = m_births[std::size_t(index)].Item;
    // The tooltips and the age are cleared first, then rebuilt from the new item.
    m_ecrire->setToolTip(QString());
    m_voir->setToolTip(QString());
    m_age->clear();
    // The box shows the dismissal flag stored in the item; setting it does not emit clicked, so no
    // item changes here.
    m_hide->setChecked(IsHiddenItem(item));
    const QString names = GetPrenom(item) + QLatin1Char(' ') + GetNom(item);
    m_ecrire->setToolTip(QStringLiteral("Envoyer un e-mail à :\n") + names);
    m_voir->setToolTip(QStringLiteral("Voir la fiche de :\n") + names);

    const QString jour = GetJour(item);
    // "AUJOURD'HUI" is black; "DEMAIN" is followed by the name of tomorrow's weekday; any other
    // date is written in italics.
    if (jour == QStringLiteral("AUJOURD'HUI")) {
        m_date->setFont(ArialPixels(15, true));
        SetTextColor(m_date, Qt::black);
        m_date->setText(jour);
    } else if (jour == QStringLiteral("DEMAIN")) {
        m_date->setFont(ArialPixels(15, true));
        SetTextColor(m_date, kDateColor);
        m_date->setText(jour + QLatin1Char(' ') +
                        FormatDayName(m_d.UserFormatSettings, AddDays(1, TodayDate(m_d.Clock))));
    } else {
        m_date->setFont(ArialPixels(15, true, true));
        SetTextColor(m_date, kDateColor);
        m_date->setText(jour);
    }
    m_surlignage->setVisible(jour == QStringLiteral("AUJOURD'HUI"));

    // Field 3 holds the description, which gives both the label and the kind tested for the age
    // below.
    const QString description = ExtractField(item, 3);
    const QString label = DescriptionLabel(description);
    // The first name follows on the line below: "Fête d'" then "Émilie".
    m_description->setText(label.isEmpty() ? QString()
                                           : label + QLatin1Char(' ') + DeBefore(GetPrenom(item)));
    // Shrinks from 10 points one point at a time until the text fits, stopping at 6; text still
    // too wide is then cut by FitLabelText.
    QFont fit(QStringLiteral("Arial"), 10);
    while (fit.pointSize() > 6 &&
           QFontMetrics(fit).horizontalAdvance(m_description->text()) > m_description->width())
        fit.setPointSize(fit.pointSize() - 1);
    m_description->setFont(fit);
    m_description->setText(FitLabelText(m_description, m_description->text()));

    m_nom->setText(FitLabelText(m_nom, GetNom(item)));
    m_prenom->setText(FitLabelText(m_prenom, GetPrenom(item)));
    // The age shows only for description kind 0 with a known year greater than zero.
    const bool age = GetDescription(description) == 0 && GetAnnee(item) > 0;
    m_marqueAge->setVisible(age);
    m_age->setVisible(age);
    m_age->setText(GetCaptionAge(m_d.Clock, item, false));
    // Position in the list, such as "3/7" for the third of seven.
    m_numDate->setText(QString::number(index + 1) + QLatin1Char('/') + QString::number(m_births.size()));
}

void TF_Alarm::ShowRdv(int index)
{
    // The highlight and the span are cleared before the range check, so neither is left over from
    // the previous memo.
    m_surligne->hide();
    m_spanRdv->clear();
    if (index < 0 || index >= int(m_rdvs.size())) return;
    m_rdvIndex = index;
    const QString& item = m_rdvs[std::size_t(index)].Item;
    // The box belongs to the panel shown, so it takes the memo's flag only while the memo panel is
    // current.
    if (m_category == catMemo) m_hide->setChecked(IsHiddenItem(item));
    m_numRdv->setText(QString::number(index + 1) + QLatin1Char('/') + QString::number(m_rdvs.size()));
    // Field 3 is a day number compared with today's: today + 4 gives "dans 4 jours" beneath the
    // date of field 1.
    const qint64 day = ExtractFieldAt(item, 3).toLongLong();
    const qint64 today = DayNumberOf(TodayDate(m_d.Clock));
    if (day == today) {
        m_rdvDate->setText(QStringLiteral("AUJOURD'HUI"));
        SetTextColor(m_rdvDate, Qt::black);
        m_surligne->show();
    } else if (day == today + 1) {
        m_rdvDate->setText(QStringLiteral("DEMAIN"));
        SetTextColor(m_rdvDate, TColorToQColor(0x0080FF));
    } else {
        m_spanRdv->setText(QStringLiteral("dans ") + QString::number(day - today) + QStringLiteral(" jours"));
        m_rdvDate->setText(ExtractFieldAt(item, 1));
        SetTextColor(m_rdvDate, TColorToQColor(0x808080));
    }
    m_rdvLibelle->setText(FitLabelText(m_rdvLibelle, ExtractFieldAt(item, 2)));
}

// ---- Categories and paging ---------------------------------------------------------------

void TF_Alarm::AButtonLabelClick(QLabel* label)
{
    // Struck categories and other disabled zones do nothing.
    if (!label->isEnabled()) return;
    if (label == m_birth || label == m_memo || label == m_fete) {
        // The marker is centred horizontally over the button and sits just above it: for the
        // 100-wide birthday zone at x 40, a marker 16 wide goes to x 82.
        m_mark2->move(label->x() + (label->width() - m_mark2->width()) / 2, label->y() - m_mark2->height());
        m_mark2->show();
        ShowAlarm(label == m_birth ? catBirth : label == m_memo ? catMemo : catFete);
    } else if (label == m_addMemo) {
        AddMemoClick();
    } else if (label == m_fermer) {
        close();
    } else if (label == m_voir) {
        MontreFiche();
    } else if (label == m_ecrire) {
        // Passes the listed alarm as well as its record number to the hook.
        if (m_hooks.Ecrire && m_birthIndex < int(m_births.size())) {
            const TBirthAlarm& alarm = m_births[std::size_t(m_birthIndex)];
            m_hooks.Ecrire(m_d, GetNumRec(alarm.Item), this, &alarm);
        }
    }
}

void TF_Alarm::HideAlarms()
{
    m_pBirth->hide();
    m_pMemo->hide();
    m_pFete->hide();
}

void TF_Alarm::ShowAlarm(TCategory category)
{
    HideAlarms();
    // The box is hidden and unticked before the panel changes; the birthday and memo branches show
    // it again and tick it from their item.
    m_hide->hide();
    m_hide->setChecked(false);
    m_mark1->hide();
    m_category = category;
    if (category == catBirth) {
        m_pBirth->show();
        m_pBirth->raise();
        m_hide->show();
        ShowDataBirth(m_birthIndex);
    } else if (category == catMemo) {
        m_pMemo->show();
        m_pMemo->raise();
        m_hide->show();
        ShowRdv(m_rdvIndex);
    } else {
        m_pFete->show();
        m_pFete->raise();
    }
    UpdateBtnForm();
}

void TF_Alarm::UpdateBtnForm()
{
    // isVisibleTo is used because FormShow runs this before the window itself is shown, when
    // isVisible would still be false.
    m_pBirthButtons->setVisible(m_pBirth->isVisibleTo(this));
}

void TF_Alarm::UpdateNav()
{
    // A label disabled while the mouse was on it is reset to the normal colour, so it does not
    // come back hot when enabled again.
    const auto set = [](QLabel* label, bool on) {
        label->setEnabled(on);
        if (!on) SetTextColor(label, kNavNormal);
    };
    set(m_nextBirth, m_birthIndex + 1 < int(m_births.size()));
    set(m_previousBirth, m_birthIndex > 0);
    set(m_nextMemo, m_rdvIndex + 1 < int(m_rdvs.size()));
    set(m_previousMemo, m_rdvIndex > 0);
}

void TF_Alarm::ALabelNavClick(QLabel* label)
{
    if (!label->isEnabled()) return;
    if (label == m_nextBirth || label == m_previousBirth) {
        // A step beyond either end is ignored, the focus still goes to the panel, and UpdateNav
        // recomputes the labels after the move.
        const int to = m_birthIndex + (label == m_nextBirth ? 1 : -1);
        if (to >= 0 && to < int(m_births.size())) {
            QCoreApplication::processEvents();
            ShowDataBirth(to);
        }
        m_pBirth->setFocus();
    } else {
        const int to = m_rdvIndex + (label == m_nextMemo ? 1 : -1);
        if (to >= 0 && to < int(m_rdvs.size())) ShowRdv(to);
        m_pMemo->setFocus();
    }
    UpdateNav();
}

void TF_Alarm::ShowNumEvents()
{
    // A zero count shows no number and no bar. The bar runs from 4 pixels left of the text to 5
    // right of it, 1 pixel below the counter: text 8 wide in the counter at x 142, y 70 gives a
    // bar from x 145, 17 wide, at y 85.
    const auto show = [](QLabel* counter, QFrame* bar, std::size_t count) {
        counter->setText(count ? QString::number(count) : QString());
        const int width = counter->fontMetrics().horizontalAdvance(counter->text());
        const int left = counter->x() + (counter->width() - width) / 2;
        bar->setGeometry(left - 4, counter->y() + counter->height() + 1, width + 9, 2);
        bar->setVisible(count > 0);
    };
    show(m_birthNum, m_sBirthEvent, m_births.size());
    show(m_memoNum, m_sMemoEvent, m_rdvs.size());
}

void TF_Alarm::MarkShowValue(bool hide)
{
    // Only the item shown in the current category is rewritten; the flag is saved by
    // SaveRdvChanges when a memo is added, or by SaveAllChanges at close.
    if (m_category == catBirth && m_birthIndex < int(m_births.size())) {
        QString& item = m_births[std::size_t(m_birthIndex)].Item;
        item = WithHiddenFlag(item, hide);
    } else if (m_category == catMemo && m_rdvIndex < int(m_rdvs.size())) {
        QString& item = m_rdvs[std::size_t(m_rdvIndex)].Item;
        item = WithHiddenFlag(item, hide);
    }
}

// ---- Commands -------------------------------------------------------------------------------

void TF_Alarm::MontreFiche()
{
    if (m_birthIndex >= int(m_births.size())) return;
    const QString& item = m_births[std::size_t(m_birthIndex)].Item;
    // The item holds a 1-based record number; the contact file uses the 0-based index.
    const qint32 index = GetNumFiche(item) - 1;
    TDataPerso contact;
    if (!ReadDataPerso(m_d, m_state.PersoFileOpen, index, contact)) return;
    // A private contact needs private access, and then the password as long as one is active.
    if (contact.Prive) {
        if (!m_d.PrivateAccess) {
            ShowInformation(QStringLiteral("Désolé, la fiche n'est pas accessible !"));
            return;
        }
        while (m_d.PassWordActive) {
            // Once the tries reach the allowed number, private access is withdrawn for the rest of
            // the run.
            if (m_passWordTries >= m_d.DataPassWord.Essais) {
                m_d.PrivateAccess = false;
                break;
            }
            // The form is told how many tries remain after this one: 3 allowed with none used
            // gives 2.
            m_fichePass->SetTag(m_d.DataPassWord.Essais - m_passWordTries - 1);
            const int result = m_fichePass->exec();
            // Cancel ends the asking without counting a try; any other answer counts one, and only
            // OK clears the password.
            if (result == mrCancel) break;
            ++m_passWordTries;
            if (result == mrOk) m_d.PassWordActive = false;
        }
        // The sheet opens only when the password was given and access is still granted.
        if (m_d.PassWordActive || !m_d.PrivateAccess) return;
    }
    if (m_hooks.ShowDataSheet)
        m_hooks.ShowDataSheet(m_d, index,
                              QStringLiteral("Visualisation de la fiche de ") + GetNom(item) +
                                  QLatin1Char(' ') + GetPrenom(item),
                              this);
}

void TF_Alarm::AddMemoClick()
{
    // The dismissals made so far go first: the list is rebuilt below. What
    // could not be saved is told with the rest at close.
    const std::vector<TSaveFailure> failures = SaveRdvChanges(m_d, m_d.Clock, m_rdvs);
    m_saveFailures.insert(m_saveFailures.end(), failures.begin(), failures.end());
    m_ficheRdv->exec();

    // Whatever is due now replaces the memos listed before.
    m_rdvs.clear();
    m_rdvIndex = 0;
    StrikeCategories();
    // A roll-forward that cannot be written lists the memos all the same.
    qint32 pos = 0;
    TScan scan;
    // When the memo file cannot be opened, the scan stays at its default values and nothing is
    // listed.
    if (OpenViewerMemoFile(m_d)) scan = ScanMemoFile(m_d, pos);
    if (scan.NotSaved) m_state.RollNotSaved = m_d.MemoFile.FileName();
    if (scan.Found) {
        AddRdv(pos);
        StrikeCategories();
        ShowNumEvents();
        ShowRdv(0);
        return;
    }
    ShowNumEvents();
    UpdateNav();
    // A memo panel left with no memos gives way to the birthdays, or to the name days when none
    // are listed either.
    if (m_category == catMemo) AButtonLabelClick(!m_births.empty() ? m_birth : m_fete);
}

void TF_Alarm::L_UrlClick()
{
    // The " " passed with the URL is kept as written.
    if (m_wwwUrlOk) OpenUrl(m_d.WWWUrl, QStringLiteral(" "));
}

void TF_Alarm::ReportSaveFailures()
{
    // What the start could not save, then every dismissal: in one box, a
    // warning when all of it is only about files that cannot be modified.
    QStringList lines;
    bool failed = false;
    if (!m_state.RearmNotSaved.isEmpty()) {
        // A save refused only because the file is read-only counts as a warning; anything else
        // makes the box an error.
        const bool readOnly = m_d.BirthDayFile.WriteRefused();
        lines << RearmNotSavedMessage(m_state.RearmNotSaved, readOnly);
        failed = failed || !readOnly;
    }
    if (!m_state.RollNotSaved.isEmpty()) {
        const bool readOnly = m_d.MemoFile.WriteRefused();
        lines << RollNotSavedMessage(m_state.RollNotSaved, readOnly);
        failed = failed || !readOnly;
    }
    lines << SaveFailureMessages(m_saveFailures);
    for (const TSaveFailure& failure : m_saveFailures)
        failed = failed || failure.Reason != TSaveFailure::TReason::ReadOnly;
    // Nothing to report shows no box; the lines are joined with CR.
    if (lines.isEmpty()) return;
    if (failed)
        ShowError(lines.join(QLatin1Char('\r')));
    else
        ShowWarning(lines.join(QLatin1Char('\r')));
}

// ---- Closing -------------------------------------------------------------------------------------

void TF_Alarm::closeEvent(QCloseEvent* event)
{
    event->accept();
    // A second close event is accepted without running FormClose or emitting Closed again.
    if (m_closing) return;
    m_closing = true;
    FormClose();
    // Closed ends the event loop of RunAlarmWindow.
    Q_EMIT Closed();
}

void TF_Alarm::FormClose()
{
    // Each step runs whatever the one before met: a dismissal that could not
    // be saved is told, and the settings and the desktop still follow.
    const std::vector<TSaveFailure> failures = SaveAllChanges(m_d, m_d.Clock, m_births, m_rdvs);
    m_saveFailures.insert(m_saveFailures.end(), failures.begin(), failures.end());
    ReportSaveFailures();
    ClosePersoFile(m_d);
    FreeKeyOutMemo(this);
    // FreeKeyOutMemo has taken the name-day boxes, so the pointers to them are cleared.
    m_fetes[0] = m_fetes[1] = nullptr;
    // Data files that could only be read: nothing is written beside them,
    // neither the settings nor the note's picture.
    if (m_state.ReadOnly) return;
    WriteIniFile();
    if (m_d.AlarmShowOnDesk) ShowAlarmOnDesk();
}

void TF_Alarm::WriteIniFile()
{
    // Where the window system does not let the window be placed, the saved position is kept as
    // read.
    if (PositionIsOurs()) {
        m_d.AlarmLeft = x();
        m_d.AlarmTop = y();
    }
    // Only what changed in the window: a restore made meanwhile keeps its settings.
    (void)WriteViewerIniFile(m_d, m_keysRead);
}

void TF_Alarm::ShowAlarmOnDesk()
{
    // With no line to show, nothing is drawn on the desktop.
    const QStringList lines = AlarmDesktopLines(m_d.Clock, BirthItems(), RdvItems());
    if (lines.isEmpty()) return;
    // The drawing is prepared again right before it is made, from the title and settings current
    // at close.
    PrepareOnDeskDrawing(m_d);
    (void)DrawMemoOnDesk(m_d, m_d.OnDeskTitle, lines, m_geometry, m_pin);
}

// ---- Mouse ------------------------------------------------------------------------------------------

void TF_Alarm::ButtonEnter(QLabel* label, bool entered)
{
    const auto it = m_buttons.find(label);
    // A disabled button keeps its normal picture and plays no sound.
    if (it == m_buttons.end() || !label->isEnabled()) return;
    it->second.Normal->setVisible(!entered);
    it->second.Hot->setVisible(entered);
    if (entered) PlayWav(m_d, it->second.Sound);
}

void TF_Alarm::NavEnter(QLabel* label, bool entered)
{
    if (!label->isEnabled()) return;
    // Hover colour and sound only for enabled paging labels.
    SetTextColor(label, entered ? kNavHot : kNavNormal);
    if (entered) PlayWav(m_d, QStringLiteral("Menu2.wav"));
}

bool TF_Alarm::eventFilter(QObject* watched, QEvent* event)
{
    auto* label = qobject_cast<QLabel*>(watched);
    const QEvent::Type type = event->type();
    // The top bar drags the window: a left press starts a system move where the window system
    // places windows, or else a drag by hand under Cursor2. A right press opens the menu, and any
    // other press shows the arrow cursor.
    if (watched == m_formTop) {
        const bool isMouse = type == QEvent::MouseButtonPress || type == QEvent::MouseMove ||
                             type == QEvent::MouseButtonRelease;
        if (!isMouse) return false;
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (type == QEvent::MouseButtonPress) {
            if (mouse->button() == Qt::LeftButton) {
                // Where the window system places windows itself, it moves them too.
                if (!WindowSystemPlaces() && windowHandle() && windowHandle()->startSystemMove()) return true;
                m_pressPoint = mouse->position().toPoint();
                QGuiApplication::setOverrideCursor(m_cursor2);
                m_dragging = true;
            } else {
                m_formTop->setCursor(Qt::ArrowCursor);
                if (mouse->button() == Qt::RightButton) m_popup->popup(mouse->globalPosition().toPoint());
            }
            return true;
        }
        if (type == QEvent::MouseMove && m_dragging) {
            // The bar moves with the window, so the mouse's offset from the press point inside the
            // bar is the distance still to move.
            move(pos() + mouse->position().toPoint() - m_pressPoint);
            return true;
        }
        if (type == QEvent::MouseButtonRelease) {
            // Each release restores the cursor set at the press, and the bar gets Cursor1 back.
            if (m_dragging) QGuiApplication::restoreOverrideCursor();
            m_dragging = false;
            m_formTop->setCursor(m_cursor1);
            return true;
        }
        return false;
    }
    if (!label) return false;
    if (label == m_url) {
        // The URL opens on release and the event still goes on to the label.
        if (type == QEvent::MouseButtonRelease) L_UrlClick();
        return false;
    }
    const bool nav = m_navs.contains(label);
    if (!nav && m_buttons.find(label) == m_buttons.end()) return false;
    if (type == QEvent::Enter || type == QEvent::Leave) {
        if (nav)
            NavEnter(label, type == QEvent::Enter);
        else
            ButtonEnter(label, type == QEvent::Enter);
    } else if (type == QEvent::MouseButtonRelease &&
               static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
               label->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint())) {
        if (nav)
            ALabelNavClick(label);
        else
            AButtonLabelClick(label);
        return true;
    }
    return false;
}

// ---- The run --------------------------------------------------------------------------------------------

void RunAlarmWindow(UDeclar& d, TViewerState& state, const TAlarmHooks& hooks)
{
    // The window lives on the stack while a local event loop runs; the function returns once
    // Closed is emitted, after FormClose has finished.
    TF_Alarm window(d, state, hooks);
    QEventLoop loop;
    QObject::connect(&window, &TF_Alarm::Closed, &loop, &QEventLoop::quit);
    window.show();
    loop.exec();
}
