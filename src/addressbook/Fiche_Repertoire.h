#pragma once

#include "shared/ListeNoms.h"

#include <QDateTime>
#include <QHash>
#include <QMainWindow>
#include <QString>

#include <functional>
#include <memory>

class QAction;
class QLabel;
class QMenu;
class QMenuBar;
class QTabBar;
class QTableView;
class QToolBar;
class QToolButton;
class TFiche_Repertoire;
class TGrilleModel;
class TF_Edition;
struct UDeclar;

// Where the main window finds the program's files and the user's folders.
struct TRepertoireEnv
{
    QString ExeDir;       // the program folder
    QString DocumentsDir; // the user's documents folder; empty when there is none
    QString DataLocation; // the user's data location, used when there is no documents folder
};

// Steps of the main window's creation and first activation that belong to
// windows and services built elsewhere. Each is called at its place when it
// is set; an empty one is left out, and nothing stands in for it.
struct TRepertoireHooks
{
    // At creation, before the settings are read: sets up the printer; the
    // result is PrinterOk.
    std::function<bool(UDeclar&)> CreatePrinter;
    // At creation, once the settings are read: the alarm viewer's autostart
    // entry.
    std::function<void(UDeclar&)> CreateAutoRunKey;
    // After the country dialog: the contact card rebuilds its address layout.
    std::function<void()> CreateAdresseZone;
    // First activation, after the country is set, when an old-format contact
    // file exists: converts it; false when it failed (the activation ends there).
    std::function<bool(TFiche_Repertoire&)> MisaAjourNouvelleVersion;
    // First activation, once the password file is checked and a password is
    // set: shows the password entry once, centred on the main window, with
    // the tries left after this one; returns its modal result (mrOk,
    // mrCancel). Without it private contacts stay locked.
    std::function<int(TFiche_Repertoire&, int triesLeft)> AskPassWord;
};

// The address book's main window: menu bar with the maker's logo, tool bar
// with the counter of names, letter tabs and the grid of names. Its width is
// fixed, its height can only be reduced from the laid-out height.
class TFiche_Repertoire : public QMainWindow
{
    Q_OBJECT
public:
    static constexpr int kFormWidth = 565;
    static constexpr int kMinFormHeight = 190;

    TFiche_Repertoire(UDeclar& d, const TRepertoireEnv& env, TRepertoireHooks hooks = {},
                      QWidget* parent = nullptr);
    ~TFiche_Repertoire() override;

    UDeclar& Decl() { return m_d; }
    int MinFormHeight() const { return m_minFormHeight; }
    int MaxFormHeight() const { return m_maxFormHeight; }
    bool OldFileExists() const { return m_oldFileExists; }
    // The first activation's steps have all run (or ended early).
    bool FirstActivationDone() const { return m_activationDone; }

    // Builds, while the splash waits, the name lists that the first
    // activation may show (with and without the private contacts, since its
    // password prompt decides), so that the list shows as soon as the window
    // does. The first activation takes the one it needs, unless the contact
    // file changed meanwhile or an old file is to be converted first.
    void PrepareListeNoms();

    // Actions, tool buttons and pop-up items by their names ("M_Quitter",
    // "Bouton_Ajouter", "PM_Visualiser").
    QAction* Action(const QString& name) const { return m_actions.value(name, nullptr); }
    QToolButton* ToolButton(const QString& name) const { return m_buttons.value(name, nullptr); }
    QMenu* PopupMenu1() const { return m_popup; }

    // Runs Command from every place that starts the menu command Name
    // ("M_Telephones"): the menu action, and its grid pop-up item and tool
    // button where it has them (PM_Telephones, Bouton_Telephones). This is
    // the one call a window's command needs; the connection ends with
    // Context (the main window when null). A command left unconnected stays
    // visible and does nothing.
    void ConnectCommand(const QString& name, QObject* context, std::function<void()> command);
    void ConnectCommand(const QString& name, std::function<void()> command)
    {
        ConnectCommand(name, nullptr, std::move(command));
    }
    QTableView* Grille_Rep() const { return m_grid; }
    QTabBar* TabControl1() const { return m_tabs; }
    QLabel* L_NumFiches() const { return m_numFiches; }
    // The shared edit menu of the data-entry windows; created by the start
    // right after the main window, and living as long as it.
    void CreateF_Edition();
    TF_Edition* F_Edition() const { return m_edition; }

    // "Configuration du logiciel": the options dialog, centred; the colours
    // follow the options when it closes with OK.
    void M_ConfigLogicielClick();
    // The phone view of the selected contact, centred.
    void PM_TelephonesClick();
    // The reverse phone search, centred.
    void M_SearchNumberExecute();
    // The upcoming events.
    void M_ShowDatesExecute();
    // The logo opens the maker's web site; a failure is reported.
    void I_LogoClick();

    // The check mark of "Afficher les fêtes au démarrage": [Options] ShowDay.
    bool ShowDay() const;

    // The help id the grid carries now (it follows the mouse over the tool bar).
    int GridHelpContext() const;

    void SetPath();
    void InitHelp();
    static bool IsHelpContext(int id);
    bool FormHelp(int data);
    void FormKeyDown(int key);
    void SetMenuColors(quint8 scheme);
    void UpDateColors();
    [[nodiscard]] bool OuvreFichiers();
    [[nodiscard]] bool OuvreFichiersPerso();
    void FermeFichiersPerso();
    void ActiveCountry();
    void AfficheAstuce(bool show);
    void FormActivate();
    // After a restore: the re-read settings and the colours that follow them.
    void MiseAjourIni();
    // The password entry, asked until it is right, cancelled or the tries
    // are spent; PrivateAccess follows its result. Without the password
    // dialog, private contacts stay locked.
    void DemandePassWord();
    // The commands that need the private contacts (password change,
    // recovery, purge) enabled exactly when they are accessible.
    void EnablePrivateCommands();

    // ---- The name list, the letter tabs and the grid ----
    TListeNoms& ListeNoms() { return m_liste; }
    TGrilleModel* GridModel() const { return m_model; }
    void CreateGrid();
    // Rebuilds the name list from the contact file; false when a read failed.
    [[nodiscard]] bool MiseAjourListeNoms();
    void AfficheListe(QChar first, QChar last);
    void EffaceGrille();
    // Shows the current tab's range again from its first row; every command
    // that changes the name list calls it.
    void ListUpDate();
    qint32 ShownCount() const;
    qint32 FirstShown() const;
    qint32 LastShown() const { return m_lastShown; }
    qint32 SelItemIndex() const { return m_selItemIndex; }
    // The selected row, counted from 1 below the header row.
    int SelectedRow() const;
    bool RowHoldsName(int row) const;
    // The record number (NumFiche) of the selected contact; -1 when the row
    // holds no name.
    qint32 GetRecNumber();
    // First name and last name of the selected row, for messages and captions.
    QString GetIdentity() const;
    // Warns and returns true when the selected row holds no name.
    bool NoSelectedSlip();
    // Enables the commands that act on the selected contact.
    void MenuEditionEnabled(bool value);
    // The tool-bar hints that name the selected contact.
    void SetHints();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildActions();
    void BuildMenus(QMenuBar* bar);
    void BuildToolBar(QToolBar* bar);
    void BuildPopup();
    void FormCreate();
    void FirstActivationSteps();
    void OpenHelp(int id);
    void SetHeaderColors();
    void FitPhoneColumns();
    void Grille_RepKeyPress(QKeyEvent* event);

    UDeclar& m_d;
    TRepertoireEnv m_env;
    TRepertoireHooks m_hooks;
    int m_minFormHeight = kMinFormHeight;
    int m_maxFormHeight = 0;
    bool m_oldFileExists = false;
    bool m_activated = false;
    bool m_activationDone = false;

    QHash<QString, QAction*> m_actions;
    QHash<QString, QToolButton*> m_buttons;
    QMenuBar* m_menuBar = nullptr;
    QToolBar* m_toolBar = nullptr;
    QWidget* m_menuPanel = nullptr;
    QMenu* m_popup = nullptr;
    QTabBar* m_tabs = nullptr;
    QTableView* m_grid = nullptr;
    QLabel* m_numFiches = nullptr;
    QLabel* m_logo = nullptr;
    TF_Edition* m_edition = nullptr;
    TListeNoms m_liste;
    // The lists PrepareListeNoms built, and the contact file they were built from.
    struct TPreparedLists
    {
        TListeNoms WithPrivate;
        TListeNoms WithoutPrivate;
        qint64 FileSize = -1;
        QDateTime FileModified;
    };
    std::unique_ptr<TPreparedLists> m_prepared;
    TGrilleModel* m_model = nullptr;
    qint32 m_lastShown = -1;
    qint32 m_selItemIndex = 0;
};
