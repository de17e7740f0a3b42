#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QKeyEvent;
class QTableWidget;
class QWidget;

// Keyboard, placement and cursor helpers of the program's windows.

// Enter as Tab in data-entry windows: for Return or Enter (without Ctrl or
// Alt) the key is swallowed and a Tab is posted to Window, so the focus moves
// to the next control in tab order. Returns true when the key was swallowed;
// other keys pass unchanged (false).
bool EnterAsTab(QWidget* window, QKeyEvent* event);

// Applies EnterAsTab to every key pressed in Window or its controls before
// they see it, for Window's lifetime; Enter on a focused button still
// presses that button.
void InstallEnterAsTab(QWidget* window);

// Form placed with its top-left corner at RefForm's client origin + half of
// (RefForm's client size - Form's size), each half truncated toward zero;
// Form's own placement is switched off. A form not yet shown is measured at
// the size its layout will give it.
void CenterOnForm(const QWidget* refForm, QWidget* form);
// The same, centred in the screen's work area (the desktop minus panels).
void CenterOnScreen(QWidget* form);
// Where a window of Size placed at At goes so that it lies inside Area (a
// screen's work area): moved back in from the right and bottom edges, then
// from the left and top ones, which win for a window larger than Area.
QPoint InsideArea(const QRect& area, QPoint at, QSize size);

// Form moved inside its screen's work area where it stands partly outside
// it (measured at the size its layout will give it, also before showing).
void KeepInsideScreen(QWidget* form);

// Window at least as wide as its title bar needs for the whole title, its
// picture and its buttons: window managers cut a longer title in the middle.
void KeepTitleWhole(QWidget* window);
// The width KeepTitleWhole gives at least.
int WholeTitleWidth(const QWidget* window);

// The hand cursor exists on every desktop Qt supports: always true.
bool LoadHandCursor();

// Empties every single-line and multi-line edit box of Form.
void ClearEdits(QWidget* form);

// Empties every cell of the rows FromRow to the last; nothing when FromRow is
// beyond the last row.
void ClearGridRows(QTableWidget* grid, int fromRow);
