#pragma once

#include <QList>
#include <QString>

#include <functional>

// The message-box family. Every box of both programs goes through these
// routines; they build a request and hand it to the installed handler: the
// real boxes of the widgets library in the programs, a recorder in tests.
// Without a handler nothing is shown and the Esc answer is returned.

// Modal results, as the callers compare them.
enum TModalResult : int
{
    mrNone = 0,
    mrOk = 1,
    mrCancel = 2,
    mrRetry = 4,
    mrYes = 6,
    mrNo = 7,
};

enum class TMsgBoxType
{
    Warning,
    Information,
    Error,
    Confirmation
};
enum class TMsgBeep
{
    Exclamation,
    Asterisk,
    Question
};

struct TMessageRequest
{
    QString Routine; // "ShowWarning", "ShowConfirmation", ...
    QString Text;    // the message as given
    QString Caption; // after the default caption was put in place of an empty one
    TMsgBoxType Type = TMsgBoxType::Warning;
    TMsgBeep Beep = TMsgBeep::Exclamation;
    QList<int> Buttons;    // mrOk / mrYes, mrNo / mrYes, mrNo, mrCancel
    quint32 TextColor = 0; // $BBGGRR
    quint32 BackColor = 0xFFFFFF;
    bool Standard = false; // ShowWarningStd: the plain system box

    // What Enter and Esc press for these buttons.
    int DefaultResult() const;
    int EscapeResult() const;
};

using TMessageHandler = std::function<int(const TMessageRequest&)>;

// Installs the handler; returns the previous one.
TMessageHandler SetMessageHandler(TMessageHandler handler);

// An empty Msg shows nothing and returns false (the question boxes 0); an
// empty Caption is replaced by the routine's default caption.
bool ShowWarning(const QString& msg, const QString& caption = QString());
bool ShowInformation(const QString& msg, const QString& caption = QString());
bool ShowError(const QString& msg, const QString& caption = QString());
int ShowConfirmation(const QString& msg, const QString& caption = QString());
int ShowConfirmationCancel(const QString& msg, const QString& caption = QString());
int ShowConfirmationWarning(const QString& msg, const QString& caption = QString());
bool ShowWarningStd(const QString& msg);
// The plain system error box, caption "Erreur".
bool ShowErrorStd(const QString& msg);
