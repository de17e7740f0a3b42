#pragma once

#include "shared/widgets/Form.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
struct UDeclar;

// "Numéros de téléphones de " + the contact: every phone number of one
// contact, its e-mail address and its web site, the last two as links. The
// caller writes the contact's identity into L_Nom and sets the tag to its
// record number (the contact is record tag - 1) before showing it.
class TFiche_Tel : public TForm<QDialog>
{
    Q_OBJECT
public:
    explicit TFiche_Tel(UDeclar& d, QWidget* parent = nullptr);

    void SetTag(qint32 tag) { m_tag = tag; }
    qint32 Tag() const { return m_tag; }
    QLabel* L_Nom() const { return m_nom; }
    // The contact's identity in L_Nom and at the end of the title, the
    // window made wide enough for the whole title: before it is placed.
    void SetIdentity(const QString& identity);

    // Fills the labels from record Index (0-based); a record beyond the file
    // is warned about and leaves them empty.
    void GetTel(qint32 index);
    // The web address, trimmed.
    QString GetUrl() const;
    // The title panel in the options' title colours.
    void SetTitleColor();

    // Whether the e-mail address and the web site are links now.
    bool EmailIsLink() const { return m_emailLink; }
    bool WebIsLink() const { return m_webLink; }
    void L_EmailClick();
    void L_WebClick();

protected:
    void FormShow() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

public Q_SLOTS:
    void done(int result) override;

private:
    void FormActivate();
    void SetLink(QLabel* label, bool link, const QString& hint);
    void HighlightLink(QLabel* label);

    UDeclar& m_d;
    qint32 m_tag = 0;
    QLabel* m_nom = nullptr;
    QLabel* m_tel1 = nullptr;
    QLabel* m_tel2 = nullptr;
    QLabel* m_mobile = nullptr;
    QLabel* m_telPro = nullptr;
    QLabel* m_poste = nullptr;
    QLabel* m_fax = nullptr;
    QLabel* m_lEmail = nullptr;
    QLabel* m_lWeb = nullptr;
    QLineEdit* m_email = nullptr;
    QLineEdit* m_web = nullptr;
    QPushButton* m_close = nullptr;
    bool m_emailLink = false;
    bool m_webLink = false;
};
