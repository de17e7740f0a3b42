#include "shared/widgets/MFontDialog.h"
#include "shared/gui/Colors.h"

#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFontDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QString OtherColorCaption = QStringLiteral("Autre couleur...");

QIcon Swatch(TColor color)
{
    QPixmap pixmap(24, 12);
    pixmap.fill(TColorToQColor(color));
    QPainter p(&pixmap);
    p.setPen(Qt::gray);
    p.drawRect(0, 0, pixmap.width() - 1, pixmap.height() - 1);
    return QIcon(pixmap);
}

// The embedded font chooser is a dialog of its own: Enter and Esc that reach
// it must go to the outer dialog, whose buttons answer them.
class TDialogKeyForwarder : public QObject
{
public:
    TDialogKeyForwarder(QDialog* outer, QObject* parent) : QObject(parent), m_outer(outer) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter) {
                QCoreApplication::sendEvent(m_outer, event);
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QDialog* m_outer;
};

// What the user left as it was shown: Given's family, style or size is kept.
struct TKept
{
    bool Family;
    bool Style;
    bool Size;
};

// The font confirmed: Chosen as the chooser leaves it, with Given's family,
// style and size where the user left them.
QFont KeptFont(const QFont& given, const QFont& chosen, TKept kept)
{
    QFont font = chosen;
    if (kept.Family) {
        font.setFamily(given.family());
    } else {
        // The list names a family that several makers supply "Family [maker]".
        static const QRegularExpression maker(QStringLiteral("\\s*\\[[^\\[\\]]*\\]$"));
        font.setFamily(chosen.family().remove(maker));
    }
    if (kept.Style) {
        font.setWeight(given.weight());
        font.setStyle(given.style());
    }
    if (kept.Size && given.pointSize() > 0) font.setPointSize(given.pointSize());
    return font;
}

// The family box of a font that is not installed.
QString MissingFamilyText(const QString& family)
{
    return family + QStringLiteral(" (non installée)");
}

// The family, style and size boxes of the embedded chooser and their lists,
// in the order the chooser makes them; empty where this Qt makes others.
struct TChooserBoxes
{
    QLineEdit* Family = nullptr;
    QLineEdit* Style = nullptr;
    QLineEdit* Size = nullptr;
    QListView* FamilyList = nullptr;
    QListView* StyleList = nullptr;

    explicit TChooserBoxes(QFontDialog* chooser)
    {
        const auto edits = chooser->findChildren<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
        const auto lists = chooser->findChildren<QListView*>(QString(), Qt::FindDirectChildrenOnly);
        if (edits.size() != 3 || lists.size() != 3) return;
        Family = edits[0];
        Style = edits[1];
        Size = edits[2];
        FamilyList = lists[0];
        StyleList = lists[1];
    }
    bool Found() const { return Family != nullptr; }
};

// A list that shows no item as chosen. Its current item stays: the chooser
// draws its sample from it.
void ClearChoice(QListView* list)
{
    list->selectionModel()->clearSelection();
}

// An item picked in List is shown in Edit, also the current one, which the
// chooser itself takes as no change.
void ShowPicked(QListView* list, QLineEdit* edit)
{
    QObject::connect(list->selectionModel(), &QItemSelectionModel::selectionChanged, edit,
                     [list, edit](const QItemSelection& selected) {
                         if (selected.indexes().isEmpty()) return;
                         const QString text = selected.indexes().first().data().toString();
                         if (edit->text() != text) edit->setText(text);
                     });
}

} // namespace

const QList<QPair<QString, TColor>>& TMFontDialog::ListedColors()
{
    static const QList<QPair<QString, TColor>> colors = {
        {QStringLiteral("Noir"), 0x000000},        {QStringLiteral("Bordeaux"), 0x000080},
        {QStringLiteral("Vert"), 0x008000},        {QStringLiteral("Olive"), 0x008080},
        {QStringLiteral("Marine"), 0x800000},      {QStringLiteral("Violet"), 0x800080},
        {QStringLiteral("Sarcelle"), 0x808000},    {QStringLiteral("Gris"), 0x808080},
        {QStringLiteral("Argent"), 0xC0C0C0},      {QStringLiteral("Rouge"), 0x0000FF},
        {QStringLiteral("Citron vert"), 0x00FF00}, {QStringLiteral("Jaune"), 0x00FFFF},
        {QStringLiteral("Bleu"), 0xFF0000},        {QStringLiteral("Fuchsia"), 0xFF00FF},
        {QStringLiteral("Turquoise"), 0xFFFF00},   {QStringLiteral("Blanc"), 0xFFFFFF},
    };
    return colors;
}

TMFontDialog::TMFontDialog(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Police"));
    for (int i = 0; i < CustomColorCount; ++i)
        m_customColors << QColor(Qt::white);

    m_fontChooser = new QFontDialog(this);
    m_fontChooser->setObjectName(QStringLiteral("FontChooser"));
    m_fontChooser->setWindowFlags(Qt::Widget);
    m_fontChooser->setOptions(QFontDialog::DontUseNativeDialog | QFontDialog::NoButtons);
    m_fontChooser->installEventFilter(new TDialogKeyForwarder(this, m_fontChooser));
    if (const TChooserBoxes boxes(m_fontChooser); boxes.Found()) {
        ShowPicked(boxes.FamilyList, boxes.Family);
        ShowPicked(boxes.StyleList, boxes.Style);
    }
    // Enter in its font lists closes the embedded chooser by itself: close the
    // whole dialog instead, with the same answer.
    connect(m_fontChooser, &QDialog::accepted, this, [this] {
        m_fontChooser->show();
        accept();
    });
    connect(m_fontChooser, &QDialog::rejected, this, [this] {
        m_fontChooser->show();
        reject();
    });

    auto* colorLabel = new QLabel(QStringLiteral("&Couleur :"), this);
    m_colorList = new QComboBox(this);
    m_colorList->setObjectName(QStringLiteral("CB_Couleur"));
    colorLabel->setBuddy(m_colorList);
    connect(m_colorList, &QComboBox::activated, this, &TMFontDialog::ColorActivated);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("Bouton_Ok"));
    ok->setDefault(true);
    QPushButton* cancel = buttons->addButton(QStringLiteral("Annuler"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("Bouton_Annuler"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* colorRow = new QHBoxLayout;
    colorRow->addWidget(colorLabel);
    colorRow->addWidget(m_colorList);
    colorRow->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_fontChooser);
    layout->addLayout(colorRow);
    layout->addWidget(buttons);
}

bool TMFontDialog::Execute()
{
    m_fontChooser->setCurrentFont(m_font);
    // A family that is not installed would show as the chooser's stand-in:
    // its boxes show the stored family, marked, with its style and size and
    // nothing chosen in the lists; each stays as stored while its box
    // still shows it.
    const TChooserBoxes boxes(m_fontChooser);
    const bool missing = boxes.Found() && !QFontDatabase::hasFamily(m_font.family());
    QString shownFamily, shownStyle, shownSize;
    if (missing) {
        ClearChoice(boxes.FamilyList);
        ClearChoice(boxes.StyleList);
        boxes.Family->setText(MissingFamilyText(m_font.family()));
        boxes.Style->setText(QFontDatabase::styleString(m_font));
        if (m_font.pointSize() > 0) boxes.Size->setText(QString::number(m_font.pointSize()));
        shownFamily = boxes.Family->text();
        shownStyle = boxes.Style->text();
        shownSize = boxes.Size->text();
    }
    // An installed family whose style is not shows another style: what the
    // chooser shows is compared with what the user leaves in it.
    const QFont shown = m_fontChooser->currentFont();
    FillColorList();
    if (exec() != QDialog::Accepted) return false;
    const QFont chosen = m_fontChooser->currentFont();
    const TKept kept = missing ? TKept{boxes.Family->text() == shownFamily, boxes.Style->text() == shownStyle,
                                       boxes.Size->text() == shownSize}
                               : TKept{chosen.family() == shown.family(),
                                       chosen.weight() == shown.weight() && chosen.style() == shown.style(),
                                       chosen.pointSize() == shown.pointSize()};
    m_font = KeptFont(m_font, chosen, kept);
    m_color = m_colorList->currentData().toUInt();
    return true;
}

void TMFontDialog::FillColorList()
{
    m_colorList->clear();
    for (const auto& [name, color] : ListedColors())
        m_colorList->addItem(Swatch(color), name, color);
    m_colorList->addItem(Swatch(m_color), OtherColorCaption, m_color);
    // The opened list, as wide as the box, draws its items as menu items:
    // a check-mark column, the swatch and a right border besides the text,
    // more than the items ask for, so "Autre couleur..." was cut in the middle.
    int widest = 0;
    for (int i = 0; i < m_colorList->count(); ++i)
        widest = std::max(widest, m_colorList->fontMetrics().horizontalAdvance(m_colorList->itemText(i)));
    m_colorList->setMinimumWidth(widest + m_colorList->iconSize().width() + 60);
    // A colour that is not listed is the font's own colour: "Autre couleur..." holds it.
    int index = m_colorList->findData(m_color);
    if (index < 0) index = m_colorList->count() - 1;
    m_colorList->setCurrentIndex(index);
}

void TMFontDialog::ColorActivated(int index)
{
    if (index != m_colorList->count() - 1) return;
    // Qt keeps one set of custom colours for the whole program; lend this
    // dialog's set to the chooser and put the program's set back afterwards.
    QList<QColor> programColors;
    for (int i = 0; i < CustomColorCount; ++i) {
        programColors << QColorDialog::customColor(i);
        QColorDialog::setCustomColor(i, m_customColors.at(i));
    }
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    QColorDialog chooser(TColorToQColor(m_color), this);
    chooser.setObjectName(QStringLiteral("ColorChooser"));
    chooser.setOptions(QColorDialog::DontUseNativeDialog);
    QGuiApplication::restoreOverrideCursor();
    const bool confirmed = chooser.exec() == QDialog::Accepted;
    for (int i = 0; i < CustomColorCount; ++i) {
        m_customColors[i] = QColorDialog::customColor(i);
        QColorDialog::setCustomColor(i, programColors.at(i));
    }
    if (confirmed) {
        const TColor chosen = QColorToTColor(chooser.selectedColor());
        m_colorList->setItemData(index, chosen);
        m_colorList->setItemIcon(index, Swatch(chosen));
    }
}
