#pragma once

#include "shared/widgets/Form.h"

#include <QDialog>
#include <QPoint>

class QLabel;
class QPushButton;

// The placement window: a borderless note that the user drags with the
// mouse, or moves a pixel per arrow key, to where the day's note is to be
// drawn. Enter keeps the place, Esc gives up. It needs a window system that
// lets a program place its windows (X11); under Wayland the compositor
// decides where it goes.
class TF_PosAlarm : public TForm<QDialog>
{
    Q_OBJECT

public:
    explicit TF_PosAlarm(QWidget* parent = nullptr);

    // Writes the window's left and top edges in L_Position.
    void ShowPosition();

    // The instructions of L_Info.
    static QString InfoText();
    // L_Position's text for a position.
    static QString PositionText(const QPoint& position);

protected:
    void FormShow() override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* m_bkg;
    QLabel* m_info;
    QLabel* m_position;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    bool m_dragging = false;
    QPoint m_dragOffset; // mouse position within the window when the drag began
};

// The picture of the note (360 x 255) that shapes the placement window: the
// note itself 8 px right of and 13 px below its top-left corner, where the
// drawing puts it, with its shadow and pin; every other pixel is the key
// colour of the bottom-left pixel.
QImage MakeNotePicture();
