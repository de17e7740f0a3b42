#pragma once

#include "alarmviewer/logon/ViewerStart.h"
#include "shared/MessageBoxes.h"

#include <QByteArray>
#include <QList>
#include <QString>

struct UDeclar;

// What the logon's decision passes to the window program when something is
// to be shown: the folders, the open data files and the lock (their handles,
// kept open through exec), what the scans found and the boxes asked for
// meanwhile. The window program takes all of it over instead of looking
// again, so that it shows what the decision found, from the same files.

// The window program's argument that the hand-over follows.
inline constexpr char kHandOverOption[] = "--hand-over";

struct TViewerHandOver
{
    QString ExeDir;
    QString DataRoot;
    int LockHandle = -1;
    TViewerState State;
    QList<TMessageRequest> Messages; // in the order they were asked for
};

// The hand-over of a run whose folders are set (SetPath) and whose files are
// open as StartViewer left them. The open files' handles are left open
// across exec.
QByteArray EncodeHandOver(UDeclar& d, const TViewerHandOver& handOver);

// The hand-over read back: false for a text that is not one. The folders are
// set in D and its files take over the handles passed on; a file whose
// handle is not open stays closed.
[[nodiscard]] bool DecodeHandOver(const QByteArray& text, UDeclar& d, TViewerHandOver& handOver);
