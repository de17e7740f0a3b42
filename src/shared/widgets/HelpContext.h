#pragma once

#include <functional>

class QObject;
class QWidget;

// Help ids of forms, controls and actions. Every form of both programs
// carries its ids this way; F1 and the title bar's help button open the
// program's help at the id of the control that has the focus, else at the id
// of its nearest parent that has one (the form's own id last).

// Sets the help id of a widget or an action (0: none).
void SetHelpContext(QObject* object, int id);
// The object's own help id; 0 when it has none.
int HelpContext(const QObject* object);
// The widget's own id, else that of its nearest parent that has one; 0 when
// none has.
int InheritedHelpContext(const QWidget* widget);

// Makes F1 (whatever control of Form has the focus) and the title bar's help
// button of Form ask for help. Without Handler, the help opens at the
// inherited id of the focused control (the form's when no control of it has
// the focus), or does nothing when that id is 0. With Handler, Handler is
// called instead (a form with its own rule, such as the main window's).
// F1 on a highlighted item of one of the form's menus opens the help at the
// item's id (an action's id) after closing the menus; an item without one
// asks as above. Returns the filter installed on Form (owned by it).
QObject* InstallFormHelp(QWidget* form, std::function<void()> handler = {});

// The help id that F1 would open for Form now (the inherited id of its
// focused control, else the form's).
int FocusedHelpContext(const QWidget* form);
