#pragma once

#include "shared/widgets/Form.h"

#include <QDialog>
#include <QString>

class QLabel;
class QTimer;
struct UDeclar;

// The About box: a borderless white window with the program's name and
// version, a ticker that types out the credits, a link to the maker's web
// site and a build label shown by Alt+V,E,R,S,I,O,N. With its ticker off it
// is also the start-up splash.
class TFiche_Apropos : public TForm<QDialog>
{
    Q_OBJECT
public:
    explicit TFiche_Apropos(UDeclar& d, QWidget* parent = nullptr);

    QTimer* Timer1() const { return m_timer; }
    const QString& CreditsText() const { return m_creditsText; }
    const QString& TickerText() const { return m_tickerText; }
    quint8 VersionKeyCount() const { return m_versionKeyCount; }
    bool UrlOk() const { return m_urlOk; }

    void AfficheNom();
    void AfficheVersion(QKeyEvent* event);
    void Timer1Timer();
    void LinkUrlClick();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void done(int result) override;

private:
    void FormShow() override;

    UDeclar& m_d;
    QLabel* m_fond = nullptr;
    QLabel* m_name = nullptr;
    QLabel* m_hideVersion = nullptr;
    QLabel* m_copy = nullptr;
    QLabel* m_link = nullptr;
    QTimer* m_timer = nullptr;
    QString m_creditsText;
    QString m_tickerText;
    quint8 m_versionKeyCount = 0;
    bool m_urlOk = false;
};
