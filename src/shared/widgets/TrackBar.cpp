/*
 * Paints a QSlider in three passes with its own style. First the groove and ticks, then a
 * highlight-coloured strip from the groove's left edge to the handle's centre, then the handle
 * alone over the strip's end.
 */
#include "shared/widgets/TrackBar.h"

#include <QPainter>
#include <QPalette>
#include <QStyle>
#include <QStyleOptionSlider>

#include <algorithm>

TTrackBar::TTrackBar(QWidget* parent) : QSlider(Qt::Horizontal, parent) {}

void TTrackBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QStyleOptionSlider option;
    initStyleOption(&option);

    // The channel and the ticks, then the selection over the channel, then
    // the handle over both.
    option.subControls = QStyle::SC_SliderGroove | QStyle::SC_SliderTickmarks;
    style()->drawComplexControl(QStyle::CC_Slider, &option, &painter, this);
    const QRect groove = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, this);
    const QRect handle = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
    // The groove height less 2 is clamped to 2 through 4. A 10-pixel groove gives 4, a 5-pixel
    // groove gives 3, and a 3-pixel groove gives 2.
    const int thickness = std::max(2, std::min(4, groove.height() - 2));
    // The strip starts one pixel inside the groove and is centred on it vertically. Its width
    // reaches the handle's centre.
    const QRect selection(groove.left() + 1, groove.center().y() - thickness / 2 + 1,
                          handle.center().x() - groove.left() - 1, thickness);
    // With the handle at the far left the width can be zero or negative, and then nothing is
    // filled.
    if (selection.width() > 0) {
        // A disabled slider takes the disabled highlight colour.
        const QPalette::ColorGroup group = isEnabled() ? QPalette::Active : QPalette::Disabled;
        painter.fillRect(selection, palette().color(group, QPalette::Highlight));
    }
    option.subControls = QStyle::SC_SliderHandle;
    style()->drawComplexControl(QStyle::CC_Slider, &option, &painter, this);
}
