/*
 * Decodes picture bytes by their first bytes: JPEG through libjpeg, BMP and ICO through Qt's
 * readers with the format forced, anything else to a null image. A libjpeg error jumps back into
 * DecodeJpeg, which releases the decoder and returns a null image. EncodeImage writes an image
 * into memory through Qt's writers.
 */
#include "shared/gui/Picture.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace {

struct TJpegError
{
    // Manager must stay the first member: JpegErrorExit casts info->err back to the whole struct.
    jpeg_error_mgr Manager;
    std::jmp_buf Jump;
};

// libjpeg ends a failed decoding by calling this; it must not return.
[[noreturn]] void JpegErrorExit(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<TJpegError*>(info->err)->Jump, 1);
}

// Warnings of a damaged file are not printed on the terminal.
void JpegSilent(j_common_ptr) {}

QImage ReadWith(const QByteArray& bytes, const char* format)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    // The format is given rather than guessed, so bytes chosen by their signature are not read as
    // another format.
    reader.setDecideFormatFromContent(false);
    return reader.read();
}

} // namespace

QImage DecodeJpeg(const QByteArray& bytes)
{
    // Only plain data lives between setjmp and a longjmp back to it.
    QImage image;
    jpeg_decompress_struct info{};
    TJpegError error{};
    info.err = jpeg_std_error(&error.Manager);
    error.Manager.error_exit = JpegErrorExit;
    error.Manager.output_message = JpegSilent;
    // setjmp returns nonzero when JpegErrorExit jumps back; the decoder is released and any
    // partial image is discarded.
    if (setjmp(error.Jump)) {
        jpeg_destroy_decompress(&info);
        return QImage();
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.constData()),
                 static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    // Three components per pixel, the byte layout of Format_RGB888.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    image = QImage(static_cast<int>(info.output_width), static_cast<int>(info.output_height),
                   QImage::Format_RGB888);
    // An image that could not be allocated, or any component count other than 3, stops before rows
    // are written into a buffer of the wrong layout.
    if (image.isNull() || info.output_components != 3) {
        jpeg_destroy_decompress(&info);
        return QImage();
    }
    while (info.output_scanline < info.output_height) {
        // Each row is decoded straight into the image's own scan line.
        JSAMPROW row = image.scanLine(static_cast<int>(info.output_scanline));
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return image;
}

QImage DecodePicture(const QByteArray& bytes)
{
    if (bytes.startsWith("\xFF\xD8\xFF")) return DecodeJpeg(bytes);
    if (bytes.startsWith("BM")) return ReadWith(bytes, "bmp");
    // The length is given because the signature holds NUL bytes.
    if (bytes.startsWith(QByteArray("\0\0\1\0", 4))) return ReadWith(bytes, "ico");
    return QImage();
}

QImage LoadPicture(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) return QImage();
    return DecodePicture(file.readAll());
}

QByteArray EncodeImage(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // On any failure the result is empty.
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, format)) return {};
    return bytes;
}
