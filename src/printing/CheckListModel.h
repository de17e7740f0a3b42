#pragma once

#include <QAbstractListModel>
#include <QStringList>

#include <vector>

// The rows of a check list: a text and a check mark each. Tens of thousands
// of rows are checked or cleared in one pass with one change signal.
class TCheckListModel : public QAbstractListModel
{
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    // Every row unchecked.
    void SetTexts(QStringList texts);
    const QString& Text(int row) const { return m_texts.at(row); }

    bool Checked(int row) const { return m_checked.at(std::size_t(row)); }
    void SetChecked(int row, bool checked);
    // Rows First to Last (inclusive) checked, every other row cleared; an
    // empty range (First > Last) clears them all.
    void CheckOnly(int first, int last);
    bool AnyChecked() const;
    // Many rows set one by one, then one change signal for them all.
    void SetCheckedQuietly(int row, bool checked) { m_checked.at(std::size_t(row)) = checked; }
    void ChecksChanged();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    QStringList m_texts;
    std::vector<bool> m_checked;
};
