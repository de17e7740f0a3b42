/*
 * Provides the edit pop-up menu and the Ctrl-key shortcuts for single-line boxes.
 * AllowedEditActions works out which of the six actions apply to a box, from its state and the
 * clipboard. ShowEditPopup enables the menu's items by matching their object names to those
 * actions, records the box as m_target and pops the menu up. A chosen item, or a shortcut in
 * EditMenuShortCut, then applies its action to m_target, but only while that box still has the
 * focus. The menu's icons are painted in code.
 */
#include "shared/widgets/FEdition.h"

#include "shared/widgets/MoreEdit.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <functional>
#include <optional>

namespace {

// The menu's pictures, drawn at 16 x 16 so that no image file has to ship.
QIcon DrawIcon(const std::function<void(QPainter&)>& draw)
{
    // A new QPixmap's contents are undefined, so the transparent fill leaves only the drawn
    // strokes visible.
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    draw(p);
    // The painter is ended before QIcon takes the pixmap, so the icon holds the finished drawing.
    p.end();
    return QIcon(pixmap);
}

QIcon UndoIcon()
{
    return DrawIcon([](QPainter& p) {
        QPainterPath arc;
        arc.moveTo(4, 7);
        arc.cubicTo(7, 2, 14, 3, 13, 9);
        arc.cubicTo(12.5, 12, 10, 13, 8, 13);
        p.setPen(QPen(QColor(0, 70, 170), 2));
        p.drawPath(arc);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 70, 170));
        p.drawPolygon(QPolygonF({QPointF(1, 4), QPointF(7, 4.5), QPointF(3, 10)}));
    });
}

QIcon CutIcon()
{
    return DrawIcon([](QPainter& p) {
        p.setPen(QPen(QColor(90, 90, 90), 1.5));
        p.drawLine(QPointF(5, 1), QPointF(10, 10));
        p.drawLine(QPointF(11, 1), QPointF(6, 10));
        p.setPen(QPen(QColor(0, 0, 150), 1.5));
        p.drawEllipse(QPointF(4.5, 12.5), 2.5, 2.5);
        p.drawEllipse(QPointF(11.5, 12.5), 2.5, 2.5);
    });
}

void DrawPage(QPainter& p, const QRectF& r)
{
    p.setPen(QPen(QColor(60, 60, 60), 1));
    p.setBrush(Qt::white);
    p.drawRect(r);
    p.setPen(QPen(QColor(0, 0, 150), 1));
    // Text lines run every 2 pixels, from 3 below the top to under 1 above the bottom, inset by 2
    // on either side. For a page 10 high at top 1.5, the bottom is 11.5, so lines fall at y 4.5,
    // 6.5 and 8.5.
    for (qreal y = r.top() + 3; y < r.bottom() - 1; y += 2)
        p.drawLine(QPointF(r.left() + 2, y), QPointF(r.right() - 2, y));
}

QIcon CopyIcon()
{
    return DrawIcon([](QPainter& p) {
        DrawPage(p, QRectF(1.5, 1.5, 8, 10));
        // The second page is drawn after the first and overlaps it, so its white fill hides the
        // first page's lower right.
        DrawPage(p, QRectF(6.5, 4.5, 8, 10));
    });
}

QIcon PasteIcon()
{
    return DrawIcon([](QPainter& p) {
        p.setPen(QPen(QColor(90, 60, 20), 1));
        p.setBrush(QColor(170, 120, 50));
        p.drawRoundedRect(QRectF(1.5, 2.5, 10, 12), 1, 1);
        p.setBrush(QColor(120, 120, 120));
        p.drawRect(QRectF(4.5, 1.5, 4, 2.5));
        DrawPage(p, QRectF(7.5, 6.5, 7, 8.5));
    });
}

QIcon DeleteIcon()
{
    return DrawIcon([](QPainter& p) {
        p.setPen(QPen(QColor(200, 0, 0), 2.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(3, 3), QPointF(13, 13));
        p.drawLine(QPointF(13, 3), QPointF(3, 13));
    });
}

// Items are matched by name, so a caller's own menu may carry further items.
std::optional<TEditAction> ActionOf(const QAction* item)
{
    const QString name = item->objectName();
    static const struct
    {
        const char* Word;
        TEditAction Action;
    } words[] = {{"Defaire", TEditAction::Undo},        {"Copier", TEditAction::Copy},
                 {"Couper", TEditAction::Cut},          {"Supprimer", TEditAction::Delete},
                 {"Selection", TEditAction::SelectAll}, {"Coller", TEditAction::Paste}};
    // Matching is by substring, so "Med_Couper" matches "Couper". The first word in the table
    // found in the name wins. An item that matches no word is left enabled or disabled as it was.
    for (const auto& w : words) {
        if (name.contains(QLatin1String(w.Word))) return w.Action;
    }
    return std::nullopt;
}

void Apply(QLineEdit* edit, TEditAction action)
{
    switch (action) {
    case TEditAction::Undo:
        edit->undo();
        break;
    case TEditAction::Cut:
        edit->cut();
        break;
    case TEditAction::Copy:
        edit->copy();
        break;
    case TEditAction::Paste:
        edit->paste();
        break;
    case TEditAction::Delete:
        edit->del();
        break;
    case TEditAction::SelectAll:
        edit->selectAll();
        break;
    }
}

} // namespace

bool TEditActions::Allows(TEditAction action) const
{
    switch (action) {
    case TEditAction::Undo:
        return Undo;
    case TEditAction::Cut:
        return Cut;
    case TEditAction::Copy:
        return Copy;
    case TEditAction::Paste:
        return Paste;
    case TEditAction::Delete:
        return Delete;
    case TEditAction::SelectAll:
        return SelectAll;
    }
    // Reached only for a value outside the six enumerators.
    return false;
}

bool IsEditableBox(const QLineEdit* edit)
{
    return edit && edit->isEnabled() && !edit->isReadOnly();
}

TEditActions AllowedEditActions(const QLineEdit* edit)
{
    TEditActions a;
    if (!edit) return a;
    const bool editable = IsEditableBox(edit);
    const bool selection = edit->hasSelectedText();
    // Undo, cut, delete and paste need a writable box, while copy needs only a selection, so a
    // read-only box can still copy.
    a.Undo = editable && edit->isUndoAvailable();
    a.Copy = selection;
    a.Cut = editable && selection;
    a.Delete = editable && selection;
    // Select all is offered only while some text is unselected. For "abc" with "ab" selected, 2 !=
    // 3 gives true; with all three selected it gives false, and an empty box gives false.
    a.SelectAll = !edit->text().isEmpty() && edit->selectedText().size() != edit->text().size();
    const QMimeData* clip = QGuiApplication::clipboard()->mimeData();
    a.Paste = editable && clip && clip->hasText();
    // On a TMoreEdit, paste is further limited to clipboard text that IsPastableText accepts.
    if (a.Paste && qobject_cast<const TMoreEdit*>(edit)) a.Paste = TMoreEdit::IsPastableText(clip->text());
    return a;
}

TF_Edition::TF_Edition(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("F_Edition"));
    // The order of this list gives the image indexes used below: 0 undo, 1 cut, 2 copy, 3 paste, 4
    // delete; -1 means no icon.
    ImageList1 = {UndoIcon(), CutIcon(), CopyIcon(), PasteIcon(), DeleteIcon()};

    EdPopup = new QMenu(this);
    EdPopup->setObjectName(QStringLiteral("EdPopup"));
    const auto add = [this](const char* name, const QString& caption, int image, TEditAction action) {
        QAction* item = EdPopup->addAction(caption);
        item->setObjectName(QLatin1String(name));
        if (image >= 0) item->setIcon(ImageList1.at(image));
        // Each item goes through Perform, which acts only on a target that still has the focus.
        connect(item, &QAction::triggered, this, [this, action] { Perform(action); });
        return item;
    };
    Med_Defaire = add("Med_Defaire", QStringLiteral("&Défaire"), 0, TEditAction::Undo);
    EdPopup->addSeparator();
    Med_Couper = add("Med_Couper", QStringLiteral("&Couper"), 1, TEditAction::Cut);
    Med_Copier = add("Med_Copier", QStringLiteral("Co&pier"), 2, TEditAction::Copy);
    Med_Coller = add("Med_Coller", QStringLiteral("C&oller"), 3, TEditAction::Paste);
    EdPopup->addSeparator();
    Med_Supprimer = add("Med_Supprimer", QStringLiteral("Supprimer"), 4, TEditAction::Delete);
    Med_Selection = add("Med_Selection", QStringLiteral("Sélectionner tout"), -1, TEditAction::SelectAll);
}

void TF_Edition::ShowEditPopup(QMenu* menu, QLineEdit* edit, int x, int y)
{
    if (!menu || !edit) return;
    const TEditActions allowed = AllowedEditActions(edit);
    bool any = false;
    for (QAction* item : menu->actions()) {
        if (item->isSeparator()) continue;
        if (const auto action = ActionOf(item)) item->setEnabled(allowed.Allows(*action));
        // Items with no matching action keep their state and still count towards Any.
        any = any || item->isEnabled();
    }
    // When no item is enabled, the menu is not shown and the previous target is kept.
    if (!any) return;
    m_target = edit;
    // A menu asked for from the keyboard opens at the box's top-right corner, (width, 0).
    const QPoint at = x < 0 ? QPoint(edit->width(), 0) : QPoint(x, y);
    menu->popup(edit->mapToGlobal(at));
}

void TF_Edition::EditMenuShortCut(int& key, Qt::KeyboardModifiers shift)
{
    // Only Ctrl alone counts: Ctrl+Shift+C is ignored. The target must also still have the focus.
    if (!m_target || shift != Qt::ControlModifier || !m_target->hasFocus()) return;
    TEditAction action;
    bool moreEditOnly = true;
    switch (key) {
    case Qt::Key_A:
        action = TEditAction::SelectAll;
        moreEditOnly = false;
        break;
    case Qt::Key_U:
        action = TEditAction::Undo;
        moreEditOnly = false;
        break;
    case Qt::Key_C:
        action = TEditAction::Copy;
        break;
    case Qt::Key_X:
        action = TEditAction::Cut;
        break;
    case Qt::Key_V:
        action = TEditAction::Paste;
        break;
    default:
        return;
    }
    // Other boxes handle the clipboard keys themselves.
    if (moreEditOnly && !qobject_cast<TMoreEdit*>(m_target.data())) return;
    // A recognised key is refused when the box does not allow the action, such as Ctrl+X on a
    // read-only box, and the key is then left unchanged.
    if (!AllowedEditActions(m_target).Allows(action)) return;
    Apply(m_target, action);
    // Setting the key to 0 tells the caller the key was used.
    key = 0;
}

void TF_Edition::AttachEditPopup(QLineEdit* edit)
{
    if (edit) edit->installEventFilter(this);
}

bool TF_Edition::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ContextMenu) {
        if (auto* edit = qobject_cast<QLineEdit*>(watched)) {
            auto* request = static_cast<QContextMenuEvent*>(event);
            // A menu key press gives -1, which ShowEditPopup turns into the top-right corner.
            if (request->reason() == QContextMenuEvent::Keyboard)
                ShowEditPopup(EdPopup, edit, -1, -1);
            else
                ShowEditPopup(EdPopup, edit, request->pos().x(), request->pos().y());
            request->accept();
            // Returning true stops the box from showing its own context menu.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

QLineEdit* TF_Edition::FocusedTarget()
{
    // A target that lost the focus is dropped for good, so a later menu item or shortcut does
    // nothing until ShowEditPopup sets a new one.
    if (m_target && !m_target->hasFocus()) m_target = nullptr;
    return m_target;
}

void TF_Edition::Perform(TEditAction action)
{
    if (QLineEdit* edit = FocusedTarget()) Apply(edit, action);
}
