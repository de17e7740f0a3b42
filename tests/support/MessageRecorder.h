#pragma once

#include "shared/MessageBoxes.h"

#include <QList>
#include <QStringList>

// Installs itself as the message-box handler for its lifetime: records every
// box and answers it with the next queued result, or with the box's Esc
// answer when the queue is empty. No test ever waits on a real box.
class TMessageRecorder
{
public:
    TMessageRecorder()
    {
        m_previous = SetMessageHandler([this](const TMessageRequest& r) {
            Boxes.append(r);
            return Answers.isEmpty() ? r.EscapeResult() : Answers.takeFirst();
        });
    }
    ~TMessageRecorder() { SetMessageHandler(m_previous); }
    TMessageRecorder(const TMessageRecorder&) = delete;
    TMessageRecorder& operator=(const TMessageRecorder&) = delete;

    // Answers for the next boxes, in order.
    void Answer(int result) { Answers.append(result); }

    // Each box shown as "Routine:Text" ("ShowWarning:Le fichier ..."), in order.
    QStringList Texts() const
    {
        QStringList texts;
        for (const TMessageRequest& box : Boxes)
            texts << box.Routine + QLatin1Char(':') + box.Text;
        return texts;
    }

    QList<TMessageRequest> Boxes;
    QList<int> Answers;

private:
    TMessageHandler m_previous;
};
