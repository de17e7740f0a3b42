#pragma once

#include "shared/widgets/Form.h"

#include <QDialog>

class QLabel;
class QPushButton;
struct UDeclar;

// "Impression de l'enveloppe": asks the user to put the envelope into the
// printer the way the picture shows, before an envelope is printed. Made
// for each envelope.
class TFiche_Presentation : public TForm<QDialog>
{
    Q_OBJECT
public:
    static constexpr int kTitleWidth = 315;

    explicit TFiche_Presentation(const UDeclar& d, QWidget* parent = nullptr);

    // Tag 1: "Horizontale" (picture Image1), 3: "Verticale" (Image3); the
    // title names the presentation and the printer.
    void SetTag(int tag, const QString& printerDisplayName);
    int Tag() const { return m_tag; }
    // "Imprimer l'enveloppe en présentation " + the word, then the printer on
    // a second line (on a third when it does not fit the title's width).
    static QString Title(const QString& word, const QString& printerDisplayName, const QFont& titleFont,
                         int width);

protected:
    void FormShow() override;
    void done(int result) override;

private:
    const UDeclar& m_d;
    int m_tag = 1;
    QLabel* m_title = nullptr;
    QLabel* m_image1 = nullptr;
    QLabel* m_image3 = nullptr;
    QLabel* m_info = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
};
