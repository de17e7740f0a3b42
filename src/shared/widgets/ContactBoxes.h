#pragma once

#include <QtGlobal>

class QImage;
class QLabel;
class QLineEdit;
class QString;

// Entry aids shared by the contact forms of both programs (the card, the
// name-day dialogs, the viewer's contact sheet) that act on their boxes.

// Writes Day and Month into a pair of boxes as two digits ("05"), or empties
// both when either is 0.
void SetDateFete(QLineEdit* dayBox, QLineEdit* monthBox, quint16 day, quint16 month);
// The date of a pair of boxes in the leap year 1996; 0 when they form none.
double GetDate(const QLineEdit* dayBox, const QLineEdit* monthBox);

// Fits the picture of FileName into the frame (Left, Top, Height, Width):
// Image is moved and sized to the fitted rectangle and holds the picture
// drawn at that size (what the card saves). The file is decoded first: a
// missing or undecodable file leaves Image as it was and gives false. The
// hourglass shows meanwhile.
bool AfficheImage(QLabel* image, int left, int top, int height, int width, const QString& fileName);
// The same with a picture already decoded; false for a null picture.
bool AfficheImage(QLabel* image, int left, int top, int height, int width, const QImage& picture);
