#pragma once

#include "shared/widgets/Form.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;
class QTextEdit;
class TMoreEdit;
struct UDeclar;

// "Recherche d'après le n° de téléphone": the user types digits; the window
// lists every contact having a phone number that contains them (or starts
// with them), with the matching digits highlighted.
class TFiche_SearchName : public TForm<QDialog>
{
    Q_OBJECT
public:
    explicit TFiche_SearchName(UDeclar& d, QWidget* parent = nullptr);

    // Fills the result area with the contacts whose numbers match and
    // returns the number of matching numbers.
    int SearchNumTel(const QString& search, bool includeFax, bool startOnly);
    // The count's text, with its sound.
    void SetInfo(int count);
    QString GetNumSearch() const;
    bool IncludeFax() const;
    bool StartNumOnly() const;

    QTextEdit* RE_Result() const { return m_result; }

    void B_SearchClick();

protected:
    void FormShow() override;

public Q_SLOTS:
    void done(int result) override;

private:
    UDeclar& m_d;
    TMoreEdit* m_search = nullptr;
    QPushButton* m_searchButton = nullptr;
    QCheckBox* m_start = nullptr;
    QCheckBox* m_numFax = nullptr;
    QLabel* m_info = nullptr;
    QTextEdit* m_result = nullptr;
    QPushButton* m_close = nullptr;
};
