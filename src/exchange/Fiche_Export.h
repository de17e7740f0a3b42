#pragma once

#include "exchange/CsvExport.h"

#include <QDialog>
#include <QString>

#include <functional>

class QAction;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
struct UDeclar;

// "Exporter le carnet d'adresses": the fields to write, the file to write
// them to, and the export itself. Created once for the run, so that the
// ticks and the file name stay from one export to the next.
class TFiche_Export : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kHelpContext = 18;

    // Asks for a folder (the caption given); empty when cancelled.
    using TFolderChooser = std::function<QString(QWidget* parent, const QString& caption)>;

    explicit TFiche_Export(UDeclar& d, QWidget* parent = nullptr);

    // Tests put their own in place of the folder browser.
    void SetFolderChooser(TFolderChooser chooser) { m_chooser = std::move(chooser); }

    TExportTicks Ticks() const;
    int CheckedCount() const;
    void CheckedAll(bool checked);

    // The file name without leading and trailing blanks.
    QString GetFileName() const;
    // Writes the file, after asking whether an existing one is replaced;
    // false when declined or when the file could not be written.
    bool ExportAdressFile(const QString& fileName);

    void Bouton_OkClick();
    void B_ParcourirClick();

private:
    void CheckedPopupEnabled();
    void E_FileNameChange();

    UDeclar& m_d;
    TFolderChooser m_chooser;
    QListWidget* m_fields = nullptr;
    QMenu* m_popup = nullptr;
    QAction* m_selectAll = nullptr;
    QAction* m_unselectAll = nullptr;
    QLineEdit* m_fileName = nullptr;
    QPushButton* m_ok = nullptr;
};
