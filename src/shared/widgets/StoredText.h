#pragma once

#include <QValidator>

class QPlainTextEdit;

// Boxes whose text is stored in Windows-1252 show it as it will be stored
// while the user types: a character outside the set (a surrogate pair is
// one) becomes "?" at once, instead of only in the file.

// The validator of such a line box. It also refuses an edit whose text would
// store more than Capacity characters (a negative Capacity sets no limit: the
// box's own maximum length then counts stored characters, as each is one).
class TStoredTextValidator : public QValidator
{
    Q_OBJECT
public:
    explicit TStoredTextValidator(int capacity = -1, QObject* parent = nullptr);

    State validate(QString& input, int& pos) const override;

private:
    int m_capacity;
};

// The same for a multi-line box: every character outside the set becomes "?"
// in place (the cursor keeps its place), as one undo step. True when a
// character was replaced.
bool ShowStoredText(QPlainTextEdit* edit);
