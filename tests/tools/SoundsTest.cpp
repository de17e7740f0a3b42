// The sound files: each one the programs play exists and is a short 16-bit
// PCM wave that a player accepts, audible, and ending without a click.
#include "TestEnv.h"

#include <QCryptographicHash>
#include <QDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

namespace {

// Fields of the last "fmt " chunk read; format 1 is PCM.
struct TWave
{
    QString error; // empty when the file parsed
    quint16 format = 0;
    quint16 channels = 0;
    quint32 rate = 0;
    quint32 byteRate = 0;
    quint16 blockAlign = 0;
    quint16 bits = 0;
    // Payload of the last "data" chunk; a later data chunk replaces an earlier one.
    QByteArray data;
};

// Walks the RIFF chunks as a player does, without assuming where they lie.
TWave ParseWave(const QByteArray& bytes)
{
    TWave w;
    const char* p = bytes.constData();
    // Twelve bytes hold the "RIFF", size and "WAVE" fields that every check below relies on.
    if (bytes.size() < 12 || bytes.left(4) != "RIFF" || bytes.mid(8, 4) != "WAVE") {
        w.error = QStringLiteral("not a RIFF WAVE file");
        return w;
    }
    // The RIFF size counts every byte after its first 8; the hand-made 48-byte file declares 0x28
    // = 40.
    if (qFromLittleEndian<quint32>(p + 4) != static_cast<quint32>(bytes.size() - 8)) {
        w.error = QStringLiteral("RIFF size does not match the file");
        return w;
    }
    bool haveFormat = false;
    qsizetype at = 12;
    // Each chunk needs an 8-byte header; a tail shorter than that is ignored.
    while (at + 8 <= bytes.size()) {
        const QByteArray id = bytes.mid(at, 4);
        const quint32 size = qFromLittleEndian<quint32>(p + at + 4);
        // The comparison is done in 64 bits, so a declared size near 4 GiB cannot wrap and pass.
        if (qint64(size) > bytes.size() - at - 8) {
            w.error = QStringLiteral("chunk %1 runs past the end").arg(QString::fromLatin1(id));
            return w;
        }
        // A "fmt " chunk shorter than 16 bytes is skipped like an unknown chunk, so a data chunk
        // after it still fails as "data before fmt".
        if (id == "fmt " && size >= 16) {
            w.format = qFromLittleEndian<quint16>(p + at + 8);
            w.channels = qFromLittleEndian<quint16>(p + at + 10);
            w.rate = qFromLittleEndian<quint32>(p + at + 12);
            w.byteRate = qFromLittleEndian<quint32>(p + at + 16);
            w.blockAlign = qFromLittleEndian<quint16>(p + at + 20);
            w.bits = qFromLittleEndian<quint16>(p + at + 22);
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat) {
                w.error = QStringLiteral("data before fmt");
                return w;
            }
            w.data = bytes.mid(at + 8, size);
        }
        // Chunks are padded to an even length; a 5-byte chunk moves the cursor 8 + 5 + 1 = 14
        // bytes.
        at += 8 + size + (size & 1);
    }
    // An empty data chunk counts as no data too.
    if (w.data.isEmpty()) w.error = QStringLiteral("no data");
    return w;
}

// The parameter is a file name inside the program's Sons folder.
class ShippedSound : public ::testing::TestWithParam<const char*>
{
};

} // namespace

TEST(WaveParser, ReadsAHandMadeFile)
{
    // 44-byte header for 8000 Hz mono 16-bit, then two samples: 1000, -1000.
    const QByteArray file = Hex("52494646 28000000 57415645"
                                "666d7420 10000000 0100 0100 401f0000 803e0000 0200 1000"
                                "64617461 04000000 e803 18fc");
    const TWave w = ParseWave(file);
    ASSERT_TRUE(w.error.isEmpty()) << w.error.toStdString();
    EXPECT_EQ(w.rate, 8000u);
    EXPECT_EQ(w.byteRate, 16000u);
    EXPECT_EQ(w.data.toHex(), "e80318fc");
    // Dropping the last byte leaves 47 bytes against a declared 40 + 8, so the RIFF size check
    // rejects the file.
    EXPECT_FALSE(ParseWave(file.left(file.size() - 1)).error.isEmpty()); // truncated
}

TEST_P(ShippedSound, IsAShortAudible16BitPcmWave)
{
    const QString path = TTestEnv::ProgramDir() + QStringLiteral("Sons/") + QString::fromLatin1(GetParam());
    const QByteArray bytes = ReadFileBytes(path);
    ASSERT_FALSE(bytes.isEmpty()) << qPrintable(path);
    EXPECT_LT(bytes.size(), 100 * 1024);

    const TWave w = ParseWave(bytes);
    ASSERT_TRUE(w.error.isEmpty()) << w.error.toStdString();
    EXPECT_EQ(w.format, 1) << "PCM";
    EXPECT_EQ(w.bits, 16);
    EXPECT_GE(w.channels, 1);
    EXPECT_GE(w.rate, 8000u);
    // 16-bit samples take 2 bytes per channel in each frame.
    EXPECT_EQ(w.blockAlign, w.channels * 2);
    EXPECT_EQ(w.byteRate, w.rate * w.blockAlign);
    EXPECT_EQ(w.data.size() % w.blockAlign, 0);

    // Counts 16-bit values over all channels, hence the division by channels: 8820 stereo bytes at
    // 22050 Hz give 4410 / 2 / 22050 = 0.1 s.
    const qsizetype samples = w.data.size() / 2;
    const double seconds = double(samples) / w.channels / w.rate;
    EXPECT_GE(seconds, 0.03);
    EXPECT_LE(seconds, 2.0);
    int peak = 0;
    for (qsizetype i = 0; i < samples; ++i)
        peak = std::max(peak, std::abs(int(qFromLittleEndian<qint16>(w.data.constData() + 2 * i))));
    EXPECT_GT(peak, 8000) << "audible";
    // Any sample at full scale, 32767 or -32768, fails this check.
    EXPECT_LT(peak, 32767) << "not clipped";
    // The last 16-bit value, which is the last channel of the final frame; data is known to be
    // non-empty here.
    const int last = qFromLittleEndian<qint16>(w.data.constData() + w.data.size() - 2);
    EXPECT_LT(std::abs(last), 600) << "fades out instead of stopping with a click";
}

INSTANTIATE_TEST_SUITE_P(
    Sons, ShippedSound,
    ::testing::Values("start.wav", "Record.wav", "Cloches.wav", "Haha.wav", "Cancel.wav", "Ahhh.wav",
                      "Alarm.wav", "Astuce.wav", "Bouton.wav", "Carillon.wav", "Close.wav", "Del4.wav",
                      "Delete.wav", "Mail.wav", "Menu.wav", "Menu2.wav", "Orient.wav", "Pass.wav",
                      "Photo.wav", "Rappel.wav", "Recup.wav", "Tambour.wav"),
    [](const ::testing::TestParamInfo<const char*>& info) {
        // Test names cannot hold a dot, so "start.wav" is reported as "start".
        return QString::fromLatin1(info.param).remove(QStringLiteral(".wav")).toStdString();
    });

TEST(ShippedSounds, AreAllDifferent)
{
    const QDir sons(TTestEnv::ProgramDir() + QStringLiteral("Sons/"));
    const QStringList names = sons.entryList({QStringLiteral("*.wav")}, QDir::Files);
    // Matches the 22 names checked individually above.
    ASSERT_GE(names.size(), 22);
    std::set<QByteArray> digests;
    for (const QString& name : names) {
        // Skips the first 44 bytes, the header size of the hand-made file, so the digests compare
        // the rest of each file.
        const QByteArray data = ReadFileBytes(sons.filePath(name)).mid(44);
        // A set insert returns false when an equal digest is already present.
        EXPECT_TRUE(digests.insert(QCryptographicHash::hash(data, QCryptographicHash::Sha1)).second)
            << name.toStdString() << " repeats another sound";
    }
}
