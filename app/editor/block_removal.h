// Destroying blocks the way every command must: a drag in progress ends and the element dialog
// lets go of the block before it dies.
#pragma once

class TgraphicElement;

// Destroys one block with its wires and its hole in the fingering table.
void DestroyBlock(TgraphicElement* block);
// Destroys every wire, then every block, newest first, and their holes in the fingering table.
void RemoveAll();
