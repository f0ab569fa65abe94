// Items of the plot's context menu and what they do.
#include "plot/plot_menu.h"

#include "platform/bring_to_front.h"
#include "platform/file_chooser.h"
#include "platform/message_box.h"
#include "platform/name_prompt.h"
#include "platform/popup.h"
#include "plot/axis_limits_dialog.h"
#include "plot/kept_curves.h"
#include "plot/light_theme.h"
#include "plot/measured_curve_import.h"
#include "plot/plot_drawing.h"
#include "plot/plot_export.h"
#include "plot/plot_window.h"
#include "plot/plot_zoom.h"
#include "plot/resonance_table.h"

#include <QActionGroup>
#include <QMenu>
#include <QTime>

// Builds the plot's context menu once and carries out its items on the form's model. Items with a
// handler go through Add, which ties them to a shortcut and ignores them while there is no curve,
// unless they are checkable. The checkable view items share ChangeView, which copies their whole
// check state into the view. Handlers that change the kept curves redraw the form first and then
// emit KeptCurvesChanged. LightExports has no handler; its state is read when a picture is
// exported.
PlotMenu::PlotMenu(TForm3* form) : QObject(form), Form(form)
{
    Menu = new QMenu(form);
    ResonanceTable = Add("ResonanceTable", "&Resonance table...", Qt::Key_T, &PlotMenu::ShowTable);
    Menu->addSeparator();
    LinearMagnitude =
        Add("LinearMagnitude", "Magnitude, &linear (MOhm)", Qt::Key_L, &PlotMenu::ChangeView);
    DecibelMagnitude =
        Add("DecibelMagnitude", "Magnitude in &dB re 1 MOhm", Qt::Key_D, &PlotMenu::ChangeView);
    RealAndImaginary = Add("RealAndImaginary", "Real and &imaginary parts (MOhm)", Qt::Key_I,
                           &PlotMenu::ChangeView);
    // A QActionGroup is exclusive by default, so checking one of the three scales unchecks the one
    // before.
    auto* scales = new QActionGroup(this);
    for (QAction* action : {LinearMagnitude, DecibelMagnitude, RealAndImaginary}) {
        action->setCheckable(true);
        scales->addAction(action);
    }
    // setChecked does not emit triggered, so ChangeView does not run here, where the later actions
    // it reads are not yet made.
    LinearMagnitude->setChecked(true);
    PhaseBelow = Add("PhaseBelow", "&Phase below", Qt::Key_P, &PlotMenu::ChangeView);
    PhaseOnly = Add("PhaseOnly", "Phase &only", Qt::SHIFT | Qt::Key_P, &PlotMenu::ChangeView);
    auto* phase = new QActionGroup(this);
    // ExclusiveOptional lets the user uncheck the checked item again; with neither checked,
    // ChangeView hides the phase.
    phase->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    for (QAction* action : {PhaseBelow, PhaseOnly}) {
        action->setCheckable(true);
        phase->addAction(action);
    }
    Marker = Add("Marker", "&Marker on the curve", Qt::Key_M, &PlotMenu::ChangeView);
    SnapMarker = Add("SnapMarker", "Marker on the nearest pea&k", Qt::SHIFT | Qt::Key_M,
                     &PlotMenu::ChangeView);
    LogFrequency =
        Add("LogFrequency", "Lo&garithmic frequency axis", Qt::Key_G, &PlotMenu::ChangeView);
    for (QAction* action : {Marker, SnapMarker, LogFrequency})
        action->setCheckable(true);
    Menu->addSeparator();
    WholeCurve = Add("WholeCurve", "&Whole curve (zoom out)", Qt::Key_Home, &PlotMenu::ZoomOut);
    PreviousZoom =
        Add("PreviousZoom", "&Previous zoom", Qt::Key_Backspace, &PlotMenu::StepBackZoom);
    AxisLimits = Add("AxisLimits", "Axis &limits...", Qt::CTRL | Qt::Key_L, &PlotMenu::TypeLimits);
    Menu->addSeparator();
    KeepCurve = Add("KeepCurve", "&Keep curve", Qt::Key_K, &PlotMenu::Keep);
    KeepCurveAs =
        Add("KeepCurveAs", "Keep curve &as...", Qt::SHIFT | Qt::Key_K, &PlotMenu::KeepNamed);
    ClearKept =
        Add("ClearKept", "&Clear kept curves", Qt::CTRL | Qt::SHIFT | Qt::Key_K, &PlotMenu::Clear);
    ImportMeasured = Add("ImportMeasured", "Import &measured curve...",
                         Qt::CTRL | Qt::SHIFT | Qt::Key_I, &PlotMenu::ChooseMeasured);
    Menu->addSeparator();
    ExportCsv =
        Add("ExportCsv", "Export curve as &CSV...", Qt::CTRL | Qt::Key_E, &PlotMenu::SaveCsv);
    ExportPng = Add("ExportPng", "Export plot as P&NG...", Qt::CTRL | Qt::SHIFT | Qt::Key_N,
                    &PlotMenu::SavePng);
    ExportSvg = Add("ExportSvg", "Export plot as &SVG...", Qt::CTRL | Qt::SHIFT | Qt::Key_S,
                    &PlotMenu::SaveSvg);
    // Read by the two picture exports; a white ground and dark curves suit a printed page.
    LightExports = Menu->addAction("Export in light colours, for print");
    LightExports->setObjectName("LightExports");
    LightExports->setCheckable(true);
    Menu->addSeparator();
    Play = Add("Play", "Pla&y...", Qt::Key_Y, &PlotMenu::PlayChosen);
}

QAction* PlotMenu::Add(const char* name, const QString& text, const QKeySequence& shortcut,
                       void (PlotMenu::*handler)())
{
    QAction* action = Menu->addAction(text);
    action->setObjectName(name);
    action->setShortcut(shortcut);
    action->setShortcutContext(Qt::WindowShortcut);
    Form->addAction(action); // the shortcut works wherever the pointer is in the window
    // A view may be chosen before the first curve; the rest needs a curve to act on.
    connect(action, &QAction::triggered, this, [this, action, handler] {
        // isCheckable is asked at each trigger and not when connecting, so the constructor may
        // make an action checkable after Add has returned.
        if (action->isCheckable() || !Magnitudes.empty())
            (this->*handler)();
    });
    return action;
}

void PlotMenu::Show(QPoint screenPos)
{
    platform::Popup(Menu, screenPos);
}

// The index must be that of an existing kept curve, as at() throws otherwise. Hiding, renaming and
// removing all run on to the shared redraw and signal at the end, while a dismissed menu returns
// without either.
void PlotMenu::ShowKeptCurveMenu(int index, QPoint screenPos)
{
    // This refers into the vector and holds only until the list changes its size, so the curve
    // must not be touched after the erase below.
    KeptCurve& curve = Form->Model.KeptCurves.at(std::size_t(index));
    QMenu menu(Form);
    menu.setObjectName("KeptCurveMenu");
    const auto add = [&](const char* name, const QString& text) {
        QAction* action = menu.addAction(text);
        action->setObjectName(name);
        return action;
    };
    QAction* hide = add("HideKept", curve.Hidden ? "&Show" : "&Hide");
    QAction* rename = add("RenameKept", "&Rename...");
    QAction* remove = add("RemoveKept", "Re&move");
    QAction* chosen = platform::Popup(&menu, screenPos);
    if (chosen == hide) {
        curve.Hidden = !curve.Hidden;
    } else if (chosen == rename) {
        const std::optional<QString> name =
            platform::AskName(Form, "Name of the kept curve:", curve.Name);
        // A cancelled prompt gives no name and a blank one counts as none; both leave the curve as
        // it was.
        if (!name || name->trimmed().isEmpty())
            return;
        curve.Name = name->trimmed();
    } else if (chosen == remove) {
        Form->Model.KeptCurves.erase(Form->Model.KeptCurves.begin() + index);
    } else {
        return;
    }
    Form->Redraw();
    emit Form->KeptCurvesChanged();
}

void PlotMenu::ShowTable()
{
    const bool first = Table == nullptr;
    // The leading :: picks the window's class, since ResonanceTable alone names the menu's action
    // in here. An existing table is used again.
    if (first)
        Table = new ::ResonanceTable(Form);
    Table->Refresh();
    platform::BringToFront(Table);
    // Placed once its frame is known.
    if (first)
        Table->PlaceOnScreen();
}

// Reads every check mark afresh, whichever item was triggered, so one handler serves all view
// items. With the real and imaginary parts checked, the scale falls back to Linear.
void PlotMenu::ChangeView()
{
    const MagnitudeScale scale =
        DecibelMagnitude->isChecked() ? MagnitudeScale::Decibels : MagnitudeScale::Linear;
    const PhaseView phase = PhaseBelow->isChecked()  ? PhaseView::Below
                            : PhaseOnly->isChecked() ? PhaseView::Instead
                                                     : PhaseView::Hidden;
    // The old settings are compared before the assignments below overwrite them. The marker, its
    // snapping and the logarithmic axis are not compared, so changing these keeps the value ranges
    // and the zoom history.
    PlotView& view = Form->Model.View;
    // Value ranges zoomed for one quantity mean nothing for another.
    if (scale != view.Scale || phase != view.Phase ||
        RealAndImaginary->isChecked() != view.RealAndImaginary) {
        view.Ranges[0] = view.Ranges[1] = {};
        Form->Model.ZoomHistory.clear();
    }
    view.Scale = scale;
    view.Phase = phase;
    view.RealAndImaginary = RealAndImaginary->isChecked();
    view.Marker = Marker->isChecked();
    view.SnapMarkerToPeak = SnapMarker->isChecked();
    view.LogarithmicFrequency = LogFrequency->isChecked();
    // Before the first curve the choice is only stored in the view, ready for a later drawing.
    if (!Magnitudes.empty())
        Form->Redraw();
}

// The view is remembered before it is changed; the other way round, stepping back would lead to
// the whole curve again.
void PlotMenu::ZoomOut()
{
    RememberView(Form->Model);
    Form->Model.View.ZoomOut();
    Form->Redraw();
}

void PlotMenu::StepBackZoom()
{
    if (StepBack(Form->Model))
        Form->Redraw();
}

void PlotMenu::TypeLimits()
{
    AxisLimitsDialog dialog(Form);
    dialog.exec();
}

// The time of day tells apart several states of one curve: "Bore" kept at five past two becomes
// "Bore 14:05:00". Names are not checked for duplicates here, so two made within one second are
// equal.
QString PlotMenu::DefaultName() const
{
    return Form->Model.ShownCurveName + " " + QTime::currentTime().toString("HH:mm:ss");
}

void PlotMenu::Keep()
{
    KeepAs(DefaultName());
}

void PlotMenu::KeepNamed()
{
    // Taken once, before the prompt opens, so that a blank answer keeps the curve under exactly
    // the name that was offered, however long the prompt stood open.
    const QString suggestion = DefaultName();
    if (const std::optional<QString> name =
            platform::AskName(Form, "Name of the kept curve:", suggestion))
        KeepAs(name->trimmed().isEmpty() ? suggestion : name->trimmed());
}

// Both ways of keeping a curve end here. The leading :: calls the free function, as KeepCurve
// alone is the menu's action. When it answers false the user is told the limit, and neither redraw
// nor signal follows.
void PlotMenu::KeepAs(const QString& name)
{
    PlotModel& plot = Form->Model;
    if (!::KeepCurve(plot.KeptCurves, name, plot.Frequencies, plot.Impedances)) {
        platform::ShowMessage(Form,
                              QString("At most %1 curves can be kept. Clear the kept curves "
                                      "to keep more.")
                                  .arg(MaxKeptCurves),
                              "Keep curve");
        return;
    }
    Form->Redraw();
    emit Form->KeptCurvesChanged();
}

void PlotMenu::Clear()
{
    Form->Model.KeptCurves.clear();
    Form->Redraw();
    emit Form->KeptCurvesChanged();
}

void PlotMenu::ChooseMeasured()
{
    // A cancelled dialog gives no path, and then nothing happens; the three exports below work the
    // same way.
    if (const auto path = platform::ChooseFileToOpen(
            Form, "Measured impedance (*.csv *.txt)|*.csv;*.txt|All files (*)|*"))
        ImportMeasuredCurve(Form, *path);
}

// Takes the model's frequencies and impedances and not the picture, so the zoom and the light
// colours have no effect on the CSV.
void PlotMenu::SaveCsv()
{
    if (const auto path =
            platform::ChooseFileToSave(Form, "CSV (*.csv)|*.csv|All files (*)|*", QString()))
        ExportCurveCsv(Form->Model, Form, *path);
}

// The picture is asked for only after a path has been chosen, so cancelling costs no drawing.
void PlotMenu::SavePng()
{
    if (const auto path =
            platform::ChooseFileToSave(Form, "PNG image (*.png)|*.png|All files (*)|*", QString()))
        ExportPlotPng(ExportedPicture(), Form, *path);
}

void PlotMenu::SaveSvg()
{
    if (const auto path =
            platform::ChooseFileToSave(Form, "SVG image (*.svg)|*.svg|All files (*)|*", QString()))
        ExportPlotSvg(ExportedPicture(), Form, *path);
}

// InLightTheme recolours its own copy, so the plot in the window keeps its screen colours.
PlotScene PlotMenu::ExportedPicture() const
{
    const PlotScene picture = Form->ShownPicture();
    return LightExports->isChecked() ? InLightTheme(picture) : picture;
}
