// Where the plot's texts may go: each text placed takes its box, and a label that would cover
// one placed before, or reach beyond its bounds, is left out.
#pragma once

#include <QRect>
#include <vector>

class LabelSpace
{
public:
    // Takes the box whatever lies under it: captions and the legend come first.
    void Take(const QRect& box);
    // Takes the box and answers true when it lies within the bounds and covers nothing taken.
    bool TryTake(const QRect& box, const QRect& bounds);

private:
    std::vector<QRect> Taken;
};
