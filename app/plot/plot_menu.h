// The plot's context menu (right click) and the keyboard shortcuts of its items: resonance
// table, scales and views, zoom, kept curves, exports.
#pragma once

#include "plot/plot_scene.h"

#include <QObject>
#include <QPoint>
#include <QString>

class QAction;
class QMenu;
class TForm3;
class ResonanceTable;

class PlotMenu : public QObject
{
    Q_OBJECT
public:
    explicit PlotMenu(TForm3* form);

    // Runs the menu at a screen point.
    void Show(QPoint screenPos);
    // Runs the menu of a kept curve's legend entry: hide or show it, rename or remove it.
    void ShowKeptCurveMenu(int kept, QPoint screenPos);

    QMenu* Menu = nullptr;
    QAction *ResonanceTable, *LinearMagnitude, *DecibelMagnitude, *RealAndImaginary, *PhaseBelow,
        *PhaseOnly, *Marker, *SnapMarker, *LogFrequency, *WholeCurve, *PreviousZoom, *AxisLimits,
        *KeepCurve, *KeepCurveAs, *ClearKept, *ImportMeasured, *ExportCsv, *ExportPng, *ExportSvg,
        *LightExports;
    QAction* Play = nullptr;
    // The table, once opened (the class, not the item of the same name).
    ::ResonanceTable* Table = nullptr;

signals:
    // The plotted circuit is to be played.
    void PlayChosen();

private:
    QAction* Add(const char* name, const QString& text, const QKeySequence& shortcut,
                 void (PlotMenu::*handler)());
    void ShowTable();
    void ChangeView();
    void ZoomOut();
    void StepBackZoom();
    void TypeLimits();
    void Keep();
    void KeepNamed();
    void KeepAs(const QString& name);
    // The shown curve's block and the time of day.
    QString DefaultName() const;
    void Clear();
    void ChooseMeasured();
    void SaveCsv();
    void SavePng();
    void SaveSvg();
    // The picture to export, in the light theme when chosen.
    PlotScene ExportedPicture() const;

    TForm3* Form;
};
