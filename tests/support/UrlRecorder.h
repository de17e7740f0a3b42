#pragma once

#include "platform/Hook.h"
#include "platform/Shell.h"

#include <QList>
#include <QUrl>

// Takes the place of the desktop's "open" for its lifetime: every URL handed
// to it is recorded (Opened) and answered with Accept; nothing reaches the
// desktop.
class TUrlRecorder
{
public:
    explicit TUrlRecorder(bool accept = true) : Accept(accept) {}
    TUrlRecorder(const TUrlRecorder&) = delete;
    TUrlRecorder& operator=(const TUrlRecorder&) = delete;

    QList<QUrl> Opened;
    bool Accept;

private:
    platform::TScopedHook<bool(const QUrl&)> m_opener{platform::UrlOpener(), [this](const QUrl& url) {
                                                          Opened << url;
                                                          return Accept;
                                                      }};
};
