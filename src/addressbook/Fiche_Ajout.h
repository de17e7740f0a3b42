#pragma once

#include "shared/RecordLayouts.h"
#include "shared/widgets/Form.h"

#include <QDialog>

class QLabel;
class QPlainTextEdit;

// Entry of a new tip: at most 255 characters (a line break counts two, as
// it is stored CR LF), with the count of characters left.
class TFiche_Ajout : public TForm<QDialog>
{
    Q_OBJECT
public:
    static constexpr int kMaxLength = TAstuceLayout::Astuce.Capacity;

    explicit TFiche_Ajout(QWidget* parent = nullptr);

    // The tip as stored: line breaks as CR LF.
    QString Astuce() const;
    void SetAstuce(const QString& text);

    void AfficheNbreCarractere();
    // Whether the dialog may close without saving: at once when the text is
    // blank, else only when the user confirms.
    bool AcceptClose();

    QPlainTextEdit* E_Astuce() const { return m_edit; }

public Q_SLOTS:
    void done(int result) override;

protected:
    void FormShow() override;

private:
    void E_AstuceChange();

    QPlainTextEdit* m_edit = nullptr;
    QLabel* m_nombre = nullptr;
    bool m_limiting = false;
};
