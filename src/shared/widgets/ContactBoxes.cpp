/*
 * Fills and reads the day-and-month box pairs of the contact forms, and fits a picture into a
 * label. The file overload of AfficheImage decodes the picture, then passes it to the QImage
 * overload, which asks FitPicture for the rectangle and then both moves the label and sets its
 * scaled pixmap.
 */
#include "shared/widgets/ContactBoxes.h"
#include "shared/gui/Hourglass.h"

#include "shared/ContactEntry.h"
#include "shared/UtilFil1.h"
#include "shared/gui/Picture.h"

#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>

void SetDateFete(QLineEdit* dayBox, QLineEdit* monthBox, quint16 day, quint16 month)
{
    if (day != 0 && month != 0) {
        dayBox->setText(QStringLiteral("%1").arg(day, 2, 10, QLatin1Char('0')));
        monthBox->setText(QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0')));
    } else {
        dayBox->clear();
        monthBox->clear();
    }
}

double GetDate(const QLineEdit* dayBox, const QLineEdit* monthBox)
{
    return GetDate(dayBox->text(), monthBox->text());
}

bool AfficheImage(QLabel* image, int left, int top, int height, int width, const QImage& picture)
{
    if (picture.isNull()) return false;
    const QRect place = FitPicture(picture.size(), QRect(left, top, width, height));
    // An empty fitted rectangle also gives false and leaves the label untouched.
    if (place.isEmpty()) return false;
    image->setGeometry(place);
    image->setPixmap(
        QPixmap::fromImage(picture.scaled(place.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
    return true;
}

bool AfficheImage(QLabel* image, int left, int top, int height, int width, const QString& fileName)
{
    if (!QFileInfo::exists(fileName)) return false;
    QImage picture;
    {
        // The hourglass lives only for this scope, so it goes away once decoding ends and before
        // the label is resized.
        const THourglass hourglass;
        picture = LoadPicture(fileName);
    }
    return AfficheImage(image, left, top, height, width, picture);
}
