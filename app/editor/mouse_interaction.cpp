// The editor's mouse state machine on the canvas.
#include "editor/form1.h"

TgraphicElement* CurrentElement = nullptr;

void TForm1::PaintBox1MouseDown(Qt::MouseButton, Qt::KeyboardModifiers, int, int) {}
void TForm1::PaintBox1MouseMove(Qt::KeyboardModifiers, int, int) {}
void TForm1::PaintBox1MouseUp(Qt::MouseButton, Qt::KeyboardModifiers, int, int) {}
