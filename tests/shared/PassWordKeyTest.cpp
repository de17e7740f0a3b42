/*
 * Checks the key derivation behind stored passwords against keys fixed in advance. Pbkdf2Vector
 * runs Pbkdf2HmacSha256 over each TKeyCase and compares the result as hex text, and a last test
 * pins DerivePassWordKey for one password and salt.
 */
#include "shared/PassWordKey.h"
#include "shared/UtilFil3.h"

#include <gtest/gtest.h>

// Keys computed apart from this program (the published PBKDF2-HMAC-SHA256
// vectors and an independent implementation), so that a stored password file
// keeps opening whatever computes the derivation here.
struct TKeyCase
{
    const char* name;
    QByteArray password;
    QByteArray salt;
    int rounds;
    // Bytes of key asked for: 64 is two 32-byte SHA-256 blocks, and 40 takes two blocks but keeps
    // only 8 bytes of the second.
    int size;
    const char* key;
};

class Pbkdf2Vector : public ::testing::TestWithParam<TKeyCase>
{
};

TEST_P(Pbkdf2Vector, GivesThePublishedKey)
{
    const TKeyCase& c = GetParam();
    // toHex gives lower-case digits, so each expected key must be written in lower case.
    EXPECT_EQ(Pbkdf2HmacSha256(c.password, c.salt, c.rounds, c.size).toHex(), QByteArray(c.key));
}

// Each instance is named by its case's name rather than by its index.
INSTANTIATE_TEST_SUITE_P(
    Keys, Pbkdf2Vector,
    ::testing::Values(
        TKeyCase{"OneRoundTwoBlocks", "passwd", "salt", 1, 64,
                 "55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc"
                 "49ca9cccf179b645991664b39d77ef317c71b845b1e30bd509112041d3a19783"},
        TKeyCase{"ManyRounds", "Password", "NaCl", 80000, 64,
                 "4ddcd8f60b98be21830cee5ef22701f9641a4418d04c0414aeff08876b34ab56"
                 "a1d425a1225833549adb841b51c9b3176a272bdebba1d078478f62b397f33c8d"},
        TKeyCase{"LongPasswordAndSalt", QByteArray(70, 'k'),
                 "a much longer salt than one block of sixty-four bytes, for the first round", 3, 40,
                 "35f4f700ab64adae65bb2d7be144c0efbe23b2d51a98c9a3e430283e53295aab66923e79012dc31f"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PassWordKey, AStoredKeyIsTheUtf8PasswordDerivedWithTheStoredSalt)
{
    // The password has accented letters, whose bytes differ between UTF-8 and other encodings. The
    // result is 8 bytes, or 16 hex digits.
    EXPECT_EQ(DerivePassWordKey(QStringLiteral("Été 2026"), QByteArray::fromHex("0011223344556677")).toHex(),
              QByteArray("5789c24ddf77052b"));
}
