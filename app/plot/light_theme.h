// The plot in print colours, for a figure in a document: white ground, dark curves and text.
#pragma once

#include "plot/plot_scene.h"

#include <cstdint>

// The colour (0xBBGGRR) a screen colour takes on white: black and white swap, the grid turns a
// darker grey, every other colour is darkened to stand out on white.
uint32_t LightThemeColor(uint32_t color);
// The scene with every colour, its ground included, in the light theme.
PlotScene InLightTheme(PlotScene scene);
