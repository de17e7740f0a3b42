#pragma once

#include "MessageRecorder.h"
#include "TestEnv.h"
#include "platform/Sound.h"
#include "shared/UtilDate.h"

#include <QFileInfo>
#include <QStringList>
#include <QtEndian>

#include <gtest/gtest.h>

#include <cstring>

// Dates as the records hold them.
inline double D(int y, int m, int d)
{
    return FromQDate(QDate(y, m, d));
}
// The last moment of a day: the anchor of an end-of-month memo.
inline double LastMs(int y, int m, int d)
{
    return D(y, m, d) + 86399999.0 / 86400000.0;
}

// A memo as the bytes of Memo.fic hold it, written by hand: Valide at 0,
// DateRef at 8, DateRdv at 16, EndMonth at 24, Day at 28 (32-bit), IsSameDay
// at 32, Libelle text(180) at 33, Periodicite at 214, Delai at 215, Show at 216.
struct TRdvSpec
{
    quint8 Periodicite = 7;
    double DateRef = 0;
    double DateRdv = 0; // 0: the anchor date
    const char* Libelle = "";
    quint8 Delai = 0;
    bool Show = true;
    bool EndMonth = false;
    qint32 Day = 0;
    bool IsSameDay = false;
};

inline void PutDouble(QByteArray& bytes, int offset, double value)
{
    quint64 bits;
    std::memcpy(&bits, &value, sizeof bits);
    qToLittleEndian(bits, bytes.data() + offset);
}

inline double GetDouble(const QByteArray& bytes, int offset)
{
    const quint64 bits = qFromLittleEndian<quint64>(bytes.constData() + offset);
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

inline QByteArray RdvImage(const TRdvSpec& s)
{
    QByteArray bytes(224, '\0');
    bytes[0] = 1;
    PutDouble(bytes, 8, s.DateRef);
    PutDouble(bytes, 16, s.DateRdv != 0 ? s.DateRdv : s.DateRef);
    bytes[24] = s.EndMonth ? 1 : 0;
    qToLittleEndian<qint32>(s.Day, bytes.data() + 28);
    bytes[32] = s.IsSameDay ? 1 : 0;
    const QByteArray text(s.Libelle);
    bytes[33] = static_cast<char>(text.size());
    bytes.replace(34, text.size(), text);
    bytes[214] = static_cast<char>(s.Periodicite);
    bytes[215] = static_cast<char>(s.Delai);
    bytes[216] = s.Show ? 1 : 0;
    return bytes;
}

// The texts of the records of a memo file, in file order.
inline QStringList Libelles(const QByteArray& file)
{
    QStringList texts;
    for (qsizetype i = 0; i + 224 <= file.size(); i += 224)
        texts << QString::fromLatin1(file.mid(i + 34, static_cast<unsigned char>(file[i + 33])));
    return texts;
}

// A data root on Thursday 13 January 2011, sounds recorded instead of played.
class TMemoTest
{
public:
    TMemoTest()
        : m_player(platform::SoundPlayer(), [this](const QString& path) {
              Sounds << QFileInfo(path).fileName();
              return SoundPlays;
          })
    {
        d().Clock.SetToday(QDate(2011, 1, 13));
    }

    UDeclar& d() { return env.Decl(); }
    QString MemoPath() { return d().PersodatDir + QStringLiteral("Memo.fic"); }
    QByteArray MemoBytes() { return ReadFileBytes(MemoPath()); }
    void WriteMemos(const QByteArray& bytes) { ASSERT_TRUE(WriteFileBytes(MemoPath(), bytes)); }

    TTestEnv env;
    TMessageRecorder messages;
    QStringList Sounds;
    bool SoundPlays = true;

private:
    platform::TScopedHook<bool(const QString&)> m_player;
};
