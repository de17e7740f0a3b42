/*
 * The window program's entry: RunViewerWindow's result is the exit status.
 */
#include "alarmviewer/ViewerWindow.h"

int main(int argc, char** argv)
{
    return RunViewerWindow(argc, argv, ViewerProgramHooks());
}
