// Writes the application icon for the desktop's icon theme:
//   MakeIcon <theme folder>
// gives <theme folder>/<N>x<N>/apps/<id>.png at the theme's usual sizes and
// <theme folder>/scalable/apps/<id>.svg, all drawn by the programs' own code.
#include "ToolSupport.h"
#include "shared/gui/ApplicationIcon.h"

#include <QBuffer>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>

int main(int argc, char** argv)
{
    const QStringList args = tools::Arguments(argc, argv);
    if (args.size() != 1) tools::Fail(QStringLiteral("usage: MakeIcon <theme folder>"));
    const QString theme = args.at(0) + QLatin1Char('/');
    const QString name = ApplicationId();

    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            DrawApplicationIcon(painter, QRectF(0, 0, size, size));
        }
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        if (!image.save(&buffer, "PNG"))
            tools::Fail(QStringLiteral("cannot encode the %1 px icon").arg(size));
        tools::WriteWholeFile(theme + QStringLiteral("%1x%1/apps/").arg(size) + name + QStringLiteral(".png"),
                              png);
    }

    QByteArray svg;
    {
        QBuffer buffer(&svg);
        QSvgGenerator generator;
        generator.setOutputDevice(&buffer);
        generator.setSize(QSize(256, 256));
        generator.setViewBox(QRectF(0, 0, 256, 256));
        generator.setTitle(QStringLiteral("Kestrova5"));
        QPainter painter(&generator);
        // The generator writes the painter's font on every group, text or
        // not; without an application the font has no size and would be
        // written as font-size="-1", which every SVG reader warns about.
        painter.setFont(QFont(QStringLiteral("sans-serif"), 12));
        DrawApplicationIcon(painter, QRectF(0, 0, 256, 256));
    }
    tools::WriteWholeFile(theme + QStringLiteral("scalable/apps/") + name + QStringLiteral(".svg"), svg);
    return 0;
}
