// Destroying one block or all of them, with their wires.
#include "editor/block_removal.h"

#include "dialogs/element_dialog.h"
#include "editor/main_window.h"
#include "editor/mouse_state.h"
#include "model/circuit_capture.h"
#include "model/connection.h"
#include "model/graphic_element.h"

#include <design/fingering_holes.h>

namespace {

// A hole left in the table would come back with the next block given the same name.
void TakeHoleOutOfFingerings(const TgraphicElement* block)
{
    if (Fingerings)
        design::TakeHole(*Fingerings, block->GetName().toUtf8().toStdString());
}

} // namespace

void DestroyBlock(TgraphicElement* block)
{
    TakeOutOfElements(block);
    TakeHoleOutOfFingerings(block);
    CancelDrag();
    if (Form2)
        Form2->ElementRemoved(block);
    if (CurrentElement == block)
        CurrentElement = nullptr;
    delete block;
}

void RemoveAll()
{
    CancelDrag();
    while (!Connections.empty()) {
        Tconnection* connection = Connections.back();
        Connections.pop_back();
        delete connection;
    }
    while (!Elements.empty()) {
        TgraphicElement* element = Elements.back();
        Elements.pop_back();
        TakeHoleOutOfFingerings(element);
        if (Form2)
            Form2->ElementRemoved(element);
        delete element;
    }
}
