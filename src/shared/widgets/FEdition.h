#pragma once

// The shared edit menu: a hidden form created at program start that owns the
// pop-up menu offered on the contact card's edit boxes, and the Ctrl-key
// shortcuts that act on the box the menu was last shown for.

#include <QIcon>
#include <QLineEdit>
#include <QList>
#include <QPointer>
#include <QWidget>

class QAction;
class QLineEdit;
class QMenu;

enum class TEditAction
{
    Undo,
    Cut,
    Copy,
    Paste,
    Delete,
    SelectAll
};

// What the edit menu may do for one edit box.
struct TEditActions
{
    bool Allows(TEditAction action) const;

    bool Undo = false;
    bool Copy = false;
    bool Cut = false;
    bool Delete = false;
    bool SelectAll = false;
    bool Paste = false;
};

// Only enabled, writable single-line boxes can be edited from the menu.
bool IsEditableBox(const QLineEdit* edit);
// The enabling rules of the menu for Edit, with the clipboard as it is now.
TEditActions AllowedEditActions(const QLineEdit* edit);

class TF_Edition : public QWidget
{
    Q_OBJECT

public:
    explicit TF_Edition(QWidget* parent = nullptr);

    // Enables the items of Menu for Edit; when one is enabled, Edit becomes
    // the target box and Menu pops up at (X, Y) in Edit's coordinates, or at
    // its top-right corner when X is negative (asked for from the keyboard).
    void ShowEditPopup(QMenu* menu, QLineEdit* edit, int x, int y);

    // For a window's key handler seeing keys before its controls: Ctrl+A,
    // Ctrl+U and, on a TMoreEdit, Ctrl+C, Ctrl+X and Ctrl+V act on the focused
    // target box. A key acted on is set to 0.
    void EditMenuShortCut(int& key, Qt::KeyboardModifiers shift);

    // Offers EdPopup instead of the box's own context menu.
    void AttachEditPopup(QLineEdit* edit);

    // The box the menu was last shown for, or null.
    QLineEdit* Target() const { return m_target; }

    QList<QIcon> ImageList1;
    QMenu* EdPopup = nullptr;
    QAction* Med_Defaire = nullptr;
    QAction* Med_Couper = nullptr;
    QAction* Med_Copier = nullptr;
    QAction* Med_Coller = nullptr;
    QAction* Med_Supprimer = nullptr;
    QAction* Med_Selection = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The target while it still has the focus; a target that lost it is forgotten.
    QLineEdit* FocusedTarget();
    void Perform(TEditAction action);

    QPointer<QLineEdit> m_target;
};
