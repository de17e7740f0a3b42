/*
 * Plays and stops wave files through one shared QSoundEffect, reached by the SoundPlayer and
 * SoundStopper hooks. PlayFile checks the file and the audio outputs first, and creates the effect
 * on first use. StopPlaying only touches an effect that already exists.
 */
#include "platform/gui/Sound.h"

#include <QAudioDevice>
#include <QCoreApplication>
#include <QFileInfo>
#include <QMediaDevices>
#include <QPointer>
#include <QSoundEffect>
#include <QUrl>

namespace platform {

namespace {

// One effect for the whole program, as the system plays one sound at a time.
QSoundEffect* Effect(bool create)
{
    static QPointer<QSoundEffect> effect;
    // The effect is a child of the application, and QPointer turns null once it is destroyed. The
    // next call then makes a new one; before an application exists, none is made.
    if (!effect && create && QCoreApplication::instance())
        effect = new QSoundEffect(QCoreApplication::instance());
    return effect;
}

bool PlayFile(const QString& path)
{
    if (path.isEmpty() || !QFileInfo(path).isFile()) return false;
    if (QMediaDevices::audioOutputs().isEmpty()) return false;
    QSoundEffect* effect = Effect(true);
    if (!effect) return false;
    // Stopping before changing the source makes the new file replace any sound still playing.
    effect->stop();
    effect->setSource(QUrl::fromLocalFile(path));
    effect->play();
    return true;
}

void StopPlaying()
{
    // Effect(false) means a stop never creates an effect just to stop it.
    if (QSoundEffect* effect = Effect(false)) effect->stop();
}

} // namespace

THook<bool(const QString&)>& SoundPlayer()
{
    static THook<bool(const QString&)> hook(PlayFile);
    return hook;
}

THook<void()>& SoundStopper()
{
    static THook<void()> hook(StopPlaying);
    return hook;
}

} // namespace platform
