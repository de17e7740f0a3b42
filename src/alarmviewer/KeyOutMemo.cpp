/*
 * Makes a read-only plain text view that swallows typed characters, mouse clicks and the context
 * menu by accepting them without passing them on. The wheel and the scroll bar still scroll it.
 * FreeKeyOutMemo deletes every such memo under a widget.
 */
#include "alarmviewer/KeyOutMemo.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>

TKeyOutMemo::TKeyOutMemo(QWidget* parent) : QPlainTextEdit(parent)
{
    setReadOnly(true);
    setTextInteractionFlags(Qt::NoTextInteraction);
    setFocusPolicy(Qt::NoFocus);
}

void TKeyOutMemo::keyPressEvent(QKeyEvent* event)
{
    // Keys without text, such as arrows, still reach the base class.
    if (!event->text().isEmpty()) {
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void TKeyOutMemo::mousePressEvent(QMouseEvent* event)
{
    event->accept();
}

void TKeyOutMemo::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
}

void TKeyOutMemo::mouseDoubleClickEvent(QMouseEvent* event)
{
    event->accept();
}

void TKeyOutMemo::contextMenuEvent(QContextMenuEvent* event)
{
    event->accept();
}

void FreeKeyOutMemo(QWidget* owner)
{
    // findChildren searches recursively, so memos held by nested children are freed as well.
    const QList<TKeyOutMemo*> memos = owner->findChildren<TKeyOutMemo*>();
    for (auto it = memos.crbegin(); it != memos.crend(); ++it)
        delete *it;
}
