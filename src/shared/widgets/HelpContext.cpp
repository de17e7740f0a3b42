#include "shared/widgets/HelpContext.h"

#include "shared/widgets/HelpWindow.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QVariant>
#include <QWhatsThis>
#include <QWidget>

namespace {

const char* const kHelpProperty = "HelpContext";

// F1 is taken as a shortcut override so that no control of the form (a
// grid, an editor) consumes it first.
class TFormHelpFilter : public QObject
{
public:
    TFormHelpFilter(QWidget* form, std::function<void()> handler)
        : QObject(form), m_form(form), m_handler(std::move(handler))
    {
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type == QEvent::ShortcutOverride || type == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier) return false;
            auto* menu = qobject_cast<QMenu*>(watched);
            if (menu ? !IsFormMenu(menu) : !IsInForm(watched)) return false;
            if (type == QEvent::ShortcutOverride) {
                // Accepting the override makes the key arrive as a key press.
                event->accept();
                return true;
            }
            if (menu)
                AskForMenu(menu);
            else
                Ask();
            return true;
        }
        if (type == QEvent::EnterWhatsThisMode && watched == m_form) {
            // The title bar's help button.
            QWhatsThis::leaveWhatsThisMode();
            Ask();
            return true;
        }
        return false;
    }

private:
    bool IsInForm(QObject* watched) const
    {
        auto* widget = qobject_cast<QWidget*>(watched);
        return widget && (widget == m_form || widget->window() == m_form);
    }

    // A pop-up menu of the form: its menu bar's, a control's, or a submenu
    // of one of those.
    bool IsFormMenu(const QMenu* menu) const
    {
        const QWidget* owner = menu->parentWidget();
        while (qobject_cast<const QMenu*>(owner))
            owner = owner->parentWidget();
        return owner && (owner == m_form || owner->window() == m_form);
    }

    // F1 on a highlighted menu item opens the item's own topic; the menus
    // close first, as the help window would sit behind them. An item without
    // an id asks as F1 does elsewhere in the form.
    void AskForMenu(QMenu* menu)
    {
        const int id = HelpContext(menu->activeAction());
        for (QWidget* w = menu; qobject_cast<QMenu*>(w); w = w->parentWidget())
            w->close();
        if (id != 0)
            ShowHelpContext(id);
        else
            Ask();
    }

    void Ask()
    {
        if (m_handler) {
            m_handler();
            return;
        }
        const int id = FocusedHelpContext(m_form);
        if (id != 0) ShowHelpContext(id);
    }

    QWidget* m_form;
    std::function<void()> m_handler;
};

} // namespace

void SetHelpContext(QObject* object, int id)
{
    if (object) object->setProperty(kHelpProperty, id);
}

int HelpContext(const QObject* object)
{
    return object ? object->property(kHelpProperty).toInt() : 0;
}

int InheritedHelpContext(const QWidget* widget)
{
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (const int id = HelpContext(w); id != 0) return id;
        if (w->isWindow()) break;
    }
    return 0;
}

int FocusedHelpContext(const QWidget* form)
{
    const QWidget* focus = form ? form->focusWidget() : nullptr;
    if (focus && focus->window() == form)
        if (const int id = InheritedHelpContext(focus); id != 0) return id;
    return HelpContext(form);
}

QObject* InstallFormHelp(QWidget* form, std::function<void()> handler)
{
    auto* filter = new TFormHelpFilter(form, std::move(handler));
    // Key presses reach the focused control, not the form: the filter watches
    // the application's events and keeps those of the form's own controls.
    qApp->installEventFilter(filter);
    return filter;
}
