/*
 * Builds the borderless placement note and lets the user move it. MakeNotePicture paints the note,
 * its shadow, ruled lines and pin on a key-coloured background, and the constructor uses that
 * picture both as the window's background label and as the source of its shape mask. Every child
 * control has this window as its event filter, so key presses and left-button drags on any of them
 * reach keyPressEvent or move the window. ShowPosition refreshes the X/Y label after each move,
 * and Enter or Esc ends the dialog with accept or reject.
 */
#include "desktop/dialogs/F_PosAlarm.h"

#include "desktop/UDrawOnDesk.h"

#include <QBitmap>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

namespace {

// Fills every pixel outside the note. The constructor reads it back from the bottom-left pixel,
// which neither the note nor its shadow covers, because the shadow starts at column 18.
const QColor kKeyColor(255, 0, 255);
const QColor kNoteColor(0xFF, 0xFF, 0xDD);
const QColor kGrey(96, 96, 96);

} // namespace

QImage MakeNotePicture()
{
    QImage picture(kNoteWindowWidth, kNoteWindowHeight, QImage::Format_RGB32);
    picture.fill(kKeyColor);
    // The note is 341 x 231 with its corner at (8, 13). Its shadow, 10 px further right and down,
    // ends 10 px past the note's right and bottom edges.
    const TRect box{8, 13, 8 + 341, 13 + 231};
    QPainter p(&picture);
    // Opaque shadow: a shaped window has no half-transparent pixels.
    p.fillRect(QRect(box.Left + 10, box.Top + 10, box.Width(), box.Height()), QColor(70, 70, 70));
    p.fillRect(QRect(box.Left, box.Top, box.Width(), box.Height()), kNoteColor);
    p.setPen(QPen(QColor(0xD8, 0xD8, 0xBC), 2));
    for (int i = 0; i < 5; ++i)
        p.drawLine(box.Left + 20, box.Top + 74 + 30 * i, box.Right - 20, box.Top + 74 + 30 * i);
    QImage pin = MakePinPicture().convertToFormat(QImage::Format_ARGB32);
    // Pure white pin pixels become 0, which is fully transparent in ARGB32, so drawing the pin
    // lays only its shape over the note.
    for (int y = 0; y < pin.height(); ++y)
        for (int x = 0; x < pin.width(); ++x)
            if ((pin.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF) pin.setPixel(x, y, 0);
    // Box corner minus (8, 12) puts the pin's top-left at (0, 1) of the picture, overhanging the
    // note's corner.
    p.drawImage(QPoint(box.Left - 8, box.Top - 12), pin);
    return picture;
}

TF_PosAlarm::TF_PosAlarm(QWidget* parent) : TForm(parent, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("F_PosAlarm"));
    const QImage picture = MakeNotePicture();
    m_bkg = new QLabel(this);
    m_bkg->setObjectName(QStringLiteral("I_Bkg"));
    m_bkg->setPixmap(QPixmap::fromImage(picture));
    m_bkg->setGeometry(0, 0, picture.width(), picture.height());
    // The window keeps the picture's exact size, so the background label and the mask line up
    // pixel for pixel.
    setFixedSize(picture.size());
    // Only the note shows: the key colour of the bottom-left pixel is cut away.
    const QColor key = picture.pixelColor(0, picture.height() - 1);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, key);
    setPalette(pal);
    setMask(QBitmap::fromImage(picture.createMaskFromColor(key.rgb(), Qt::MaskInColor)));

    m_info = new QLabel(InfoText(), this);
    m_info->setObjectName(QStringLiteral("L_Info"));
    m_info->setWordWrap(true);
    // Label placements are in picture coordinates and sit inside the note box, which spans columns
    // 8..349 and rows 13..244.
    m_info->setGeometry(36, 50, 290, 130);
    m_position = new QLabel(this);
    m_position->setObjectName(QStringLiteral("L_Position"));
    m_position->setGeometry(36, 190, 290, 18);
    for (QLabel* label : {m_info, m_position}) {
        QPalette grey = label->palette();
        grey.setColor(QPalette::WindowText, kGrey);
        label->setPalette(grey);
    }
    m_ok = new QPushButton(QStringLiteral("Valider"), this);
    m_ok->setObjectName(QStringLiteral("B_Ok"));
    m_cancel = new QPushButton(QStringLiteral("Annuler"), this);
    m_cancel->setObjectName(QStringLiteral("B_Cancel"));
    m_ok->setGeometry(170, 214, 80, 22);
    m_cancel->setGeometry(256, 214, 80, 22);
    for (QPushButton* button : {m_ok, m_cancel}) {
        button->setFlat(true);
        button->setCursor(Qt::PointingHandCursor);
        // No button becomes the dialog's default, so Return does not click a focused button. With
        // the event filter, it reaches keyPressEvent and accepts.
        button->setAutoDefault(false);
    }
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    // The window sees the keys and the mouse before its controls do.
    for (QWidget* child :
         {static_cast<QWidget*>(m_bkg), static_cast<QWidget*>(m_info), static_cast<QWidget*>(m_position),
          static_cast<QWidget*>(m_ok), static_cast<QWidget*>(m_cancel)})
        child->installEventFilter(this);
}

QString TF_PosAlarm::InfoText()
{
    return QStringLiteral("Cliquez sur le Memo et déplacez-le \n\nà l'emplacement souhaité.\n\n"
                          "Appuyez sur la touche \"Entrer\" pour valider.\n\n"
                          "Appuyez sur la touche \"Echap.\" pour annuler.");
}

QString TF_PosAlarm::PositionText(const QPoint& position)
{
    return QStringLiteral("Position X : %1      Position Y : %2").arg(position.x()).arg(position.y());
}

void TF_PosAlarm::ShowPosition()
{
    m_position->setText(PositionText(pos()));
}

void TF_PosAlarm::FormShow()
{
    ShowPosition();
}

// Arrow keys move the window one pixel and fall through to refresh the label. Return, Enter and
// Esc refresh it and end the dialog. Any other key goes to QDialog's own handling.
void TF_PosAlarm::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Left:
        move(pos() + QPoint(-1, 0));
        break;
    case Qt::Key_Right:
        move(pos() + QPoint(1, 0));
        break;
    case Qt::Key_Up:
        move(pos() + QPoint(0, -1));
        break;
    case Qt::Key_Down:
        move(pos() + QPoint(0, 1));
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        ShowPosition();
        accept();
        return;
    case Qt::Key_Escape:
        ShowPosition();
        reject();
        return;
    default:
        QDialog::keyPressEvent(event);
        return;
    }
    ShowPosition();
}

// Every key press on a child is consumed and handled as the window's own, so the buttons never
// react to keys. Only mouse presses on the buttons are left alone, so they can still be clicked.
bool TF_PosAlarm::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        keyPressEvent(static_cast<QKeyEvent*>(event));
        return true;
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton || qobject_cast<QPushButton*>(watched)) break;
        m_dragging = true;
        // Stores the cursor's offset from the window's origin. For example, with the window at
        // (100, 50) and a press at (130, 80), the offset is (30, 30); the cursor later at (200,
        // 90) moves the window to (170, 60).
        m_dragOffset = mouse->globalPosition().toPoint() - pos();
        return true;
    }
    case QEvent::MouseMove:
        if (!m_dragging) break;
        move(static_cast<QMouseEvent*>(event)->globalPosition().toPoint() - m_dragOffset);
        ShowPosition();
        return true;
    case QEvent::MouseButtonRelease:
        // Moves and releases outside a drag go on to QDialog, just as presses of other buttons do.
        if (!m_dragging) break;
        m_dragging = false;
        ShowPosition();
        return true;
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}
