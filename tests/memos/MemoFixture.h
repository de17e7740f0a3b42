#pragma once

#include "MessageRecorder.h"
#include "RecordBytes.h"
#include "SoundRecorder.h"
#include "TestEnv.h"
#include "platform/gui/Sound.h"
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
    TMemoTest() { d().Clock.SetToday(QDate(2011, 1, 13)); }

    UDeclar& d() { return env.Decl(); }
    QString MemoPath() { return d().PersodatDir + QStringLiteral("Memo.fic"); }
    QByteArray MemoBytes() { return ReadFileBytes(MemoPath()); }
    void WriteMemos(const QByteArray& bytes) { ASSERT_TRUE(WriteFileBytes(MemoPath(), bytes)); }

    TTestEnv env;
    TMessageRecorder messages;
    TSoundRecorder SoundRecorder;
    QStringList& Sounds = SoundRecorder.Played;
};
