#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include <functional>

// Answers the next modal window: as soon as one is active, Answer is called
// with it (and is expected to close it, e.g. by clicking a button or calling
// reject()). Call it before the code that opens the window. When no modal
// window shows within TimeoutMs, nothing happens.
inline void AnswerNextModal(std::function<void(QWidget*)> answer, int timeoutMs = 5000)
{
    auto* timer = new QTimer(qApp);
    auto* clock = new QElapsedTimer;
    clock->start();
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, clock, answer = std::move(answer), timeoutMs]() {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal || clock->elapsed() > timeoutMs) {
            timer->stop();
            timer->deleteLater();
            delete clock;
            if (modal) answer(modal);
        }
    });
    timer->start();
}
