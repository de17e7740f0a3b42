// k5_gendata --contacts N --memos M --out DIR [--seed S] [--today YYYY-MM-DD] [--prgdat DIR]
//
// Writes a complete data root into DIR (Kestrova.ini and Persodat/) with N
// contacts and M memos. The same arguments always give the same bytes.

#include "DataGenerator.h"

#include <QString>

#include <cstdio>

namespace {

// Prints the problem when one is given, then the usage text, and returns 2, so that main can
// return it directly as the exit status. --help calls it with nullptr and returns 0 itself.
int Usage(const char* problem)
{
    if (problem != nullptr) std::fprintf(stderr, "k5_gendata: %s\n", problem);
    std::fprintf(
        stderr,
        "usage: k5_gendata --contacts N --memos M --out DIR [--seed S] [--today YYYY-MM-DD] [--prgdat DIR]\n"
        "  DIR receives Kestrova.ini and Persodat/; the name days and the default files\n"
        "  come from --prgdat (default: the build's Prgdat/).\n");
    return 2;
}

// Accepts only integers from 0 to 1000000. For example, "-5" parses but is rejected, and "abc"
// fails in toInt. Value is overwritten even on failure, but main exits then.
bool ReadCount(const QString& text, qint32& value)
{
    bool ok = false;
    value = text.toInt(&ok);
    return ok && value >= 0 && value <= 1000000;
}

} // namespace

int main(int argc, char** argv)
{
    k5bench::TGeneratorOptions options;
    QString out;
    bool haveContacts = false;
    bool haveMemos = false;
    // Every option except --help takes the next argument as its value. A repeated option
    // overwrites the earlier value.
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
            Usage(nullptr);
            return 0;
        }
        // This check comes before ++i, so a trailing option such as "--out" alone never reads past
        // argv.
        if (i + 1 >= argc) return Usage("every option takes a value");
        const QString value = QString::fromLocal8Bit(argv[++i]);
        if (arg == QLatin1String("--contacts")) {
            if (!ReadCount(value, options.Contacts))
                return Usage("--contacts takes a number from 0 to 1000000");
            haveContacts = true;
        } else if (arg == QLatin1String("--memos")) {
            if (!ReadCount(value, options.Memos)) return Usage("--memos takes a number from 0 to 1000000");
            haveMemos = true;
        } else if (arg == QLatin1String("--out")) {
            out = value;
        } else if (arg == QLatin1String("--seed")) {
            bool ok = false;
            options.Seed = value.toULongLong(&ok);
            if (!ok) return Usage("--seed takes a non-negative number");
        } else if (arg == QLatin1String("--today")) {
            // The format is strict: a day that does not exist, or any other layout, gives an
            // invalid QDate, which is refused.
            options.Today = QDate::fromString(value, QStringLiteral("yyyy-MM-dd"));
            if (!options.Today.isValid()) return Usage("--today takes a date written YYYY-MM-DD");
        } else if (arg == QLatin1String("--prgdat")) {
            options.PrgdatDir = value;
        } else {
            return Usage("unknown option");
        }
    }
    // The seed, the day and the Prgdat folder keep their defaults from TGeneratorOptions when they
    // are not given.
    if (!haveContacts || !haveMemos || out.isEmpty())
        return Usage("--contacts, --memos and --out are required");

    QString error;
    // Exit 1 means the data root could not be written, while 2 means the arguments were wrong.
    if (!k5bench::WriteDataRoot(options, out, error)) {
        std::fprintf(stderr, "k5_gendata: %s\n", qPrintable(error));
        return 1;
    }
    std::printf("%d contacts and %d memos written to %s\n", options.Contacts, options.Memos, qPrintable(out));
    return 0;
}
