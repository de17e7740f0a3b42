/*
 * Checks that TTrackBar marks the channel in the highlight colour from its minimum up to the
 * handle, under the Fusion and Windows styles. It counts highlighted pixels along the groove of
 * the rendered widget.
 */
#include "shared/widgets/TrackBar.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionSlider>

#include <memory>

namespace {

// How many pixels of the channel's middle line, between X0 and X1, show the
// highlight colour.
int HighlightedBetween(TTrackBar& bar, int x0, int x1)
{
    // grab() renders the widget off screen, so the bar does not need to be shown.
    const QImage image = bar.grab().toImage();
    QStyleOptionSlider option;
    option.initFrom(&bar);
    option.orientation = Qt::Horizontal;
    option.minimum = bar.minimum();
    option.maximum = bar.maximum();
    option.sliderPosition = bar.value();
    option.tickPosition = bar.tickPosition();
    // The groove rectangle is taken from the style, using an option filled like the bar's own, so
    // the line sampled is the channel's centre in each style.
    const QRect groove =
        bar.style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, &bar);
    const QColor highlight = bar.palette().color(QPalette::Highlight);
    int count = 0;
    // Each column counts at most once (break), if any of the three rows around the centre line
    // matches. This allows a groove drawn one pixel off centre.
    for (int x = x0; x < x1; ++x) {
        for (int dy = -1; dy <= 1; ++dy)
            if (image.pixelColor(x, groove.center().y() + dy) == highlight) {
                ++count;
                break;
            }
    }
    return count;
}

TEST(TrackBar, TheSelectionRunsFromTheMinimumToThePositionInEveryStyle)
{
    for (const char* name : {"Fusion", "Windows"}) {
        SCOPED_TRACE(name);
        // The unique_ptr owns the style. The bar is declared after it, so the bar is destroyed
        // first and never holds a deleted style.
        const std::unique_ptr<QStyle> style(QStyleFactory::create(QString::fromLatin1(name)));
        ASSERT_NE(style, nullptr);
        TTrackBar bar;
        bar.setStyle(style.get());
        bar.setRange(0, 10);
        bar.setTickInterval(1);
        bar.setTickPosition(QSlider::TicksAbove);
        bar.resize(220, 32);
        // Value 6 of 0..10 puts the handle about three fifths along the 220-pixel bar. The range
        // 10..90 lies left of it and 160..210 lies right of it.
        bar.setValue(6);
        // Left of the handle, marked; right of it, the bare channel.
        EXPECT_GT(HighlightedBetween(bar, 10, 90), 60);
        EXPECT_EQ(HighlightedBetween(bar, 160, 210), 0);
        bar.setValue(0);
        // At the minimum, no highlight is expected from x = 30 on.
        EXPECT_EQ(HighlightedBetween(bar, 30, 210), 0);
    }
}

} // namespace
