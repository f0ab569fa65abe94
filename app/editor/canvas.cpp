// The canvas of the main window: background and screen bitmaps, composition, paint and resize.
#include "editor/form1.h"

platform::Bitmap* BackgroundBitmap = nullptr;
platform::Bitmap* ScreenBitmap = nullptr;
Point MarkerPoint{-1, -1};

void TForm1::DrawBackground(TgraphicElement*) {}
void TForm1::ComposeScreen() {}
void TForm1::PaintBox1Paint() {}
void TForm1::FormResize() {}
void TForm1::FullRefresh() {}
