#include "alarmviewer/logon/ViewerRun.h"
#include "shared/ProgramOptions.h"

// The logon's decision alone: the window program is started only when
// something is to be shown.
int main(int argc, char** argv)
{
    if (const std::optional<int> status = AnswerProgramOption(
            argc, argv, "kestrova5-memo",
            QStringLiteral(
                "L'alarme de Kestrova5 : affiche les anniversaires, fêtes, dates et mémos du jour,\n"
                "et se termine aussitôt quand il n'y a rien à rappeler.")))
        return *status;
    return RunLogon(SystemViewerEnv());
}
