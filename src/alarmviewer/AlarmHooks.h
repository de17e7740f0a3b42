#pragma once

#include "alarmviewer/AlarmItems.h"
#include "shared/Records.h"

#include <QString>
#include <QtGlobal>

#include <functional>

class QWidget;
struct UDeclar;

// What the alarm window calls for the e-mail to a contact and for the
// contact's read-only sheet. The viewer's start connects them (see
// ViewerProgramHooks); a hook left empty makes its button do nothing.
struct TAlarmHooks
{
    // Writes to the contact of the date-index entry numDate, from the
    // template of the entry's kind of date; Listed is the entry as the window
    // listed it, which the entry must still be, for the same person.
    std::function<void(UDeclar&, qint32 numDate, QWidget* parent, const TBirthAlarm* listed)> Ecrire;

    // Shows the contact at record index recIndex of the contact file (its
    // NumFiche - 1) read-only and modally, with the caption given, and
    // returns when the user has closed it.
    std::function<void(UDeclar&, qint32 recIndex, const QString& caption, QWidget* parent)> ShowDataSheet;
};
