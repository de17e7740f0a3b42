// k5_make_cpostal <Prgdat folder> <code;town CSV>...
//
// Turns the postal-code lists of several countries into the shipped files
// "Cp" + NN + ".dat": one record per code and town, each file holding every
// code whose first two characters (upper-cased) are NN, whatever its country,
// ordered by code.

#include "ToolSupport.h"

#include "shared/Cp1252.h"
#include "shared/Records.h"

#include <QRegularExpression>

#include <algorithm>
#include <map>
#include <set>
#include <utility>

namespace {

constexpr int kCodeCapacity = 8;
constexpr int kTownCapacity = 30;

// The two characters become part of a file name: letters and digits only.
const QRegularExpression kCode(QStringLiteral("^[0-9A-Za-z]{2}[0-9A-Za-z -]*$"));

} // namespace

int main(int argc, char** argv)
{
    const QStringList args = tools::Arguments(argc, argv);
    if (args.size() < 2)
        tools::Fail(QStringLiteral("usage: k5_make_cpostal <Prgdat folder> <code;town CSV>..."));
    const QString folder = args[0];

    std::map<QString, std::vector<TDataCPostal>> files;
    std::set<std::pair<QString, QString>> seen;
    for (const QString& csv : args.mid(1)) {
        const QStringList lines = tools::ReadLines(csv);
        for (qsizetype i = 1; i < lines.size(); ++i) { // line 0 is the header "code;town"
            const QString where = QStringLiteral("%1:%2").arg(csv).arg(i + 1);
            const QStringList fields = lines[i].split(QLatin1Char(';'));
            if (fields.size() != 2) tools::Fail(where + QStringLiteral(": expected code;town"));
            const QString code = fields[0].trimmed();
            const QString town = fields[1].trimmed().left(kTownCapacity);
            if (!kCode.match(code).hasMatch() || code.size() > kCodeCapacity)
                tools::Fail(where + QStringLiteral(": bad postal code ") + code);
            if (town.isEmpty() || !cp1252::IsRepresentable(town))
                tools::Fail(where + QStringLiteral(": town missing or outside Windows-1252"));
            if (!seen.insert({code, town}).second) continue;
            TDataCPostal rec;
            rec.CodePostal = code;
            rec.Ville = town;
            files[code.left(2).toUpper()].push_back(rec);
        }
    }
    if (files.empty()) tools::Fail(QStringLiteral("no postal code found"));

    for (auto& [prefix, records] : files) {
        std::stable_sort(records.begin(), records.end(), [](const TDataCPostal& a, const TDataCPostal& b) {
            return a.CodePostal < b.CodePostal;
        });
        tools::WriteWholeFile(folder + QStringLiteral("/Cp") + prefix + QStringLiteral(".dat"),
                              tools::RecordImages(records));
    }
    return 0;
}
