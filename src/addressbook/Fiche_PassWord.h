#pragma once

#include "shared/widgets/Form.h"

#include <QDialog>
#include <QString>

class QLineEdit;
class QPushButton;
class QWidget;
class TMoreEdit;
struct UDeclar;

// Whether Text may be a password: only 0-9, A-Z and a-z (the empty text,
// which means no password, passes).
bool ControlPass(const QString& text);
// The tries allowed at the prompt, from a typed number: 1 to 3.
int ClampEssais(int essais);

// Sets, changes or removes the password of the private contacts and the
// number of tries at the start-up prompt. A password is set by typing it
// twice with the old box empty, changed by typing the current one first,
// removed by typing the current one and leaving both new boxes empty.
class TFiche_PassWord : public TForm<QDialog>
{
    Q_OBJECT
public:
    static constexpr int kHelpContext = 36;

    explicit TFiche_PassWord(UDeclar& d, QWidget* parent = nullptr);
    ~TFiche_PassWord() override;

    QLineEdit* E_OldPassWord() const { return m_old; }
    QLineEdit* E_NewPassWord() const { return m_new; }
    QLineEdit* E_PassWord() const { return m_confirm; }
    TMoreEdit* E_Essais() const { return m_essais; }
    QPushButton* Bouton_Ok() const { return m_ok; }
    QPushButton* Bouton_Cancel() const { return m_cancel; }

    // Opens the password file and reads its record into DataPassWord; a
    // missing, unreadable or damaged file is reported and gives false.
    [[nodiscard]] bool OuvreFichier();
    void ClearEdit();
    bool SamePassWord() const;
    // 7: the old password is wrong (error shown); 4: the two new boxes
    // differ (warning shown, both emptied); 1: accepted.
    int ControlPassWord();

    void E_NewPassWordExit();
    void E_EssaisExit();
    void Bouton_OkClick();

public Q_SLOTS:
    // The password file is opened before the dialog shows: when it cannot
    // be used the dialog is not shown and the result is mrNo.
    int exec() override;
    void done(int result) override;
    void reject() override;

protected:
    void FormShow() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void StepEssais(int step);

    UDeclar& m_d;
    QString m_confirmed; // the new password once accepted, until written
    QLineEdit* m_old = nullptr;
    QLineEdit* m_new = nullptr;
    QLineEdit* m_confirm = nullptr;
    TMoreEdit* m_essais = nullptr;
    QWidget* m_minMax = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
    bool m_checkingNew = false;
};
