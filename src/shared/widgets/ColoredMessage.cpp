#include "shared/widgets/ColoredMessage.h"
#include "shared/gui/Colors.h"

#include "shared/UDeclar.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <QWindow>

namespace {

QStyle::StandardPixmap IconOf(TMsgBoxType type)
{
    switch (type) {
    case TMsgBoxType::Information:
        return QStyle::SP_MessageBoxInformation;
    case TMsgBoxType::Error:
        return QStyle::SP_MessageBoxCritical;
    case TMsgBoxType::Confirmation:
        return QStyle::SP_MessageBoxQuestion;
    case TMsgBoxType::Warning:
        break;
    }
    return QStyle::SP_MessageBoxWarning;
}

struct TButtonText
{
    int result;
    const char* name;
    const char* caption;
};

constexpr TButtonText ButtonTexts[] = {
    {mrYes, "Bouton_Oui", "&Oui"},
    {mrNo, "Bouton_Non", "&Non"},
    {mrOk, "Bouton_Ok", "OK"},
    {mrCancel, "Bouton_Annuler", "Annuler"},
};

TMessageBeep& Beep()
{
    static TMessageBeep beep;
    return beep;
}

} // namespace

TColoredMessage::TColoredMessage(const TMessageRequest& request, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_escapeResult(request.EscapeResult())
{
    setObjectName(QStringLiteral("TColoredMessage"));
    setWindowTitle(request.Caption.isEmpty() ? QGuiApplication::applicationDisplayName() : request.Caption);
    setModal(true);
    setCursor(Qt::ArrowCursor);

    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("L_Icon"));
    const int extent = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    icon->setPixmap(style()->standardIcon(IconOf(request.Type), nullptr, this).pixmap(extent, extent));
    icon->setAlignment(Qt::AlignTop);

    // Texts of the system break lines with CR; user data must never be read as markup.
    QString text = request.Text;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    m_text = new QLabel(text, this);
    m_text->setObjectName(QStringLiteral("L_Message"));
    m_text->setTextFormat(Qt::PlainText);
    m_text->setTextInteractionFlags(Qt::NoTextInteraction);
    // The box is at least as wide as 40 blanks, so that short messages do
    // not give a cramped box.
    m_text->setMinimumWidth(m_text->fontMetrics().horizontalAdvance(QString(40, QLatin1Char(' '))));
    // A longer line than 80 average characters (a path within a sentence) is
    // wrapped at that width, so that no box stretches across the screen.
    const QFontMetrics metrics = m_text->fontMetrics();
    const int widest = 80 * metrics.averageCharWidth();
    if (metrics.boundingRect(QRect(0, 0, QWIDGETSIZE_MAX, QWIDGETSIZE_MAX), 0, text).width() > widest) {
        m_text->setWordWrap(true);
        m_text->setFixedWidth(widest);
    }

    if (!request.Standard) {
        QPalette back = palette();
        back.setColor(QPalette::Window, TColorToQColor(request.BackColor));
        setPalette(back);
        setAutoFillBackground(true);
        QPalette fore = m_text->palette();
        fore.setColor(QPalette::WindowText, TColorToQColor(request.TextColor));
        m_text->setPalette(fore);
    }

    auto* top = new QHBoxLayout;
    top->addWidget(icon);
    top->addSpacing(12);
    top->addWidget(m_text, 1);

    auto* row = new QHBoxLayout;
    row->addStretch();
    const int defaultResult = request.DefaultResult();
    QPushButton* defaultButton = nullptr;
    for (const TButtonText& b : ButtonTexts) {
        if (!request.Buttons.contains(b.result)) continue;
        auto* button = new QPushButton(QString::fromUtf8(b.caption), this);
        button->setObjectName(QString::fromLatin1(b.name));
        button->setCursor(Qt::PointingHandCursor);
        button->setAutoDefault(true);
        const int result = b.result;
        connect(button, &QPushButton::clicked, this, [this, result] { done(result); });
        m_buttons.insert(result, button);
        row->addWidget(button);
        if (result == defaultResult) defaultButton = button;
    }
    row->addStretch();
    if (defaultButton) {
        defaultButton->setDefault(true);
        defaultButton->setFocus();
    }

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addSpacing(8);
    layout->addLayout(row);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TColoredMessage::reject()
{
    done(m_escapeResult);
}

namespace {

// True when Window is Modal or stands above it: one of its own windows, or
// one made transient for it (the help read beside it).
bool AboveModal(const QWidget* window, const QWidget* modal)
{
    for (const QWidget* w = window; w; w = w->parentWidget())
        if (w == modal) return true;
    const QWindow* handle = window->windowHandle();
    return handle && modal->windowHandle() && handle->transientParent() == modal->windowHandle();
}

} // namespace

int ShowColoredMessage(const TMessageRequest& request)
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return request.EscapeResult();

    if (Beep())
        Beep()(request.Beep);
    else
        QApplication::beep();

    // Centred on the window the user works in. While a dialog runs, the
    // window system may not have handed it the activation (a file chooser
    // just closed, focus-stealing rules) and may leave it on the window the
    // dialog blocks: the dialog is still that window.
    QWidget* owner = QApplication::activeWindow();
    // A window hidden for the box (the splash) stays active until the window
    // system says otherwise: a box over it would be hidden with it.
    if (owner && !owner->isVisible()) owner = nullptr;
    if (QWidget* modal = QApplication::activeModalWidget(); modal && (!owner || !AboveModal(owner, modal)))
        owner = modal;
    TColoredMessage box(request, owner);
    // An override cursor (the hourglass of a long task) would hide the
    // buttons' hand: the overrides are lifted while the box is open, so the
    // box shows its own arrow and hand, and put back afterwards.
    QList<QCursor> overrides;
    while (const QCursor* cursor = QGuiApplication::overrideCursor()) {
        overrides.prepend(*cursor);
        QGuiApplication::restoreOverrideCursor();
    }
    const int result = box.exec();
    for (const QCursor& cursor : std::as_const(overrides))
        QGuiApplication::setOverrideCursor(cursor);
    return result;
}

void InstallMessageBoxes()
{
    SetMessageHandler(ShowColoredMessage);
}

TMessageBeep SetMessageBeep(TMessageBeep beep)
{
    return std::exchange(Beep(), std::move(beep));
}

TWindowAsideForBoxes::TWindowAsideForBoxes(QWidget* window) : m_window(window)
{
    m_previous = SetMessageHandler([this](const TMessageRequest& request) {
        const bool shown = m_window && m_window->isVisible();
        if (shown) m_window->hide();
        const int result = m_previous ? m_previous(request) : request.EscapeResult();
        if (shown && m_window) m_window->show();
        return result;
    });
}

TWindowAsideForBoxes::~TWindowAsideForBoxes()
{
    SetMessageHandler(std::move(m_previous));
}
