// Sounds of the Sons folder, played only when the option is on.
#include "shared/gui/Sounds.h"
#include "SoundRecorder.h"
#include "TestEnv.h"
#include "shared/UDeclar.h"

#include <gtest/gtest.h>

namespace {

class Sounds : public ::testing::Test
{
protected:
    // Each test gets a fresh Sons folder holding Record.wav, whose bytes are only a RIFF tag;
    // sounds collects the paths played and counts the stops.
    void SetUp() override
    {
        env.Decl().SonsDir = env.TempDir() + QStringLiteral("Sons/");
        ASSERT_TRUE(WriteFileBytes(env.Decl().SonsDir + QStringLiteral("Record.wav"), "RIFF"));
    }

    TTestEnv env;
    TSoundRecorder sounds;
};

TEST_F(Sounds, NothingWhenSoundsAreOff)
{
    env.Decl().OptPlaySound = false;
    EXPECT_FALSE(PlayWav(env.Decl(), QStringLiteral("Record.wav")));
    StopWav(env.Decl());
    EXPECT_TRUE(sounds.Paths.isEmpty());
    EXPECT_EQ(sounds.Stops, 0);
}

TEST_F(Sounds, PlaysTheFileOfTheSoundsFolder)
{
    env.Decl().OptPlaySound = true;
    // The name is matched against the folder without regard to case, and the path played keeps the
    // file's own spelling.
    EXPECT_TRUE(PlayWav(env.Decl(), QStringLiteral("record.WAV")));
    StopWav(env.Decl());
    EXPECT_EQ(sounds.Paths, QStringList{env.Decl().SonsDir + QStringLiteral("Record.wav")});
    EXPECT_EQ(sounds.Stops, 1);
}

TEST(SoundPlayer, MissingFileIsSilentAndFalse)
{
    TTestEnv env;
    env.Decl().OptPlaySound = true;
    env.Decl().SonsDir = env.TempDir();
    // A missing file and an empty name both return false.
    EXPECT_FALSE(PlayWav(env.Decl(), QStringLiteral("Absent.wav")));
    EXPECT_FALSE(PlayWav(env.Decl(), QString()));
}

} // namespace
