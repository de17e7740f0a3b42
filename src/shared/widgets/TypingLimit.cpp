/*
 * Keeps a box's typing limit in a dynamic property and uses QLineEdit's maxLength as the working
 * length. SetTextOverLimit raises that length to fit a longer stored text. A textEdited handler,
 * connected on the first SetTypingLimit call, lowers it back once the user's edit brings the text
 * within the limit. TextRoom measures the text width as QLineEdit's style lays it out.
 */
#include "shared/widgets/TypingLimit.h"

#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>

namespace {

const char* const kTypingLimit = "TypingLimit";
// The blank QLineEdit keeps on each side of its text, inside its contents.
constexpr int kLineEditMargin = 2;

} // namespace

void SetTypingLimit(QLineEdit* box, int limit)
{
    // An absent property marks the first call, so repeated calls do not stack handlers.
    const bool first = !box->property(kTypingLimit).isValid();
    box->setProperty(kTypingLimit, limit);
    box->setMaxLength(limit);
    if (!first) return;
    QObject::connect(box, &QLineEdit::textEdited, box, [box](const QString& text) {
        const int typing = TypingLimit(box);
        // textEdited comes only from user edits. With a limit of 30, a 35-character text shown
        // with length 35 gets length 30 once the user shortens it to 30.
        if (text.size() <= typing && box->maxLength() > typing) box->setMaxLength(typing);
    });
}

int TypingLimit(const QLineEdit* box)
{
    // An absent property reads as 0.
    return box->property(kTypingLimit).toInt();
}

void SetTextOverLimit(QLineEdit* box, const QString& text)
{
    // A text shorter than the limit keeps the limit as the length.
    box->setMaxLength(std::max(TypingLimit(box), static_cast<int>(text.size())));
    box->setText(text);
    box->setCursorPosition(0);
}

void ResetTypingLimit(QLineEdit* box)
{
    // A box with no limit set (0) keeps its length.
    if (const int limit = TypingLimit(box); limit > 0) box->setMaxLength(limit);
}

int TextRoom(const QLineEdit* box)
{
    // As QLineEdit lays its text out when it paints.
    QStyleOptionFrame option;
    option.initFrom(box);
    option.rect = box->contentsRect();
    option.lineWidth =
        box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box) : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    option.features = QStyleOptionFrame::None;
    const QRect contents = box->style()->subElementRect(QStyle::SE_LineEditContents, &option, box);
    const QMargins margins = box->textMargins();
    // The text margins are removed, and then the blank on each side.
    return contents.width() - margins.left() - margins.right() - 2 * kLineEditMargin;
}
