/*
 * Holds the seven menu colour schemes in a table that is built once and indexed by scheme number.
 * Each colour is either a fixed value or a palette role, and the role is read from the palette
 * only when the scheme is applied. MenuStyleSheet resolves the five colours of a scheme and fills
 * a single style-sheet template with them.
 */
#include "addressbook/MenuColors.h"

#include <array>

namespace {

// The role is never read when System is false, so Button only fills the field.
TSchemeColor Fixed(TColor c)
{
    return TSchemeColor{c, false, QPalette::Button};
}
// The fixed value 0 is never read, because Resolve takes the palette colour.
TSchemeColor System(QPalette::ColorRole role)
{
    return TSchemeColor{0, true, role};
}

// "Menu bar" and "menu highlight" of the desktop are the palette's window and
// highlight colours here.
const std::array<TMenuColorScheme, 7>& Schemes()
{
    // Built on the first call. A scheme's position in this table is the number MenuColorScheme
    // takes. Scheme 0 takes its bar colour from the palette and fixes the rest; scheme 6 takes
    // every colour from the palette.
    static const std::array<TMenuColorScheme, 7> schemes = {{
        {QStringLiteral("Défaut"), System(QPalette::Button), Fixed(0xFFD0D1), Fixed(0x805050),
         Fixed(0xFFFFFF), Fixed(0x000000)},
        {QStringLiteral("Lilas"), Fixed(0xEAB9D1), Fixed(0xFAE6E6), Fixed(0x805050), Fixed(0xE78585),
         Fixed(0x674141)},
        {QStringLiteral("Désert"), Fixed(0xAAD5FF), Fixed(0xCBE6F3), Fixed(0x18516B), Fixed(0x65ADE2),
         Fixed(0x164A63)},
        {QStringLiteral("Vert olive"), Fixed(0xD8E9EC), Fixed(0x96CDC3), Fixed(0x508278), Fixed(0xC8F5EB),
         Fixed(0x000000)},
        {QStringLiteral("Métal"), Fixed(0xC9BBAF), Fixed(0xE9DBDA), Fixed(0x614545), Fixed(0xF8F8F8),
         Fixed(0x000000)},
        {QStringLiteral("Bronze "), Fixed(0xB4C8D7), Fixed(0xBCDECF), Fixed(0x367056), Fixed(0x9DFFB0),
         Fixed(0x000000)},
        {QStringLiteral("Windows"), System(QPalette::Window), System(QPalette::Highlight),
         System(QPalette::Highlight), System(QPalette::Highlight), System(QPalette::HighlightedText)},
    }};
    return schemes;
}

} // namespace

const TMenuColorScheme& MenuColorScheme(quint8 s)
{
    // A quint8 cannot be negative, so only values above 6 need the fallback: 9 gives "Défaut".
    return Schemes()[s > 6 ? 0 : s];
}

QStringList MenuColorNames()
{
    QStringList names;
    // The names come out in table order, so a name's position in the list is its scheme number.
    for (const TMenuColorScheme& scheme : Schemes())
        names << scheme.Name;
    return names;
}

QString MenuStyleSheet(const TMenuColorScheme& scheme, const QPalette& palette)
{
    // name() gives the colour as "#rrggbb", a form the style sheet accepts.
    const QString bar = scheme.Bar.Resolve(palette).name();
    const QString item = scheme.SelectedItem.Resolve(palette).name();
    const QString frame = scheme.ButtonFrame.Resolve(palette).name();
    const QString fill = scheme.ButtonFill.Resolve(palette).name();
    const QString font = scheme.SelectedFont.Resolve(palette).name();
    // %1 colours the menu bar and the tool bar. %2 is the selected menu item. %3 and %4 are the
    // frame and fill of a hovered or pressed bar item. %5 is the text colour of both selections.
    return QStringLiteral("QMenuBar { background: %1; }"
                          "QMenuBar::item { background: transparent; padding: 3px 6px; }"
                          "QMenuBar::item:selected, QMenuBar::item:pressed"
                          " { background: %4; border: 1px solid %3; color: %5; }"
                          "QMenu::item:selected { background: %2; color: %5; }"
                          "QToolBar { background: %1; border: none; }")
        .arg(bar, item, frame, fill, font);
}
