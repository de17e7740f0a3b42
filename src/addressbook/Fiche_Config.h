#pragma once

#include "shared/UDeclar.h"
#include "shared/widgets/Form.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QSlider;
class QToolButton;
class TMoreEdit;

// "Configuration du logiciel": the options the settings file holds, edited
// in memory (the grid's title colours, the menu colour scheme, the automatic
// formatting of names, first names and phones, the default alarm leads of a
// new contact, the day's alarms on the desktop, the sounds). The controls are
// loaded from the options each time it is shown and stored back only by OK;
// the file itself is written by the main window at close. Its desktop button
// opens the desktop display's own configuration, which saves itself.
class TFiche_Config : public TForm<QDialog>
{
    Q_OBJECT
public:
    // MainWindow is kept out of sight with this dialog while the desktop
    // display's configuration is open.
    TFiche_Config(UDeclar& d, QWidget* mainWindow, QWidget* parent = nullptr);

    // One row of default leads: its track bar, its number box and its label.
    enum TLeadRow
    {
        lrBirthDay,
        lrSaintsDay,
        lrOther,
    };

    void InitHelp();
    // Loads the controls from the options.
    void FormShow() override;
    // The row's number box shows the bar's position.
    void ATrackBarChange(TLeadRow row);
    // The row's label agrees with the number in its box.
    void AnEditChange(TLeadRow row);
    void L_ColTextClick();
    void L_ColFondClick();
    // The box was clicked: a sound tells what it now means, sounds on or off.
    void CB_PLaySoundClick();
    void B_CfgShowOnDeskClick();
    void B_OkClick();
    void B_CancelClick();

    // The sample's background and the text colour the labels show.
    TColor SampleBackColor() const;
    TColor SampleTextColor() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* BuildLeadRow(TLeadRow row, const QString& caption, const char* bar, const char* edit,
                          const char* label);
    void SetSampleColors(TColor back, TColor text);
    // The platform's colour chooser starting at Color; false when the user cancels.
    bool ChooseColor(TColor& color);

    UDeclar& m_d;
    QWidget* m_mainWindow;
    QFrame* m_color = nullptr;
    QLabel* m_colText = nullptr;
    QLabel* m_colFond = nullptr;
    QComboBox* m_menuColors = nullptr;
    QCheckBox* m_unformatName = nullptr;
    QCheckBox* m_unformatFirstName = nullptr;
    QCheckBox* m_unformatTel = nullptr;
    QSlider* m_bars[kContactDates] = {};
    TMoreEdit* m_edits[kContactDates] = {};
    QLabel* m_labels[kContactDates] = {};
    QCheckBox* m_showOnDesk = nullptr;
    QToolButton* m_cfgShowOnDesk = nullptr;
    QCheckBox* m_playSound = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
    TColor m_backColor = 0;
    TColor m_textColor = 0;
};
