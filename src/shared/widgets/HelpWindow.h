#pragma once

#include "shared/widgets/Form.h"

#include <QUrl>
#include <QWidget>

class QTextBrowser;

// The program's help: HTML pages in the program folder's Aide/. A help file
// name "Kestrova.chm" stands for the folder Aide/Kestrova/, whose index.html
// is the help's index; each help id N is an anchor <a name="N"> in one of the
// folder's pages (index.html is searched first).

// The page and anchor of topic ContextId of HelpFile; the index when no page
// holds the anchor; invalid when the folder has no index.html.
QUrl HelpTopicUrl(const QString& helpFile, int contextId);

// The help file used when a caller gives none (each program sets its own at
// start: AideDir + "Kestrova.chm", the viewer AideDir + "Memo.chm").
void SetApplicationHelpFile(const QString& helpFile);
QString ApplicationHelpFile();

// The help window: one for the program, without owner, reused by every call.
// It stays usable while a modal dialog is open (the help is read beside the
// dialog that asked for it), and it never keeps the program running on its
// own: the program ends when its main window closes.
class THelpWindow : public TForm<QWidget>
{
    Q_OBJECT
public:
    explicit THelpWindow(QWidget* parent = nullptr);

    // Shows Url (a page and its anchor) and remembers Index for "Sommaire".
    void ShowTopic(const QUrl& url, const QUrl& index);
    QTextBrowser* Browser() const { return m_browser; }

protected:
    bool event(QEvent* event) override;
    void FormShow() override;
    void hideEvent(QHideEvent* event) override;

private:
    void FollowLink(const QUrl& link);
    void StayBesideModal();
    void ScrollToAnchor(const QString& anchor);

    QTextBrowser* m_browser = nullptr;
    QUrl m_index;
    QMetaObject::Connection m_modalGone;
};

// Opens the help window at topic ContextId of HelpFile (empty: the
// application's help file); a missing topic opens the help's index, a missing
// help a warning naming it.
void ShowHelpContext(int contextId, const QString& helpFile = QString());

// The help window when one is open.
THelpWindow* CurrentHelpWindow();

// Closes the help window when one is open (the main window's close).
void CloseHelpWindow();
