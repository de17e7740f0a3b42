/*
 * Builds the three card-setting tabs and keeps each control so that its handler can reach it. Each
 * handler writes straight into the working values of UDeclar and then redraws the previews from
 * those values. The controls hold no state beyond what SetData last loaded. One font dialog and
 * one colour dialog are created at construction and reused by the buttons. Previews turn the
 * stored name, size and style bits into a Qt font through TCanvasFont and show colours through
 * each label's palette. A relief frame is laid over the data preview and the fill sample when 3D
 * is on.
 */
#include "printing/CardSettingsPages.h"
#include "shared/gui/Colors.h"

#include "printing/Canvas.h"
#include "shared/UDeclar.h"
#include "shared/widgets/MFontDialog.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Background of the title preview, and of the data previews when the cells are not filled.
constexpr TColor kWhite = 0xFFFFFF;

QLabel* NamedLabel(const QString& name, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    return label;
}

QPushButton* NamedButton(const QString& name, const QString& caption, const QString& hint, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setToolTip(hint);
    return button;
}

QCheckBox* NamedCheckBox(const QString& name, const QString& caption, QWidget* parent)
{
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    return box;
}

// A panel showing a text in a font, framed.
QLabel* PreviewPanel(const QString& name, QWidget* parent)
{
    QLabel* panel = NamedLabel(name, parent);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setAlignment(Qt::AlignCenter);
    // Background filling is what lets the palette's Window colour set by SetColors show behind the
    // text.
    panel->setAutoFillBackground(true);
    panel->setMinimumSize(220, 64);
    panel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return panel;
}

// A sunken frame drawn over a panel of the same size to show the relief of
// the printed cells; it lets clicks through and paints no background.
QFrame* ReliefFrame(const QString& name, QWidget* parent)
{
    auto* frame = new QFrame(parent);
    frame->setObjectName(name);
    frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    frame->setLineWidth(3);
    // Clicks go through the frame to the widgets underneath.
    frame->setAttribute(Qt::WA_TransparentForMouseEvents);
    return frame;
}

void SetColors(QLabel* label, TColor background, TColor text)
{
    QPalette palette = label->palette();
    // Window colours the background of labels that fill it; WindowText colours their text.
    palette.setColor(QPalette::Window, TColorToQColor(background));
    palette.setColor(QPalette::WindowText, TColorToQColor(text));
    label->setPalette(palette);
}

QFont WorkingFont(const QString& name, qint32 size, quint8 style)
{
    // Colour 0 here, since colours are shown through the palette and not the font; sizes of 0 or
    // less show as 1 point through ToQFont.
    return TCanvasFont{name, int(size), 0, style}.ToQFont();
}

// The dialog's font into a working font.
void TakeFont(const QFont& font, QString& name, qint32& size, quint8& style)
{
    name = font.family();
    // Qt reports -1 for a font sized in pixels, so the previous size is then kept.
    if (font.pointSize() > 0) size = font.pointSize();
    // Only bold, italic, underline and strike-out are carried into the style bits.
    style = FontStyleOf(font);
}

// "Police :" and "Taille :" with their values, the preview and the button.
QWidget* FontPage(QWidget* parent, QLabel* fontName, QLabel* fontSize, QWidget* preview, QPushButton* button)
{
    auto* page = new QWidget(parent);
    // Controls created under another parent are moved onto the page, so they are laid out and
    // destroyed with it.
    fontName->setParent(page);
    fontSize->setParent(page);
    preview->setParent(page);
    button->setParent(page);
    auto* layout = new QGridLayout(page);
    layout->addWidget(new QLabel(QStringLiteral("Police :"), page), 0, 0);
    layout->addWidget(fontName, 0, 1);
    layout->addWidget(new QLabel(QStringLiteral("Taille :"), page), 1, 0);
    layout->addWidget(fontSize, 1, 1);
    // The preview spans all three columns under the labels, and the button covers the first two
    // rows of the third column.
    layout->addWidget(preview, 2, 0, 1, 3);
    layout->addWidget(button, 0, 2, 2, 1, Qt::AlignTop);
    layout->setColumnStretch(1, 1);
    layout->setRowStretch(3, 1);
    return page;
}

} // namespace

TCardSettingsPages::TCardSettingsPages(UDeclar& d, QTabWidget* classeur, QWidget* dialog)
    : QObject(dialog), m_d(d)
{
    m_fontDialog = new TMFontDialog(dialog);
    m_fontDialog->setObjectName(QStringLiteral("MFontDialog1"));
    m_colorDialog = new QColorDialog(dialog);
    m_colorDialog->setObjectName(QStringLiteral("ColorDialog"));
    // Qt's own colour widget is used, not the platform dialog.
    m_colorDialog->setOption(QColorDialog::DontUseNativeDialog);

    classeur->addTab(TitlePage(classeur), QStringLiteral("&Titres"));
    classeur->addTab(DataPage(classeur), QStringLiteral("&Données"));
    classeur->addTab(OptionsPage(classeur), QStringLiteral("&Options"));
}

QWidget* TCardSettingsPages::TitlePage(QWidget* parent)
{
    m_fontTitre = NamedLabel(QStringLiteral("L_FontTitre"), parent);
    m_sizeTitre = NamedLabel(QStringLiteral("L_SizeTitre"), parent);
    m_previewTitre = PreviewPanel(QStringLiteral("P_FontTitre"), parent);
    m_fontTitreButton =
        NamedButton(QStringLiteral("Bouton_FontTitre"), QStringLiteral("&Police"),
                    QStringLiteral("Choix de la police pour l'impression des titres"), parent);
    connect(m_fontTitreButton, &QPushButton::clicked, this, &TCardSettingsPages::Bouton_FontTitreClick);
    return FontPage(parent, m_fontTitre, m_sizeTitre, m_previewTitre, m_fontTitreButton);
}

QWidget* TCardSettingsPages::DataPage(QWidget* parent)
{
    m_fontText = NamedLabel(QStringLiteral("L_FontText"), parent);
    m_sizeText = NamedLabel(QStringLiteral("L_SizeText"), parent);
    auto* holder = new QWidget(parent);
    // The preview and its relief frame share one grid cell; the frame, added last, lies on top at
    // the same size.
    m_previewText = PreviewPanel(QStringLiteral("P_FontText"), holder);
    m_previewTextRelief = ReliefFrame(QStringLiteral("S_FontText"), holder);
    auto* stack = new QGridLayout(holder);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->addWidget(m_previewText, 0, 0);
    stack->addWidget(m_previewTextRelief, 0, 0);
    m_fontTextButton =
        NamedButton(QStringLiteral("Bouton_FontText"), QStringLiteral("&Police"),
                    QStringLiteral("Choix de la police pour l'impression des données"), parent);
    connect(m_fontTextButton, &QPushButton::clicked, this, &TCardSettingsPages::Bouton_FontTextClick);
    return FontPage(parent, m_fontText, m_sizeText, holder, m_fontTextButton);
}

QWidget* TCardSettingsPages::OptionsPage(QWidget* parent)
{
    auto* page = new QWidget(parent);
    m_photo = NamedCheckBox(QStringLiteral("CB_Photo"), QStringLiteral("Imprimer les photos"), page);
    // clicked comes only from the user, not from setChecked in SetData, so loading values never
    // writes them back.
    connect(m_photo, &QCheckBox::clicked, this, &TCardSettingsPages::CB_PhotoClick);
    m_ctl3D = NamedCheckBox(QStringLiteral("CB_Ctl3D"), QStringLiteral("Effet 3D sur données"), page);
    connect(m_ctl3D, &QCheckBox::clicked, this, &TCardSettingsPages::CB_Ctl3DClick);

    auto* fillGroup = new QGroupBox(QStringLiteral("Couleur de remplissage des données"), page);
    fillGroup->setObjectName(QStringLiteral("GB_FillColor"));
    m_notFill = NamedCheckBox(QStringLiteral("CB_NotFill"), QStringLiteral("Translucide"), fillGroup);
    connect(m_notFill, &QCheckBox::clicked, this, &TCardSettingsPages::CB_NotFillClick);
    m_fillColor = NamedButton(QStringLiteral("Bouton_FillColor"), QStringLiteral("Couleur"),
                              QStringLiteral("Sélectionne la couleur de remplissage"), fillGroup);
    connect(m_fillColor, &QPushButton::clicked, this, &TCardSettingsPages::Bouton_FillColorClick);

    auto* sampleHolder = new QWidget(fillGroup);
    auto* sampleFrame = new QFrame(sampleHolder);
    sampleFrame->setObjectName(QStringLiteral("S_Sample"));
    sampleFrame->setFrameStyle(QFrame::Box | QFrame::Plain);
    m_sample = NamedLabel(QStringLiteral("L_Sample"), sampleFrame);
    m_sample->setText(QStringLiteral("  Exemple"));
    m_sample->setAutoFillBackground(true);
    auto* sampleLayout = new QVBoxLayout(sampleFrame);
    // The one-pixel margin keeps the box line visible around the sample's filled background.
    sampleLayout->setContentsMargins(1, 1, 1, 1);
    sampleLayout->addWidget(m_sample);
    // The relief frame covers the whole boxed sample, the same way it covers the data preview.
    m_sampleRelief = ReliefFrame(QStringLiteral("S_CTL3D"), sampleHolder);
    auto* stack = new QGridLayout(sampleHolder);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->addWidget(sampleFrame, 0, 0);
    stack->addWidget(m_sampleRelief, 0, 0);
    sampleHolder->setMinimumSize(150, 40);

    auto* fillLayout = new QGridLayout(fillGroup);
    fillLayout->addWidget(m_notFill, 0, 0);
    fillLayout->addWidget(m_fillColor, 1, 0);
    fillLayout->addWidget(sampleHolder, 0, 1, 2, 1);
    fillLayout->setColumnStretch(1, 1);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(m_photo);
    layout->addWidget(m_ctl3D);
    layout->addWidget(fillGroup);
    layout->addStretch(1);
    return page;
}

void TCardSettingsPages::SetData()
{
    m_photo->setChecked(m_d.PrintPhoto);
    m_ctl3D->setChecked(m_d.PrintCtl3D);
    // The box shows the inverse of the stored value: checked means the cells are not filled.
    m_notFill->setChecked(!m_d.PrintFill);
    // The colour button is usable only while the cells are filled.
    m_fillColor->setEnabled(!m_notFill->isChecked());
    AfficheApercuTitre();
    AfficheApercuText();
}

void TCardSettingsPages::AfficheApercuTitre()
{
    m_fontTitre->setText(m_d.PrintTitleFontName);
    m_sizeTitre->setText(QString::number(m_d.PrintTitleSize));
    // The title preview shows the font's own name, written in that font.
    m_previewTitre->setText(m_d.PrintTitleFontName);
    m_previewTitre->setFont(WorkingFont(m_d.PrintTitleFontName, m_d.PrintTitleSize, m_d.PrintTitleStyle));
    // Title preview on white, in the title colour.
    SetColors(m_previewTitre, kWhite, m_d.PrintTitleColor);
}

void TCardSettingsPages::AfficheApercuText()
{
    m_fontText->setText(m_d.PrintDataFontName);
    m_sizeText->setText(QString::number(m_d.PrintDataSize));
    const QFont font = WorkingFont(m_d.PrintDataFontName, m_d.PrintDataSize, m_d.PrintDataStyle);
    m_previewText->setText(m_d.PrintDataFontName);
    m_previewText->setFont(font);
    m_sample->setFont(font);
    // With 3D on, both the data preview and the sample show the relief.
    m_previewTextRelief->setVisible(m_d.PrintCtl3D);
    m_sampleRelief->setVisible(m_d.PrintCtl3D);
    // Unfilled cells are previewed on white.
    const TColor fill = m_d.PrintFill ? m_d.PrintFillColor : kWhite;
    SetColors(m_sample, fill, m_d.PrintDataColor);
    SetColors(m_previewText, fill, m_d.PrintDataColor);
}

void TCardSettingsPages::Bouton_FontTitreClick()
{
    m_fontDialog->SetFont(WorkingFont(m_d.PrintTitleFontName, m_d.PrintTitleSize, m_d.PrintTitleStyle));
    m_fontDialog->SetFontColor(m_d.PrintTitleColor);
    // On cancel nothing is stored, but the preview is still redrawn from the unchanged values.
    if (m_fontDialog->Execute()) {
        TakeFont(m_fontDialog->Font(), m_d.PrintTitleFontName, m_d.PrintTitleSize, m_d.PrintTitleStyle);
        m_d.PrintTitleColor = m_fontDialog->FontColor();
    }
    AfficheApercuTitre();
}

void TCardSettingsPages::Bouton_FontTextClick()
{
    m_fontDialog->SetFont(WorkingFont(m_d.PrintDataFontName, m_d.PrintDataSize, m_d.PrintDataStyle));
    m_fontDialog->SetFontColor(m_d.PrintDataColor);
    if (m_fontDialog->Execute()) {
        TakeFont(m_fontDialog->Font(), m_d.PrintDataFontName, m_d.PrintDataSize, m_d.PrintDataStyle);
        m_d.PrintDataColor = m_fontDialog->FontColor();
    }
    AfficheApercuText();
}

void TCardSettingsPages::Bouton_FillColorClick()
{
    m_colorDialog->setCurrentColor(TColorToQColor(m_d.PrintFillColor));
    // The colour is stored only when the dialog is accepted.
    if (m_colorDialog->exec() == QDialog::Accepted)
        m_d.PrintFillColor = QColorToTColor(m_colorDialog->selectedColor());
    AfficheApercuText();
}

void TCardSettingsPages::CB_NotFillClick()
{
    // Inverse of the box, as in SetData.
    m_d.PrintFill = !m_notFill->isChecked();
    m_fillColor->setEnabled(m_d.PrintFill);
    AfficheApercuText();
}

void TCardSettingsPages::CB_Ctl3DClick()
{
    m_d.PrintCtl3D = m_ctl3D->isChecked();
    AfficheApercuText();
}

void TCardSettingsPages::CB_PhotoClick()
{
    // No preview depends on the photo option, so nothing is redrawn.
    m_d.PrintPhoto = m_photo->isChecked();
}
