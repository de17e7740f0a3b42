#pragma once

#include "shared/widgets/Form.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QPushButton;

// "Détails": the small borderless pop-up of the memo list with a memo's
// "don't show again" and "keep the weekday" settings.
class TFiche_MoreRdv : public TForm<QDialog>
{
    Q_OBJECT
public:
    static constexpr int kWidth = 292;
    static constexpr int kHeight = 80;

    explicit TFiche_MoreRdv(QWidget* parent = nullptr);

    // Fills the controls: Hidden ticks "Ne plus afficher"; the kept weekday
    // can be ticked only when SameDayEnabled, and ADay (1 Monday .. 7
    // Sunday) is shown only then (0: no weekday shown).
    void SetData(bool hidden, bool sameDayEnabled, bool isSameDay, int aDay);

    // The memo is shown: "Ne plus afficher" not ticked.
    bool GetShow() const;
    // The weekday is kept: its box ticked and enabled.
    bool GetIsSameDay() const;
    // The weekday shown, 1 Monday .. 7 Sunday; 0 when none is shown.
    int GetADay() const;

protected:
    void FormShow() override;

private:
    QCheckBox* m_show = nullptr;
    QCheckBox* m_sameDay = nullptr;
    QComboBox* m_days = nullptr;
};
