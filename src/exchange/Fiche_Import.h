#pragma once

#include "exchange/CsvImport.h"
#include "shared/widgets/Form.h"

#include <QDialog>
#include <QListWidget>
#include <QString>

#include <functional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class TListeNoms;
class TMoreEdit;
struct UDeclar;

// The list of target fields: one selected target is moved by dragging it;
// a line marks where it will land.
class TInputList : public QListWidget
{
    Q_OBJECT
public:
    explicit TInputList(QWidget* parent = nullptr);

    // Moves the one selected target to the place a drop at height Y (in the
    // list's viewport) points to: the row under Y, one less when the target
    // comes from above, kept within the list.
    void MoveSelectedTo(int y);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // The height of a row (all rows are as high as the first).
    int RowHeight() const;
    int DropRow(int y) const;

    int m_dropLine = -1; // the height of the drop mark in the viewport; -1 when none
};

// "Importer un fichier d'adresses": the wizard that appends the contacts of
// a delimited text file to the book, in four pages (file, format, mapping,
// preview). Created once for the run; everything is reset when it is shown.
class TFiche_Import : public TForm<QDialog>
{
    Q_OBJECT
public:
    static constexpr int kHelpContext = 24;

    // Asks for the file to import; empty when cancelled.
    using TFileChooser = std::function<QString(QWidget* parent)>;

    // List: the main window's name list, which receives the imported
    // contacts; ListUpDate shows it again.
    TFiche_Import(UDeclar& d, TListeNoms& list, std::function<void()> listUpDate, QWidget* parent = nullptr);

    // Tests put their own in place of the open dialog.
    void SetFileChooser(TFileChooser chooser) { m_chooser = std::move(chooser); }

    int Page() const { return m_page; }
    const TCsvFile& CsvFile() const { return m_file; }
    const TFieldMatches& Matches() const { return m_matches; }

    void B_NextClick();
    void B_PreviousClick();
    void B_ExploreClick();
    void B_OptionsClick();
    void B_RefreshFieldsClick();
    void B_RefreshInputClick();
    // The wizard's handlers of the target list (buttons and Delete key).
    void DeleteInputItem();
    void MoveInputItem(int step);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormShow() override;
    void ShowPanelAssist(int page);
    void EnabledEndButton();
    // Reads the file, guesses its format and fills the lists; false (with
    // its message shown) when it cannot be imported.
    bool LoadFile(const QString& fileName);
    void ClearLists();
    void AddFieldsInput();
    void LoadDataFields();
    void SetInfoCsvFile();
    void SetCharSep();
    bool CsvInfosChange() const;
    void SaveCsvInfos();
    void L_FieldsExit();
    void EnabledBtnUpDown(bool enabled);
    void ShowCaptionMatch();
    QStringList InputTargets() const;
    TFieldMatches TakeMatches() const;
    int ShowMatchFields();
    void ImportCsvFile();
    void SetCountCaption(int count);

    UDeclar& m_d;
    TListeNoms& m_liste;
    std::function<void()> m_listUpDate;
    TFileChooser m_chooser;

    int m_page = 1;
    TCsvFile m_file;
    TCsvFormat m_saved;
    std::vector<TCsvRecord> m_records;
    TFieldMatches m_matches;
    TImportPreview m_preview;

    QLabel* m_top = nullptr;
    QWidget* m_pages[4] = {};
    QPushButton* m_previous = nullptr;
    QPushButton* m_next = nullptr;
    QPushButton* m_options = nullptr;
    QLineEdit* m_fileName = nullptr;
    QComboBox* m_charSep = nullptr;
    TMoreEdit* m_numFields = nullptr;
    QCheckBox* m_invertedCommas = nullptr;
    QLabel* m_match = nullptr;
    QListWidget* m_fields = nullptr;
    TInputList* m_input = nullptr;
    QListWidget* m_initFields = nullptr;
    QToolButton* m_delete = nullptr;
    QToolButton* m_up = nullptr;
    QToolButton* m_down = nullptr;
    QPlainTextEdit* m_memo = nullptr;
    QLabel* m_info = nullptr;
};
