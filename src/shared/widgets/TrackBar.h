#pragma once

#include <QSlider>

// A horizontal track bar whose channel marks its selection, from its minimum
// to its position, in the highlight colour whatever the style: some styles
// draw a bare channel, where the lead bars would not show how far they reach.
class TTrackBar : public QSlider
{
    Q_OBJECT
public:
    explicit TTrackBar(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
