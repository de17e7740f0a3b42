#pragma once

#include <QImage>
#include <QSize>
#include <QString>

// The alarm window's skin, drawn in code: the window's shaped background,
// its top bar, the category and action buttons in their normal and hot
// states, the marks, the highlights and the two drag cursors. Transparent
// pixels lie outside the window's shape.
enum class TAlarmPicture
{
    BackGrnd, // 450 x 355, the window's shape
    FormTop,  // 380 x 24, the top bar
    Birth,    // category buttons, 100 x 44
    BirthHot,
    Memo,
    MemoHot,
    Fete,
    FeteHot,
    VoirOff, // action buttons, 58 x 44
    VoirOn,
    EcrireOff,
    EcrireOn,
    AddMemoOff,
    AddMemoOn,
    FermerOff,
    FermerOn,
    Mark1,      // 16 x 16, beside the ticked "Ne plus afficher"
    Mark2,      // 20 x 10, over the chosen category
    MarqueAge,  // 22 x 22, before the age
    Surlignage, // 200 x 22, behind "AUJOURD'HUI"
    Cursor1,    // 32 x 32, over the top bar
    Cursor2,    // 32 x 32, while dragging
};

QSize AlarmPictureSize(TAlarmPicture picture);
// The picture at its size times DevicePixelRatio (set on the image).
QImage AlarmPicture(TAlarmPicture picture, qreal devicePixelRatio = 1.0);
