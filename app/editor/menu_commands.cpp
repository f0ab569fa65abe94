// The commands of the menus: on the whole circuit, on the window, the imports, the impedance
// calculation, and undo, redo and the circuit files handed to their classes.
#include "bore/bore_window.h"
#include "common/simulation_context.h"
#include "dialogs/about_box.h"
#include "dialogs/element_dialog.h"
#include "dialogs/simulator_dialog.h"
#include "editor/block_removal.h"
#include "editor/document.h"
#include "editor/main_window.h"
#include "editor/mouse_state.h"
#include "editor/undo_history.h"
#include "editor/undo_steps.h"
#include "fingerings/fingerings_window.h"
#include "import/bore_list_reader.h"
#include "import/import_layout.h"
#include "import/import_list.h"
#include "import/import_warnings_message.h"
#include "import/instrument_file_reader.h"
#include "model/circuit_capture.h"
#include "model/graphic_element.h"
#include "platform/bring_to_front.h"
#include "platform/canvas_area.h"
#include "platform/file_chooser.h"
#include "plot/plot_window.h"
#include "simulation/calculation.h"
#include "simulation/circuit_assembly.h"
#include "simulation/progress_dialog.h"

#include <QRegularExpression>
#include <QUndoStack>

void TForm1::New1Click()
{
    if (!Doc->MayReplace())
        return;
    // An undoable step, so that a circuit discarded by mistake comes back with Undo, and with
    // it its file.
    History->RecordNew(
        [] {
            RemoveAll();
            Fingerings.reset(); // a new circuit has no fingerings of the old one
            Optimisation.reset();
        },
        Doc->FileName());
    Doc->StartNew();
    FullRefresh();
}

void TForm1::RemoveAllClick()
{
    History->RecordWholeChange("Remove All", RemoveAll);
    FullRefresh();
}

void TForm1::Bore1Click()
{
    BoreForm->ShowWindow();
}

void TForm1::Fingerings1Click()
{
    platform::BringToFront(FingeringsView);
}

void TForm1::Undo1Click()
{
    History->Undo();
}

void TForm1::Redo1Click()
{
    History->Redo();
}

bool TForm1::OpenCircuit1Click()
{
    return Doc->Open();
}

bool TForm1::Save1Click()
{
    return Doc->Save();
}

bool TForm1::SaveAs1Click()
{
    return Doc->SaveAs();
}

void TForm1::RemoveElement1Click()
{
    if (const int index = IndexOfBlock(CurrentElement); index >= 0) {
        auto* step = new BlockCommand("Remove Block", index, false);
        DestroyBlock(CurrentElement);
        History->Steps()->push(step);
    }
    CurrentElement = nullptr;
    FullRefresh();
}

void TForm1::RemoveBlock1Click()
{
    if (DragMode != dmNone)
        return;
    CurrentElement = BlockUnderPointer();
    RemoveElement1Click();
}

void TForm1::DuplicateBlock1Click()
{
    const TgraphicElement* original = BlockUnderPointer();
    if (!original || DragMode != dmNone)
        return;
    format::CircuitBlock state = CaptureBlock(*original);
    // "Tube" and "Tube1" are copied as "Tube1" and "Tube2", the first free of their kind.
    QString base = original->GetName();
    base.remove(QRegularExpression(QStringLiteral("\\d+$")));
    QString name;
    for (int n = 1; name.isEmpty() || UniqueElementName(name) != name; ++n)
        name = base + QString::number(n);
    state.Name = name.toStdString();
    auto* copy = new TgraphicElement(QString::fromStdString(state.Name), 1, 1, QString());
    ApplyBlockState(*copy, state);
    Elements.push_back(copy);
    // Just below the original, so that neither covers the other.
    const int height = original->Bottom - original->Top;
    copy->PlaceAt(*BackgroundBitmap, {(original->Left + original->Right) / 2,
                                      (original->Top + original->Bottom) / 2 + height + 12});
    History->Steps()->push(new BlockCommand("Duplicate Block", IndexOfBlock(copy), true));
    FullRefresh();
}

void TForm1::SnaptoGrid1Click()
{
    SetSnapToGrid(!SnaptoGrid1->isChecked());
    // The circuit file keeps the mark: a change like any other.
    History->Steps()->push(new SnapToGridCommand(SnapToGrid));
}

void TForm1::SetSnapToGrid(bool on)
{
    SnaptoGrid1->setChecked(on);
    SnapToGrid = on;
}

void TForm1::About1Click()
{
    platform::BringToFront(Form5);
}

void TForm1::Exit1Click()
{
    close();
}

void TForm1::AddElement1Click()
{
    Form2->StartDialog(PopupX, PopupY, nullptr);
}

void TForm1::Properties1Click()
{
    Form2->StartDialog(PopupX, PopupY, CurrentElement);
}

void TForm1::Simulator1Click()
{
    Form4->StartDialog(PopupX, PopupY);
}

void TForm1::Open1Click()
{
    const std::optional<QString> fileName = platform::ChooseFileToOpen(
        this, "Instrument files (*.ins)|*.ins|Instrument files (*.*)|*.*");
    if (!fileName)
        return;
    const std::size_t before = Elements.size();
    format::ImportWarnings warnings;
    History->RecordWholeChange("Import Instrument File", [&] {
        const int below = ElementsExtent().height(); // what is there stays clear
        ImportList list;
        warnings = ReadInstrumentFile(*fileName, list);
        LayoutChain(*BackgroundBitmap, list, {0, below + 50}, {100, 0}, nullptr);
    });
    FullRefresh();
    ShowImportWarnings(this, *fileName, Elements.size() - before, warnings);
}

void TForm1::Openborelist1Click()
{
    const std::optional<QString> fileName =
        platform::ChooseFileToOpen(this, "Bore list files (*.txt)|*.txt|Bore list files (*.*)|*.*");
    if (!fileName)
        return;
    const std::size_t before = Elements.size();
    format::ImportWarnings warnings;
    History->RecordWholeChange("Import Bore List", [&] {
        const int below = ElementsExtent().height(); // what is there stays clear
        // Columns as deep as the window shows, however far the canvas reaches beyond it.
        const int visibleHeight =
            qobject_cast<platform::CanvasArea*>(centralWidget())->VisibleSize().height();
        ImportList list;
        warnings = ReadBoreList(*fileName, list);
        LayoutBoreChain(*BackgroundBitmap, list, {50, below + 50}, {0, 50}, nullptr,
                        below + visibleHeight);
    });
    FullRefresh();
    ShowImportWarnings(this, *fileName, Elements.size() - before, warnings);
}

void TForm1::CalcImpedanceClick()
{
    if (!CurrentElement || Calculation)
        return;
    AssembleCircuit(CurrentElement);
    PlotTitle = "Input impedance of " + CurrentElement->GetName();
    FullRefresh();
    ProgressDialog->Show();
    StartCalculation(MainCircuit, this, [](VUMHandle curve) { Form3->ShowImpedance(curve); });
}
