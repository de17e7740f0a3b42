#pragma once

#include "shared/widgets/Form.h"

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
struct UDeclar;

// The first names celebrated on a day, today first, with the previous and
// the next day; the day label leads back to today once the day shown is
// more than a day away.
class TFiche_Saints : public TForm<QDialog>
{
    Q_OBJECT
public:
    static constexpr int kHelpContext = 21;

    explicit TFiche_Saints(UDeclar& d, QWidget* parent = nullptr);
    ~TFiche_Saints() override;

    QLabel* L_jour() const { return m_jour; }
    QLabel* L_Date() const { return m_date; }
    QLabel* L_Fete() const { return m_fete; }
    QPlainTextEdit* Memo_Fete() const { return m_memo; }
    QToolButton* Previous() const { return m_previous; }
    QToolButton* Next() const { return m_next; }
    QPushButton* B_Fermer() const { return m_fermer; }

    // The day shown (a date value).
    double ShownDate() const { return m_date0; }

    void AfficheDate(double date);
    // Whether the day label now leads back to today.
    bool LibelleJourEnabled();
    void NextClick();
    void PreviousClick();
    void L_jourClick();

public Q_SLOTS:
    void done(int result) override;

protected:
    void FormShow() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ListeFetes();
    double Today() const;

    UDeclar& m_d;
    double m_date0 = 0;
    QLabel* m_jour = nullptr;
    QLabel* m_date = nullptr;
    QLabel* m_fete = nullptr;
    QPlainTextEdit* m_memo = nullptr;
    QToolButton* m_previous = nullptr;
    QToolButton* m_next = nullptr;
    QPushButton* m_fermer = nullptr;
};
