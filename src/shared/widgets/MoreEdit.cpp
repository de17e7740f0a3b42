/*
 * Filters what a TMoreEdit accepts according to its character style. Typed keys go one at a time
 * through keyPressEvent and FilterKey. A whole text passes the validator that the constructor
 * installs, and that validator swaps an invalid text for FilterText's result. Any text that
 * FilterText returns also passes IsValidText. Changing the style or the sign rule runs Refilter,
 * so the current text follows the new rules. The separators are read from the default QLocale on
 * every call.
 */
#include "shared/widgets/MoreEdit.h"

#include "shared/UtilFil1.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLocale>
#include <QValidator>

namespace {

// This is the character FilterKey receives for the Backspace key, because keyPressEvent maps
// Key_Backspace to it. Each style lets it through so erasing always works.
const QChar Backspace(8);
const QChar Minus(QLatin1Char('-'));

// Letters of the alphabetic styles (Windows-1252), blank included.
const QString& AlphaChars()
{
    static const QString s = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZÇ abcdefghijklmnopqrstuvwxyzç");
    return s;
}

const QString& AccentChars()
{
    // Only esAlphaAccent adds these letters to the base set.
    static const QString s = QStringLiteral("ÀÁÂÃÄÅÉÈÊËÌÍÎÏÒÓÔÕÖÑÙÚÛÜÝŸàáâãäåèéêëìíîïñòóôõöùúûüýÿ");
    return s;
}

bool IsDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// The characters of an alphabetic style, without the backspace.
bool InAlphaSet(TCharStyle style, QChar c)
{
    // The base letters serve all three alphabetic styles. esAlphaAccent adds the accented letters
    // and esAlphaNum adds the digits. The leading minus is handled by the callers.
    if (AlphaChars().contains(c)) return true;
    if (style == esAlphaAccent) return AccentChars().contains(c);
    if (style == esAlphaNum) return IsDigit(c);
    return false;
}

bool IsAlphaStyle(TCharStyle style)
{
    return style == esAlpha || style == esAlphaAccent || style == esAlphaNum;
}

// A separator that the locale does not have matches nothing.
bool Is(QChar c, QChar separator)
{
    return !separator.isNull() && c == separator;
}

// Replaces a text that is not valid for the box by its filtered form before
// the box reports the change, whether it was pasted, dropped or set by program.
class TMoreEditValidator : public QValidator
{
public:
    explicit TMoreEditValidator(TMoreEdit* edit) : QValidator(edit), m_edit(edit) {}

    // An edit is never refused. An invalid input is replaced by its filtered form and the cursor
    // goes to its end, so in esNumOnly "12a3" becomes "123" with pos 3.
    State validate(QString& input, int& pos) const override
    {
        if (!m_edit->IsValidText(input)) {
            input = m_edit->FilterText(input);
            pos = int(input.size());
        }
        return Acceptable;
    }

private:
    TMoreEdit* m_edit;
};

} // namespace

TMoreEdit::TMoreEdit(QWidget* parent) : QLineEdit(parent)
{
    // The validator's parent is the box, so it lives as long as the box.
    setValidator(new TMoreEditValidator(this));
}

void TMoreEdit::SetPositivOnly(bool value)
{
    if (value == m_positivOnly) return;
    m_positivOnly = value;
    Refilter();
}

void TMoreEdit::SetCharStyle(TCharStyle value)
{
    if (value == m_charStyle) return;
    m_charStyle = value;
    Refilter();
}

void TMoreEdit::Refilter()
{
    // A valid text is left untouched, so its cursor stays where it was.
    if (IsValidText(text())) return;
    setText(FilterText(text()));
    setCursorPosition(int(text().size()));
}

void TMoreEdit::SetTextAlignment(TAlignment value)
{
    if (value == m_textAlignment) return;
    m_textAlignment = value;
    // Any alignment other than right or centre falls back to left, and the vertical centring is
    // kept in every case.
    Qt::Alignment horizontal = Qt::AlignLeft;
    if (value == TAlignment::taRightJustify)
        horizontal = Qt::AlignRight;
    else if (value == TAlignment::taCenter)
        horizontal = Qt::AlignHCenter;
    setAlignment(horizontal | Qt::AlignVCenter);
}

QChar TMoreEdit::DecimalSeparator()
{
    const QString s = QLocale().decimalPoint();
    // A separator that is empty or longer than one UTF-16 unit gives a null QChar.
    return s.size() == 1 ? s.at(0) : QChar();
}

QChar TMoreEdit::ThousandSeparator()
{
    const QString s = QLocale().groupSeparator();
    return s.size() == 1 ? s.at(0) : QChar();
}

bool TMoreEdit::IsPastableText(const QString& text)
{
    // The test ignores the box's own style, so a text can be pastable even when the box's rules
    // would then filter it.
    return TextToFloat(text) != 0.0;
}

bool TMoreEdit::IsValidText(const QString& text) const
{
    // The box's own visibility counts, not whether its window is on screen:
    // a form fills its boxes before it shows them.
    const bool hidden = testAttribute(Qt::WA_WState_ExplicitShowHide) && testAttribute(Qt::WA_WState_Hidden);
    // An empty text is valid in every style, and esNormal accepts any text.
    if (text.isEmpty() || hidden || m_charStyle == esNormal) return true;
    // A leading minus is possible only when negatives are allowed and the style is esAlphaNum,
    // esNumOnly or esNumFloat (values 3 to 5). esAlpha and esAlphaAccent never take it.
    const bool minusFirst = !m_positivOnly && m_charStyle >= esAlphaNum;
    const QChar decimal = DecimalSeparator();
    const QChar thousand = ThousandSeparator();
    bool decimalSeen = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // The minus counts only at index 0. With negatives allowed, "-12" passes esNumOnly but
        // "1-2" fails.
        if (i == 0 && minusFirst && c == Minus) continue;
        if (IsAlphaStyle(m_charStyle)) {
            if (!InAlphaSet(m_charStyle, c)) return false;
        } else if (IsDigit(c) || Is(c, thousand)) {
            continue;
        } else if (m_charStyle == esNumFloat && Is(c, decimal) && !decimalSeen) {
            decimalSeen = true;
        } else {
            return false;
        }
    }
    return true;
}

QString TMoreEdit::FilterText(const QString& text) const
{
    if (m_charStyle == esNormal) return text;
    const bool minusFirst = !m_positivOnly && m_charStyle >= esAlphaNum;
    const QChar decimal = DecimalSeparator();
    const QChar thousand = ThousandSeparator();
    bool decimalSeen = false;
    QString kept;
    kept.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        bool keep = false;
        // Characters are kept in order and the rest dropped. Unlike IsValidText, the thousand
        // separator is kept only in esNumFloat. With ',' as the decimal point, esNumFloat turns
        // "1,2,3a" into "1,23".
        if (i == 0 && minusFirst && c == Minus)
            keep = true;
        else if (IsAlphaStyle(m_charStyle))
            keep = InAlphaSet(m_charStyle, c);
        else if (IsDigit(c))
            keep = true;
        else if (m_charStyle == esNumFloat && Is(c, thousand))
            keep = true;
        else if (m_charStyle == esNumFloat && Is(c, decimal) && !decimalSeen)
            keep = decimalSeen = true;
        if (keep) kept += c;
    }
    return kept;
}

bool TMoreEdit::MinusAllowed() const
{
    // A minus may be typed only at the start. Either the cursor stands at 0 and the text has no
    // minus yet, or a selection of two or more characters starts at 0 and will be replaced. So
    // selecting all of "-5" allows it, but selecting only its "-" does not.
    if (m_positivOnly || m_charStyle < esAlphaNum) return false;
    const int start = hasSelectedText() ? selectionStart() : cursorPosition();
    return start == 0 && (selectedText().size() > 1 || !text().contains(Minus));
}

QChar TMoreEdit::FilterKey(QChar key) const
{
    // This check comes before the style switch, so a permitted minus passes even though no style's
    // set holds it.
    if (key == Minus && MinusAllowed()) return key;
    switch (m_charStyle) {
    case esNormal:
        return key;
    case esAlpha:
    case esAlphaAccent:
    case esAlphaNum:
        return key == Backspace || InAlphaSet(m_charStyle, key) ? key : QChar();
    case esNumOnly:
        return key == Backspace || IsDigit(key) ? key : QChar();
    case esNumFloat:
        break;
    }
    // In esNumFloat, '.' and space are turned into the locale's decimal and thousand separators.
    // Each separator is then refused when the text already holds it anywhere, even inside a
    // selection the key would replace. With ',' as the decimal point, typing '.' inserts ','.
    if (key == Backspace || IsDigit(key)) return key;
    const QChar decimal = DecimalSeparator();
    const QChar thousand = ThousandSeparator();
    if (key == QLatin1Char('.'))
        key = decimal;
    else if (key == QLatin1Char(' '))
        key = thousand;
    if (Is(key, decimal)) return text().contains(decimal) ? QChar() : key;
    if (Is(key, thousand)) return text().contains(thousand) ? QChar() : key;
    return QChar();
}

void TMoreEdit::keyPressEvent(QKeyEvent* event)
{
    if (m_charStyle == esNormal) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    // The clipboard keys, select all, undo and redo work as in any edit box
    // (select all lets typing replace the text); a paste must still read as
    // a non-zero number, as from the edit menu.
    if (event->matches(QKeySequence::Copy) || event->matches(QKeySequence::Cut) ||
        event->matches(QKeySequence::SelectAll) || event->matches(QKeySequence::Undo) ||
        event->matches(QKeySequence::Redo)) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        // A refused or read-only paste is still accepted, so the key goes no further.
        if (!isReadOnly() && IsPastableText(QGuiApplication::clipboard()->text())) paste();
        event->accept();
        return;
    }
    // These keys confirm, leave, move focus or delete forward, so they keep QLineEdit's handling
    // unfiltered.
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Delete:
        QLineEdit::keyPressEvent(event);
        return;
    default:
        break;
    }
    // Keys that type no character (arrows, Home, End, function keys) are
    // never filtered.
    const QString typed = event->text();
    if (typed.isEmpty()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    // Backspace is taken from the key code rather than from its text.
    const QChar key = event->key() == Qt::Key_Backspace ? Backspace : typed.at(0);
    const QChar accepted = FilterKey(key);
    if (accepted.isNull()) {
        event->accept();
        return;
    }
    // An unchanged key, Backspace included, is left to QLineEdit, which also passes the result
    // through the validator.
    if (accepted == key) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    // A key that FilterKey converted, such as '.' into the decimal separator, is inserted as the
    // converted character.
    if (!isReadOnly()) insert(QString(accepted));
    event->accept();
}
