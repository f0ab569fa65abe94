// Collision-free placement of the plot's labels.
#include "plot/label_space.h"

#include <algorithm>

// Both calls add to one list that TryTake tests against, so Take must run before the labels that
// should give way.
void LabelSpace::Take(const QRect& box)
{
    Taken.push_back(box);
}

bool LabelSpace::TryTake(const QRect& box, const QRect& bounds)
{
    if (!bounds.contains(box) ||
        std::any_of(Taken.begin(), Taken.end(), [&](const QRect& t) { return t.intersects(box); }))
        return false;
    Taken.push_back(box);
    return true;
}
