// A curve of the played sound to draw over its axes: its points, the range of values shown and
// marks at chosen points (the harmonics of a spectrum).
#pragma once

#include <QString>
#include <vector>

struct TraceMark
{
    double X = 0, Y = 0;
    QString Label;
};

struct Trace
{
    QString XTitle, YTitle;                                // with their units
    std::vector<double> X, Y;                              // X increasing
    double XLower = 0, XUpper = 0, YLower = 0, YUpper = 0; // the ranges shown
    std::vector<TraceMark> Marks;
};
