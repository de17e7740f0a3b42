#pragma once

#include <QPlainTextEdit>

// A multi-line text that can be read and scrolled but neither edited,
// selected nor clicked: typed characters and the mouse buttons are
// swallowed; the wheel, the scroll bar and every other event work as usual.
class TKeyOutMemo : public QPlainTextEdit
{
public:
    explicit TKeyOutMemo(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
};

// Frees every TKeyOutMemo that Owner holds, from the last to the first.
void FreeKeyOutMemo(QWidget* owner);
