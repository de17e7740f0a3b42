#include "shared/widgets/HelpWindow.h"

#include "platform/FileNames.h"
#include "shared/MessageBoxes.h"
#include "shared/UtilFil1.h"
#include "shared/widgets/WindowHelpers.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextFrame>
#include <QVBoxLayout>
#include <QWindow>

namespace {

QString& AppHelpFile()
{
    static QString file;
    return file;
}

QPointer<THelpWindow>& Window()
{
    static QPointer<THelpWindow> window;
    return window;
}

// "…/Aide/Kestrova.chm" -> "…/Aide/Kestrova/"; a bare name lies beside the
// application's help file, else in the program folder's Aide/.
QString HelpFolder(const QString& helpFile)
{
    QString path = helpFile;
    if (!path.contains(QLatin1Char('/'))) {
        const QString app = ApplicationHelpFile();
        const QString dir = app.contains(QLatin1Char('/'))
                                ? QFileInfo(app).path()
                                : QCoreApplication::applicationDirPath() + QStringLiteral("/Aide");
        path = dir + QLatin1Char('/') + path;
    }
    const QFileInfo info(path);
    return platform::FindFileNoCase(info.path(), info.completeBaseName()) + QLatin1Char('/');
}

bool HasAnchor(const QString& page, int contextId)
{
    QFile file(page);
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QString html = QString::fromUtf8(file.readAll());
    const QRegularExpression anchor(
        QStringLiteral("<a\\s[^>]*\\bname\\s*=\\s*[\"']?%1(?![0-9])[\"']?").arg(contextId),
        QRegularExpression::CaseInsensitiveOption);
    return anchor.match(html).hasMatch();
}

// The help's index page; empty when it is missing.
QString IndexPage(const QString& helpFile)
{
    if (helpFile.isEmpty()) return {};
    const QString index = platform::FindFileNoCase(HelpFolder(helpFile), QStringLiteral("index.html"));
    return QFileInfo(index).isFile() ? index : QString();
}

// The help opens centred on the window that asked for it (the modal dialog
// or the active window), kept inside that window's screen.
void PlaceOnCaller(QWidget* help)
{
    QWidget* caller = QApplication::activeModalWidget();
    if (!caller || caller == help) caller = QApplication::activeWindow();
    if (!caller || caller == help) {
        CenterOnScreen(help);
        return;
    }
    CenterOnForm(caller, help);
    if (const QScreen* screen = caller->screen())
        help->move(InsideArea(screen->availableGeometry(), help->pos(), help->size()));
}

} // namespace

QUrl HelpTopicUrl(const QString& helpFile, int contextId)
{
    const QString index = IndexPage(helpFile);
    if (index.isEmpty()) return {};
    const QString folder = HelpFolder(helpFile);
    QStringList pages{index};
    const QFileInfoList others = QDir(folder).entryInfoList(
        {QStringLiteral("*.html"), QStringLiteral("*.htm")}, QDir::Files, QDir::Name);
    for (const QFileInfo& page : others) {
        if (page.absoluteFilePath() != QFileInfo(index).absoluteFilePath()) pages << page.absoluteFilePath();
    }
    for (const QString& page : pages) {
        if (HasAnchor(page, contextId)) {
            QUrl url = QUrl::fromLocalFile(page);
            url.setFragment(QString::number(contextId));
            return url;
        }
    }
    return QUrl::fromLocalFile(index);
}

void SetApplicationHelpFile(const QString& helpFile)
{
    AppHelpFile() = helpFile;
}

QString ApplicationHelpFile()
{
    return AppHelpFile();
}

THelpWindow::THelpWindow(QWidget* parent) : TForm(parent, Qt::Window)
{
    setObjectName(QStringLiteral("THelpWindow"));
    setWindowTitle(QStringLiteral("Aide"));
    setAttribute(Qt::WA_QuitOnClose, false);
    resize(720, 560);

    m_browser = new QTextBrowser(this);
    m_browser->setObjectName(QStringLiteral("Browser"));
    m_browser->setOpenLinks(false);
    connect(m_browser, &QTextBrowser::anchorClicked, this, &THelpWindow::FollowLink);
    connect(m_browser, &QTextBrowser::sourceChanged, this, [this](const QUrl& source) {
        const QString title = m_browser->documentTitle();
        setWindowTitle(title.isEmpty() ? QStringLiteral("Aide") : title);
        if (source.hasFragment()) ScrollToAnchor(source.fragment());
    });

    auto* index = new QPushButton(QStringLiteral("&Sommaire"), this);
    index->setObjectName(QStringLiteral("B_Sommaire"));
    connect(index, &QPushButton::clicked, this, [this] {
        if (m_index.isValid()) m_browser->setSource(m_index);
    });
    auto* back = new QPushButton(QStringLiteral("&Précédent"), this);
    back->setObjectName(QStringLiteral("B_Precedent"));
    connect(back, &QPushButton::clicked, m_browser, &QTextBrowser::backward);
    connect(m_browser, &QTextBrowser::backwardAvailable, back, &QPushButton::setEnabled);
    back->setEnabled(false);
    auto* close = new QPushButton(QStringLiteral("&Fermer"), this);
    close->setObjectName(QStringLiteral("B_Fermer"));
    connect(close, &QPushButton::clicked, this, &QWidget::close);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(index);
    buttons->addWidget(back);
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_browser);
    layout->addLayout(buttons);
}

void THelpWindow::ShowTopic(const QUrl& url, const QUrl& index)
{
    m_index = index;
    m_browser->setSource(url);
    if (url.hasFragment()) ScrollToAnchor(url.fragment());
}

// A topic near the end of a short page would stay where the page's top
// holds it: a blank of one view below the text lets its heading reach the
// top, where the reader looks.
void THelpWindow::ScrollToAnchor(const QString& anchor)
{
    QTextFrame* root = m_browser->document()->rootFrame();
    QTextFrameFormat format = root->frameFormat();
    const qreal blank = m_browser->viewport()->height();
    if (format.bottomMargin() < blank) {
        format.setBottomMargin(blank);
        root->setFrameFormat(format);
    }
    m_browser->scrollToAnchor(anchor);
}

bool THelpWindow::event(QEvent* event)
{
    if (event->type() == QEvent::WindowBlocked) StayBesideModal();
    return QWidget::event(event);
}

// Laid out at its real size only now: the topic is brought up once more.
void THelpWindow::FormShow()
{
    const QUrl source = m_browser->source();
    if (source.hasFragment()) ScrollToAnchor(source.fragment());
}

// The window system would hand the keyboard to the window below, the main
// window that the dialog blocks: the dialog that asked for the help gets it.
void THelpWindow::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal != this && modal->isVisible()) {
        modal->raise();
        modal->activateWindow();
    }
}

// A modal dialog blocks every other window of the program; the help, made
// transient for that dialog, is no longer blocked by it. The link goes when
// the dialog goes, so that the help never hangs on a hidden window.
void THelpWindow::StayBesideModal()
{
    QWidget* modal = QApplication::activeModalWidget();
    QWindow* own = windowHandle();
    if (!modal || modal == this || !own) return;
    QWindow* dialog = modal->windowHandle();
    if (!dialog || own->transientParent() == dialog) return;
    own->setTransientParent(dialog);
    disconnect(m_modalGone);
    m_modalGone = connect(dialog, &QWindow::visibleChanged, this, [this, dialog](bool visible) {
        QWindow* handle = windowHandle();
        if (!visible && handle && handle->transientParent() == dialog) handle->setTransientParent(nullptr);
    });
}

void THelpWindow::FollowLink(const QUrl& link)
{
    const QUrl target = m_browser->source().resolved(link);
    if (target.isLocalFile()) {
        m_browser->setSource(target);
        return;
    }
    // Pages of the web open in the user's browser, with the usual message on failure.
    OpenUrl(link.toString(), QStringLiteral(" "));
}

void ShowHelpContext(int contextId, const QString& helpFile)
{
    const QString file = helpFile.isEmpty() ? ApplicationHelpFile() : helpFile;
    const QUrl topic = HelpTopicUrl(file, contextId);
    if (!topic.isValid()) {
        ShowWarning(QStringLiteral("Impossible d'ouvrir l'aide :\r") +
                    (file.isEmpty() ? QStringLiteral("aucun fichier d'aide")
                                    : HelpFolder(file) + QStringLiteral("index.html")));
        return;
    }
    QPointer<THelpWindow>& window = Window();
    if (!window) {
        window = new THelpWindow;
        window->setAttribute(Qt::WA_DeleteOnClose);
    }
    window->ShowTopic(topic, QUrl::fromLocalFile(IndexPage(file)));
    if (!window->isVisible()) PlaceOnCaller(window);
    window->show();
    window->raise();
    window->activateWindow();
}

THelpWindow* CurrentHelpWindow()
{
    return Window();
}

void CloseHelpWindow()
{
    if (THelpWindow* window = Window()) window->close();
}
