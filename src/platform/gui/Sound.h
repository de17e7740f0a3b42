#pragma once

#include "platform/Hook.h"

#include <QString>

namespace platform {

// Starts playing a wave file and returns at once, replacing the sound being
// played. False, and silent, when the file or an audio output is missing
// (without an output QSoundEffect would never finish).
THook<bool(const QString& path)>& SoundPlayer();

// Stops the sound being played, if any.
THook<void()>& SoundStopper();

} // namespace platform
