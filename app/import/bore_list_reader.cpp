// Reader of bore lists.
#include "editor/form1.h"

void TForm1::Openborelist1Click() {}
