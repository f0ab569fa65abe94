// Start-up and shutdown: the windows in their fixed order around the event loop, and the
// connections through which the lower windows reach the main window.
#include "startup.h"

#include "dialogs/about_box.h"
#include "dialogs/element_dialog.h"
#include "dialogs/simulator_dialog.h"
#include "editor/main_window.h"
#include "plot/plot_window.h"
#include "simulation/calculation.h"
#include "simulation/progress_dialog.h"

#include <QApplication>

void CreateWindows()
{
    Form1 = new TForm1;
    Form2 = new TForm2(*BackgroundBitmap);
    QObject::connect(Form2, &TForm2::CircuitChanged, Form1, &TForm1::FullRefresh);
    Form3 = new TForm3;
    ProgressDialog = new TProgressDialog;
    Form4 = new TForm4;
    Form5 = new TForm5;
}

void DestroyWindows()
{
    // The worker uses the main circuit and the simulator that the main window releases.
    CancelAndWaitForCalculation();
    delete Form5;
    Form5 = nullptr;
    delete Form4;
    Form4 = nullptr;
    delete ProgressDialog;
    ProgressDialog = nullptr;
    delete Form3;
    Form3 = nullptr;
    delete Form2;
    Form2 = nullptr;
    delete Form1;
    Form1 = nullptr;
}

int RunProgram(int argc, char** argv)
{
    QApplication application(argc, argv);
    // The main window's close ends the run even while other windows are open.
    QApplication::setQuitOnLastWindowClosed(false);
    CreateWindows();
    Form1->show();
    const int result = QApplication::exec();
    DestroyWindows();
    return result;
}
