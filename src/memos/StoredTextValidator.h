#pragma once

#include <QValidator>

// Refuses an edit whose text would store more than Capacity characters: the
// limit of a text field counts stored characters, and a character outside
// Windows-1252 (even one of two UTF-16 units) is stored as one "?".
class TStoredTextValidator : public QValidator
{
    Q_OBJECT
public:
    TStoredTextValidator(int capacity, QObject* parent = nullptr);

    State validate(QString& input, int& pos) const override;

private:
    int m_capacity;
};
