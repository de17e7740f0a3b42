// The icon files for the desktop's icon theme: one picture per usual size,
// of that size, with a transparent background, and a scalable one that the
// theme's SVG reader draws.
#include "shared/gui/ApplicationIcon.h"

#include <QImage>
#include <QImageReader>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

QString ThemeFile(const QString& folder, const QString& extension)
{
    return QStringLiteral(K5_ICON_THEME_DIR "/") + folder + QStringLiteral("/apps/") + ApplicationId() +
           extension;
}

TEST(IconFiles, OnePngPerSizeOfThatSize)
{
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        SCOPED_TRACE(size);
        const QImage image(ThemeFile(QStringLiteral("%1x%1").arg(size), QStringLiteral(".png")), "PNG");
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.size(), QSize(size, size));
        ASSERT_TRUE(image.hasAlphaChannel());
        EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0);
        EXPECT_EQ(image.pixelColor(size / 2, size / 2).alpha(), 255);
    }
}

TEST(IconFiles, ScalableIconDrawsTheSamePicture)
{
    QImageReader reader(ThemeFile(QStringLiteral("scalable"), QStringLiteral(".svg")), "svg");
    reader.setScaledSize(QSize(64, 64));
    const QImage drawn = reader.read();
    ASSERT_FALSE(drawn.isNull()) << qPrintable(reader.errorString());
    const QImage png(ThemeFile(QStringLiteral("64x64"), QStringLiteral(".png")), "PNG");
    ASSERT_FALSE(png.isNull());
    // Same picture, give or take the two renderers' anti-aliasing.
    int different = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const QColor a = drawn.pixelColor(x, y);
            const QColor b = png.pixelColor(x, y);
            different += qAbs(a.alpha() - b.alpha()) > 64 || qAbs(a.red() - b.red()) > 64 ||
                         qAbs(a.green() - b.green()) > 64 || qAbs(a.blue() - b.blue()) > 64;
        }
    EXPECT_LT(different, 64 * 64 / 50);
}

QStringList g_messages;

void RecordMessage(QtMsgType, const QMessageLogContext&, const QString& message)
{
    g_messages << message;
}

TEST(IconFiles, ScalableIconLoadsWithoutAWarning)
{
    // Icon themes and software centres load it too: a warning there is one per load.
    g_messages.clear();
    const QtMessageHandler previous = qInstallMessageHandler(RecordMessage);
    QImageReader reader(ThemeFile(QStringLiteral("scalable"), QStringLiteral(".svg")), "svg");
    reader.setScaledSize(QSize(48, 48));
    const QImage drawn = reader.read();
    qInstallMessageHandler(previous);
    ASSERT_FALSE(drawn.isNull()) << qPrintable(reader.errorString());
    EXPECT_EQ(g_messages.join(u'\n').toStdString(), "");
}

} // namespace
