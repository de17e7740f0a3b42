/*
 * Keeps one check flag per text row, in a vector that runs parallel to the text list, and serves
 * both through the Qt list-model roles. SetTexts resets the model and clears every flag.
 * SetChecked and setData change one row and emit one signal for it. CheckOnly, or
 * SetCheckedQuietly followed by ChecksChanged, changes many rows and then signals once across the
 * whole range.
 */
#include "printing/CheckListModel.h"

#include <algorithm>

void TCheckListModel::SetTexts(QStringList texts)
{
    beginResetModel();
    m_texts = std::move(texts);
    // The flag vector is sized to the new text count, so Checked, SetChecked and SetCheckedQuietly
    // can index any valid row.
    m_checked.assign(std::size_t(m_texts.size()), false);
    endResetModel();
}

void TCheckListModel::SetChecked(int row, bool checked)
{
    // Rows out of range and values that do not change return before any signal, so a view gets no
    // dataChanged for a no-op.
    if (row < 0 || row >= rowCount() || m_checked[std::size_t(row)] == checked) return;
    m_checked[std::size_t(row)] = checked;
    const QModelIndex changed = index(row);
    Q_EMIT dataChanged(changed, changed, {Qt::CheckStateRole});
}

void TCheckListModel::CheckOnly(int first, int last)
{
    for (int row = 0; row < rowCount(); ++row)
        m_checked[std::size_t(row)] = row >= first && row <= last;
    ChecksChanged();
}

void TCheckListModel::ChecksChanged()
{
    // With no rows, index(rowCount() - 1) would be index(-1), so the range is emitted only when
    // rows exist.
    if (rowCount() > 0) Q_EMIT dataChanged(index(0), index(rowCount() - 1), {Qt::CheckStateRole});
}

bool TCheckListModel::AnyChecked() const
{
    return std::find(m_checked.begin(), m_checked.end(), true) != m_checked.end();
}

int TCheckListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_texts.size());
}

QVariant TCheckListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount()) return QVariant();
    if (role == Qt::DisplayRole) return m_texts.at(index.row());
    if (role == Qt::CheckStateRole) return Checked(index.row()) ? Qt::Checked : Qt::Unchecked;
    return QVariant();
}

bool TCheckListModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::CheckStateRole) return false;
    // Any value other than Qt::Checked, Qt::PartiallyChecked included, clears the row.
    SetChecked(index.row(), value.toInt() == Qt::Checked);
    return true;
}

Qt::ItemFlags TCheckListModel::flags(const QModelIndex& index) const
{
    if (!index.isValid()) return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable;
}
