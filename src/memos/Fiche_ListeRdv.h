#pragma once

#include "memos/MemoRules.h"
#include "shared/Records.h"
#include "shared/widgets/Form.h"

#include <QDialog>

#include <memory>
#include <vector>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableView;
class TFiche_MoreRdv;
class TRdvGridModel;
struct UDeclar;

// "Liste des Mémos à venir": every live memo of Memo.fic in a grid, in
// order of alarm date, edited in place (date, period, lead, end of month,
// text), hidden and shown again ("Détails", F4), deleted (Delete), and saved
// when the window closes.
//
// Both programs create it once and show it modally (exec()). The caller
// opens Memo.fic in UDeclar::MemoFile (OpenMemoFile) before showing it and
// closes it when it wants; the window works on that open file and leaves it
// open. Loading brings periodic memos up to their current occurrence and
// writes the moved ones back at once; saving replaces the file by the
// listed memos and opens the new file in MemoFile.
class TFiche_ListeRdv : public TForm<QDialog>
{
    Q_OBJECT
public:
    static constexpr int kHelpContext = 3;
    static constexpr int kFormWidth = 640;
    static constexpr int kRowHeight = 18; // plus one grid line
    static constexpr int kFixedWidth = 16;

    explicit TFiche_ListeRdv(UDeclar& d, QWidget* parent = nullptr);
    ~TFiche_ListeRdv() override;

    TRdvGridModel* Model() const { return m_model; }
    QTableView* G_Rdv() const { return m_grid; }
    TFiche_MoreRdv* MoreRdv() const { return m_more.get(); }
    // The list was changed since it was loaded or saved.
    bool Modified() const { return m_modified; }
    // The current cell, in the grid's numbering (data rows from 1, columns 1 to 5).
    int Row() const;
    int Col() const;
    void SetCurrentCell(int row, int col);
    // The colours a data row is drawn in now.
    TRdvCellColors CellColors(int row) const;

    void CreateGrid();
    void AddMemos();
    // Replaces Memo.fic by the listed memos; false (after the error box) when
    // it could not be written.
    [[nodiscard]] bool SaveDataRdv();
    TDataRdv GetDataRdv(int row) const;
    void UpDateDataRdv(const TDataRdv& rec, int row);

    // In-place editing: opens the current cell's editor, commits the open
    // one into the cell it was opened on, hides them all, or drops the edit.
    void EditGrid();
    void SetNewGridValue();
    void EditHide();
    void CancelEdit();
    // The open editor, if any.
    QWidget* OpenEditor() const;

    void DeleteRecord();
    void UpDateRdvShow();
    void AddEndMonthChoice();
    void B_MoreClick();
    // Commits the open editor; when the list was changed, asks whether to save
    // it. False keeps the window open.
    bool FormCloseQuery();

public Q_SLOTS:
    void reject() override;

protected:
    void FormShow() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void G_RdvClick();
    void MoveCurrentColumn(int step);
    void PlaceMoreButton();
    void FollowScroll();
    bool EditorKey(QWidget* editor, int key);
    // What the save writes: the list, with what the other program wrote
    // since it was loaded.
    std::vector<TDataRdv> RecordsToSave();

    UDeclar& m_d;
    TRdvGridModel* m_model = nullptr;
    QTableView* m_grid = nullptr;
    QDateEdit* m_eDate = nullptr;
    QComboBox* m_ePeriode = nullptr;
    QSpinBox* m_eDelay = nullptr;
    QComboBox* m_eEndMonth = nullptr;
    QLineEdit* m_eLabel = nullptr;
    QPushButton* m_bMore = nullptr;
    QPushButton* m_bHelp = nullptr;
    QPushButton* m_bClose = nullptr;
    QWidget* m_panel = nullptr;
    std::unique_ptr<TFiche_MoreRdv> m_more;
    // The memo file as loaded, every record in file order, and the indexes listed.
    std::vector<TDataRdv> m_loaded;
    std::vector<qint32> m_listed;

    bool m_modified = false;
    bool m_deleting = false;
    bool m_hiding = false;
    int m_editRow = 1;
    int m_editCol = 1;
};
