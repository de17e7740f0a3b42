#pragma once

#include <QShowEvent>

// The show rule of every form: its show work (FormShow: boxes emptied, lists
// read, the focus set) runs each time the program shows it (show(), exec()),
// once the base class has placed it, and never when the window system shows
// it again on its own (back from the task bar or from another workspace),
// which would undo what the user was doing in it.
template <class TBase> class TForm : public TBase
{
public:
    using TBase::TBase;

protected:
    virtual void FormShow() = 0;

    void showEvent(QShowEvent* event) override
    {
        TBase::showEvent(event);
        if (!event->spontaneous()) FormShow();
    }
};
