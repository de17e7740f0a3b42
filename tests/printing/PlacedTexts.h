#pragma once

// The texts of a recorded page with their top-left corners, for layout tests
// that compare a page's texts whole, to the dot.
#include "printing/RecordingCanvas.h"

#include <QList>
#include <QString>

#include <ostream>

struct TText
{
    QString Text;
    int X;
    int Y;
    bool operator==(const TText&) const = default;
};

inline void PrintTo(const TText& t, std::ostream* os)
{
    *os << '"' << t.Text.toStdString() << "\" at " << t.X << "," << t.Y;
}

// Every text of Page, in drawing order.
inline QList<TText> Texts(const QList<TCanvasOp>& page)
{
    QList<TText> texts;
    for (const TCanvasOp& op : page) {
        if (op.Kind == TCanvasOp::TKind::Text) texts.append(TText{op.Text, op.From.x(), op.From.y()});
    }
    return texts;
}
