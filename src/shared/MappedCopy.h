#pragma once

#include <cstddef>
#include <functional>

// Copying into or out of a shared mapping of a file that another program may shorten
// at any moment (the address book empties the date index when it rebuilds
// it): a load or store beyond the file's new end raises SIGBUS, which here ends the
// copy instead of the program.

// Runs CopyPiece(0), CopyPiece(1), ... up to Count pieces, each copying into
// or out of the mapping; returns how many were copied whole, fewer than Count when
// the mapping faulted during the next one.
[[nodiscard]] std::size_t CopyIntoMapping(std::size_t count,
                                          const std::function<void(std::size_t)>& copyPiece);
