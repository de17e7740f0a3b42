#pragma once

#include <QString>

// The programs' version, set once in the top-level CMakeLists.txt: the About
// box and the splash show it, and the package, its metadata, its changelog
// and its manual pages carry the same.

// The version as shown after "Version " ("5.01").
QString ProgramVersion();

// The version followed by the build number, shown by the About box on demand.
QString ProgramBuildLabel();
