/*
 * Builds a printer backend that only writes PDF files, then reads what it wrote by running
 * poppler's command-line tools as child processes and parsing their text output. Run is the only
 * way to reach those tools. A timeout, crash or non-zero exit becomes an empty result: Info then
 * gives nullopt, Words an empty list and PageImage a null image. FindWord searches the output of
 * Words. InkBounds and Near measure a picture that PageImage has already rendered.
 */
#include "PdfCheck.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

std::shared_ptr<TQtPrinterBackend> PdfBackend(const QString& file, int resolution, QMarginsF margins,
                                              QPageSize::PageSizeId paper)
{
    TQtPrinterOptions options;
    options.SystemPrinters = false;
    options.PdfResolution = resolution;
    options.PdfMargins = margins;
    options.PdfPaper = paper;
    // The lambda ignores the suggested name and returns File every time, so printing never waits
    // on a file dialog.
    options.AskPdfFileName = [file](const QString&) { return file; };
    return std::make_shared<TQtPrinterBackend>(options);
}

namespace pdf {

namespace {

std::optional<QByteArray> Run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    // The wait lasts up to 60 seconds. A tool that is still running, was killed or exited non-zero
    // gives nullopt in every case, so callers cannot tell these apart.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return std::nullopt;
    return process.readAllStandardOutput();
}

QString Unescape(QString text)
{
    text.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    text.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    text.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    text.replace(QStringLiteral("&#39;"), QStringLiteral("'"));
    // "&amp;" is replaced last; if it went first, a literal "&amp;lt;" in the output would become
    // "&lt;" and then wrongly "<".
    text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return text;
}

} // namespace

std::optional<TInfo> Info(const QString& file)
{
    const auto output =
        Run(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                        QStringLiteral("100000"), file});
    if (!output) return std::nullopt;
    TInfo info;
    static const QRegularExpression pages(QStringLiteral("^Pages:\\s+(\\d+)"),
                                          QRegularExpression::MultilineOption);
    static const QRegularExpression size(QStringLiteral("^Page\\s+\\d+ size:\\s+([\\d.]+) x ([\\d.]+) pts"),
                                         QRegularExpression::MultilineOption);
    const QString text = QString::fromUtf8(*output);
    const auto match = pages.match(text);
    // Output with no "Pages:" line is rejected as a whole, even if size lines matched.
    if (!match.hasMatch()) return std::nullopt;
    info.Pages = match.captured(1).toInt();
    // Sizes are appended in the order pdfinfo prints them, so index i holds page i + 1 as long as
    // every size line matches.
    for (auto it = size.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        info.PageSizes.append(QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()));
    }
    return info;
}

QList<TWord> Words(const QString& file)
{
    QList<TWord> words;
    const auto output =
        Run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), file, QStringLiteral("-")});
    if (!output) return words;
    // One pattern matches both page openings and word elements, so a single pass keeps them in
    // document order. A "<page " match only advances the page counter.
    static const QRegularExpression tag(
        QStringLiteral("<page |<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" "
                       "yMax=\"([\\d.]+)\">([^<]*)</word>"));
    // The counter starts at 0, so the first "<page " makes it 1, which matches TWord's numbering
    // from 1.
    int page = 0;
    for (auto it = tag.globalMatch(QString::fromUtf8(*output)); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(0).startsWith(QStringLiteral("<page"))) {
            ++page;
            continue;
        }
        TWord word;
        word.Page = page;
        word.Text = Unescape(m.captured(5));
        word.Box = QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                          QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()));
        words.append(word);
    }
    return words;
}

std::optional<TWord> FindWord(const QString& file, const QString& text, int page)
{
    for (const TWord& word : Words(file))
        if (word.Text == text && (page == 0 || word.Page == page)) return word;
    return std::nullopt;
}

QImage PageImage(const QString& file, int page, int dpi)
{
    // The temporary directory and the PNG inside it are deleted on return, so the image must be
    // loaded before then.
    QTemporaryDir dir;
    if (!dir.isValid()) return QImage();
    const QString prefix = dir.filePath(QStringLiteral("page"));
    const QString number = QString::number(page);
    if (!Run(QStringLiteral("pdftoppm"),
             {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"), number, QStringLiteral("-l"),
              number, QStringLiteral("-png"), QStringLiteral("-singlefile"), file, prefix}))
        return QImage();
    // RGB32 gives the 4-byte QRgb pixels that InkBounds reads scan lines as.
    return QImage(prefix + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

QRect InkBounds(const QImage& image, const std::function<bool(QRgb)>& ink)
{
    // The bounds start inverted, so the first inked pixel sets all four. If right is still -1 at
    // the end, no pixel was inked.
    int left = image.width(), top = image.height(), right = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        // Each row is read as QRgb values, which assumes a 32-bit format such as the RGB32 from
        // PageImage.
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (!ink(line[x])) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right < 0) return QRect();
    // A QRect built from two points includes both, so a single inked pixel at (3,4) gives a 1x1
    // rectangle.
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

bool Near(QRgb pixel, QRgb color, int tolerance)
{
    // Alpha is ignored, and each bound is inclusive: with tolerance 24, red 0 is near red 24 but
    // not red 25.
    return std::abs(qRed(pixel) - qRed(color)) <= tolerance &&
           std::abs(qGreen(pixel) - qGreen(color)) <= tolerance &&
           std::abs(qBlue(pixel) - qBlue(color)) <= tolerance;
}

} // namespace pdf
