#pragma once

#include "platform/Hook.h"
#include "platform/gui/Sound.h"

#include <QFileInfo>
#include <QString>
#include <QStringList>

// Takes the place of the wave player for its lifetime: every sound the code
// plays is recorded instead of played, by file name (Played) and by whole
// path (Paths), and answered with Plays; every stop is counted.
class TSoundRecorder
{
public:
    TSoundRecorder() = default;
    TSoundRecorder(const TSoundRecorder&) = delete;
    TSoundRecorder& operator=(const TSoundRecorder&) = delete;

    QStringList Played;
    QStringList Paths;
    int Stops = 0;
    bool Plays = true;

private:
    platform::TScopedHook<bool(const QString&)> m_player{platform::SoundPlayer(),
                                                         [this](const QString& path) {
                                                             Paths << path;
                                                             Played << QFileInfo(path).fileName();
                                                             return Plays;
                                                         }};
    platform::TScopedHook<void()> m_stopper{platform::SoundStopper(), [this] { ++Stops; }};
};
