#pragma once

#include "shared/widgets/Form.h"

#include <QDialog>
#include <QString>

class QLineEdit;
class QPushButton;
struct UDeclar;

// The wrong-password warning: the tries left after this one (Tag), or that
// this was the last.
QString WrongPassWordMessage(int tag);

// Asks for the password of the private contacts, in both programs. The
// caller sets the tries left after this one (Tag), shows it modally and reads
// the result: mrOk for the right password (CurrentPassWord then holds it),
// mrRetry for a wrong one, mrCancel when the user gives up; mrNo, without
// showing the dialog, when the password record read at start is unusable.
class TFiche_Pass : public TForm<QDialog>
{
    Q_OBJECT
public:
    explicit TFiche_Pass(UDeclar& d, QWidget* parent = nullptr);

    int Tag() const { return m_tag; }
    void SetTag(int tag) { m_tag = tag; }

    QLineEdit* E_NewPassWord() const { return m_password; }
    QPushButton* Bouton_Ok() const { return m_ok; }
    QPushButton* Bouton_Cancel() const { return m_cancel; }

    // Checks the typed text and closes with mrOk or mrRetry.
    void Bouton_OkClick();

public Q_SLOTS:
    int exec() override;
    void done(int result) override;
    void reject() override;

protected:
    void FormShow() override;

private:
    UDeclar& m_d;
    int m_tag = 0;
    QLineEdit* m_password = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
};
