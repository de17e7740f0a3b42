#pragma once

#include "shared/widgets/Form.h"

#include <QDialog>
#include <QStringList>

class QCheckBox;

// "Options d'importation": the rows the import refuses, one box per bit of
// ImportOptions. A box whose field is not among the targets is disabled
// and unticked.
class TFiche_OptionImport : public TForm<QDialog>
{
    Q_OBJECT
public:
    // Targets: the target fields of the wizard's mapping, in its order.
    explicit TFiche_OptionImport(const QStringList& targets, QWidget* parent = nullptr);

    void SetOptions(int options);
    // The bits of the ticked boxes.
    int Options() const;

private:
    void FormShow() override;

    QStringList m_targets;
    QCheckBox* m_firstName = nullptr;
    QCheckBox* m_adress = nullptr;
    QCheckBox* m_phone = nullptr;
    QCheckBox* m_gsm = nullptr;
    QCheckBox* m_exist = nullptr;
};
