#include "shared/UtilFil4.h"

namespace {

QString FieldOf(const QString& entry, int n)
{
    QString field;
    qsizetype start = 0;
    for (int step = 0; step < n; ++step) {
        const qsizetype lf = entry.indexOf(QLatin1Char('\n'), start);
        if (lf < 0)
            break;
        field = entry.mid(start, lf - start);
        start = lf + 1;
    }
    return field;
}

} // namespace

QString ExtractField(const QString& entry, quint8 n) { return FieldOf(entry, n); }

QString ExtractFieldAt(const QString& entry, quint8 index) { return FieldOf(entry, index + 1); }
