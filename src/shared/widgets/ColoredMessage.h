#pragma once

#include "shared/MessageBoxes.h"

#include <QDialog>
#include <QMap>

#include <functional>

class QLabel;
class QPushButton;

// The window of the message-box family: the icon of its kind, the text in
// the caller's colour on the caller's background (white), the French buttons
// "&Oui", "&Non", "OK", "Annuler" with the hand cursor, and no title-bar
// buttons. Enter presses OK (else Yes); Esc, or closing the window, gives the
// request's Esc answer (Cancel, else No, else OK).
class TColoredMessage : public QDialog
{
    Q_OBJECT
public:
    explicit TColoredMessage(const TMessageRequest& request, QWidget* parent = nullptr);

    // The button that answers Result (mrOk, mrYes, mrNo, mrCancel), or null.
    QPushButton* Button(int result) const { return m_buttons.value(result, nullptr); }
    QLabel* MessageLabel() const { return m_text; }

public Q_SLOTS:
    void reject() override;

private:
    int m_escapeResult;
    QLabel* m_text = nullptr;
    QMap<int, QPushButton*> m_buttons;
};

// Sounds the request's beep, shows its box modally over the active window
// with the arrow cursor (the previous cursor comes back afterwards) and
// returns the result of the button pressed.
int ShowColoredMessage(const TMessageRequest& request);

// Makes every box of the message-box family a real window. main() of both
// programs calls it once the application object exists.
void InstallMessageBoxes();

// The beep sounded before each box: QApplication::beep() unless replaced
// (tests observe it). Returns the previous function; an empty one restores
// the system beep.
using TMessageBeep = std::function<void(TMsgBeep)>;
TMessageBeep SetMessageBeep(TMessageBeep beep);
