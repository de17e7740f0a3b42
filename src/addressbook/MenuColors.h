#pragma once

#include "shared/UDeclar.h"
#include "shared/gui/Colors.h"

#include <QPalette>
#include <QString>
#include <QStringList>

// The seven colour schemes of the menu bar, its menus and the grid's
// selected row. A colour is either fixed ($00BBGGRR) or one of the desktop's
// own colours, taken from the palette when the scheme is applied.
struct TSchemeColor
{
    TColor Fixed = 0;
    bool System = false;
    QPalette::ColorRole Role = QPalette::Button;

    QColor Resolve(const QPalette& palette) const
    {
        return System ? palette.color(QPalette::Active, Role) : TColorToQColor(Fixed);
    }
};

struct TMenuColorScheme
{
    QString Name; // as the options dialog lists it
    TSchemeColor Bar;
    TSchemeColor SelectedItem;
    TSchemeColor ButtonFrame;
    TSchemeColor ButtonFill;
    TSchemeColor SelectedFont;
};

// Scheme S; any S above 6 is scheme 0 ("Défaut").
const TMenuColorScheme& MenuColorScheme(quint8 s);

// The names of schemes 0..6 in order.
QStringList MenuColorNames();

// The style sheet that paints the menu bar, its menus and the tool bar in a
// scheme.
QString MenuStyleSheet(const TMenuColorScheme& scheme, const QPalette& palette);
