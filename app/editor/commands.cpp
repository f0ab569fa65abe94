// The commands of the menus that act on the whole circuit or on the window.
#include "dialogs/form2.h"
#include "dialogs/form4.h"
#include "editor/form1.h"
#include "editor/form5.h"
#include "editor/mouse_state.h"
#include "model/connection.h"
#include "model/graphic_element.h"

// Carries out the menu commands that remove blocks, switch the grid or open a dialog. Before a
// block is deleted it has left Elements, the drag has ended and Form2 has let go of it; the
// commands redraw afterwards, RemoveAll itself does not. Form2 gets null to add a block and
// CurrentElement to edit one.
void TForm1::RemoveAll()
{
    CancelDrag();
    // Wires go first, so none outlives the blocks it joins.
    while (!Connections.empty()) {
        Tconnection* connection = Connections.back();
        Connections.pop_back();
        delete connection;
    }
    while (!Elements.empty()) {
        TgraphicElement* element = Elements.back();
        Elements.pop_back();
        if (Form2)
            Form2->ElementRemoved(element);
        delete element;
    }
}

void TForm1::New1Click()
{
    RemoveAll();
    FullRefresh();
}

void TForm1::RemoveElement1Click()
{
    TakeOutOfElements(CurrentElement);
    if (CurrentElement) {
        CancelDrag();
        if (Form2)
            Form2->ElementRemoved(CurrentElement);
        delete CurrentElement;
    }
    // Cleared before the redraw, which would otherwise run with a pointer to a deleted block.
    CurrentElement = nullptr;
    FullRefresh();
}

void TForm1::SnaptoGrid1Click()
{
    SnaptoGrid1->setChecked(!SnaptoGrid1->isChecked());
    SnapToGrid = SnaptoGrid1->isChecked();
}

void TForm1::About1Click()
{
    Form5->show();
    Form5->raise();
    Form5->activateWindow();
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
