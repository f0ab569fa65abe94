// The block under the pointer on the canvas: what the status bar describes and what the Edit
// menu's Duplicate and Remove act on.
#include "editor/main_window.h"
#include "model/circuit_capture.h"
#include "model/graphic_element.h"
#include "model/port.h"

#include <QAction>
#include <QLabel>

// Resolves PointerPoint to a block and brings the status bar text and the Duplicate and Remove
// actions in line with it. A hit on a port counts as a hit on its owner; a hit on neither gives
// null, which empties the text and disables both actions.
TgraphicElement* TForm1::BlockUnderPointer() const
{
    const HitResult hit = FindAt(PointerPoint);
    return hit.Element ? hit.Element : hit.Port ? hit.Port->Owner : nullptr;
}

QString BlockDescription(const TgraphicElement& block)
{
    const format::CircuitBlock state = CaptureBlock(block);
    if (state.Prototype.empty())
        return block.GetName() + QStringLiteral(": no prototype");
    // Block B1 of prototype P with parameters a = 1 and b = 2 reads "B1 (P): a = 1, b = 2".
    QStringList values;
    for (const format::CircuitParameter& parameter : state.Parameters)
        values << QString::fromStdString(parameter.Name + " = " + parameter.Value);
    return block.GetName() + " (" + QString::fromStdString(state.Prototype) +
           "): " + values.join(QStringLiteral(", "));
}

void TForm1::ShowBlockUnderPointer()
{
    const TgraphicElement* block = BlockUnderPointer();
    DescribedBlock = block;
    PointerBlockLabel->setText(block ? BlockDescription(*block) : QString());
    DuplicateBlock1->setEnabled(block != nullptr);
    RemoveBlock1->setEnabled(block != nullptr);
}
