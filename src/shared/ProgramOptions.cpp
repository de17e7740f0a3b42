/*
 * Answers --help and --version before anything else starts. The arguments are scanned for either
 * option, and the matching text is built, encoded as UTF-8 and written straight to stdout. The
 * result is the exit status, or nothing when neither option is present.
 */
#include "shared/ProgramOptions.h"

#include "shared/ProgramVersion.h"

#include <cstdio>
#include <cstring>

std::optional<int> AnswerProgramOption(int argc, const char* const* argv, const char* launcher,
                                       const QString& description)
{
    QString text;
    // The loop stops at the first match, so "--version --help" prints only the version.
    for (int i = 1; i < argc && text.isEmpty(); ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            text = QStringLiteral("%1 (Kestrova5) %2\n").arg(QLatin1String(launcher), ProgramVersion());
        } else if (std::strcmp(argv[i], "--help") == 0) {
            text = QStringLiteral("Usage : %1 [OPTION]\n%2\n\n"
                                  "  --help     affiche cette aide et quitte\n"
                                  "  --version  affiche la version et quitte\n\n"
                                  "Voir aussi : man %1\n")
                       .arg(QLatin1String(launcher), description);
        }
    }
    if (text.isEmpty()) return std::nullopt;
    const QByteArray bytes = text.toUtf8();
    const bool written = std::fwrite(bytes.constData(), 1, bytes.size(), stdout) == std::size_t(bytes.size());
    return written && std::fflush(stdout) == 0 ? 0 : 1;
}
