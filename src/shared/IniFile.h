#pragma once

#include <QList>
#include <QString>

// One key's value, as written to the settings file.
struct TIniValue
{
    QString Section;
    QString Key;
    QString Value;
};

// The settings file read once, for many look-ups without opening it again.
// A missing or unreadable file holds no key. The forms of the values are
// those of TIniFile's readers below.
class TIniContents
{
public:
    static TIniContents Load(const QString& fileName);

    QString ReadString(const QString& section, const QString& key, const QString& def) const;
    qint32 ReadInteger(const QString& section, const QString& key, qint32 def) const;
    bool ReadBool(const QString& section, const QString& key, bool def) const;

private:
    QByteArray m_bytes;
};

// The settings file: a text file in ini form, in Windows-1252 with CR LF line
// ends, shared by both programs. Sections and keys match without regard to
// case. Every call opens the file anew and closes it again, so the other
// program's writes are seen at once. A write replaces the key's value in
// place (or adds the key, its section or the file) and leaves every other
// line, comment and line end as it was.
//
// Both programs write the file: every write pass holds a lock file beside it
// (its name + ".lock"), reads it, replaces the values and puts a complete new
// file in its place, so that two programs writing at once lose no key and a
// reader never sees half a file.
class TIniFile
{
public:
    explicit TIniFile(const QString& fileName) : m_fileName(fileName) {}

    const QString& FileName() const { return m_fileName; }

    // The value as written, without the blanks around it and without one pair
    // of enclosing quotes; at most 2047 characters. Default when the file,
    // section or key is missing.
    QString ReadString(const QString& section, const QString& key, const QString& def) const;
    // Decimal, or hexadecimal after "$", "0x" or "0X"; a value that is not a
    // 32-bit integer gives the default.
    qint32 ReadInteger(const QString& section, const QString& key, qint32 def) const;
    // An integer; anything but 0 is true.
    bool ReadBool(const QString& section, const QString& key, bool def) const;

    // Every value in one pass, in order (a new key goes after the ones
    // before it). False when the file cannot be written or another program
    // holds the lock for too long; nothing is written then and ErrorString() holds
    // "Impossible d'écrire dans " and the file's path.
    [[nodiscard]] bool Write(const QList<TIniValue>& values);
    [[nodiscard]] bool WriteString(const QString& section, const QString& key, const QString& value);
    [[nodiscard]] bool WriteInteger(const QString& section, const QString& key, qint32 value);
    [[nodiscard]] bool WriteBool(const QString& section, const QString& key, bool value);

    const QString& ErrorString() const { return m_error; }

    // The integer forms of the settings file, on their own.
    static bool ParseInteger(const QString& text, qint32& value);

private:
    QString m_fileName;
    QString m_error;
};
