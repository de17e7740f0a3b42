/*
 * Clears a memo box, fills it with the day's first names one line at a time while letting the
 * event loop run between names, then switches the vertical scroll bar on when the names outnumber
 * maxLines.
 */
#include "shared/widgets/FetesDuJour.h"

#include "shared/UtilFil4.h"

#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextCursor>

void AfficheFetesDuJour(UDeclar& decl, QPlainTextEdit* memo, quint8 maxLines, double date)
{
    if (!memo) return;
    // Both bars are switched off before filling, so a list that fits shows no bar at all.
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->clear();

    // The box may go away while pending events are handled between names.
    const QPointer<QPlainTextEdit> box(memo);
    const QStringList names = GetFetesDuJour(decl, date);
    for (const QString& name : names) {
        box->appendPlainText(name);
        QCoreApplication::processEvents();
        if (!box) return;
    }
    // For example, 5 names with maxLines 4 switch the bar on, while exactly 4 names leave it off.
    if (names.size() > maxLines) box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    QTextCursor cursor = box->textCursor();
    // An empty box holds one character, so the cursor goes to 0; otherwise it goes to 1, inside
    // the first line.
    cursor.setPosition(std::min(1, box->document()->characterCount() - 1));
    box->setTextCursor(cursor);
}
