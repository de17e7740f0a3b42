#include "shared/widgets/WindowHelpers.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScreen>
#include <QTableWidget>
#include <QTextEdit>

#include <algorithm>

bool EnterAsTab(QWidget* window, QKeyEvent* event)
{
    if (!window || !event || event->type() != QEvent::KeyPress) return false;
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) return false;
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
    event->accept();
    QCoreApplication::postEvent(window, new QKeyEvent(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier));
    return true;
}

namespace {

// Sees the keys of the window's controls before they do, as a key preview.
class TEnterAsTabFilter : public QObject
{
public:
    explicit TEnterAsTabFilter(QWidget* window) : QObject(window), m_window(window)
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || !m_window) return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || widget->window() != m_window) return false;
        // Enter on a focused button presses it, as everywhere.
        if (qobject_cast<QAbstractButton*>(widget)) return false;
        return EnterAsTab(m_window, static_cast<QKeyEvent*>(event));
    }

private:
    QPointer<QWidget> m_window;
};

} // namespace

void InstallEnterAsTab(QWidget* window)
{
    if (window && qApp) new TEnterAsTabFilter(window);
}

namespace {

// The size Form will have on the screen. A window not yet shown that was
// never given a size gets it from its layout only when it is shown; until
// then it reports Qt's default size.
QSize SizeWhenShown(QWidget* form)
{
    if (!form->isVisible()) {
        form->ensurePolished(); // the style's sizes, as at show
        if (QLayout* layout = form->layout()) layout->activate();
        if (!form->testAttribute(Qt::WA_Resized)) form->adjustSize();
    }
    return form->frameGeometry().size();
}

} // namespace

void CenterOnForm(const QWidget* refForm, QWidget* form)
{
    if (!refForm || !form) return;
    const QPoint origin = refForm->mapToGlobal(QPoint(0, 0));
    const QSize size = SizeWhenShown(form);
    form->move(origin.x() + (refForm->width() - size.width()) / 2,
               origin.y() + (refForm->height() - size.height()) / 2);
}

void CenterOnScreen(QWidget* form)
{
    if (!form) return;
    QScreen* screen = form->screen() ? form->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    const QSize size = SizeWhenShown(form);
    form->move(area.x() + (area.width() - size.width()) / 2, area.y() + (area.height() - size.height()) / 2);
}

void KeepInsideScreen(QWidget* form)
{
    if (!form) return;
    QScreen* screen = QGuiApplication::screenAt(form->geometry().center());
    if (!screen) screen = form->screen() ? form->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    // Texts put in while it opens may have made it larger than it stands.
    if (QLayout* layout = form->layout()) layout->activate();
    form->move(InsideArea(screen->availableGeometry(), form->pos(), SizeWhenShown(form)));
}

int WholeTitleWidth(const QWidget* window)
{
    // Title bars draw their text in bold, often a little larger than the
    // windows' own font; the picture and three buttons take about 120 pixels.
    QFont font = QApplication::font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.1);
    return QFontMetrics(font).horizontalAdvance(window->windowTitle()) + 120;
}

void KeepTitleWhole(QWidget* window)
{
    window->setMinimumWidth(std::max(window->minimumWidth(), WholeTitleWidth(window)));
}

QPoint InsideArea(const QRect& area, QPoint at, QSize size)
{
    return QPoint(std::max(area.left(), std::min(at.x(), area.right() + 1 - size.width())),
                  std::max(area.top(), std::min(at.y(), area.bottom() + 1 - size.height())));
}

bool LoadHandCursor()
{
    return true;
}

void ClearEdits(QWidget* form)
{
    if (!form) return;
    for (QLineEdit* edit : form->findChildren<QLineEdit*>()) {
        // The text part of a spin box or combo box is not an edit box of its own.
        QWidget* parent = edit->parentWidget();
        if (qobject_cast<QAbstractSpinBox*>(parent) || qobject_cast<QComboBox*>(parent)) continue;
        edit->clear();
    }
    for (QTextEdit* edit : form->findChildren<QTextEdit*>())
        edit->clear();
    for (QPlainTextEdit* edit : form->findChildren<QPlainTextEdit*>())
        edit->clear();
}

void ClearGridRows(QTableWidget* grid, int fromRow)
{
    if (!grid) return;
    fromRow = std::max(fromRow, 0);
    for (int row = fromRow; row < grid->rowCount(); ++row) {
        for (int column = 0; column < grid->columnCount(); ++column) {
            if (QTableWidgetItem* item = grid->item(row, column)) item->setText(QString());
        }
    }
}
