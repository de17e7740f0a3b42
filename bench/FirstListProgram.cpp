// k5_firstlist <documents folder>
//
// The address book's start in a fresh process, as the user starts it, on the
// data root "Kestrova5/" of the documents folder given (no password prompt,
// no tip of the day): prints the milliseconds from the main window shown to
// the end of its first activation, the name list shown in its grid, and the
// number of names in that list (0 on an empty book).

#include "addressbook/StartUp.h"
#include "shared/MessageBoxes.h"
#include "shared/UDeclar.h"

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: k5_firstlist <documents folder>\n");
        return 2;
    }
    QApplication app(argc, argv);
    // A box would wait for an answer: each one is answered with Esc.
    SetMessageHandler([](const TMessageRequest& request) { return request.EscapeResult(); });
    UDeclar d;
    const QString documents = QFile::decodeName(argv[1]);
    const TRepertoireEnv env{QStringLiteral(K5_PROGRAM_DIR "/"), documents, documents};
    TStartResult start = StartKestrova(d, env);
    QElapsedTimer shown;
    shown.start();
    while (!start.Main->FirstActivationDone())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    const double ms = double(shown.nsecsElapsed()) / 1e6;
    std::printf("%.3f %d\n", ms, start.Main->ListeNoms().Count());
    return 0;
}
