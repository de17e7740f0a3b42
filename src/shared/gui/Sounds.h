#pragma once

#include <QString>

struct UDeclar;

// When the sound option is on, starts playing SonsDir + FileName and returns
// at once; true when it plays. False, and silent, when sounds are off, the
// file is missing or there is no audio output.
bool PlayWav(const UDeclar& decl, const QString& fileName);
// When the sound option is on, stops the sound being played.
void StopWav(const UDeclar& decl);
