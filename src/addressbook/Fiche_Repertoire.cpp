/*
 * The main address-book window: it builds its menu bar, tool bar, contact grid and letter tabs
 * from the static tables below, and ties each command to its menu item and, where it has them, its
 * pop-up item and tool button. FormCreate, run at the end of the constructor, sizes the window,
 * sets the data folders and help, and opens the data files. The first show queues FormActivate,
 * which may ask for the country and the password, then loads the name list (from the lists
 * PrepareListeNoms built, when the contact file is unchanged) and shows every name. A letter tab
 * picks a range of that list, which the model shows. The selected row, numbered from 1, enables or
 * disables the commands on a single contact.
 */
#include "addressbook/Fiche_Repertoire.h"
#include "shared/gui/Colors.h"
#include "shared/gui/Hourglass.h"
#include "shared/gui/Sounds.h"

#include "addressbook/Fiche_Apropos.h"
#include "addressbook/Fiche_Astuces.h"
#include "addressbook/Fiche_Config.h"
#include "addressbook/Fiche_Country.h"
#include "addressbook/Fiche_Fete.h"
#include "addressbook/Fiche_NextMemo.h"
#include "addressbook/Fiche_PassWord.h"
#include "addressbook/Fiche_Saints.h"
#include "addressbook/Fiche_SearchName.h"
#include "addressbook/Fiche_Tel.h"
#include "addressbook/GrilleRep.h"
#include "addressbook/HelpContexts.h"
#include "addressbook/MenuColors.h"
#include "platform/FileNames.h"
#include "printing/Fiche_PropImp.h"
#include "shared/DataFolders.h"
#include "shared/MessageBoxes.h"
#include "shared/Settings.h"
#include "shared/UDeclar.h"
#include "shared/UtilFil1.h"
#include "shared/UtilFil3.h"
#include "shared/UtilFil4.h"
#include "shared/widgets/FEdition.h"
#include "shared/widgets/HelpContext.h"
#include "shared/widgets/HelpWindow.h"
#include "shared/widgets/ThemeIcon.h"
#include "shared/widgets/WindowHelpers.h"

#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QShortcut>
#include <QStyle>
#include <QTabBar>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWhatsThis>
#include <cstdlib>

#include <algorithm>
#include <memory>

namespace {

// Height of the strip holding the menu bar and the logo; it is one of the three terms of the
// window's greatest height in FormCreate.
constexpr int kMenuPanelHeight = 29;
// The alarm viewer's help topic on its window.
constexpr int kViewerHelpTopic = 5;
// The maker's contact page.
constexpr char16_t kMakerContactPage[] = u"https://www.quelso.fr/contact/";
// With the menu strip and the grid's design height, this gives the greatest window height: 29 + 43
// + 303 = 375 px.
constexpr int kToolBarHeight = 43;
constexpr int kRepDesignHeight = 303;

// A command of the menu bar, with the pop-up item and the tool button that
// start it too (nullptr where it has none).
struct TActionDef
{
    // Object name of the action, and the key under which BuildActions stores it and Action finds
    // it.
    const char* Name;
    const char* Caption;
    int HelpId;
    const char* Icon; // freedesktop name of its picture; check items have none
    // True for the two options shown with a check mark; their state is read or set through
    // isChecked and setChecked, not through a dialog.
    bool Checkable;
    // Object names of the pop-up item and the tool button that ConnectCommand wires to the same
    // command; they must equal a Name of kPopup and of kButtons. BuildToolBar also looks a button
    // up here to give it this command's picture.
    const char* Popup = nullptr;
    const char* Button = nullptr;
};

// The commands of the menu bar, with their help ids; "-" is a separator.
struct TMenuDef
{
    const char* Caption;
    // Names from kActions, in menu order; BuildMenus looks each one up with Action, so a name
    // missing from kActions has no action to add.
    std::initializer_list<const char*> Items;
};

// One QAction per entry, made by BuildActions; the menu order comes from kMenus, and the HelpId
// goes to the action in InitHelp.
const TActionDef kActions[] = {
    {"M_Memo", "&Ajouter un Mémo...", 6, "appointment-new", false, nullptr, "Bouton_Memo"},
    {"M_ShowMemo", "A&fficher/ Modifier les Mémos...", 3, "accessories-text-editor", false},
    {"M_ShowDates", "Aff&icher la liste des événements à venir...", 2, "appointment-soon", false},
    {"M_SearchNumber", "&Recherche par numéro de téléphone...", 40, "edit-find", false},
    {"M_Recupere", "Ré&cupérer les fiches enlevées...", 41, "edit-undo", false, nullptr, "Bouton_Recuperer"},
    {"M_Supprimer", "&Supprimer les fiches enlevées", 46, "user-trash-full", false},
    {"M_Quitter", "&Quitter Kestrova", 39, "application-exit", false},
    {"M_Ajouter", "&Ajouter une fiche...", 5, "contact-new", false, "PM_Ajouter", "Bouton_Ajouter"},
    {"M_Enlever", "&Enlever la fiche sélectionnée", 17, "edit-delete", false, "PM_Enlever", "Bouton_Effacer"},
    {"M_Visualiser", "&Visualiser la fiche sélectionnée", 49, "document-print-preview", false,
     "PM_Visualiser", "Bouton_Visualiser"},
    {"M_Modifier", "&Modifier la fiche sélectionnée...", 35, "accessories-text-editor", false, "PM_Modifier",
     "Bouton_Modifier"},
    {"M_Dupliquer", "&Dupliquer la fiche sélectionnée...", 16, "edit-copy", false, "PM_Dupliquer", nullptr},
    {"M_Telephones", "&Tous les numéros de téléphone", 48, "call-start", false, "PM_Telephones",
     "Bouton_Telephones"},
    {"M_Imprimer", "&Imprimer...", 25, "document-print", false},
    {"M_ImprimeFiche", "I&mprimer la fiche sélectionnée...", 27, "document-print", false, "PM_ImprimeFiche",
     "Bouton_ImprimeFiche"},
    {"M_ImprimeEnveloppe", "Im&primer une enveloppe...", 26, "mail-unread", false, "PM_ImprimeEnveloppe",
     nullptr},
    {"M_ConfigImpression", "&Configuration impression...", 14, "document-page-setup", false},
    {"M_ConfigImprimante", "P&ropriétés imprimante...", 38, "printer", false},
    {"M_PassWord", "&Mot de passe...", 36, "changes-prevent", false, nullptr, "Bouton_PassWord"},
    {"M_ConfigLogiciel", "&Configuration du logiciel...", 12, "preferences-system", false, nullptr,
     "Bouton_Options"},
    {"M_Fetes", "&Fêtes du jour", 21, "x-office-calendar", false},
    {"M_AfficherFetes", "&Afficher les fêtes au démarrage de l'ordinateur", 1, nullptr, true},
    {"M_AfficherAlerte", "Aff&icher l'alerte du jour", 50, "dialog-warning", false},
    {"M_Datesfetes", "&Dates de fêtes...", 20, "system-search", false},
    {"M_Sauve", "&Sauvegarder...", 43, "document-save", false},
    {"M_Restaure", "R&estaurer...", 42, "document-revert", false},
    {"M_Import", "&Importer un carnet d'adresses...", 24, "document-open", false},
    {"M_Export", "E&xporter le carnet d'adresses...", 18, "document-save-as", false},
    {"M_Reindexation", "&Réindexation des fichiers", 28, "view-refresh", false},
    {"M_Aide", "&Aide sur le logiciel", 100, "help-contents", false},
    {"M_AideMemo", "A&ide sur l'affichage des alarmes", 0, "help-browser", false},
    {"M_ShowAstuces", "A&fficher les astuces au démarrage", 8, nullptr, true},
    {"M_Astuces", "Affi&cher l'astuce du jour", 7, "dialog-information", false},
    {"SiteQuelso", "Si&te Quelso", 0, "web-browser", false},
    {"Contact", "Co&ntacter Quelso", 0, "mail-send", false},
    {"M_Apropos", "A &propos", 15, "help-about", false},
};

// The six menus of the bar, left to right.
const TMenuDef kMenus[] = {
    {"&Fichiers",
     {"M_Memo", "M_ShowMemo", "-", "M_ShowDates", "M_SearchNumber", "-", "M_Recupere", "M_Supprimer", "-",
      "M_Quitter"}},
    {"&Gestion des fiches",
     {"M_Ajouter", "M_Enlever", "M_Visualiser", "M_Modifier", "M_Dupliquer", "M_Telephones"}},
    {"&Impressions",
     {"M_Imprimer", "M_ImprimeFiche", "-", "M_ImprimeEnveloppe", "-", "M_ConfigImpression",
      "M_ConfigImprimante"}},
    {"&Options",
     {"M_PassWord", "-", "M_ConfigLogiciel", "-", "M_Fetes", "M_AfficherFetes", "-", "M_AfficherAlerte"}},
    {"O&utils",
     {"M_Datesfetes", "-", "M_Sauve", "M_Restaure", "-", "M_Import", "M_Export", "-", "M_Reindexation"}},
    {"&Aide",
     {"M_Aide", "M_AideMemo", "M_ShowAstuces", "M_Astuces", "-", "SiteQuelso", "Contact", "-", "M_Apropos"}},
};

struct TButtonDef
{
    // BuildToolBar turns any name starting with "B_Sep" into a separator, so the Hint and HelpId
    // of these entries are not shown.
    const char* Name; // "B_Sep1" / "B_Sep2" are the separators
    const char* Hint;
    int HelpId;
};

// The tool bar's buttons in their left-to-right order; each HelpId is given to its button by
// InitHelp, and eventFilter copies it to the grid while the mouse is over the button.
const TButtonDef kButtons[] = {
    {"Bouton_Ajouter", "Ajouter une fiche", 5},
    {"Bouton_Effacer", "Enlever une fiche", 17},
    {"Bouton_Memo", "Ajouter un Mémo", 6},
    {"B_Sep1", "", 0},
    {"Bouton_Visualiser", "Visualiser une fiche", 49},
    {"Bouton_Modifier", "Modifier une fiche", 35},
    {"Bouton_ImprimeFiche", "Imprimer une fiche", 27},
    {"B_Sep2", "", 0},
    {"Bouton_Telephones", "Tous les N° de téléphone de la fiche", 48},
    {"Bouton_Recuperer", "Récupérer les fiches enlevées", 41},
    {"Bouton_PassWord", "Modifier le mot de passe", 36},
    {"Bouton_Options", "Configurer le logiciel", 12},
};

struct TPopupDef
{
    const char* Name;
    const char* Caption;
    // Bound with Qt::WidgetShortcut in BuildPopup, so it only works while the grid has the focus.
    QKeySequence Shortcut;
    int HelpId;
};

// The grid's context menu; the entry whose caption is "-" becomes a separator, and every other
// entry is stored in m_actions next to the menu-bar actions, so the Popup field of kActions finds
// it.
const TPopupDef kPopup[] = {
    {"PM_Ajouter", "&Ajouter une fiche...", QKeySequence(Qt::CTRL | Qt::Key_A), 5},
    {"PM_Enlever", "Enlever la fiche sélectionnée", QKeySequence(Qt::Key_Delete), 17},
    {"PM_Visualiser", "Visualiser la fiche sélectionnée", QKeySequence(Qt::CTRL | Qt::Key_V), 49},
    {"PM_Modifier", "Modifier la fiche sélectionnée...", QKeySequence(Qt::CTRL | Qt::Key_M), 35},
    {"PM_Dupliquer", "Dupliquer la fiche sélectionnée", QKeySequence(Qt::CTRL | Qt::Key_D), 16},
    {"PM_Telephones", "Afficher tous les n° de téléphone", QKeySequence(Qt::Key_F3), 48},
    {"N2", "-", QKeySequence(), 0},
    {"PM_ImprimeFiche", "Imprimer la fiche sélectionnée...", QKeySequence(Qt::CTRL | Qt::Key_I), 27},
    {"PM_ImprimeEnveloppe", "Imprimer une enveloppe...", QKeySequence(Qt::Key_F12), 26},
};

// Tab 0 shows the whole list; tabs 1 to 11 each show a range of initials, which ListUpDate gets
// from TabRange by the tab's index.
const char* const kTabCaptions[] = {"A..Z", "AB", "CD", "EF",  "GH",  "IJK",
                                    "LM",   "NO", "PQ", "RST", "UVW", "XYZ"};

// The letter tabs: the tab under the mouse lit with a tint of the desktop's
// highlight, the current tab in the highlight itself and a little taller, so
// that the range on show is plain at a glance.
QString LetterTabsStyleSheet(const QPalette& palette)
{
    const QColor button = palette.color(QPalette::Button);
    const QColor highlight = palette.color(QPalette::Highlight);
    // Seven parts of the button colour to three of the highlight: a button red of 240 and a
    // highlight red of 48 give (1680 + 144) / 10 = 182.
    const auto mix = [&](int a, int b) { return (7 * a + 3 * b) / 10; };
    const QColor hot(mix(button.red(), highlight.red()), mix(button.green(), highlight.green()),
                     mix(button.blue(), highlight.blue()));
    // The arguments fill %1 to %6 in order: tab background, tab text, border, hover tint, selected
    // background, selected text.
    return QStringLiteral("QTabBar::tab { width: 44px; padding: 3px 0px; margin-bottom: 2px;"
                          " background: %1; color: %2; border: 1px solid %3; border-top: none; }"
                          "QTabBar::tab:hover { background: %4; }"
                          "QTabBar::tab:selected { background: %5; color: %6; margin-bottom: 0px;"
                          " padding-bottom: 5px; }")
        .arg(button.name(), palette.color(QPalette::ButtonText).name(), palette.color(QPalette::Mid).name(),
             hot.name(), highlight.name(), palette.color(QPalette::HighlightedText).name());
}

// The maker's logo of the menu bar.
QPixmap LogoPicture()
{
    // Same size as the logo label's geometry in the constructor, so the picture fills the label.
    QPixmap pixmap(76, 25);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x38, 0x44, 0xB1));
    p.drawRoundedRect(QRectF(1, 2, 74, 21), 6, 6);
    p.setPen(Qt::white);
    p.setFont(QFont(QStringLiteral("Arial"), 9, QFont::Bold));
    p.drawText(QRect(0, 2, 76, 21), Qt::AlignCenter, QStringLiteral("Quelso"));
    return pixmap;
}

// The picture behind the counter of names.
QPixmap CounterPicture()
{
    // Same size as the Image1 and L_NumFiches geometries in BuildToolBar, so the count is centred
    // over the rounded box.
    QPixmap pixmap(64, 36);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x38, 0x44, 0xB1), 1.5));
    p.setBrush(QColor(0xEE, 0xF2, 0xFF));
    p.drawRoundedRect(QRectF(2, 3, 60, 30), 8, 8);
    return pixmap;
}

} // namespace

// The flags leave out the maximise button; FormCreate clears it again and bounds the height. The
// constructor's order matters: actions before the menus, tool bar and ConnectCommand that look
// them up, the grid before BuildPopup that parents its actions to it, and FormCreate last, since
// it uses the bar, grid and tabs.
TFiche_Repertoire::TFiche_Repertoire(UDeclar& d, const TRepertoireEnv& env, TRepertoireHooks hooks,
                                     QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                              Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                              Qt::WindowContextHelpButtonHint),
      m_d(d), m_env(env), m_hooks(std::move(hooks))
{
    setObjectName(QStringLiteral("Fiche_Repertoire"));
    setWindowTitle(QStringLiteral("Kestrova"));
    setFont(QFont(QStringLiteral("Arial"), 8));

    BuildActions();

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // P_Menu: the menu bar and, at its right, the logo.
    m_menuPanel = new QWidget(central);
    m_menuPanel->setObjectName(QStringLiteral("P_Menu"));
    m_menuPanel->setFixedHeight(kMenuPanelHeight);
    auto* menuLayout = new QHBoxLayout(m_menuPanel);
    menuLayout->setContentsMargins(0, 0, 0, 0);
    menuLayout->setSpacing(0);
    m_menuBar = new QMenuBar(m_menuPanel);
    m_menuBar->setObjectName(QStringLiteral("ActionMainMenuBar1"));
    // Keeps the menu bar inside P_Menu, next to the logo, instead of handing it to a platform-wide
    // menu.
    m_menuBar->setNativeMenuBar(false);
    m_menuBar->setFont(QFont(QStringLiteral("Tahoma"), 8));
    BuildMenus(m_menuBar);
    auto* logoPanel = new QWidget(m_menuPanel);
    logoPanel->setObjectName(QStringLiteral("P_Logo"));
    logoPanel->setFixedWidth(80);
    auto* logo = new QLabel(logoPanel);
    logo->setObjectName(QStringLiteral("I_Logo"));
    logo->setPixmap(LogoPicture());
    logo->setCursor(Qt::PointingHandCursor);
    logo->setGeometry(2, 2, 76, 25);
    logo->setToolTip(QStringLiteral("Site Quelso"));
    // eventFilter turns a left-button release on the logo into I_LogoClick and consumes it.
    logo->installEventFilter(this);
    m_logo = logo;
    menuLayout->addWidget(m_menuBar, 1);
    menuLayout->addWidget(logoPanel);
    layout->addWidget(m_menuPanel);

    m_toolBar = new QToolBar(central);
    m_toolBar->setObjectName(QStringLiteral("MainToolBar"));
    m_toolBar->setFixedHeight(kToolBarHeight);
    m_toolBar->setMovable(false);
    m_toolBar->setFloatable(false);
    m_toolBar->setIconSize(QSize(32, 32));
    BuildToolBar(m_toolBar);
    layout->addWidget(m_toolBar);

    // P_Rep: the letter tabs below the grid.
    auto* rep = new QWidget(central);
    rep->setObjectName(QStringLiteral("P_Rep"));
    auto* repLayout = new QVBoxLayout(rep);
    repLayout->setContentsMargins(0, 0, 0, 0);
    repLayout->setSpacing(0);
    m_grid = new TGrilleView(rep);
    m_grid->setObjectName(QStringLiteral("Grille_Rep"));
    // The model is built on m_liste, the name list MiseAjourListeNoms fills, and shows the part of
    // it set by SetRange.
    m_model = new TGrilleModel(m_liste, m_grid);
    m_grid->setModel(m_model);
    m_grid->setItemDelegate(new TGrilleDelegate(m_d, m_grid));
    m_grid->setFont(QFont(QStringLiteral("Arial"), 8));
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setShowGrid(false);
    m_grid->setWordWrap(false);
    m_grid->verticalHeader()->hide();
    m_grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_grid->verticalHeader()->setMinimumSectionSize(10);
    // Every row is 17 px high and cannot be resized; the header is given the same height below.
    m_grid->verticalHeader()->setDefaultSectionSize(17);
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_grid->horizontalHeader()->setMinimumSectionSize(0);
    m_grid->horizontalHeader()->setHighlightSections(false);
    m_grid->horizontalHeader()->setFixedHeight(17); // the header row is as high as the others
    m_grid->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Its own bold font: taken from the style sheet, the font was resolved
    // anew, larger, each time the sheet was set again for new colours.
    m_grid->horizontalHeader()->setFont(QFont(QStringLiteral("Arial"), 8, QFont::Bold));
    // Mouse tracking lets MouseMove reach eventFilter without a pressed button, which puts the
    // grid's main help id back when the mouse leaves a tool button for the grid.
    m_grid->viewport()->setMouseTracking(true);
    m_grid->viewport()->installEventFilter(this);
    // The filter on the grid itself handles its FocusIn and KeyPress; the one on the viewport
    // handles mouse moves and resizes.
    m_grid->installEventFilter(this);
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { MenuEditionEnabled(RowHoldsName(current.row() + 1)); });
    // A click refreshes the tool buttons' hints with the clicked contact's name.
    connect(m_grid, &QAbstractItemView::pressed, this, [this] { SetHints(); });
    m_tabs = new QTabBar(rep);
    m_tabs->setObjectName(QStringLiteral("TabControl1"));
    m_tabs->setShape(QTabBar::RoundedSouth);
    m_tabs->setExpanding(false);
    m_tabs->setCursor(Qt::PointingHandCursor);
    m_tabs->setFont(QFont(QStringLiteral("Arial"), 8, QFont::Bold));
    m_tabs->setAttribute(Qt::WA_Hover);
    // The tab colours are taken from the application palette once, at construction.
    m_tabs->setStyleSheet(LetterTabsStyleSheet(QApplication::palette()));
    for (const char* caption : kTabCaptions)
        m_tabs->addTab(QString::fromLatin1(caption));
    // Every tab change plays the menu sound and shows the tab's range; ListUpDate blocks this
    // signal when it sets the index itself, so it does not run twice.
    connect(m_tabs, &QTabBar::currentChanged, this, [this] {
        PlayWav(m_d, QStringLiteral("Menu.wav"));
        ListUpDate();
    });
    repLayout->addWidget(m_grid, 1);
    repLayout->addWidget(m_tabs);
    layout->addWidget(rep, 1);

    setCentralWidget(central);
    BuildPopup();

    // F1 and the title bar's help button, whatever control has the focus.
    InstallFormHelp(this, [this] { FormKeyDown(Qt::Key_F1); });

    // Closing runs closeEvent, which closes the data files and writes the settings.
    connect(Action(QStringLiteral("M_Quitter")), &QAction::triggered, this, &QWidget::close);
    ConnectCommand(QStringLiteral("M_ConfigImprimante"), [this] {
        {
            TFiche_PropImp properties(m_d, this);
            CenterOnForm(this, &properties);
            properties.exec();
        }
        m_grid->viewport()->update();
    });
    connect(Action(QStringLiteral("M_Aide")), &QAction::triggered, this,
            [this] { OpenHelp(kMainHelpContext); });
    connect(Action(QStringLiteral("M_AideMemo")), &QAction::triggered, this,
            [this] { ShowHelpContext(kViewerHelpTopic, m_d.AideDir + QStringLiteral("Memo.chm")); });
    // The maker's pages: a failure is not worth a message from the menu.
    connect(Action(QStringLiteral("SiteQuelso")), &QAction::triggered, this,
            [this] { OpenUrl(m_d.WWWUrl, QString()); });
    connect(Action(QStringLiteral("Contact")), &QAction::triggered, this,
            [] { OpenUrl(QString::fromUtf16(kMakerContactPage), QString()); });
    ConnectCommand(QStringLiteral("M_ConfigLogiciel"), [this] { M_ConfigLogicielClick(); });
    ConnectCommand(QStringLiteral("M_Telephones"), [this] { PM_TelephonesClick(); });
    ConnectCommand(QStringLiteral("M_SearchNumber"), [this] { M_SearchNumberExecute(); });
    ConnectCommand(QStringLiteral("M_ShowDates"), [this] { M_ShowDatesExecute(); });
    connect(Action(QStringLiteral("M_ShowAstuces")), &QAction::triggered, this,
            [this](bool checked) { m_d.OptShowHelp = checked; });
    connect(Action(QStringLiteral("M_Astuces")), &QAction::triggered, this, [this] { AfficheAstuce(true); });
    connect(Action(QStringLiteral("M_Apropos")), &QAction::triggered, this, [this] {
        auto about = std::make_unique<TFiche_Apropos>(m_d, this);
        // The dialog's timer is started before exec, so it runs while the dialog is open.
        about->Timer1()->start();
        CenterOnForm(this, about.get());
        about->exec();
    });
    ConnectCommand(QStringLiteral("M_PassWord"), [this] {
        auto dialog = std::make_unique<TFiche_PassWord>(m_d, this);
        CenterOnScreen(dialog.get());
        dialog->exec();
    });
    ConnectCommand(QStringLiteral("M_Datesfetes"), [this] {
        auto dialog = std::make_unique<TFiche_Fete>(m_d, this);
        CenterOnForm(this, dialog.get());
        dialog->exec();
    });
    ConnectCommand(QStringLiteral("M_Fetes"), [this] {
        auto dialog = std::make_unique<TFiche_Saints>(m_d, this);
        CenterOnForm(this, dialog.get());
        dialog->exec();
    });

    // Called last, once the widgets and actions it configures exist.
    FormCreate();
}

TFiche_Repertoire::~TFiche_Repertoire() = default;

// Connects one command to the action of that name and, where kActions gives them, to its pop-up
// item and its tool button, so the three start the same code. A name missing from kActions asserts
// in a debug build and connects nothing otherwise. With no context, the window is the context, and
// the connections go when it does.
void TFiche_Repertoire::ConnectCommand(const QString& name, QObject* context, std::function<void()> command)
{
    const auto def = std::find_if(std::begin(kActions), std::end(kActions),
                                  [&name](const TActionDef& a) { return name == QLatin1String(a.Name); });
    Q_ASSERT_X(def != std::end(kActions), "ConnectCommand", "no such menu command");
    if (def == std::end(kActions)) return;
    if (!context) context = this;
    // The command is moved into run once; each connect then takes its own copy of run, so the
    // three triggers call copies of the same callable.
    const auto run = [command = std::move(command)] { command(); };
    connect(Action(name), &QAction::triggered, context, run);
    if (def->Popup) connect(Action(QString::fromLatin1(def->Popup)), &QAction::triggered, context, run);
    if (def->Button)
        connect(ToolButton(QString::fromLatin1(def->Button)), &QToolButton::clicked, context, run);
}

void TFiche_Repertoire::M_ConfigLogicielClick()
{
    auto options = std::make_unique<TFiche_Config>(m_d, this, this);
    CenterOnForm(this, options.get());
    // Only an accepted dialog repaints the menus, grid and header with the colours the options may
    // have changed.
    if (options->exec() == QDialog::Accepted) UpDateColors();
}

void TFiche_Repertoire::PM_TelephonesClick()
{
    // With no contact row selected a warning is shown and nothing opens.
    if (NoSelectedSlip()) return;
    auto phones = std::make_unique<TFiche_Tel>(m_d, this);
    phones->SetIdentity(GetIdentity());
    CenterOnForm(this, phones.get());
    // The dialog gets the record number of the selected contact; GetRecNumber also records its
    // list index in m_selItemIndex.
    phones->SetTag(GetRecNumber());
    phones->exec();
}

void TFiche_Repertoire::M_SearchNumberExecute()
{
    auto search = std::make_unique<TFiche_SearchName>(m_d, this);
    CenterOnForm(this, search.get());
    search->exec();
}

void TFiche_Repertoire::M_ShowDatesExecute()
{
    auto events = std::make_unique<TFiche_NextMemo>(m_d, this); // it centres itself on the screen
    events->exec();
}

void TFiche_Repertoire::I_LogoClick()
{
    OpenUrl(m_d.WWWUrl, QStringLiteral(" ")); // the standard message on failure
}

void TFiche_Repertoire::CreateF_Edition()
{
    // Made once and kept hidden; later calls reuse it. It is a child of the window, which deletes
    // it.
    if (m_edition) return;
    m_edition = new TF_Edition(this);
    m_edition->hide();
}

// Fills m_actions with the menu-bar actions, keyed by object name; BuildPopup adds the pop-up
// actions to the same map.
void TFiche_Repertoire::BuildActions()
{
    for (const TActionDef& def : kActions) {
        auto* action = new QAction(QString::fromUtf8(def.Caption), this);
        action->setObjectName(QString::fromLatin1(def.Name));
        action->setCheckable(def.Checkable);
        if (def.Icon) {
            action->setIcon(ThemeIcon(QString::fromLatin1(def.Icon)));
            // The menus show the pictures whatever the desktop's habit.
            action->setIconVisibleInMenu(true);
        }
        m_actions.insert(action->objectName(), action);
    }
}

void TFiche_Repertoire::BuildMenus(QMenuBar* bar)
{
    for (const TMenuDef& def : kMenus) {
        QMenu* menu = bar->addMenu(QString::fromUtf8(def.Caption));
        for (const char* item : def.Items) {
            if (qstrcmp(item, "-") == 0)
                menu->addSeparator();
            else
                menu->addAction(Action(QString::fromLatin1(item)));
        }
    }
}

// Adds the buttons and separators of kButtons in order, then a spacer and the name counter at the
// right end. Each button takes the picture of the kActions entry whose Button field names it;
// every button in kButtons has such an entry.
void TFiche_Repertoire::BuildToolBar(QToolBar* bar)
{
    for (const TButtonDef& def : kButtons) {
        const QString name = QString::fromLatin1(def.Name);
        if (name.startsWith(QLatin1String("B_Sep"))) {
            bar->addSeparator()->setObjectName(name);
            continue;
        }
        auto* button = new QToolButton(bar);
        button->setObjectName(name);
        button->setToolTip(QString::fromUtf8(def.Hint));
        // A button shows the picture of the menu command it starts.
        const auto command =
            std::find_if(std::begin(kActions), std::end(kActions), [&name](const TActionDef& a) {
                return a.Button && name == QLatin1String(a.Button);
            });
        if (command != std::end(kActions)) button->setIcon(ThemeIcon(QString::fromLatin1(command->Icon)));
        button->setIconSize(QSize(32, 32));
        button->setFixedSize(44, 38);
        button->setAutoRaise(true);
        // Lets eventFilter copy the button's help id to the grid while the mouse is over it.
        button->installEventFilter(this);
        bar->addWidget(button);
        // eventFilter only treats a watched tool button as one of these when its name is in
        // m_buttons.
        m_buttons.insert(name, button);
    }
    // An expanding spacer pushes the counter panel to the right edge of the tool bar.
    auto* spacer = new QWidget(bar);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    bar->addWidget(spacer);

    // Panel2: the picture with the number of names the grid holds over it.
    auto* panel = new QWidget(bar);
    panel->setObjectName(QStringLiteral("Panel2"));
    panel->setFixedWidth(73);
    auto* image = new QLabel(panel);
    image->setObjectName(QStringLiteral("Image1"));
    image->setPixmap(CounterPicture());
    image->setGeometry(4, 2, 64, 36);
    m_numFiches = new QLabel(panel);
    m_numFiches->setObjectName(QStringLiteral("L_NumFiches"));
    m_numFiches->setFont(QFont(QStringLiteral("Arial"), 10, QFont::Bold));
    m_numFiches->setAlignment(Qt::AlignCenter);
    // Same geometry as the picture under it, so the centred count sits in the middle of the box.
    m_numFiches->setGeometry(4, 2, 64, 36);
    bar->addWidget(panel);
}

void TFiche_Repertoire::BuildPopup()
{
    // The pop-up actions are children of the grid and are added to it, so their shortcuts belong
    // to the grid. They are stored in m_actions too, which lets ConnectCommand, InitHelp and
    // MenuEditionEnabled reach them by name.
    m_popup = new QMenu(m_grid);
    m_popup->setObjectName(QStringLiteral("PopupMenu1"));
    for (const TPopupDef& def : kPopup) {
        const QString name = QString::fromLatin1(def.Name);
        if (qstrcmp(def.Caption, "-") == 0) {
            m_popup->addSeparator()->setObjectName(name);
            continue;
        }
        auto* action = new QAction(QString::fromUtf8(def.Caption), m_grid);
        action->setObjectName(name);
        action->setShortcut(def.Shortcut);
        // The shortcuts work while the grid has the focus.
        action->setShortcutContext(Qt::WidgetShortcut);
        m_grid->addAction(action);
        m_popup->addAction(action);
        m_actions.insert(name, action);
    }
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_grid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { m_popup->popup(m_grid->viewport()->mapToGlobal(pos)); });
}

// ---- Creation ------------------------------------------------------------

void TFiche_Repertoire::FormCreate()
{
    m_d.UserFormatSettings = TFormatSettings::FromLocale(QLocale());
    // Without a printer hook, printing is marked as unavailable.
    m_d.PrinterOk = m_hooks.CreatePrinter ? m_hooks.CreatePrinter(m_d) : false;
    QCoreApplication::setApplicationName(QStringLiteral("Kestrova 5"));

    // The design height (menu bar + tool bar + 303 px of grid) is the
    // greatest height; the window can only be made lower, down to 190 px.
    m_minFormHeight = kMinFormHeight;
    m_maxFormHeight = kMenuPanelHeight + kToolBarHeight + kRepDesignHeight;
    // Fixed width and a bounded height: no maximise button.
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    // Equal minimum and maximum widths keep the width fixed at kFormWidth.
    setMinimumSize(kFormWidth, m_minFormHeight);
    setMaximumSize(kFormWidth, m_maxFormHeight);
    resize(kFormWidth, m_maxFormHeight);

    SetPath();
    InitHelp();
    // The check mark of the start-up option takes the value ReadIniFile returns.
    Action(QStringLiteral("M_AfficherFetes"))->setChecked(ReadIniFile(m_d));
    if (m_hooks.CreateAutoRunKey) m_hooks.CreateAutoRunKey(m_d);
    // Uses the menu bar, tool bar and menu strip built in the constructor.
    SetMenuColors(m_d.OptMenuColors);
    CreateGrid();
    // A file that cannot be opened was reported there; the window still opens.
    static_cast<void>(OuvreFichiers());
}

void TFiche_Repertoire::SetPath()
{
    // Gets the files that could not be copied into the data folders, reported after the recovery
    // message.
    const QStringList notCopied = SetDataFolders(m_d, m_env.ExeDir, m_env.DocumentsDir, m_env.DataLocation);
    const QString recovered = platform::JournalRecoveryMessage(m_d.Recovery);
    if (m_d.Recovery.Failed()) {
        // Working on files left between two states would mix them for good:
        // the next start tries again.
        ShowError(recovered + QStringLiteral("\rLe carnet d'adresses ne peut pas démarrer."));
        // Ends the process with status 1 before any data file is opened.
        std::exit(1);
    }
    if (!recovered.isEmpty()) ShowInformation(recovered);
    if (!notCopied.isEmpty()) ShowWarning(NotCopiedMessage(notCopied));
    SetApplicationHelpFile(m_d.AideDir + QStringLiteral("Kestrova.chm"));
}

bool TFiche_Repertoire::OuvreFichiers()
{
    // The tips and old contact files are only assigned here, not opened.
    m_d.AstucesFile.Assign(m_d.AstucesFileName);
    m_d.OldPersoFile.Assign(m_d.OldPersoFileName);
    // When the data files cannot be opened, the old file is not looked at:
    // converting it into files that are not open would lose it.
    if (!OuvreFichiersPerso()) return false;
    // Looked up without regard to letter case. FirstActivationSteps and PrepareListeNoms read this
    // flag: while the old file exists, its conversion comes before any list is loaded.
    m_oldFileExists = QFile::exists(platform::ResolvePathNoCase(m_d.OldPersoFileName));
    return true;
}

// Opens or creates the contact file, then the birthday file; the first failure is reported and
// ends the call, so a failing contact file leaves the birthday file unassigned.
bool TFiche_Repertoire::OuvreFichiersPerso()
{
    m_d.PersoFile.Assign(m_d.PersoFileName);
    if (!m_d.PersoFile.OpenOrCreate()) {
        ShowError(DataFileOpenError(m_d.PersoFileName));
        return false;
    }
    m_d.BirthDayFile.Assign(m_d.BirthDayFileName);
    if (!m_d.BirthDayFile.OpenOrCreate()) {
        ShowError(DataFileOpenError(m_d.BirthDayFileName));
        return false;
    }
    return true;
}

void TFiche_Repertoire::FermeFichiersPerso()
{
    // Called from closeEvent, before the settings are written.
    m_d.PersoFile.Close();
    m_d.BirthDayFile.Close();
}

// ---- Help ----------------------------------------------------------------

void TFiche_Repertoire::InitHelp()
{
    // The window, the menu bar and the grid start with the main help id; buttons, menu actions and
    // pop-up actions each get the id of their table entry.
    SetHelpContext(this, kMainHelpContext);
    SetHelpContext(m_menuBar, kMainHelpContext);
    SetHelpContext(m_grid, kMainHelpContext);
    for (const TButtonDef& def : kButtons)
        SetHelpContext(ToolButton(QString::fromLatin1(def.Name)), def.HelpId);
    for (const TActionDef& def : kActions)
        SetHelpContext(Action(QString::fromLatin1(def.Name)), def.HelpId);
    for (const TPopupDef& def : kPopup)
        SetHelpContext(Action(QString::fromLatin1(def.Name)), def.HelpId);
}

bool TFiche_Repertoire::IsHelpContext(int id)
{
    return ::IsHelpContext(id);
}

int TFiche_Repertoire::GridHelpContext() const
{
    return HelpContext(m_grid);
}

void TFiche_Repertoire::OpenHelp(int id)
{
    ShowHelpContext(id);
}

bool TFiche_Repertoire::FormHelp(int data)
{
    // An id that is not a known help context falls back to the main topic; the request is always
    // reported as handled.
    OpenHelp(IsHelpContext(data) ? data : kMainHelpContext);
    return true;
}

void TFiche_Repertoire::FormKeyDown(int key)
{
    // Only F1 is handled; InstallFormHelp sends it here from any focused control.
    if (key != Qt::Key_F1) return;
    // When the grid holds a help id, the main topic is opened before the focused control's topic.
    if (GridHelpContext() != 0) OpenHelp(kMainHelpContext);
    // Then the help request of the focused control, whose id is its own or
    // that of the nearest parent that has one: normally the grid, whose id is
    // the one of the tool button last hovered.
    FormHelp(FocusedHelpContext(this));
}

bool TFiche_Repertoire::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // A left release on the logo opens the maker's site and goes no further.
    if (watched == m_logo && type == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        I_LogoClick();
        return true;
    }
    if (watched == m_grid) {
        if (type == QEvent::FocusIn) {
            // On focus the commands on a single contact follow whether the current row holds a
            // name.
            MenuEditionEnabled(RowHoldsName(SelectedRow()));
        } else if (type == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
            // Ctrl and Alt combinations are left out, so they reach the grid and its shortcuts.
            const bool character = !key->text().isEmpty() && key->text().at(0).isPrint() &&
                                   !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
            if (enter || character) {
                // Enter and printable characters are consumed here; since Grille_RepKeyPress acts
                // only on Enter, a typed character does nothing.
                Grille_RepKeyPress(key);
                return true;
            }
        }
    }
    // The viewport's width changes with the window and the vertical scroll bar, so the phone
    // columns are fitted again.
    if (m_grid && watched == m_grid->viewport() && type == QEvent::Resize) FitPhoneColumns();
    if (type == QEvent::MouseMove || type == QEvent::Enter || type == QEvent::HoverMove) {
        // Over the grid the main help id comes back; over a tool button of m_buttons the grid
        // takes that button's id, which F1 on the grid then opens.
        if (watched == m_grid->viewport())
            SetHelpContext(m_grid, kMainHelpContext);
        else if (auto* button = qobject_cast<QToolButton*>(watched);
                 button && m_buttons.contains(button->objectName()))
            SetHelpContext(m_grid, HelpContext(button));
    }
    return QMainWindow::eventFilter(watched, event);
}

// ---- Colours -------------------------------------------------------------

void TFiche_Repertoire::SetMenuColors(quint8 scheme)
{
    // The scheme's colours are resolved against the application palette; the same sheet styles the
    // menu bar and the tool bar.
    const TMenuColorScheme& s = MenuColorScheme(scheme);
    const QPalette palette = QApplication::palette();
    const QString sheet = MenuStyleSheet(s, palette);
    m_menuBar->setStyleSheet(sheet);
    m_toolBar->setStyleSheet(sheet);
    QPalette panel = m_menuPanel->palette();
    panel.setColor(QPalette::Window, s.Bar.Resolve(palette));
    m_menuPanel->setPalette(panel);
    // Without it the panel's Window colour would not be painted behind the menu bar.
    m_menuPanel->setAutoFillBackground(true);
    // The selection colours of the chosen scheme are kept in m_d as the grid's selection font and
    // background.
    m_d.GridSelFontColor = QColorToTColor(s.SelectedFont.Resolve(palette));
    m_d.GridSelColor = QColorToTColor(s.SelectedItem.Resolve(palette));
}

void TFiche_Repertoire::UpDateColors()
{
    // The menus first, then a repaint of the grid rows, then the header's sheet from the current
    // options.
    SetMenuColors(m_d.OptMenuColors);
    m_grid->viewport()->update();
    SetHeaderColors();
}

void TFiche_Repertoire::SetHeaderColors()
{
    // The header takes the grid's background and text colours from the options; its bold font is
    // set apart in the constructor.
    m_grid->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background: %1; color: %2; border: none;"
                       " padding-left: 2px; }")
            .arg(TColorToQColor(m_d.OptBackColor).name(), TColorToQColor(m_d.OptTextColor).name()));
}

void TFiche_Repertoire::MiseAjourIni()
{
    // Passed as a variable so ::MiseAjourIni can change it; the check mark and the next ShowDay
    // then hold whatever value it has after the call.
    bool showDay = ShowDay();
    ::MiseAjourIni(m_d, showDay);
    Action(QStringLiteral("M_AfficherFetes"))->setChecked(showDay);
    UpDateColors();
}

bool TFiche_Repertoire::ShowDay() const
{
    return Action(QStringLiteral("M_AfficherFetes"))->isChecked();
}

// ---- First activation and close --------------------------------------------

bool TFiche_Repertoire::event(QEvent* event)
{
    const QEvent::Type type = event->type();
    // m_activated is set on the first Show or WindowActivate, so the steps are queued once for the
    // window's lifetime.
    if ((type == QEvent::Show || type == QEvent::WindowActivate) && !m_activated) {
        // The first activation's steps run once, as soon as the window is
        // shown: a window manager that prevents focus stealing may never
        // activate a window that starts after a splash, and the steps must
        // not wait for it (Qt activates the window again each time a dialog
        // over it closes, which must not run them again). The window asks
        // to come to the front and be active all the same. The steps run
        // once the event is handled, since they open modal windows.
        m_activated = true;
        if (type == QEvent::Show) {
            raise();
            activateWindow();
        }
        QMetaObject::invokeMethod(this, &TFiche_Repertoire::FormActivate, Qt::QueuedConnection);
    }
    return QMainWindow::event(event);
}

void TFiche_Repertoire::FormActivate()
{
    FirstActivationSteps();
    // Set even when the steps stopped early, so it marks that the first activation has run, not
    // that the list loaded.
    m_activationDone = true;
}

void TFiche_Repertoire::FirstActivationSteps()
{
    // The country is settled before anything else, since the address zone hook may run after the
    // dialog.
    ActiveCountry();

    // A conversion hook that returns false stops the start here: no password, no list, and the
    // grid stays empty.
    if (m_oldFileExists && m_hooks.MisaAjourNouvelleVersion && !m_hooks.MisaAjourNouvelleVersion(*this))
        return;

    CheckSecurityFile(m_d);
    // The password is asked before the list is loaded, because the access it grants decides
    // whether private contacts enter the list.
    if (m_d.PrivateAccess && m_d.PassWordActive) DemandePassWord();
    EnablePrivateCommands();

    // A loading message in a cell of the empty grid, cleared after the load whether or not it
    // succeeded.
    m_model->SetCellText(4, 2, QStringLiteral("Chargement en cours..."));
    const bool loaded = MiseAjourListeNoms();
    m_model->SetCellText(4, 2, QString());
    if (!loaded) return; // the grid stays empty, without a message

    // A to Z shows the whole list without searching a range.
    AfficheListe(QLatin1Char('A'), QLatin1Char('Z'));
    m_grid->setFocus();
    SetHints();

    Action(QStringLiteral("M_ShowAstuces"))->setChecked(m_d.OptShowHelp);
    // The tips dialog opens only when the option is on.
    AfficheAstuce(m_d.OptShowHelp);
}

void TFiche_Repertoire::DemandePassWord()
{
    // Without the password dialog nobody can prove the password: the
    // private contacts stay locked.
    m_d.PrivateAccess = false;
    if (!m_hooks.AskPassWord) return;
    // At least one try is given, even when Essais is 0. The hook gets the number of tries left
    // after this one: with 3 tries it is called with 2, 1, then 0.
    const int tries = qMax<int>(m_d.DataPassWord.Essais, 1);
    for (int i = 0;; ++i) {
        const int result = m_hooks.AskPassWord(*this, tries - i - 1);
        m_d.PrivateAccess = result == mrOk;
        // The loop stops on a correct password, on Cancel, or once every try has been used;
        // PrivateAccess keeps the last result.
        if (result == mrCancel || i + 1 >= tries || m_d.PrivateAccess) break;
    }
}

void TFiche_Repertoire::EnablePrivateCommands()
{
    // The password, recovery and purge commands, on the menu and on the tool bar, follow the
    // access the password gave.
    for (const char* name : {"M_PassWord", "M_Recupere", "M_Supprimer"})
        Action(QString::fromLatin1(name))->setEnabled(m_d.PrivateAccess);
    for (const char* name : {"Bouton_PassWord", "Bouton_Recuperer"})
        ToolButton(QString::fromLatin1(name))->setEnabled(m_d.PrivateAccess);
}

void TFiche_Repertoire::ActiveCountry()
{
    // The country dialog opens only while the country reads "UNDEFINED", in any letter case; after
    // it, the address zone hook runs.
    if (m_d.LandCountry.toUpper() != QLatin1String("UNDEFINED")) return;
    auto country = std::make_unique<TFiche_Country>(m_d, this);
    CenterOnScreen(country.get());
    country->exec();
    if (m_hooks.CreateAdresseZone) m_hooks.CreateAdresseZone();
}

void TFiche_Repertoire::AfficheAstuce(bool show)
{
    if (!show) return;
    auto astuces = std::make_unique<TFiche_Astuces>(m_d, this);
    CenterOnForm(this, astuces.get());
    // The tips dialog may change m_d.OptShowHelp; when it is accepted, the menu's check mark is
    // set to match.
    if (astuces->exec() == QDialog::Accepted)
        Action(QStringLiteral("M_ShowAstuces"))->setChecked(m_d.OptShowHelp);
}

void TFiche_Repertoire::closeEvent(QCloseEvent* event)
{
    // The help goes with the main window: the program ends when it closes.
    CloseHelpWindow();
    // The data files are closed before the settings are written, then the base class closes the
    // window.
    FermeFichiersPerso();
    static_cast<void>(WriteIniFile(m_d, ShowDay())); // an error here is of no use to anyone at close
    QMainWindow::closeEvent(event);
}

// ---- The name list, the letter tabs and the grid ---------------------------------

void TFiche_Repertoire::CreateGrid()
{
    m_grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // 10 + 170 + 140 = 320 px, the width FitPhoneColumns takes off before sharing the rest.
    const int widths[] = {10, 170, 140};
    for (int c = 0; c < 3; ++c)
        m_grid->setColumnWidth(c, widths[c]);
    FitPhoneColumns();
    SetHeaderColors();
}

void TFiche_Repertoire::FitPhoneColumns()
{
    // The two phone columns share what the first three leave of the grid's
    // visible width, which grows when the vertical scroll bar goes away: the
    // columns always fill the grid, and no horizontal bar is needed.
    const int rest = std::max(0, m_grid->viewport()->width() - 320);
    m_grid->setColumnWidth(3, rest / 2);
    m_grid->setColumnWidth(4, rest - rest / 2);
}

namespace {

// What tells whether the contact file changed since a list was built from it.
void StampOf(const TTypedFile& file, qint64& size, QDateTime& modified)
{
    const QFileInfo info(file.FileName());
    // A closed file gets size -1, so its stamp cannot match one taken while the file was open.
    size = file.IsOpen() ? info.size() : -1;
    modified = info.lastModified();
}

} // namespace

void TFiche_Repertoire::PrepareListeNoms()
{
    // Any earlier prepared lists are dropped first. None are built when the contact file is not
    // open or the old file still awaits conversion, which would change the contact file.
    m_prepared.reset();
    if (!m_d.PersoFile.IsOpen() || m_oldFileExists) return;
    auto prepared = std::make_unique<TPreparedLists>();
    // The stamp is taken before the build, so a change during the build leaves the lists unused.
    StampOf(m_d.PersoFile, prepared->FileSize, prepared->FileModified);
    // The splash is kept painted meanwhile.
    QElapsedTimer sincePump;
    sincePump.start();
    // Both lists are built, with and without the private contacts, because the password has not
    // been asked yet; after a failure, m_prepared stays empty.
    if (!BuildListeNomsBoth(m_d.PersoFile, UDeclar::MaxRecords, prepared->WithPrivate,
                            prepared->WithoutPrivate, [&sincePump] {
                                // Events other than user input are handled at most about every 50
                                // ms, which keeps the window painted without slowing every record.
                                if (sincePump.elapsed() > 50) {
                                    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
                                    sincePump.restart();
                                }
                            }))
        return;
    m_prepared = std::move(prepared);
}

bool TFiche_Repertoire::MiseAjourListeNoms()
{
    const THourglass hourglass;
    // The grid shows nothing while m_liste is replaced, and the last shown index is reset.
    m_model->SetRange(0, 0); // the list is rebuilt under the grid
    m_lastShown = -1;
    // The prepared lists are taken out of m_prepared, so they serve at most one load.
    if (const std::unique_ptr<TPreparedLists> prepared = std::move(m_prepared)) {
        qint64 size = -1;
        QDateTime modified;
        StampOf(m_d.PersoFile, size, modified);
        // They are used only while the contact file's size and modification time match those taken
        // before they were built.
        if (size == prepared->FileSize && modified == prepared->FileModified) {
            // The list that fits the access granted at start is moved into m_liste; the other is
            // dropped with prepared.
            m_liste = std::move(m_d.PrivateAccess ? prepared->WithPrivate : prepared->WithoutPrivate);
            return true;
        }
    }
    // The window is kept painted during a long load; events are handled a
    // few times a second rather than after every record. The user's clicks
    // and keys wait for the list: a contact added meanwhile would land
    // before the items still to be sorted.
    QElapsedTimer sincePump;
    sincePump.start();
    // Otherwise the list is built from the file with the current access; its result is what
    // FirstActivationSteps checks.
    const bool ok =
        BuildListeNoms(m_d.PersoFile, UDeclar::MaxRecords, m_d.PrivateAccess, m_liste, [&sincePump] {
            if (sincePump.elapsed() > 50) {
                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
                sincePump.restart();
            }
        });
    return ok;
}

qint32 TFiche_Repertoire::ShownCount() const
{
    return m_model->ShownCount();
}

qint32 TFiche_Repertoire::FirstShown() const
{
    return m_model->FirstShown();
}

void TFiche_Repertoire::EffaceGrille()
{
    // Keeps the first index and shows no rows, then puts the current cell back at the top.
    m_model->SetRange(FirstShown(), 0);
    m_grid->setCurrentIndex(m_model->index(0, 0));
}

// Shows the names whose initials run from first to last. For "CD", GetRange finds the first and
// last list indexes of those names, and 42 to 57 would show 16 rows. A to Z shows the whole list;
// an empty list gives -1 - 0 + 1, clamped to 0 rows.
void TFiche_Repertoire::AfficheListe(QChar first, QChar last)
{
    const THourglass hourglass;
    // The counter is blanked while the range changes, then set to the number of rows shown.
    m_numFiches->clear();
    EffaceGrille();
    qint32 firstShown = 0;
    qint32 lastShown = m_liste.Count() - 1;
    const bool all = first == QLatin1Char('A') && last == QLatin1Char('Z');
    const bool found = all || GetRange(m_liste, first, last, firstShown, lastShown);
    m_lastShown = lastShown;
    const qint32 shown = found ? std::max(0, lastShown - firstShown + 1) : 0;
    m_model->SetRange(firstShown, shown);
    m_grid->setCurrentIndex(m_model->index(0, 0));
    m_numFiches->setText(QString::number(shown));
    // Printing is offered only when the range was found and the list holds at least one name.
    Action(QStringLiteral("M_Imprimer"))->setEnabled(found && m_liste.Count() >= 1);
}

void TFiche_Repertoire::ListUpDate()
{
    int tab = m_tabs->currentIndex();
    // Any index outside 1 to 11, such as -1 with no current tab, is taken as the whole list. The
    // signal blocker keeps setCurrentIndex from running ListUpDate again through currentChanged.
    if (tab < 1 || tab > 11) {
        tab = 0;
        const QSignalBlocker quiet(m_tabs);
        m_tabs->setCurrentIndex(0);
    }
    const TTabRange range = TabRange(tab);
    m_grid->scrollToTop();
    AfficheListe(range.First, range.Last);
    MenuEditionEnabled(RowHoldsName(SelectedRow()));
    SetHints();
}

int TFiche_Repertoire::SelectedRow() const
{
    const QModelIndex current = m_grid->currentIndex();
    // Rows are counted from 1 here; 0 means no current cell.
    return current.isValid() ? current.row() + 1 : 0;
}

bool TFiche_Repertoire::RowHoldsName(int row) const
{
    // Rows past ShownCount, like row 0, hold no name.
    return row >= 1 && row <= ShownCount();
}

qint32 TFiche_Repertoire::GetRecNumber()
{
    // The list index is the range's first index plus the row, less one: a first index of 40 and
    // row 3 give 42. It is stored even when the row holds no name.
    m_selItemIndex = FirstShown() + SelectedRow() - 1;
    // A row below the names would give the item after the tab's range.
    if (!RowHoldsName(SelectedRow())) return -1;
    return GetNumRec(m_liste.Item(m_selItemIndex));
}

QString TFiche_Repertoire::GetIdentity() const
{
    const int row = SelectedRow() - 1;
    const QString nom = m_model->CellText(row, 1).trimmed();
    const QString prenom = m_model->CellText(row, 2).trimmed();
    // With an empty first name only the last name is given, with no leading space.
    return prenom.isEmpty() ? nom : prenom + QLatin1Char(' ') + nom;
}

bool TFiche_Repertoire::NoSelectedSlip()
{
    // False with a name selected; otherwise a warning is shown and true is returned.
    if (RowHoldsName(SelectedRow())) return false;
    ShowWarning(QStringLiteral("Il n'y a aucune fiche sélectionnée !"));
    return true;
}

void TFiche_Repertoire::MenuEditionEnabled(bool value)
{
    // The tool buttons, menu commands and pop-up items acting on one contact are enabled or
    // disabled together.
    for (const char* name : {"Bouton_Effacer", "Bouton_Visualiser", "Bouton_Modifier", "Bouton_ImprimeFiche",
                             "Bouton_Telephones"})
        ToolButton(QString::fromLatin1(name))->setEnabled(value);
    for (const char* name :
         {"M_Visualiser", "M_Modifier", "M_Dupliquer", "M_Enlever", "M_ImprimeFiche", "M_Telephones",
          "PM_Visualiser", "PM_Modifier", "PM_Dupliquer", "PM_Enlever", "PM_ImprimeFiche", "PM_Telephones"})
        Action(QString::fromLatin1(name))->setEnabled(value);
}

void TFiche_Repertoire::SetHints()
{
    const QString n = GetIdentity();
    // An empty identity, with no name on the current row, gives the general wording.
    const bool named = !n.isEmpty();
    // The name goes on a second line of the hint, with its "de".
    const QString theCard = named ? QStringLiteral("la fiche\n") + WithDe(n) : QStringLiteral("une fiche");
    ToolButton(QStringLiteral("Bouton_Visualiser"))->setToolTip(QStringLiteral("Visualiser ") + theCard);
    ToolButton(QStringLiteral("Bouton_Effacer"))->setToolTip(QStringLiteral("Enlever ") + theCard);
    ToolButton(QStringLiteral("Bouton_Modifier"))->setToolTip(QStringLiteral("Modifier ") + theCard);
    ToolButton(QStringLiteral("Bouton_ImprimeFiche"))->setToolTip(QStringLiteral("Imprimer ") + theCard);
    ToolButton(QStringLiteral("Bouton_Telephones"))
        ->setToolTip(QStringLiteral("Afficher les n° de téléphone") +
                     (named ? QLatin1Char('\n') + WithDe(n) : QStringLiteral(" d'une fiche")));
}

void TFiche_Repertoire::Grille_RepKeyPress(QKeyEvent* event)
{
    // Rows without a name take no key.
    if (!RowHoldsName(SelectedRow())) return; // a key on an empty row does nothing
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        Action(QStringLiteral("PM_Visualiser"))->trigger();
}
