#pragma once

#include "desktop/UDrawOnDesk.h"
#include "platform/Hook.h"
#include "shared/widgets/Form.h"

#include <QDialog>
#include <QList>
#include <QPointer>

class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QTabWidget;
class TF_PosAlarm;
class TMoreEdit;

// "Configuration pour l'affichage sur le bureau": where the day's note is
// drawn on the wallpaper, its colours and its font, with a preview on the
// real desktop. Edits d's [OnDesk] options in place while it is open; Valider
// writes them to the settings file, any other way out puts them back.
//
// The options dialog opens it with
//     ShowCfgShwOnDsk(d, optionsDialog, mainWindow);
class TF_CfgShwOnDsk : public TForm<QDialog>
{
    Q_OBJECT

public:
    explicit TF_CfgShwOnDsk(UDeclar& d, QWidget* parent = nullptr);
    ~TF_CfgShwOnDsk() override;

    // Windows kept out of sight while this dialog is open (the main window
    // and the options dialog), so that the desktop shows; they come back
    // whichever way the dialog closes.
    void SetWindowsToHide(const QList<QWidget*>& windows);

    // The background colour of CB_MemoColor's item into Color: true for the
    // seven named colours, false (and the custom colour) for "Autres couleurs...".
    bool GetMemoColor(TColor& color) const;
    // Selects Color's item: the first named colour equal to it, else the last.
    void SetMemoColor(TColor color);
    // The selected preset, 0..9 (an item outside 0..8 is 9).
    int GetMemoPos() const;
    // The margins typed in E_StepHz and E_StepVert.
    void GetMemoStep(qint32& stepHz, qint32& stepVert) const;
    // Only the boxes that the selected preset uses are enabled.
    void EnableEdits();
    // Writes [OnDesk]; false (and Error) when the settings file cannot be written.
    [[nodiscard]] bool IniUpdate(QString* error = nullptr);
    void SetLabelsColor();
    void SetLabelsFontName(const QString& fontName);
    // Draws the preview note on the desktop.
    void ShowAlarmOnDesk();
    // X, Y moved into the work area for a window of the geometry's size.
    static void AdjusteToWorkArea(int x, int y, QPoint& point, const TOnDeskGeometry& geometry);

    TF_PosAlarm* PosAlarm() const { return m_posAlarm; }
    const TOnDeskGeometry& WorkingGeometry() const { return m_geom; }

    // The drawing and the restoring the dialog calls: DrawMemoOnDesk and
    // RestoreWallpaper unless replaced (tests record them).
    using TDrawer = TDeskStatus(UDeclar&, const QString&, const QStringList&, const TOnDeskGeometry&,
                                const QImage&);
    static platform::THook<TDrawer>& Drawer();
    static platform::THook<bool(const UDeclar&)>& Restorer();

    // The colours of CB_MemoColor's named items, by index.
    static TColor PresetColor(int index);

public Q_SLOTS:
    void done(int result) override;

protected:
    void FormShow() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildPositionPage(QWidget* page);
    void BuildColorsPage(QWidget* page);
    void ChooseOtherColor();
    void ChooseLabelColor(QLabel* label);
    void FontLeft();
    // The working geometry from the edits, its anchor from Preset.
    void TakePreset(int preset);
    void Preview();
    void Validate();
    void VisualPlacement();
    void ReadEdits();
    void ShowEdits();
    void SetVisibleWindows(bool visible);

    UDeclar& m_d;
    TF_PosAlarm* m_posAlarm;
    QTabWidget* m_pages;
    QComboBox* m_memoPos;
    QPushButton* m_visualPos;
    TMoreEdit* m_stepHz;
    TMoreEdit* m_stepVert;
    TMoreEdit* m_posX;
    TMoreEdit* m_posY;
    QLabel* m_lStepHz;
    QLabel* m_lStepVert;
    QLabel* m_lPosX;
    QLabel* m_lPosY;
    QComboBox* m_memoColor;
    QComboBox* m_fontName;
    QFrame* m_labelsPanel;
    QLabel* m_birth;
    QLabel* m_days;
    QLabel* m_other;
    QLabel* m_rdv;
    QLabel* m_pin;

    TOnDeskGeometry m_geom;
    TOnDeskGeometry m_savedGeom;
    TColor m_savedBk = 0;
    TColor m_savedColors[4] = {};
    QString m_savedFont;
    bool m_preview = false;
    QList<QPointer<QWidget>> m_windowsToHide;
    QList<QPointer<QWidget>> m_hidden;      // hidden while open
    QList<QPointer<QWidget>> m_transparent; // modal dialogs: hiding would end them
};

// Creates the dialog over OptionsDialog (centred on it), keeps OptionsDialog
// and MainWindow out of sight while it is open, and returns its result.
int ShowCfgShwOnDsk(UDeclar& d, QWidget* optionsDialog, QWidget* mainWindow);
