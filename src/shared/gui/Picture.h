#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// Decoding of the pictures a contact's photo is loaded from: Windows bitmaps
// (.bmp), icons (.ico) and JPEG pictures, told apart by their first bytes.
// Metafiles (.wmf, .emf) cannot be decoded here.

// The picture of the file; a null image when it is missing or cannot be decoded.
QImage LoadPicture(const QString& fileName);
// The same from the file's bytes.
QImage DecodePicture(const QByteArray& bytes);
// A JPEG picture through libjpeg; a null image for anything libjpeg refuses.
QImage DecodeJpeg(const QByteArray& bytes);

// The bytes of Image in Format ("BMP", "PNG"); empty when it cannot be
// encoded.
QByteArray EncodeImage(const QImage& image, const char* format);
