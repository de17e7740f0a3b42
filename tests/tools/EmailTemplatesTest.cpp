// The shipped e-mail templates: Windows-1252 text with CR LF line ends and
// the three placeholders the alarm viewer replaces.
#include "TestEnv.h"
#include "shared/Cp1252.h"

#include <gtest/gtest.h>

TEST(ShippedEmailTemplates, EachHoldsThePlaceholdersInWindows1252WithCrLf)
{
    for (const char* name : {"Birth.eml", "Day.eml", "Other.eml"}) {
        const QByteArray bytes =
            ReadFileBytes(TTestEnv::ProgramDir() + QStringLiteral("Email/") + QString::fromLatin1(name));
        ASSERT_FALSE(bytes.isEmpty()) << name;
        EXPECT_EQ(bytes.count('\n'), bytes.count("\r\n")) << name;
        EXPECT_TRUE(bytes.startsWith("To: #email#\r\nSubject: #objet#\r\n")) << name;
        EXPECT_TRUE(bytes.contains("#prenom#")) << name;
        EXPECT_TRUE(bytes.contains("charset=windows-1252")) << name;
        EXPECT_FALSE(bytes.contains("\xc3")) << name; // no UTF-8 sequence for an accented letter
    }
    const QByteArray day = ReadFileBytes(TTestEnv::ProgramDir() + QStringLiteral("Email/Day.eml"));
    EXPECT_TRUE(cp1252::Decode(day).contains(QStringLiteral("Bonne fête")));
}
