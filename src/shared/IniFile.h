#pragma once

#include <QString>

// The settings file: a text file in ini form, in Windows-1252 with CR LF line
// ends, shared by both programs. Sections and keys match without regard to
// case. Every call opens the file anew and closes it again, so the other
// program's writes are seen at once. A write replaces the key's value in
// place (or adds the key, its section or the file) and leaves every other
// line, comment and line end as it was.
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

    // False when the file cannot be written; ErrorString() then holds
    // "Impossible d'écrire dans " and the file's path.
    bool WriteString(const QString& section, const QString& key, const QString& value);
    bool WriteInteger(const QString& section, const QString& key, qint32 value);
    bool WriteBool(const QString& section, const QString& key, bool value);

    const QString& ErrorString() const { return m_error; }

    // The integer forms of the settings file, on their own.
    static bool ParseInteger(const QString& text, qint32& value);

private:
    QString m_fileName;
    QString m_error;
};
