// Reader of instrument files.
#include "editor/form1.h"

void TForm1::Open1Click() {}
