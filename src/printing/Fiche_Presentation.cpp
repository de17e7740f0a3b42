/*
 * Builds the prompt shown before an envelope prints: a bold title naming the presentation and the
 * printer, two feed pictures drawn at run time (at most one visible), an instruction line, and Ok
 * and Annuler buttons that each play a sound before accepting or rejecting. SetTag stores the tag
 * and writes the title, and FormShow later reads that tag to pick the picture, so SetTag belongs
 * before the dialog shows. done hides both pictures and empties the instruction before closing.
 */
#include "printing/Fiche_Presentation.h"
#include "shared/gui/Sounds.h"

#include "shared/UDeclar.h"
#include "shared/UtilFil1.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

// How the envelope goes in: a printer's feed slot with the envelope lying
// across it (Horizontale) or along it (Verticale).
QPixmap InsertPicture(bool vertical)
{
    // The picture is a grey rounded slot along the bottom, a white envelope with two flap lines,
    // and a blue line through the slot below the envelope.
    QPixmap pixmap(120, 90);
    pixmap.fill(Qt::white);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x50, 0x50, 0x50), 2));
    p.setBrush(QColor(0xE8, 0xE8, 0xE8));
    p.drawRoundedRect(QRectF(10, 55, 100, 28), 4, 4);
    p.setBrush(Qt::white);
    // Both envelopes are centred on x 60 (42 + 18 and 25 + 35): the tall one (36 by 60) reaches y
    // 66 and overlaps the slot's top at 55, while the wide one (70 by 36) ends at 62.
    const QRectF envelope = vertical ? QRectF(42, 6, 36, 60) : QRectF(25, 26, 70, 36);
    p.drawRect(envelope);
    p.setPen(QPen(QColor(0xB0, 0xB0, 0xB0), 1));
    p.drawLine(envelope.topLeft(), envelope.center());
    p.drawLine(envelope.topRight(), envelope.center());
    p.setPen(QPen(QColor(0x38, 0x44, 0xB1), 3));
    p.drawLine(QPointF(60, 70), QPointF(60, 86));
    return pixmap;
}

} // namespace

TFiche_Presentation::TFiche_Presentation(const UDeclar& d, QWidget* parent)
    : TForm(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                        Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_d(d)
{
    setObjectName(QStringLiteral("Fiche_Presentation"));
    setWindowTitle(QStringLiteral("Impression de l'enveloppe"));
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("L_Title"));
    m_title->setFont(QFont(QStringLiteral("Arial"), 10, QFont::Bold));
    m_title->setAutoFillBackground(true);
    QPalette palette = m_title->palette();
    palette.setColor(QPalette::Window, Qt::white);
    m_title->setPalette(palette);
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setWordWrap(true);
    m_title->setFixedWidth(kTitleWidth);
    m_image1 = new QLabel(this);
    m_image1->setObjectName(QStringLiteral("Image1"));
    // Both pictures start hidden; FormShow shows the one that matches the tag.
    m_image1->setPixmap(InsertPicture(false));
    m_image1->hide();
    m_image3 = new QLabel(this);
    m_image3->setObjectName(QStringLiteral("Image3"));
    m_image3->setPixmap(InsertPicture(true));
    m_image3->hide();
    m_info = new QLabel(this);
    m_info->setObjectName(QStringLiteral("Label_Info"));
    m_info->setAlignment(Qt::AlignCenter);
    m_info->setWordWrap(true);
    m_ok = new QPushButton(QStringLiteral("Ok"), this);
    m_ok->setObjectName(QStringLiteral("Bounto_Ok"));
    m_ok->setToolTip(QStringLiteral("Imprime le document"));
    m_ok->setDefault(true);
    // The sound plays before accept, which closes the dialog with QDialog::Accepted for the caller
    // to read.
    connect(m_ok, &QPushButton::clicked, this, [this] {
        PlayWav(m_d, QStringLiteral("Bouton.wav"));
        accept();
    });
    m_cancel = new QPushButton(QStringLiteral("Annuler"), this);
    m_cancel->setObjectName(QStringLiteral("Bouton_Cancel"));
    m_cancel->setToolTip(QStringLiteral("Annule l'impression du document"));
    connect(m_cancel, &QPushButton::clicked, this, [this] {
        PlayWav(m_d, QStringLiteral("Cancel.wav"));
        reject();
    });

    auto* pictures = new QHBoxLayout;
    pictures->addStretch(1);
    pictures->addWidget(m_image1);
    pictures->addWidget(m_image3);
    pictures->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_title, 0, Qt::AlignHCenter);
    layout->addLayout(pictures);
    layout->addWidget(m_info);
    layout->addLayout(buttons);
}

QString TFiche_Presentation::Title(const QString& word, const QString& printerDisplayName,
                                   const QFont& titleFont, int width)
{
    // The width is measured in a bold copy of the font, because the title label itself is bold.
    QFont bold = titleFont;
    bold.setBold(true);
    QString printer = QStringLiteral("avec l'imprimante : ") + printerDisplayName;
    // When the one-line "avec l'imprimante : " text plus the name is wider than width, a break
    // after the colon moves the name to its own line, so the title has three lines instead of two.
    if (QFontMetrics(bold).horizontalAdvance(printer) > width)
        printer = QStringLiteral("avec l'imprimante : \n") + printerDisplayName;
    return QStringLiteral("Imprimer l'enveloppe en présentation ") + word + QLatin1Char('\n') + printer;
}

void TFiche_Presentation::SetTag(int tag, const QString& printerDisplayName)
{
    m_tag = tag;
    // Every tag except 3 gets "Horizontale", including values other than 1.
    const QString word = tag == 3 ? QStringLiteral("Verticale") : QStringLiteral("Horizontale");
    // The width is the label's contents rectangle, so it is at most the fixed kTitleWidth of 315.
    m_title->setText(Title(word, printerDisplayName, m_title->font(), m_title->contentsRect().width()));
}

void TFiche_Presentation::FormShow()
{
    m_info->setText(
        QStringLiteral("Placer l'enveloppe dans l'imprimante. Cliquez sur le bouton OK pour imprimer."));
    // A tag other than 1 or 3 leaves both pictures hidden.
    m_image1->setVisible(m_tag == 1);
    m_image3->setVisible(m_tag == 3);
}

void TFiche_Presentation::done(int result)
{
    // The instruction is cleared here and written again by the next FormShow.
    m_image1->hide();
    m_image3->hide();
    m_info->clear();
    QDialog::done(result);
}
