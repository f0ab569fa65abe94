// Start-up and shutdown: the windows in their fixed order around the event loop, and the
// connections through which the lower windows reach the main window.
#include "startup.h"

#include "bore/bore_window.h"
#include "dialogs/about_box.h"
#include "dialogs/element_dialog.h"
#include "dialogs/simulator_dialog.h"
#include "editor/autosave.h"
#include "editor/document.h"
#include "editor/file_storage.h"
#include "editor/fingering_calculation.h"
#include "editor/main_window.h"
#include "editor/undo_history.h"
#include "fingerings/fingerings_window.h"
#include "model/graphic_element.h"
#include "platform/message_box.h"
#include "platform/question_box.h"
#include "platform/window_places.h"
#include "plot/plot_window.h"
#include "simulation/calculation.h"
#include "simulation/progress_dialog.h"

#include <QApplication>
#include <QDir>
#include <QTimer>

void CreateWindows()
{
    Form1 = new TForm1;
    Form2 = new TForm2(*BackgroundBitmap);
    QObject::connect(Form2, &TForm2::CircuitChanged, Form1, &TForm1::FullRefresh);
    QObject::connect(Form2, &TForm2::ElementAccepted, Form1->History,
                     &UndoHistory::RecordElementDialog);
    Form3 = new TForm3;
    BoreForm = new BoreWindow;
    QObject::connect(Form1->History, &UndoHistory::CircuitChanged, BoreForm, &BoreWindow::Refresh);
    ProgressDialog = new TProgressDialog;
    Form4 = new TForm4;
    QObject::connect(Form4, &TForm4::SettingsAccepted, Form1->History,
                     &UndoHistory::RecordSettingsDialog);
    Form5 = new TForm5;
    FingeringsView = new FingeringsWindow;
    QObject::connect(FingeringsView, &FingeringsWindow::TableEdited, Form1->History,
                     &UndoHistory::RecordFingeringTableEdit);
    QObject::connect(FingeringsView, &FingeringsWindow::FingeringChosen, FingeringsView,
                     [](const QString& name) { CalculateWithFingering(name, FingeringsView); });
    QObject::connect(Form1->History, &UndoHistory::CircuitChanged, FingeringsView,
                     &FingeringsWindow::Refresh);
    // The Bore window draws the holes of the fingering selected.
    QObject::connect(FingeringsView, &FingeringsWindow::FingeringSelected, BoreForm,
                     &BoreWindow::SelectFingering);
}

void DestroyWindows()
{
    // The worker uses the main circuit and the simulator that the main window releases.
    CancelAndWaitForCalculation();
    // Its own calculation, in a simulator of its own, ends before the library does.
    delete FingeringsView;
    FingeringsView = nullptr;
    delete Form5;
    Form5 = nullptr;
    delete Form4;
    Form4 = nullptr;
    delete ProgressDialog;
    ProgressDialog = nullptr;
    delete BoreForm;
    BoreForm = nullptr;
    delete Form3;
    Form3 = nullptr;
    delete Form2;
    Form2 = nullptr;
    delete Form1;
    Form1 = nullptr;
}

void OfferLeftOverCopy()
{
    const std::optional<Autosave::LeftOver> leftOver = Autosave::FindLeftOver();
    if (!leftOver)
        return;
    const QString circuit = leftOver->FileName.isEmpty()
                                ? QStringLiteral("an unsaved circuit")
                                : QDir::toNativeSeparators(leftOver->FileName);
    const QMessageBox::StandardButton answer = platform::Ask(
        Form1,
        QStringLiteral("Kalvori did not end normally last time. A copy of %1 with changes that "
                       "were not saved was kept. Restore it?")
            .arg(circuit),
        QStringLiteral("Restore circuit"), QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
    if (answer == QMessageBox::Yes) {
        try {
            Form1->Doc->RestoreAutosaved(ReadCircuitFileFrom(leftOver->CopyPath),
                                         leftOver->FileName);
        } catch (const format::CircuitFileError& error) {
            platform::ShowMessage(
                Form1,
                QStringLiteral("The copy cannot be read: %1").arg(QString::fromUtf8(error.what())),
                QStringLiteral("Error when restoring the circuit"));
        }
    }
    Autosave::Discard(*leftOver);
}

void StartSession(const QStringList& arguments)
{
    OfferLeftOverCopy();
    if (arguments.size() > 1 && Form1->Doc->MayReplace())
        Form1->Doc->OpenFile(arguments[1]);
}

int RunProgram(int argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("kalvori"));
    // The main window's close ends the run even while other windows are open.
    QApplication::setQuitOnLastWindowClosed(false);
    // Watching from before the first window shows; the places are kept before the windows go.
    auto* places = new platform::WindowPlaces(&application);
    QObject::connect(&application, &QApplication::aboutToQuit, places,
                     &platform::WindowPlaces::RememberShownWindows);
    CreateWindows();
    Form1->show();
    // Once the window stands on the screen, so that the boxes are placed over it.
    QTimer::singleShot(0, [] { StartSession(QApplication::arguments()); });
    const int result = QApplication::exec();
    DestroyWindows();
    return result;
}
