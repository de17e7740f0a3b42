#pragma once

// The font dialog of the print and envelope settings: the font choice plus a
// colour list whose last item, "Autre couleur...", opens a colour chooser.
// The chooser's custom colours belong to the dialog object and are kept from
// one opening of the chooser to the next while it lives.

#include "shared/UDeclar.h"

#include <QColor>
#include <QDialog>
#include <QFont>
#include <QList>

class QComboBox;
class QFontDialog;

class TMFontDialog : public QDialog
{
    Q_OBJECT

public:
    explicit TMFontDialog(QWidget* parent = nullptr);

    // The font and its colour; set them before Execute and read them after
    // it returned true.
    QFont Font() const { return m_font; }
    void SetFont(const QFont& font) { m_font = font; }
    TColor FontColor() const { return m_color; }
    void SetFontColor(TColor color) { m_color = color; }

    // Shows the dialog modally; true when the user confirmed. The family,
    // style and size the user did not change stay as set, even when they
    // are not installed; a family that is not installed shows as set,
    // marked "(non installée)", with its style and size. A family picked
    // from the list comes without the maker the list adds to it.
    bool Execute();

    static constexpr int CustomColorCount = 16;
    QList<QColor> CustomColors() const { return m_customColors; }

    // The colours of the list, before "Autre couleur...".
    static const QList<QPair<QString, TColor>>& ListedColors();

private:
    void FillColorList();
    void ColorActivated(int index);

    QFontDialog* m_fontChooser = nullptr;
    QComboBox* m_colorList = nullptr;
    QFont m_font;
    TColor m_color = 0;
    QList<QColor> m_customColors;
};
