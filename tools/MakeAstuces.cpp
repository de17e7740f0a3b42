// k5_make_astuces <Astuces.txt> <Astuces.sav>
//
// The shipped tips of the day: one 256-byte record per paragraph of the
// UTF-8 source; the lines of a paragraph are joined by CR LF, lines starting
// with "#" are comments. A tip that does not fit its record, or holds a
// character outside Windows-1252, stops the build.

#include "ToolSupport.h"

#include "shared/Cp1252.h"
#include "shared/Records.h"

int main(int argc, char** argv)
{
    const QStringList args = tools::Arguments(argc, argv);
    if (args.size() != 2) tools::Fail(QStringLiteral("usage: k5_make_astuces <Astuces.txt> <Astuces.sav>"));

    std::vector<TDataAstuce> tips;
    QStringList paragraph;
    const auto flush = [&] {
        if (paragraph.isEmpty()) return;
        TDataAstuce tip;
        tip.Astuce = paragraph.join(QStringLiteral("\r\n"));
        if (!cp1252::IsRepresentable(tip.Astuce))
            tools::Fail(QStringLiteral("tip outside Windows-1252: %1").arg(tip.Astuce));
        if (tip.Astuce.size() > 255)
            tools::Fail(QStringLiteral("tip of %1 characters (255 at most): %2")
                            .arg(tip.Astuce.size())
                            .arg(tip.Astuce));
        tips.push_back(tip);
        paragraph.clear();
    };
    for (const QString& line : tools::ReadLines(args[0])) {
        if (line.startsWith(QLatin1Char('#'))) continue;
        if (line.trimmed().isEmpty())
            flush();
        else
            paragraph << line.trimmed();
    }
    flush();
    if (tips.empty()) tools::Fail(QStringLiteral("no tip in %1").arg(args[0]));
    tools::WriteWholeFile(args[1], tools::RecordImages(tips));
    return 0;
}
