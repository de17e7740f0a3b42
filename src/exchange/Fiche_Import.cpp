/*
 * A four-page wizard that imports contacts from a delimited file. Page 1 loads the file, page 2
 * shows the guessed format for correction, page 3 pairs the file's header columns (left list) with
 * contact targets (right list) row by row, and page 4 previews the rows that pass the options.
 * m_file holds the text and its current format, and m_saved is the format the column lists were
 * last built from. Reaching page 3 rebuilds the lists only when these two differ. Leaving page 3
 * turns the lists into m_matches, page 4 builds m_preview from m_records, and Terminer imports
 * m_preview.Rows into the book and m_liste.
 */
#include "exchange/Fiche_Import.h"
#include "shared/gui/Hourglass.h"

#include "exchange/CsvColumns.h"
#include "exchange/Fiche_OptionImport.h"
#include "shared/FilePerso.h"
#include "shared/ListeNoms.h"
#include "shared/MessageBoxes.h"
#include "shared/UDeclar.h"
#include "shared/UtilFil1.h"
#include "shared/widgets/HelpContext.h"
#include "shared/widgets/MoreEdit.h"
#include "shared/widgets/WindowHelpers.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDragMoveEvent>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPolygonF>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace {

// Sets the object name and returns the same pointer, so creation, naming and storing fit in one
// expression.
template <class T> T* Named(T* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QString Caption()
{
    return QStringLiteral("Importer un fichier d'adresses");
}

// The list items keep the file's column they stand for.
constexpr int kColumnRole = Qt::UserRole;

// Long work shows its progress and lets the window paint, but takes no input.
class TProgress
{
public:
    // The destructor hides the label, so it disappears however the work ends, including by an
    // exception.
    explicit TProgress(QLabel* info) : m_info(info) { m_clock.start(); }
    ~TProgress() { m_info->hide(); }
    TProgress(const TProgress&) = delete;
    TProgress& operator=(const TProgress&) = delete;

    void Step(const QString& text = QString())
    {
        // Updates run at most once per 100 ms, counted from m_last, which starts at 0. The label
        // appears only after 200 ms, so short work shows nothing. For example, steps at 50, 150
        // and 260 ms: the first returns at once, the second updates while the label stays hidden,
        // and the third shows it.
        if (m_clock.elapsed() - m_last < 100) return;
        m_last = m_clock.elapsed();
        if (m_clock.elapsed() > 200 && m_info->isHidden()) m_info->show();
        if (!text.isEmpty()) m_info->setText(text);
        // Pending repaints and timers run, but clicks and keys wait, so the wizard cannot be
        // driven while the work is in progress.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }

private:
    QLabel* m_info;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
};

// A plainly coloured arrow: the style's grey arrows read as disabled
// buttons beside the lists; the disabled form Qt makes of this one is grey.
QIcon MoveArrow(bool up)
{
    QIcon icon;
    // One pixmap per common icon size, so Qt picks a drawn image instead of scaling one.
    for (const int size : {16, 24, 32}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        const qreal s = size;
        // Points are fractions of the size: a triangular head over the top half and a stem 0.3 of
        // the size wide down to 0.9. Mirroring y as s - y turns it into the down arrow.
        QPolygonF arrow{{0.5 * s, 0.1 * s},  {0.9 * s, 0.5 * s},  {0.65 * s, 0.5 * s}, {0.65 * s, 0.9 * s},
                        {0.35 * s, 0.9 * s}, {0.35 * s, 0.5 * s}, {0.1 * s, 0.5 * s}};
        if (!up) {
            for (QPointF& point : arrow)
                point.setY(s - point.y());
        }
        painter.setPen(QPen(QColor(0x1a, 0x5f, 0xb4), 1));
        painter.setBrush(QColor(0x35, 0x84, 0xe4));
        painter.drawPolygon(arrow);
        // Painting must end before the pixmap is copied into the icon.
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

QToolButton* FlatButton(QWidget* parent, const char* name, const QIcon& icon, const QString& hint)
{
    auto* button = Named(new QToolButton(parent), name);
    button->setAutoRaise(true);
    button->setIcon(icon);
    button->setToolTip(hint);
    // Clicking it leaves the focus where it is: the target list's buttons
    // act while the list has it.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

// ---- The target list ---------------------------------------------------------------------

TInputList::TInputList(QWidget* parent) : QListWidget(parent)
{
    // Items can be chosen several at a time for deletion, but the drag handlers below move only a
    // single selected item.
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    // The drop moves the item itself; the drag must never remove it.
    setDefaultDropAction(Qt::CopyAction);
    setDropIndicatorShown(false);
}

int TInputList::RowHeight() const
{
    // The first row's height is used as the height of every row. At least 1 is returned, so
    // DropRow never divides by zero, even on an empty list.
    return count() > 0 ? std::max(1, visualItemRect(item(0)).height()) : 1;
}

int TInputList::DropRow(int y) const
{
    // Adds the scroll offset to the viewport y and divides by the row height; y 45, offset 0 and
    // height 20 give row 2. The result can exceed the last row.
    return (y + verticalOffset()) / RowHeight();
}

// Moving down, the target drops by one because taking the item first shifts the later rows up. For
// example, the item at row 1 dropped on row 4 is inserted at index 3, just before the item that
// was on row 4. The result is clamped into the list.
void TInputList::MoveSelectedTo(int y)
{
    const QList<QListWidgetItem*> selected = selectedItems();
    if (selected.size() != 1) return;
    const int from = row(selected.front());
    int to = DropRow(y);
    if (from < to) --to;
    to = std::clamp(to, 0, count() - 1);
    if (to == from) return;
    QListWidgetItem* moved = takeItem(from);
    insertItem(to, moved);
    clearSelection();
    setCurrentItem(moved);
    moved->setSelected(true);
}

void TInputList::dragEnterEvent(QDragEnterEvent* event)
{
    // Only drags started in this list with exactly one selected item are accepted; drops from
    // elsewhere are refused.
    if (event->source() == this && selectedItems().size() == 1) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void TInputList::dragMoveEvent(QDragMoveEvent* event)
{
    if (event->source() != this || selectedItems().size() != 1) {
        event->ignore();
        return;
    }
    // m_dropLine is the y of the top edge of the drop row in viewport coordinates, which
    // paintEvent draws as a line.
    m_dropLine = DropRow(event->position().toPoint().y()) * RowHeight() - verticalOffset();
    viewport()->update();
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void TInputList::dragLeaveEvent(QDragLeaveEvent* event)
{
    // -1 means no line; the repaint erases the one drawn.
    m_dropLine = -1;
    viewport()->update();
    QListWidget::dragLeaveEvent(event);
}

void TInputList::dropEvent(QDropEvent* event)
{
    // The line is cleared before the source check, so a refused drop also erases it.
    m_dropLine = -1;
    viewport()->update();
    if (event->source() != this) {
        event->ignore();
        return;
    }
    MoveSelectedTo(event->position().toPoint().y());
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

// The normal painting runs first, then the drop line is drawn over it while m_dropLine is not
// negative.
void TInputList::paintEvent(QPaintEvent* event)
{
    QListWidget::paintEvent(event);
    if (m_dropLine < 0) return;
    QPainter painter(viewport());
    painter.setPen(QPen(QColor(0xA6, 0xCA, 0xF0), 2));
    painter.drawLine(0, m_dropLine, viewport()->width(), m_dropLine);
}

// ---- The wizard --------------------------------------------------------------------------

TFiche_Import::TFiche_Import(UDeclar& d, TListeNoms& list, std::function<void()> listUpDate, QWidget* parent)
    : TForm(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                        Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                        Qt::WindowContextHelpButtonHint),
      m_d(d), m_liste(list), m_listUpDate(std::move(listUpDate))
{
    setObjectName(QStringLiteral("Fiche_Import"));
    setWindowTitle(Caption());
    SetHelpContext(this, kHelpContext);
    InstallFormHelp(this);

    m_top = Named(new QLabel(QStringLiteral("Assistant importation de Contacts"), this), "P_Top");
    QFont bold = m_top->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 2);
    m_top->setFont(bold);
    m_top->setFrameShape(QFrame::StyledPanel);
    m_top->setMargin(8);

    // Page 1: the file.
    auto* page1 = Named(new QWidget(this), "P_Assist1");
    auto* selectFile =
        Named(new QLabel(QStringLiteral("Choisissez le fichier à importer"), page1), "L_SelectFile");
    m_fileName = Named(new QLineEdit(page1), "E_CsvFileName");
    selectFile->setBuddy(m_fileName);
    auto* explore = Named(new QPushButton(QStringLiteral("..."), page1), "B_Explore");
    explore->setToolTip(QStringLiteral("Parcourir"));
    explore->setAutoDefault(false);
    auto* layout1 = new QGridLayout(page1);
    layout1->addWidget(selectFile, 0, 0, 1, 2);
    layout1->addWidget(m_fileName, 1, 0);
    layout1->addWidget(explore, 1, 1);
    layout1->setRowStretch(2, 1);

    // Page 2: the format.
    auto* page2 = Named(new QWidget(this), "P_Assist2");
    auto* label6 =
        Named(new QLabel(QStringLiteral("Le programme a déterminé les caractéristiques suivantes pour le "
                                        "fichier. Modifier si nécessaire."),
                         page2),
              "Label6");
    QFont bold6 = label6->font();
    bold6.setBold(true);
    label6->setFont(bold6);
    label6->setAlignment(Qt::AlignCenter);
    label6->setWordWrap(true);
    m_charSep = Named(new QComboBox(page2), "E_CharSep");
    // The item order matches the kSeparators table in the activated handler and the indices
    // SetCharSep picks.
    m_charSep->addItems(
        {QStringLiteral("Virgule"), QStringLiteral("Point-virgule"), QStringLiteral("Tabulation")});
    auto* sepLabel = new QLabel(QStringLiteral("Séparateur de champs : "), page2);
    sepLabel->setBuddy(m_charSep);
    m_numFields = Named(new TMoreEdit(page2), "E_NumFields");
    m_numFields->SetCharStyle(esNumOnly);
    // Two digits allow at most 99 fields to be typed.
    m_numFields->setMaxLength(2);
    auto* numLabel = new QLabel(QStringLiteral("Nombre de champs :"), page2);
    numLabel->setBuddy(m_numFields);
    m_invertedCommas = Named(new QCheckBox(QStringLiteral("Champs encadrés par des guillemets"), page2),
                             "CB_InvertedCommas");
    auto* layout2 = new QGridLayout(page2);
    layout2->addWidget(label6, 0, 0, 1, 2);
    layout2->addWidget(sepLabel, 1, 0);
    layout2->addWidget(m_charSep, 1, 1);
    layout2->addWidget(numLabel, 2, 0);
    layout2->addWidget(m_numFields, 2, 1);
    layout2->addWidget(m_invertedCommas, 3, 0, 1, 2);
    layout2->setRowStretch(4, 1);

    // Page 3: the mapping.
    auto* page3 = Named(new QWidget(this), "P_Assist3");
    m_match = Named(new QLabel(page3), "L_Match");
    m_match->setAlignment(Qt::AlignCenter);
    m_fields = Named(new QListWidget(page3), "L_Fields");
    auto* fieldsLabel = new QLabel(QStringLiteral("Sélectionnez les champs à importer"), page3);
    fieldsLabel->setBuddy(m_fields);
    m_input = Named(new TInputList(page3), "L_Input");
    auto* inputLabel = new QLabel(QStringLiteral("Champs correspondants"), page3);
    inputLabel->setBuddy(m_input);
    // The hidden list keeps every header column as read, with its index, so B_RefreshFieldsClick
    // can rebuild m_fields after L_FieldsExit has deleted the unticked items.
    m_initFields = Named(new QListWidget(page3), "L_InitFields");
    m_initFields->hide();
    const auto standard = [page3](QStyle::StandardPixmap picture) {
        return page3->style()->standardIcon(picture);
    };
    m_delete = FlatButton(page3, "B_Delete", standard(QStyle::SP_TrashIcon),
                          QStringLiteral("Supprime les champs sélectionnés"));
    m_up = FlatButton(page3, "B_Up", MoveArrow(true),
                      QStringLiteral("Déplace le champ sélectionné vers le haut"));
    m_down = FlatButton(page3, "B_Down", MoveArrow(false),
                        QStringLiteral("Déplace le champ sélectionné vers le bas"));
    auto* refreshFields = FlatButton(page3, "B_RefreshFields", standard(QStyle::SP_BrowserReload), QString());
    auto* refreshInput = FlatButton(page3, "B_RefreshInput", standard(QStyle::SP_BrowserReload), QString());
    // The move and delete buttons stay disabled until the target list takes the focus, which
    // eventFilter reports.
    EnabledBtnUpDown(false);
    auto* fieldsHead = new QHBoxLayout;
    fieldsHead->addWidget(fieldsLabel, 1);
    fieldsHead->addWidget(refreshFields);
    auto* inputHead = new QHBoxLayout;
    inputHead->addWidget(inputLabel, 1);
    inputHead->addWidget(refreshInput);
    auto* moveButtons = new QVBoxLayout;
    moveButtons->addStretch(1);
    moveButtons->addWidget(m_up);
    moveButtons->addWidget(m_delete);
    moveButtons->addWidget(m_down);
    moveButtons->addStretch(1);
    auto* layout3 = new QGridLayout(page3);
    layout3->addWidget(m_match, 0, 0, 1, 3);
    layout3->addLayout(fieldsHead, 1, 0);
    layout3->addLayout(inputHead, 1, 1);
    layout3->addWidget(m_fields, 2, 0);
    layout3->addWidget(m_input, 2, 1);
    layout3->addLayout(moveButtons, 2, 2);

    // Page 4: the preview.
    auto* page4 = Named(new QWidget(this), "P_Assist4");
    m_memo = Named(new QPlainTextEdit(page4), "Memo_Control");
    m_memo->setReadOnly(true);
    m_memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_memo->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_memo->setContextMenuPolicy(Qt::NoContextMenu);
    m_info =
        Named(new QLabel(QStringLiteral("Vérification en cours, veuillez patienter..."), page4), "P_Info");
    m_info->setFrameShape(QFrame::Box);
    m_info->setAlignment(Qt::AlignCenter);
    m_info->setMargin(6);
    m_info->hide();
    auto* layout4 = new QVBoxLayout(page4);
    layout4->addWidget(m_memo, 1);
    layout4->addWidget(m_info);

    m_pages[0] = page1;
    m_pages[1] = page2;
    m_pages[2] = page3;
    m_pages[3] = page4;

    m_options = Named(new QPushButton(QStringLiteral("Options d'importation"), this), "B_Options");
    m_options->setAutoDefault(false);
    m_previous = Named(new QPushButton(QStringLiteral("Précédent"), this), "B_Previous");
    m_previous->setAutoDefault(false);
    m_next = Named(new QPushButton(QStringLiteral("Suivant"), this), "B_Next");
    m_next->setDefault(true);
    auto* cancel = Named(new QPushButton(QStringLiteral("Annuler"), this), "B_Cancel");
    cancel->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_options);
    buttons->addStretch(1);
    buttons->addWidget(m_previous);
    buttons->addWidget(m_next);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_top);
    for (QWidget* page : m_pages)
        layout->addWidget(page, 1);
    layout->addLayout(buttons);
    resize(520, 420);

    connect(m_fileName, &QLineEdit::textChanged, this, [this] { EnabledEndButton(); });
    connect(explore, &QPushButton::clicked, this, &TFiche_Import::B_ExploreClick);
    // The index becomes the separator, and any other index gives a null QChar. The edits write
    // straight into m_file.Format; CsvInfosChange compares them with m_saved when page 3 is
    // reached.
    connect(m_charSep, &QComboBox::activated, this, [this](int index) {
        static const char16_t kSeparators[] = {u',', u';', u'\t'};
        m_file.Format.Separator = index >= 0 && index < 3 ? QChar(kSeparators[index]) : QChar();
    });
    // textEdited and clicked fire only on user action, so SetInfoCsvFile filling these widgets
    // does not write back into the format.
    connect(m_numFields, &QLineEdit::textEdited, this,
            [this](const QString& text) { m_file.Format.FieldCount = TextToInt(text); });
    connect(m_invertedCommas, &QCheckBox::clicked, this,
            [this](bool checked) { m_file.Format.Quoted = checked; });
    connect(m_input, &QListWidget::itemSelectionChanged, this, [this] { ShowCaptionMatch(); });
    connect(m_delete, &QToolButton::clicked, this, &TFiche_Import::DeleteInputItem);
    connect(m_up, &QToolButton::clicked, this, [this] { MoveInputItem(-1); });
    connect(m_down, &QToolButton::clicked, this, [this] { MoveInputItem(1); });
    connect(refreshFields, &QToolButton::clicked, this, &TFiche_Import::B_RefreshFieldsClick);
    connect(refreshInput, &QToolButton::clicked, this, &TFiche_Import::B_RefreshInputClick);
    connect(m_options, &QPushButton::clicked, this, &TFiche_Import::B_OptionsClick);
    connect(m_previous, &QPushButton::clicked, this, &TFiche_Import::B_PreviousClick);
    connect(m_next, &QPushButton::clicked, this, &TFiche_Import::B_NextClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // eventFilter uses these focus and key events to prune unticked columns, enable the target
    // buttons and handle the Delete key.
    m_fields->installEventFilter(this);
    m_input->installEventFilter(this);

    FormShow();
}

// Resets to a fresh wizard on page 1, with no file, lists, matches or preview. The import options
// in the shared UDeclar are cleared too.
void TFiche_Import::FormShow()
{
    setWindowTitle(Caption());
    m_info->hide();
    m_file = TCsvFile();
    m_saved = TCsvFormat();
    m_records.clear();
    m_matches.clear();
    m_preview = TImportPreview();
    m_d.ImportOptions = 0;
    {
        // The blocker keeps textChanged from running EnabledEndButton while the page is not yet
        // set; it runs at the end instead.
        const QSignalBlocker block(m_fileName);
        m_fileName->clear();
    }
    SetCharSep();
    m_memo->clear();
    ClearLists();
    ShowPanelAssist(1);
    EnabledEndButton();
}

bool TFiche_Import::eventFilter(QObject* watched, QEvent* event)
{
    // Leaving the column list deletes its unticked columns, so the rows left in both lists pair up
    // as shown.
    if (watched == m_fields && event->type() == QEvent::FocusOut) {
        L_FieldsExit();
    } else if (watched == m_input) {
        // The target buttons work only while the list has the focus. FlatButton's NoFocus lets a
        // click on them keep it there. Losing the focus clears the selection and the caption.
        if (event->type() == QEvent::FocusIn) {
            EnabledBtnUpDown(true);
        } else if (event->type() == QEvent::FocusOut) {
            EnabledBtnUpDown(false);
            m_match->clear();
            m_input->clearSelection();
        } else if (event->type() == QEvent::KeyPress &&
                   static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
            DeleteInputItem();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// ---- Pages -----------------------------------------------------------------------------

void TFiche_Import::ShowPanelAssist(int page)
{
    // Out-of-range pages are clamped to 1 through 4. Every page is hidden and Next re-enabled
    // before the page's own setup runs.
    m_page = std::clamp(page, 1, 4);
    for (QWidget* panel : m_pages)
        panel->hide();
    m_next->setEnabled(true);
    m_options->hide();
    setWindowTitle(Caption());
    m_pages[m_page - 1]->show();
    m_previous->setEnabled(m_page > 1);
    m_next->setText(m_page == 4 ? QStringLiteral("Terminer") : QStringLiteral("Suivant"));
    switch (m_page) {
    case 1:
        EnabledEndButton();
        break;
    case 2:
        SetInfoCsvFile();
        break;
    case 3:
        m_options->show();
        // Lists are rebuilt only when the format differs from the one they were built from, so
        // going back and forth without changes keeps the user's ticks and order. SetCharSep brings
        // the combo back in line with the format.
        if (CsvInfosChange()) {
            SaveCsvInfos();
            SetCharSep();
            LoadDataFields();
        }
        EnabledEndButton();
        break;
    case 4:
        // Terminer is enabled only when the preview holds at least one row.
        m_next->setEnabled(ShowMatchFields() > 0);
        break;
    }
}

void TFiche_Import::EnabledEndButton()
{
    if (m_page == 1) {
        // Next requires a name that points to an existing regular file, not a folder.
        m_next->setEnabled(QFileInfo(m_fileName->text().trimmed()).isFile());
    } else if (m_page == 3) {
        m_next->setEnabled(m_fields->count() > 0 && m_input->count() > 0);
    }
}

void TFiche_Import::B_NextClick()
{
    switch (m_page) {
    case 1: {
        // A name typed rather than chosen is read now.
        const QString typed = m_fileName->text().trimmed();
        // A name other than the loaded one is loaded now; if loading fails, the wizard stays on
        // page 1. The same name is not read again.
        if (typed != m_file.FileName && !LoadFile(typed)) return;
        ShowPanelAssist(2);
        break;
    }
    case 3:
        // The pairing is frozen when leaving page 3; page 4 builds its preview from it.
        m_matches = TakeMatches();
        ShowPanelAssist(4);
        break;
    case 4:
        ImportCsvFile();
        accept();
        break;
    default:
        // Only page 2 takes this path, and it goes on to page 3.
        ShowPanelAssist(m_page + 1);
    }
}

void TFiche_Import::B_PreviousClick()
{
    if (m_page > 1) ShowPanelAssist(m_page - 1);
}

// ---- File and format ---------------------------------------------------------------------

void TFiche_Import::B_ExploreClick()
{
    // A chooser set on the wizard replaces the system dialog. The dialog starts in the current
    // name's folder and filters on *.csv.
    const QString fileName =
        m_chooser
            ? m_chooser(this)
            : QFileDialog::getOpenFileName(this, QString(), QFileInfo(m_fileName->text().trimmed()).path(),
                                           QStringLiteral("Valeurs séparées par des virgules (*.csv)"));
    if (fileName.isEmpty()) return;
    // A name that does not exist is refused here; LoadFile reports other failures.
    if (!QFileInfo::exists(fileName)) {
        ShowWarning(QStringLiteral("Ce fichier n'existe pas !"));
        return;
    }
    LoadFile(fileName);
}

// The edit, the lists and m_records are cleared first, so a failed load leaves no columns from an
// earlier file. On failure m_file is reset, so its FileName is empty.
bool TFiche_Import::LoadFile(const QString& fileName)
{
    {
        const QSignalBlocker block(m_fileName);
        m_fileName->clear();
    }
    ClearLists();
    m_records.clear();
    QString error;
    const TLoadResult result = LoadCsvFile(fileName, m_file, error);
    if (result != TLoadResult::Loaded) {
        m_file = TCsvFile();
        if (result == TLoadResult::Unsupported)
            ShowInformation(UnsupportedEncodingMessage());
        else
            ShowWarning(QStringLiteral("Impossible d'ouvrir le fichier %1").arg(fileName));
        EnabledEndButton();
        return false;
    }
    // setText fires textChanged, which updates Next with the name LoadCsvFile stored.
    m_fileName->setText(m_file.FileName);
    SetInfoCsvFile();
    // The loaded format becomes m_saved, so page 3 keeps these lists unless the user changes the
    // format on page 2.
    SaveCsvInfos();
    AddFieldsInput();
    LoadDataFields();
    EnabledEndButton();
    return true;
}

void TFiche_Import::SetInfoCsvFile()
{
    SetCharSep();
    m_numFields->setText(QString::number(m_file.Format.FieldCount));
    m_invertedCommas->setChecked(m_file.Format.Quoted);
}

void TFiche_Import::SetCharSep()
{
    const QChar sep = m_file.Format.Separator;
    // Any other separator gives -1, which leaves the combo with no current item.
    m_charSep->setCurrentIndex(sep == QLatin1Char(',')    ? 0
                               : sep == QLatin1Char(';')  ? 1
                               : sep == QLatin1Char('\t') ? 2
                                                          : -1);
}

bool TFiche_Import::CsvInfosChange() const
{
    const TCsvFormat& f = m_file.Format;
    return f.Separator != m_saved.Separator || f.FieldCount != m_saved.FieldCount ||
           f.Quoted != m_saved.Quoted;
}

void TFiche_Import::SaveCsvInfos()
{
    m_saved = m_file.Format;
}

// ---- Lists -----------------------------------------------------------------------------

void TFiche_Import::ClearLists()
{
    m_fields->clear();
    m_input->clear();
    m_initFields->clear();
    m_match->clear();
}

void TFiche_Import::AddFieldsInput()
{
    m_input->clear();
    m_input->addItems(CsvColumnNames());
}

void TFiche_Import::LoadDataFields()
{
    m_fields->clear();
    m_initFields->clear();
    m_records.clear();
    // Without a file, a field count or any text, the lists stay empty, which keeps Next disabled
    // on page 3.
    if (m_file.FileName.isEmpty() || m_file.Format.FieldCount == 0 || m_file.Text.isEmpty()) return;
    m_records = m_file.Records();
    // The first record is the header; its names become the columns, and each keeps its index in
    // kColumnRole, so deletions and reorders still point at the right column of the file.
    const QStringList names = SplitHeader(m_records.front(), m_file.Format);
    for (int column = 0; column < names.size(); ++column) {
        auto* item = new QListWidgetItem(names[column], m_initFields);
        item->setData(kColumnRole, column);
    }
    B_RefreshFieldsClick();
}

void TFiche_Import::B_RefreshFieldsClick()
{
    m_fields->clear();
    for (int i = 0; i < m_initFields->count(); ++i) {
        // The clone keeps the text and the column index; every column starts ticked again.
        auto* item = m_initFields->item(i)->clone();
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
        m_fields->addItem(item);
    }
    EnabledEndButton();
}

void TFiche_Import::B_RefreshInputClick()
{
    AddFieldsInput();
    EnabledEndButton();
}

void TFiche_Import::L_FieldsExit()
{
    m_fields->clearSelection();
    // The walk goes backwards so that takeItem does not shift rows still to be visited.
    for (int i = m_fields->count() - 1; i >= 0; --i) {
        if (m_fields->item(i)->checkState() != Qt::Checked) delete m_fields->takeItem(i);
    }
    EnabledEndButton();
}

void TFiche_Import::EnabledBtnUpDown(bool enabled)
{
    m_delete->setEnabled(enabled);
    m_up->setEnabled(enabled);
    m_down->setEnabled(enabled);
}

void TFiche_Import::DeleteInputItem()
{
    // The button path also passes this test because FlatButton's NoFocus leaves the focus on the
    // list.
    if (!m_input->hasFocus()) return;
    const QString nom = CsvColumnName(ccNom);
    const QString prenom = CsvColumnName(ccPrenom);
    QList<int> rows;
    for (QListWidgetItem* item : m_input->selectedItems())
        rows << m_input->row(item);
    if (rows.isEmpty()) return;
    // Rows are sorted so the loop below can delete from the last one first and keep the remaining
    // row numbers valid.
    std::sort(rows.begin(), rows.end());
    const int first = rows.front();
    bool nomSelected = false;
    bool prenomSelected = false;
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        const QString text = m_input->item(*it)->text();
        if (text == nom)
            nomSelected = true;
        else if (text == prenom)
            prenomSelected = true;
        else
            delete m_input->takeItem(*it);
    }
    const auto remove = [this](const QString& text) {
        const QList<QListWidgetItem*> found = m_input->findItems(text, Qt::MatchExactly);
        if (!found.isEmpty()) delete m_input->takeItem(m_input->row(found.front()));
    };
    const auto present = [this](const QString& text) {
        return !m_input->findItems(text, Qt::MatchExactly).isEmpty();
    };
    // Name and first name are skipped in the loop. Each selected one is removed only while the
    // other is still present, so at least one of them stays. For example, with both selected and
    // present, the first name goes first; the name then finds no first name, stays, and the
    // warning is shown.
    bool kept = false;
    if (prenomSelected) {
        if (present(nom))
            remove(prenom);
        else
            kept = true;
    }
    if (nomSelected) {
        if (present(prenom))
            remove(nom);
        else
            kept = true;
    }
    if (kept) ShowWarning(QStringLiteral("Au moins un des champs \"Nom\" et \"Prénom\" doit subsister !"));
    m_input->clearSelection();
    if (m_input->count() > 0) {
        // The selection lands on the first deleted row, or on the last row when that is now past
        // the end.
        const int select = std::min(first, m_input->count() - 1);
        m_input->setCurrentRow(select);
        m_input->item(select)->setSelected(true);
    }
    EnabledEndButton();
}

void TFiche_Import::MoveInputItem(int step)
{
    const QList<QListWidgetItem*> selected = m_input->selectedItems();
    if (selected.size() != 1) return;
    const int from = m_input->row(selected.front());
    const int to = from + step;
    // Moves past either end are ignored.
    if (to < 0 || to >= m_input->count()) return;
    QListWidgetItem* item = m_input->takeItem(from);
    m_input->insertItem(to, item);
    m_input->clearSelection();
    m_input->setCurrentItem(item);
    item->setSelected(true);
    ShowCaptionMatch();
}

void TFiche_Import::ShowCaptionMatch()
{
    const QList<QListWidgetItem*> selected = m_input->selectedItems();
    const int row = selected.size() == 1 ? m_input->row(selected.front()) : -1;
    // The caption pairs the selected target with the column on the same row of m_fields, because
    // the mapping is by row position.
    if (row >= 0 && m_input->hasFocus() && row < m_fields->count())
        m_match->setText(m_fields->item(row)->text() + QStringLiteral(" -> ") + selected.front()->text());
    else
        m_match->clear();
}

QStringList TFiche_Import::InputTargets() const
{
    QStringList targets;
    for (int i = 0; i < m_input->count(); ++i)
        targets << m_input->item(i)->text();
    return targets;
}

TFieldMatches TFiche_Import::TakeMatches() const
{
    TFieldMatches matches;
    int target = 0;
    // Ticked columns are paired in order with the next target, and unticked ones are skipped
    // without using a target. The walk stops when targets run out. For example, A ticked, B
    // unticked, C ticked with targets Nom and Prénom give A to Nom and C to Prénom. A target
    // CsvColumnOf does not know uses up its column but adds no match.
    for (int i = 0; i < m_fields->count() && target < m_input->count(); ++i) {
        const QListWidgetItem* field = m_fields->item(i);
        if (field->checkState() != Qt::Checked) continue;
        const int column = CsvColumnOf(m_input->item(target++)->text());
        if (column >= 0) matches.push_back({field->data(kColumnRole).toInt(), field->text(), column});
    }
    return matches;
}

// ---- Options, preview and import ----------------------------------------------------------

void TFiche_Import::B_OptionsClick()
{
    // The options dialog lists the current targets, and its options replace ImportOptions only
    // when it is accepted.
    auto options = std::make_unique<TFiche_OptionImport>(InputTargets(), this);
    CenterOnForm(this, options.get());
    options->SetOptions(m_d.ImportOptions);
    if (options->exec() == QDialog::Accepted) m_d.ImportOptions = options->Options();
}

void TFiche_Import::SetCountCaption(int count)
{
    // The singular is used for 0 and 1.
    setWindowTitle(QString::number(count) + (count < 2 ? QStringLiteral(" adresse à importer")
                                                       : QStringLiteral(" adresses à importer")));
}

int TFiche_Import::ShowMatchFields()
{
    const THourglass hourglass;
    m_memo->clear();
    m_info->setText(QStringLiteral("Vérification en cours, veuillez patienter..."));
    {
        // The scope destroys the progress first, hiding its label before the preview text is
        // shown.
        TProgress progress(m_info);
        m_preview =
            BuildImportPreview(m_d, m_records, m_matches, m_d.ImportOptions, [&] { progress.Step(); });
    }
    m_memo->setPlainText(m_preview.Text);
    const int count = static_cast<int>(m_preview.Rows.size());
    SetCountCaption(count);
    return count;
}

void TFiche_Import::ImportCsvFile()
{
    if (ShowConfirmation(QStringLiteral("Confirmez-vous l'importation du fichier d'adresses ?")) != mrYes)
        return;
    TImportResult result;
    {
        const THourglass hourglass;
        // A missing name-day file is said once, here.
        const bool fetesOpen = OpenFetesFile(m_d);
        const int total = static_cast<int>(m_preview.Rows.size());
        TProgress progress(m_info);
        result = ImportRows(m_d, m_preview.Rows, fetesOpen, m_liste, [&](int done) {
            progress.Step(QStringLiteral("Importation en cours : %1 sur %2").arg(done).arg(total));
        });
        CloseFetesFile(m_d);
        // The caller's refresh runs after List has been filled and sorted by ImportRows.
        if (m_listUpDate) m_listUpDate();
    }
    setWindowTitle(Caption());
    // Failed writes, an incomplete flush to disk and the record limit are each reported, then the
    // count of imported contacts is always shown.
    if (result.Failed > 0)
        ShowError(QStringLiteral("Impossible d'écrire dans le fichier %1\r%2")
                      .arg(result.FirstError,
                           result.Failed < 2
                               ? QStringLiteral("1 adresse n'a pas été importée.")
                               : QStringLiteral("%1 adresses n'ont pas été importées.").arg(result.Failed)));
    if (!result.SyncFailed.isEmpty())
        ShowError(
            QStringLiteral("Impossible d'écrire dans le fichier %1\rLes adresses importées n'ont peut-être "
                           "pas toutes été enregistrées sur le disque.")
                .arg(result.SyncFailed));
    if (result.LimitReached)
        ShowWarning(
            QStringLiteral("Vous ne pouvez pas enregistrer plus de %1 fiches").arg(UDeclar::MaxRecords));
    ShowInformation(QString::number(result.Imported) +
                    (result.Imported < 2 ? QStringLiteral(" adresse a été importée.")
                                         : QStringLiteral(" adresses ont été importées.")));
}
