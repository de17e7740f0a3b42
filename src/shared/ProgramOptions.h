#pragma once

#include <QString>

#include <optional>

// The options each launcher answers by itself, --help and --version: on the
// standard output, before the program makes its application object,
// connects to a display or finds the data root, so that they work from any
// terminal and leave nothing behind.

// When the arguments hold --help or --version (the first one given wins),
// prints the help (Usage, then Description and the options) or the version
// line ("<launcher> (Kestrova5) <version>") and returns the exit status: 0,
// or 1 when the output could not be written. Returns nothing otherwise: the
// program starts as usual, with every argument.
std::optional<int> AnswerProgramOption(int argc, const char* const* argv, const char* launcher,
                                       const QString& description);
