// A measured input impedance imported onto the plot, kept beside the calculated curves.
#pragma once

class QString;
class TForm3;

// Reads the file and keeps its curve on the form's plot, named after the file and marked
// measured, so that the resonance table finds its peaks despite its noise. The lines the file
// skipped are told in the box "Import warnings"; a file that gives no curve, or a plot that
// keeps as many curves as it can, is told why in a box and changes nothing.
void ImportMeasuredCurve(TForm3* form, const QString& path);
