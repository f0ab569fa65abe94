// Recolouring the plot for print.
#include "plot/light_theme.h"

#include "plot/plot_drawing.h"

uint32_t LightThemeColor(uint32_t color)
{
    switch (color) {
    case 0x000000:
        return 0xFFFFFF;
    case 0xFFFFFF:
        return 0x000000;
    case GridColor:
        return 0x707070;
    default: {
        // Three fifths of each channel: bright screen colours become their dark print shades.
        uint32_t dark = 0;
        for (int shift = 0; shift < 24; shift += 8)
            dark |= (((color >> shift) & 0xFF) * 3 / 5) << shift;
        return dark;
    }
    }
}

PlotScene InLightTheme(PlotScene scene)
{
    scene.Ground = LightThemeColor(scene.Ground);
    for (SceneFigure& figure : scene.Figures)
        figure.Color = LightThemeColor(figure.Color);
    return scene;
}
