#include "shared/widgets/StoredText.h"

#include "shared/Cp1252.h"

#include <QPlainTextEdit>
#include <QTextCursor>

namespace {

// Each character of Text outside Windows-1252 as [start, end) of its UTF-16
// units, from the last to the first.
template <class F> void ForEachOutside(const QString& text, F f)
{
    for (qsizetype i = text.size(); i-- > 0;) {
        const QChar ch = text.at(i);
        if (ch.unicode() == 0 || cp1252::FromUnicode(ch) != 0) continue;
        const qsizetype start = ch.isLowSurrogate() && i > 0 && text.at(i - 1).isHighSurrogate() ? i - 1 : i;
        f(start, i + 1);
        i = start;
    }
}

} // namespace

TStoredTextValidator::TStoredTextValidator(int capacity, QObject* parent)
    : QValidator(parent), m_capacity(capacity)
{
}

QValidator::State TStoredTextValidator::validate(QString& input, int& pos) const
{
    if (!cp1252::IsRepresentable(input)) {
        ForEachOutside(input, [&](qsizetype start, qsizetype end) {
            input.replace(start, end - start, QLatin1Char('?'));
            if (pos >= end)
                pos -= static_cast<int>(end - start - 1);
            else if (pos > start)
                pos = static_cast<int>(start + 1);
        });
    }
    return m_capacity < 0 || input.size() <= m_capacity ? Acceptable : Invalid;
}

bool ShowStoredText(QPlainTextEdit* edit)
{
    // The document's positions are those of its plain text: a paragraph or
    // line break is one character there too.
    const QString text = edit->toPlainText();
    if (cp1252::IsRepresentable(text)) return false;
    QTextCursor cursor(edit->document());
    cursor.beginEditBlock();
    ForEachOutside(text, [&](qsizetype start, qsizetype end) {
        cursor.setPosition(static_cast<int>(start));
        cursor.setPosition(static_cast<int>(end), QTextCursor::KeepAnchor);
        cursor.insertText(QStringLiteral("?"));
    });
    cursor.endEditBlock();
    return true;
}
