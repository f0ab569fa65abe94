// The plotted circuit kept for playing it.
#include "playing/plotted_circuit.h"

#include "platform/message_box.h"
#include "playing/play_dialog.h"
#include "plot/plot_window.h"

// Keeps the request behind the curve ShowPlotted last put in the plot, so that PlayPlotted can
// open the play window on it later. While it is empty, PlayPlotted only shows a message.
std::optional<PlayRequest> PlottedCircuit;

void ShowPlotted(VUMHandle curve, const PlayRequest& request)
{
    Form3->ShowImpedance(curve);
    PlottedCircuit = request;
}

void PlayPlotted(QWidget* owner)
{
    if (!PlottedCircuit) {
        platform::ShowMessage(owner,
                              QStringLiteral("The plot shows no calculated circuit to play: "
                                             "calculate one first."),
                              QStringLiteral("Play"));
        return;
    }
    PlayWindow->Open(*PlottedCircuit, owner);
}
