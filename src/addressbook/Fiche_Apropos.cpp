/*
 * About box built by hand: a painted background, labels placed at fixed pixel positions, and a
 * ticker that reveals the credits one character per 100 ms timeout. The timer is created stopped.
 * FormShow enables the web link only while the timer runs, so a box shown without it shows no
 * ticker and its link does nothing. A press on the watched labels closes the box, except on the
 * link, which opens the configured address. Holding Alt alone while typing V, E, R, S, I, O, N in
 * order reveals the build label. Both closeEvent and done stop the timer.
 */
#include "addressbook/Fiche_Apropos.h"

#include "shared/ProgramVersion.h"
#include "shared/UDeclar.h"
#include "shared/UtilFil1.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>

namespace {

constexpr int kWidth = 420;
constexpr int kHeight = 260;

QString Notice()
{
    return QStringLiteral("© Quelso – Kestrova ") + ProgramVersion();
}

// The background: white, a blue band along the left edge and the program's
// mark in it.
QPixmap BackgroundPicture()
{
    // The window's fixed height is taken from this picture, so its height sets the box's height.
    QPixmap pixmap(kWidth, kHeight);
    pixmap.fill(Qt::white);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient band(0, 0, 0, kHeight);
    band.setColorAt(0, QColor(0x38, 0x44, 0xB1));
    band.setColorAt(1, QColor(0x7A, 0x9C, 0xE8));
    // The blue band covers x from 0 to 130. The link picture and the circle sit inside it.
    p.fillRect(0, 0, 130, kHeight, band);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 230));
    p.drawEllipse(QPoint(65, 85), 44, 44);
    QFont mark(QStringLiteral("Arial"), 40, QFont::Bold);
    p.setFont(mark);
    p.setPen(QColor(0x38, 0x44, 0xB1));
    // The 88-pixel square starts at 21,41, which is the circle's centre 65,85 minus its radius 44,
    // so the letter is centred in the circle.
    p.drawText(QRect(21, 41, 88, 88), Qt::AlignCenter, QStringLiteral("K"));
    p.setPen(QColor(0xD0, 0xD8, 0xF0));
    p.drawLine(150, 70, kWidth - 20, 70);
    return pixmap;
}

// The link picture: a small globe.
QPixmap LinkPicture()
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x38, 0x44, 0xB1), 2));
    p.setBrush(QColor(0xE8, 0xEE, 0xFF));
    p.drawEllipse(3, 3, 26, 26);
    p.drawEllipse(10, 3, 12, 26);
    p.drawLine(3, 16, 29, 16);
    return pixmap;
}

// Sizes the label to its text before moving it to x,y. Callers can then use width() at once to
// place the next label, as the system name and the mark do.
QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, int x, int y, const QFont& font,
                  const QColor& color)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFont(font);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, color);
    label->setPalette(pal);
    label->adjustSize();
    label->move(x, y);
    return label;
}

} // namespace

TFiche_Apropos::TFiche_Apropos(UDeclar& d, QWidget* parent)
    : TForm(parent, Qt::Dialog | Qt::FramelessWindowHint), m_d(d)
{
    setObjectName(QStringLiteral("Fiche_Apropos"));
    setWindowTitle(QStringLiteral("A propos de Kestrova"));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setAutoFillBackground(true);

    const QPixmap background = BackgroundPicture();
    m_fond = new QLabel(this);
    m_fond->setObjectName(QStringLiteral("Image_Fond"));
    m_fond->setPixmap(background);
    m_fond->setGeometry(0, 0, kWidth, background.height());
    // The window takes the background picture's height.
    setFixedSize(kWidth, background.height());

    const QColor blue(0x38, 0x44, 0xB1);
    QFont title(QStringLiteral("Arial"), 20, QFont::Bold);
    QFont normal(QStringLiteral("Arial"), 9);
    QFont bold(QStringLiteral("Arial"), 10, QFont::Bold);

    auto* product = MakeLabel(this, "Label_Produit", QStringLiteral("Kestrova"), 150, 28, title, blue);
    product->installEventFilter(this);
    QLabel* version = MakeLabel(this, "Label_Version", QStringLiteral("Version ") + ProgramVersion(), 150, 82,
                                bold, Qt::black);
    QLabel* pour = MakeLabel(this, "Label_Pour", QStringLiteral("pour"), 150, 106, normal, Qt::black);
    // Placed 4 pixels after the end of "pour", whose width adjustSize has just set.
    QLabel* system =
        MakeLabel(this, "Label_Windows", QStringLiteral("Linux"), 150 + pour->width() + 4, 106, bold, blue);
    // The mark sits 1 pixel after the name's right edge and 2 pixels above its top.
    QFont small(QStringLiteral("Arial"), 7);
    QLabel* mark = MakeLabel(this, "Label_Marque", QStringLiteral("®"), system->x() + system->width() + 1,
                             system->y() - 2, small, blue);

    m_name = new QLabel(this);
    m_name->setObjectName(QStringLiteral("Label_Name"));
    m_name->setFont(normal);
    m_name->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_name->setGeometry(150, 150, 246, 20);

    m_hideVersion =
        MakeLabel(this, "Label_Hide_Version", ProgramBuildLabel(), 150, 180, normal, Qt::darkGray);
    m_hideVersion->hide();

    m_copy = MakeLabel(this, "L_Copy", Notice(), 0, 0, QFont(QStringLiteral("Arial"), 8), Qt::darkGray);
    // Bottom-right corner with a 10-pixel margin, computed from the label's own fitted size.
    // height() is already fixed by setFixedSize above.
    m_copy->move(kWidth - 10 - m_copy->width(), height() - 10 - m_copy->height());

    m_link = new QLabel(this);
    m_link->setObjectName(QStringLiteral("LinkUrl"));
    m_link->setPixmap(LinkPicture());
    // 49 plus half of 32 gives 65, the circle's centre x, so the globe sits under the mark, 52
    // pixels above the bottom edge.
    m_link->setGeometry(49, height() - 52, 32, 32);
    m_link->setCursor(Qt::PointingHandCursor);
    m_link->installEventFilter(this);

    for (QLabel* label : {m_fond, version, pour, system, mark, m_name, m_hideVersion})
        label->installEventFilter(this);
    // Keeps the link above the other labels, so presses on it reach its own filter branch.
    m_link->raise();

    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("Timer1"));
    m_timer->setInterval(100);
    connect(m_timer, &QTimer::timeout, this, &TFiche_Apropos::Timer1Timer);

    // Six spaces separate the parts. The 85 trailing spaces add 85 timeouts, 8.5 seconds, after
    // the last words before the ticker starts over.
    const QString blanks(6, QLatin1Char(' '));
    m_creditsText = QStringLiteral("Conception et programmation : l'équipe Kestrova") + blanks + Notice() +
                    blanks + QStringLiteral("Tous droits réservés") + blanks +
                    QStringLiteral("Codes postaux : Base Adresse Nationale, GeoNames (CC BY 4.0)") +
                    QString(85, QLatin1Char(' '));
}

void TFiche_Apropos::FormShow()
{
    m_link->setToolTip(QString());
    if (m_timer->isActive()) {
        // An address counts as usable only when it contains a scheme separator. Otherwise the link
        // gets no tooltip and LinkUrlClick does nothing.
        m_urlOk = m_d.WWWUrl.contains(QLatin1String("://"));
        if (m_urlOk) m_link->setToolTip(QStringLiteral("Ouvrir la page ") + m_d.WWWUrl);
    }
    // Each showing restarts the ticker from empty, resets the hidden-word progress and hides the
    // build label again.
    m_tickerText.clear();
    m_name->clear();
    m_hideVersion->hide();
    m_hideVersion->setText(ProgramBuildLabel());
    m_versionKeyCount = 0;
}

void TFiche_Apropos::AfficheNom()
{
    m_name->setText(m_tickerText);
}

void TFiche_Apropos::Timer1Timer()
{
    if (!isVisible()) return;
    // Appends the character at the current length, so after k timeouts the first k characters
    // show. at() stays in range because the text is cleared as soon as it reaches the full length.
    m_tickerText += m_creditsText.at(m_tickerText.size());
    AfficheNom();
    // The full text is displayed and cleared in the same timeout, so the next timeout shows the
    // first character again.
    if (m_tickerText.size() >= m_creditsText.size()) {
        m_tickerText.clear();
        AfficheNom();
    }
}

void TFiche_Apropos::AfficheVersion(QKeyEvent* event)
{
    static const char kWord[] = "VERSION";
    const int key = event->key();
    if (key == Qt::Key_Alt || key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Meta ||
        key == Qt::Key_AltGr)
        return; // holding a modifier is no key of its own
    // Only Alt may be held; the keypad flag is ignored. Alt with Shift or Control counts as a
    // wrong key and resets the count.
    const bool altAlone = (event->modifiers() & ~Qt::KeypadModifier) == Qt::AltModifier;
    // Letter key codes equal the uppercase ASCII letters, so they compare directly with kWord.
    // Once the count reaches 7, the next key fails the test and resets it to 0, but the build
    // label stays shown.
    if (altAlone && m_versionKeyCount < 7 && key == kWord[m_versionKeyCount]) {
        ++m_versionKeyCount;
        if (m_versionKeyCount == 7) m_hideVersion->show();
    } else {
        m_versionKeyCount = 0;
    }
}

void TFiche_Apropos::keyPressEvent(QKeyEvent* event)
{
    AfficheVersion(event);
    const int key = event->key();
    if (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter) {
        close();
        return;
    }
    // Any character key closes the box, control characters (Backspace,
    // Ctrl+letter) included; letters typed with Alt are no characters, nor is Delete.
    const QString text = event->text();
    // Any key held with Alt keeps the box open, so the VERSION sequence does not close it.
    if (!(event->modifiers() & Qt::AltModifier) && !text.isEmpty() && text.at(0) != QChar(0x7F)) close();
}

bool TFiche_Apropos::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        if (watched == m_link)
            LinkUrlClick();
        else
            close();
        // Returning true consumes the press, so the label never handles it itself.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TFiche_Apropos::LinkUrlClick()
{
    // Links shown without a running ticker never set m_urlOk, so they stay inert.
    if (!m_urlOk) return;
    OpenUrl(m_d.WWWUrl, QStringLiteral(" ")); // a failure shows the standard message
}

void TFiche_Apropos::closeEvent(QCloseEvent* event)
{
    // Stopped here and in done, since the box can end through either path.
    m_timer->stop();
    QDialog::closeEvent(event);
}

void TFiche_Apropos::done(int result)
{
    m_timer->stop();
    QDialog::done(result);
}
