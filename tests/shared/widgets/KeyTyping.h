#pragma once

#include <QString>
#include <QTest>
#include <QWidget>

// Types Text into Widget one key at a time, each key carrying its character
// as a keyboard would send it (also for letters outside Latin-1, which
// QTest::keyClicks cannot type). "\b" is the backspace key.
inline void TypeKeys(QWidget* widget, const QString& text)
{
    for (const QChar c : text) {
        const auto key = c == QChar(8) ? Qt::Key_Backspace : Qt::Key(c.toUpper().unicode());
        QTest::sendKeyEvent(QTest::Press, widget, key, QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, widget, key, QString(c), Qt::NoModifier);
    }
}

// A Ctrl+letter key with the control character a keyboard sends with it.
inline void CtrlKey(QWidget* widget, char letter)
{
    const auto key = Qt::Key(Qt::Key_A + (letter - 'A'));
    const QString text(QChar(letter - 'A' + 1));
    QTest::sendKeyEvent(QTest::Press, widget, key, text, Qt::ControlModifier);
    QTest::sendKeyEvent(QTest::Release, widget, key, text, Qt::ControlModifier);
}
