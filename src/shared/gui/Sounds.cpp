/*
 * Plays and stops sound files from the sounds directory through the platform player, only while
 * the user's sound option is on.
 */
#include "shared/gui/Sounds.h"

#include "platform/FileNames.h"
#include "platform/gui/Sound.h"
#include "shared/UDeclar.h"

bool PlayWav(const UDeclar& decl, const QString& fileName)
{
    if (!decl.OptPlaySound || fileName.isEmpty()) return false;
    return platform::SoundPlayer()(platform::FindFileNoCase(decl.SonsDir, fileName));
}

void StopWav(const UDeclar& decl)
{
    if (decl.OptPlaySound) platform::SoundStopper()();
}
