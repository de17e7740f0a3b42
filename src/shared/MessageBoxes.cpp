/*
 * Routes every message box through one replaceable handler. Each Show routine builds a
 * TMessageRequest holding its routine name, default caption, type, beep, buttons and text colour,
 * and Dispatch hands it to whatever SetMessageHandler installed. With no handler, Dispatch returns
 * the Esc answer: the bool routines still return true, ShowConfirmation and
 * ShowConfirmationWarning return mrNo, and ShowConfirmationCancel returns mrCancel.
 */
#include "shared/MessageBoxes.h"

namespace {

TMessageHandler& Handler()
{
    // As a function-local static, the handler is constructed on first use, whatever the order of
    // static initialisation.
    static TMessageHandler handler;
    return handler;
}

int Dispatch(const TMessageRequest& request)
{
    const TMessageHandler& handler = Handler();
    // An empty std::function tests false, which is how "no handler installed" is detected.
    return handler ? handler(request) : request.EscapeResult();
}

TMessageRequest Request(const char* routine, const QString& msg, const QString& caption,
                        const char* defaultCaption, TMsgBoxType type, TMsgBeep beep, QList<int> buttons,
                        quint32 textColor)
{
    TMessageRequest r;
    r.Routine = QString::fromLatin1(routine);
    r.Text = msg;
    // Default captions are given as UTF-8 literals.
    r.Caption = caption.isEmpty() ? QString::fromUtf8(defaultCaption) : caption;
    r.Type = type;
    r.Beep = beep;
    r.Buttons = std::move(buttons);
    r.TextColor = textColor;
    // Every request gets the same back colour; only the text colour differs by routine.
    r.BackColor = 0xFFFFFF;
    return r;
}

} // namespace

int TMessageRequest::DefaultResult() const
{
    // Ok wins over Yes. For example, {mrYes, mrNo} gives mrYes, and buttons with neither give
    // mrNone.
    if (Buttons.contains(mrOk)) return mrOk;
    return Buttons.contains(mrYes) ? mrYes : mrNone;
}

int TMessageRequest::EscapeResult() const
{
    // Cancel wins over No. For example, {mrYes, mrNo, mrCancel} gives mrCancel.
    if (Buttons.contains(mrCancel)) return mrCancel;
    if (Buttons.contains(mrNo)) return mrNo;
    return Buttons.contains(mrOk) ? mrOk : mrNone;
}

TMessageHandler SetMessageHandler(TMessageHandler handler)
{
    // The old handler is returned so that a test can put it back afterwards.
    TMessageHandler previous = std::move(Handler());
    Handler() = std::move(handler);
    return previous;
}

bool ShowWarning(const QString& msg, const QString& caption)
{
    if (msg.isEmpty()) return false;
    // The handler's answer is ignored: once a message is given, these routines return true
    // whichever button was pressed.
    Dispatch(Request("ShowWarning", msg, caption, "Avertissement", TMsgBoxType::Warning,
                     TMsgBeep::Exclamation, {mrOk}, 0x008080));
    return true;
}

bool ShowInformation(const QString& msg, const QString& caption)
{
    if (msg.isEmpty()) return false;
    Dispatch(Request("ShowInformation", msg, caption, "Information", TMsgBoxType::Information,
                     TMsgBeep::Asterisk, {mrOk}, 0xFF0000));
    return true;
}

bool ShowError(const QString& msg, const QString& caption)
{
    if (msg.isEmpty()) return false;
    Dispatch(Request("ShowError", msg, caption, "Erreur", TMsgBoxType::Error, TMsgBeep::Asterisk, {mrOk},
                     0x0000FF));
    return true;
}

int ShowConfirmation(const QString& msg, const QString& caption)
{
    // The 0 returned for an empty message equals mrNone.
    if (msg.isEmpty()) return 0;
    return Dispatch(Request("ShowConfirmation", msg, caption, "Confirmation", TMsgBoxType::Confirmation,
                            TMsgBeep::Question, {mrYes, mrNo}, 0x000000));
}

int ShowConfirmationCancel(const QString& msg, const QString& caption)
{
    if (msg.isEmpty()) return 0;
    return Dispatch(Request("ShowConfirmationCancel", msg, caption, "Confirmation", TMsgBoxType::Confirmation,
                            TMsgBeep::Question, {mrYes, mrNo, mrCancel}, 0x000000));
}

int ShowConfirmationWarning(const QString& msg, const QString& caption)
{
    if (msg.isEmpty()) return 0;
    return Dispatch(Request("ShowConfirmationWarning", msg, caption, "Confirmation", TMsgBoxType::Warning,
                            TMsgBeep::Exclamation, {mrYes, mrNo}, 0x008080));
}

bool ShowWarningStd(const QString& msg)
{
    if (msg.isEmpty()) return false;
    TMessageRequest r = Request("ShowWarningStd", msg, QString(), "Avertissement", TMsgBoxType::Warning,
                                TMsgBeep::Exclamation, {mrOk}, 0x000000);
    // Standard is set after Request, because Request has no parameter for it. The caption is
    // always the default, since an empty one is passed.
    r.Standard = true;
    Dispatch(r);
    return true;
}

bool ShowErrorStd(const QString& msg)
{
    if (msg.isEmpty()) return false;
    TMessageRequest r = Request("ShowErrorStd", msg, QString(), "Erreur", TMsgBoxType::Error,
                                TMsgBeep::Asterisk, {mrOk}, 0x000000);
    r.Standard = true;
    Dispatch(r);
    return true;
}
