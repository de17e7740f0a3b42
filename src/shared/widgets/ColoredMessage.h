#pragma once

#include "shared/MessageBoxes.h"

#include <QDialog>
#include <QMap>
#include <QPointer>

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

// While it lives, every box of the family first hides Window, a window that
// stays on top of the others (the splash), and shows it again once the box is
// answered: the box would open under it, out of sight, and the program would
// seem to hang. Whatever handler is installed (the real boxes, a test's
// recorder) still shows the box.
class TWindowAsideForBoxes
{
public:
    explicit TWindowAsideForBoxes(QWidget* window);
    ~TWindowAsideForBoxes();
    TWindowAsideForBoxes(const TWindowAsideForBoxes&) = delete;
    TWindowAsideForBoxes& operator=(const TWindowAsideForBoxes&) = delete;

private:
    QPointer<QWidget> m_window;
    TMessageHandler m_previous;
};
