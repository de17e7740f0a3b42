#pragma once

#include "alarmviewer/AlarmHooks.h"
#include "alarmviewer/AlarmItems.h"
#include "desktop/UDrawOnDesk.h"
#include "shared/Settings.h"
#include "shared/widgets/Form.h"

#include <QCursor>
#include <QImage>
#include <QPoint>
#include <QSet>
#include <QWidget>

#include <map>
#include <vector>

class QAction;
class QCheckBox;
class QFrame;
class QLabel;
class QMenu;
class TFiche_ListeRdv;
class TFiche_Pass;
class TFiche_Rdv;
class TKeyOutMemo;
struct TViewerState;
struct UDeclar;

// The viewer's window: the due contact dates, the due memos and the day's
// name days, one category at a time, each reminder paged through and
// dismissable; the dismissals are written and the day's reminders handed to
// the desktop when it closes. A borderless window drawn from its skin,
// dragged by its top bar.
class TF_Alarm : public TForm<QWidget>
{
    Q_OBJECT
public:
    static constexpr int kHelpContext = 5;
    static constexpr int kWidth = 450;
    static constexpr int kHeight = 355;

    enum TCategory
    {
        catBirth,
        catMemo,
        catFete,
    };

    TF_Alarm(UDeclar& d, TViewerState& state, const TAlarmHooks& hooks, QWidget* parent = nullptr);
    ~TF_Alarm() override;

    // The two lists, in their order.
    QStringList BirthItems() const;
    QStringList RdvItems() const;
    int BirthIndex() const { return m_birthIndex; }
    int RdvIndex() const { return m_rdvIndex; }
    // The panel shown: catBirth, catMemo or catFete.
    TCategory Category() const { return m_category; }
    int PassWordTries() const { return m_passWordTries; }

    // The forms of the run, made with the window.
    TFiche_Pass* FichePass() const { return m_fichePass; }
    TFiche_Rdv* FicheRdv() const { return m_ficheRdv; }

    // The commands, as their clicks run them.
    void AButtonLabelClick(QLabel* label);
    void ALabelNavClick(QLabel* label);
    void MontreFiche();
    void AddMemoClick();
    void L_UrlClick();

Q_SIGNALS:
    // The window has closed and written what it had to: the run may end.
    void Closed();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void FormInit();
    void CreateKeyOutMemo();
    void FormShow() override;
    void FormClose();
    void ReadIniFile();
    void WriteIniFile();
    void SetMenuColors(quint8 scheme);
    void FormCenter();
    void PlaceAt(int left, int top);
    void DisplayDate();
    void AddRdv(qint32 startRec);
    void ShowDataBirth(int index);
    void ShowRdv(int index);
    void ShowAlarm(TCategory category);
    void HideAlarms();
    void UpdateBtnForm();
    void UpdateNav();
    void ShowNumEvents();
    void MarkShowValue(bool hide);
    void StrikeCategories();
    void ReportSaveFailures();
    void ShowAlarmOnDesk();
    void ButtonEnter(QLabel* label, bool entered);
    void NavEnter(QLabel* label, bool entered);
    bool PositionIsOurs() const;

    UDeclar& m_d;
    TViewerState& m_state;
    TAlarmHooks m_hooks;

    std::vector<TBirthAlarm> m_births;
    std::vector<TRdvAlarm> m_rdvs;
    // The dismissals that could not be saved so far, told at close.
    std::vector<TSaveFailure> m_saveFailures;
    // The window's settings as read, against which the close writes only what changed.
    TViewerKeys m_keysRead;
    int m_birthIndex = 0;
    int m_rdvIndex = 0;
    TCategory m_category = catFete;
    int m_passWordTries = 0;
    bool m_wwwUrlOk = false;
    bool m_closing = false;
    TOnDeskGeometry m_geometry;

    // Dragging by the top bar.
    bool m_dragging = false;
    QPoint m_pressPoint;
    QCursor m_cursor1;
    QCursor m_cursor2;

    QLabel* m_back = nullptr;
    QLabel* m_formTop = nullptr;
    QLabel* m_url = nullptr;
    QLabel* m_day = nullptr;
    QLabel* m_birth = nullptr;
    QLabel* m_memo = nullptr;
    QLabel* m_fete = nullptr;
    QLabel* m_birthPic[2] = {};
    QLabel* m_memoPic[2] = {};
    QLabel* m_fetePic[2] = {};
    QFrame* m_sBirth = nullptr;
    QFrame* m_sMemo = nullptr;
    QLabel* m_birthNum = nullptr;
    QLabel* m_memoNum = nullptr;
    QFrame* m_sBirthEvent = nullptr;
    QFrame* m_sMemoEvent = nullptr;
    QLabel* m_mark2 = nullptr;
    QFrame* m_pBirth = nullptr;
    QLabel* m_date = nullptr;
    QLabel* m_surlignage = nullptr;
    QLabel* m_description = nullptr;
    QLabel* m_nom = nullptr;
    QLabel* m_prenom = nullptr;
    QLabel* m_age = nullptr;
    QLabel* m_marqueAge = nullptr;
    QLabel* m_previousBirth = nullptr;
    QLabel* m_nextBirth = nullptr;
    QLabel* m_numDate = nullptr;
    QFrame* m_pMemo = nullptr;
    QLabel* m_rdvDate = nullptr;
    QLabel* m_surligne = nullptr;
    QLabel* m_spanRdv = nullptr;
    QLabel* m_rdvLibelle = nullptr;
    QLabel* m_previousMemo = nullptr;
    QLabel* m_nextMemo = nullptr;
    QLabel* m_numRdv = nullptr;
    QFrame* m_pFete = nullptr;
    TKeyOutMemo* m_fetes[2] = {};
    QCheckBox* m_hide = nullptr;
    QLabel* m_mark1 = nullptr;
    QWidget* m_pBirthButtons = nullptr;
    QLabel* m_voir = nullptr;
    QLabel* m_ecrire = nullptr;
    QLabel* m_addMemo = nullptr;
    QLabel* m_fermer = nullptr;
    // Each button's click zone with its pictures and the sound of its hover.
    struct TButtonPictures
    {
        QLabel* Normal = nullptr;
        QLabel* Hot = nullptr;
        QString Sound;
    };
    std::map<const QLabel*, TButtonPictures> m_buttons;
    QSet<QLabel*> m_navs;
    QImage m_pin; // handed to the desktop drawing
    QMenu* m_popup = nullptr;
    QAction* m_pmCenter = nullptr;
    QAction* m_pmShowOnDesk = nullptr;

    TFiche_Pass* m_fichePass = nullptr;
    TFiche_ListeRdv* m_ficheListeRdv = nullptr;
    TFiche_Rdv* m_ficheRdv = nullptr;
};

// Creates the window and the forms of the run, shows it and returns when it
// has closed.
void RunAlarmWindow(UDeclar& d, TViewerState& state, const TAlarmHooks& hooks);
