#include "shared/IniFile.h"

#include "platform/FileWrite.h"
#include "shared/Cp1252.h"
#include "shared/PrivateFiles.h"

#include <QFile>
#include <QLockFile>

#include <vector>

namespace {

constexpr qsizetype kMaxValueLength = 2047;

// A write pass takes milliseconds: a program waits that long for the other
// one, and a lock older than the stale time was left by a program that died
// while writing (on this machine, a lock whose process is gone is taken over
// at once).
constexpr int kLockWaitMs = 5000;
constexpr int kStaleLockMs = 10000;

// One line of the file: its text without the line end, and the end itself
// ("\r\n", "\n" or nothing for a last line without one), kept as read.
struct TLine
{
    QByteArray Text;
    QByteArray End;
};

std::vector<TLine> SplitLines(const QByteArray& bytes)
{
    std::vector<TLine> lines;
    qsizetype start = 0;
    while (start < bytes.size()) {
        const qsizetype lf = bytes.indexOf('\n', start);
        TLine line;
        if (lf < 0) {
            line.Text = bytes.mid(start);
            start = bytes.size();
        } else {
            const bool cr = lf > start && bytes.at(lf - 1) == '\r';
            line.Text = bytes.mid(start, lf - start - (cr ? 1 : 0));
            line.End = cr ? QByteArrayLiteral("\r\n") : QByteArrayLiteral("\n");
            start = lf + 1;
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

QByteArray JoinLines(const std::vector<TLine>& lines)
{
    QByteArray bytes;
    for (const TLine& line : lines)
        bytes += line.Text + line.End;
    return bytes;
}

bool ReadAllBytes(const QString& fileName, QByteArray& bytes)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) return false;
    bytes = file.readAll();
    return true;
}

// Section name of a "[Name]" line; false for any other line.
bool SectionOf(const QByteArray& text, QString& name)
{
    const QByteArray t = text.trimmed();
    if (!t.startsWith('[')) return false;
    qsizetype close = t.indexOf(']');
    if (close < 0) close = t.size();
    name = cp1252::Decode(t.mid(1, close - 1)).trimmed();
    return true;
}

// Key and value of a "key=value" line; false for comments and other lines.
bool KeyOf(const QByteArray& text, QString& key, QString& value)
{
    const QByteArray t = text.trimmed();
    if (t.isEmpty() || t.startsWith(';')) return false;
    const qsizetype eq = t.indexOf('=');
    if (eq <= 0) return false;
    key = cp1252::Decode(t.left(eq)).trimmed();
    value = cp1252::Decode(t.mid(eq + 1)).trimmed();
    return true;
}

bool SameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Where a key lies in the file: the section's header line, the key's line
// and the last line of the section that holds something (-1 when missing).
struct TPlace
{
    qsizetype Section = -1;
    qsizetype Key = -1;
    qsizetype LastFilled = -1;
    QString KeyName;
    QString Value;
};

TPlace Find(const std::vector<TLine>& lines, const QString& section, const QString& key)
{
    TPlace place;
    for (qsizetype i = 0; i < static_cast<qsizetype>(lines.size()); ++i) {
        QString name;
        if (SectionOf(lines[i].Text, name)) {
            if (place.Section >= 0) break; // only the first section of that name counts
            if (SameName(name, section)) {
                place.Section = i;
                place.LastFilled = i;
            }
            continue;
        }
        if (place.Section < 0) continue;
        if (!lines[i].Text.trimmed().isEmpty()) place.LastFilled = i;
        QString k, v;
        if (place.Key < 0 && KeyOf(lines[i].Text, k, v) && SameName(k, key)) {
            place.Key = i;
            place.KeyName = k;
            place.Value = v;
        }
    }
    return place;
}

// A line that another line is put after must end with a line end.
void Terminate(TLine& line)
{
    if (line.End.isEmpty()) line.End = QByteArrayLiteral("\r\n");
}

} // namespace

TIniContents TIniContents::Load(const QString& fileName)
{
    TIniContents contents;
    if (!ReadAllBytes(fileName, contents.m_bytes)) contents.m_bytes.clear();
    return contents;
}

QString TIniContents::ReadString(const QString& section, const QString& key, const QString& def) const
{
    const TPlace place = Find(SplitLines(m_bytes), section, key);
    if (place.Key < 0) return def;
    QString value = place.Value;
    if (value.size() >= 2) {
        const QChar q = value.front();
        if ((q == QLatin1Char('"') || q == QLatin1Char('\'')) && value.back() == q)
            value = value.mid(1, value.size() - 2);
    }
    return value.left(kMaxValueLength);
}

qint32 TIniContents::ReadInteger(const QString& section, const QString& key, qint32 def) const
{
    qint32 value = def;
    return TIniFile::ParseInteger(ReadString(section, key, QString()), value) ? value : def;
}

bool TIniContents::ReadBool(const QString& section, const QString& key, bool def) const
{
    return ReadInteger(section, key, def ? 1 : 0) != 0;
}

QString TIniFile::ReadString(const QString& section, const QString& key, const QString& def) const
{
    return TIniContents::Load(m_fileName).ReadString(section, key, def);
}

bool TIniFile::ParseInteger(const QString& text, qint32& value)
{
    QString t = text.trimmed();
    bool negative = false;
    if (t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+'))) {
        negative = t.front() == QLatin1Char('-');
        t.remove(0, 1);
    }
    int base = 10;
    if (t.startsWith(QLatin1Char('$'))) {
        base = 16;
        t.remove(0, 1);
    } else if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        base = 16;
        t.remove(0, 2);
    }
    if (t.isEmpty()) return false;
    for (const QChar ch : t) {
        const bool ok = base == 16 ? ch.isDigit() || (ch.toLower() >= QLatin1Char('a') &&
                                                      ch.toLower() <= QLatin1Char('f'))
                                   : (ch >= QLatin1Char('0') && ch <= QLatin1Char('9'));
        if (!ok || ch.unicode() > 0x7F) return false;
    }
    bool ok = false;
    const qulonglong magnitude = t.toULongLong(&ok, base);
    if (!ok) return false;
    if (base == 16) {
        // A hexadecimal value is a 32-bit pattern: $FFFFFFFF is -1.
        if (magnitude > 0xFFFFFFFFull) return false;
        const quint32 bits = static_cast<quint32>(magnitude);
        value = static_cast<qint32>(negative ? 0u - bits : bits);
        return true;
    }
    const qlonglong signedValue =
        negative ? -static_cast<qlonglong>(magnitude) : static_cast<qlonglong>(magnitude);
    if (magnitude > 0x80000000ull || signedValue < INT32_MIN || signedValue > INT32_MAX) return false;
    value = static_cast<qint32>(signedValue);
    return true;
}

qint32 TIniFile::ReadInteger(const QString& section, const QString& key, qint32 def) const
{
    return TIniContents::Load(m_fileName).ReadInteger(section, key, def);
}

bool TIniFile::ReadBool(const QString& section, const QString& key, bool def) const
{
    return TIniContents::Load(m_fileName).ReadBool(section, key, def);
}

bool TIniFile::Write(const QList<TIniValue>& values)
{
    m_error.clear();
    const auto fail = [this] {
        m_error = QStringLiteral("Impossible d'écrire dans %1").arg(m_fileName);
        return false;
    };

    // Held from the read to the rename: the other program's pass waits, so
    // neither writes a file that lacks the other's keys.
    const QString lockName = m_fileName + QStringLiteral(".lock");
    QLockFile lock(lockName);
    lock.setStaleLockTime(kStaleLockMs);
    if (!lock.tryLock(kLockWaitMs)) return fail();
    // The lock is created as the umask allows (mostly readable by all); like
    // every file beside the user's data it is the user's only.
    QFile::setPermissions(lockName, kPrivateFile);

    QByteArray before;
    const bool existed = ReadAllBytes(m_fileName, before);
    if (!existed && QFile::exists(m_fileName)) return fail();
    std::vector<TLine> lines = SplitLines(before);
    const QByteArray crlf = QByteArrayLiteral("\r\n");

    for (const TIniValue& v : values) {
        const TPlace place = Find(lines, v.Section, v.Key);
        if (place.Key >= 0) {
            lines[place.Key].Text = cp1252::Encode(place.KeyName + QLatin1Char('=') + v.Value);
        } else if (place.Section >= 0) {
            Terminate(lines[place.LastFilled]);
            lines.insert(lines.begin() + place.LastFilled + 1,
                         TLine{cp1252::Encode(v.Key + QLatin1Char('=') + v.Value), crlf});
        } else {
            if (!lines.empty()) Terminate(lines.back());
            lines.push_back(TLine{cp1252::Encode(QLatin1Char('[') + v.Section + QLatin1Char(']')), crlf});
            lines.push_back(TLine{cp1252::Encode(v.Key + QLatin1Char('=') + v.Value), crlf});
        }
    }

    const QByteArray after = JoinLines(lines);
    if (existed && after == before) return true; // nothing changes: the file is left alone

    // Written aside and renamed, so that a failed write never leaves a
    // half-written settings file for the other program to read.
    if (!platform::SaveWholeFile(m_fileName, after).Ok()) return fail();
    return true;
}

bool TIniFile::WriteString(const QString& section, const QString& key, const QString& value)
{
    return Write({TIniValue{section, key, value}});
}

bool TIniFile::WriteInteger(const QString& section, const QString& key, qint32 value)
{
    return WriteString(section, key, QString::number(value));
}

bool TIniFile::WriteBool(const QString& section, const QString& key, bool value)
{
    return WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}
