// The commands of the menus that act on the whole circuit or on the window.
#include "editor/form1.h"

void TForm1::New1Click() {}
void TForm1::Exit1Click() {}
void TForm1::SnaptoGrid1Click() {}
void TForm1::About1Click() {}
void TForm1::AddElement1Click() {}
void TForm1::Properties1Click() {}
void TForm1::Simulator1Click() {}
void TForm1::RemoveElement1Click() {}
