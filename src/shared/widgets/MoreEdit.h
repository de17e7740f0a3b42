#pragma once

// Unit Medit: the filtered single-line edit box used by every numeric entry
// field of both programs.

#include <QChar>
#include <QLineEdit>
#include <QString>

class QKeyEvent;

// Which characters a TMoreEdit accepts (stored as one byte).
enum TCharStyle : quint8
{
    esNormal = 0,
    esAlpha = 1,
    esAlphaAccent = 2,
    esAlphaNum = 3,
    esNumOnly = 4,
    esNumFloat = 5,
};

enum class TAlignment
{
    taLeftJustify,
    taRightJustify,
    taCenter
};

class TMoreEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit TMoreEdit(QWidget* parent = nullptr);

    bool PositivOnly() const { return m_positivOnly; }
    void SetPositivOnly(bool value);
    TCharStyle CharStyle() const { return m_charStyle; }
    void SetCharStyle(TCharStyle value);
    TAlignment TextAlignment() const { return m_textAlignment; }
    void SetTextAlignment(TAlignment value);

    // True for an empty text, for any text while the box is hidden (by
    // hide() or setVisible(false)), for
    // esNormal, and when every character belongs to the style's valid set.
    bool IsValidText(const QString& text) const;
    // Text without the characters that the style does not keep.
    QString FilterText(const QString& text) const;

    // The decimal and thousand separators of the default QLocale, which the
    // programs set to the user's locale at start; the number readers of
    // UtilFil1 use the same.
    static QChar DecimalSeparator();
    static QChar ThousandSeparator();

    // Whether a clipboard text may be pasted into a TMoreEdit: it must read
    // as a non-zero number.
    static bool IsPastableText(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The character to insert for Key, or a null QChar when it is refused.
    QChar FilterKey(QChar key) const;
    bool MinusAllowed() const;
    // After a change of the rules: a text no longer valid is filtered.
    void Refilter();

    bool m_positivOnly = true;
    TCharStyle m_charStyle = esNormal;
    TAlignment m_textAlignment = TAlignment::taLeftJustify;
};
