// Cost of the editor's canvas work: one mouse move while a block is dragged (which must not
// depend on the number of blocks beyond the one background copy) and a full refresh.
#include "editor/main_window.h"
#include "editor/mouse_state.h"
#include "model/connection.h"
#include "model/graphic_element.h"

#include <benchmark/benchmark.h>

namespace {

// `count` blocks spread over the canvas, each wired to the next one.
void BuildCircuit(int count)
{
    Form1->New1Click();
    for (int i = 0; i < count; ++i) {
        auto* block = new TgraphicElement(QString("B%1").arg(i), 1, 1, "");
        Elements.push_back(block);
        block->PlaceAt(*BackgroundBitmap, {40 + (i * 67) % 620, 20 + (i * 29) % 200});
    }
    for (int i = 0; i + 1 < count; ++i) {
        auto* wire = new Tconnection;
        wire->Connect(Elements[size_t(i)]->OutputPort(0), Elements[size_t(i) + 1]->InputPort(0));
        Connections.push_back(wire);
    }
    Form1->FullRefresh();
}

void DragMove(benchmark::State& state)
{
    BuildCircuit(int(state.range(0)));
    TgraphicElement* dragged = Elements[Elements.size() / 2];
    Form1->PaintBox1MouseDown(Qt::LeftButton, Qt::NoModifier, (dragged->Left + dragged->Right) / 2,
                              (dragged->Top + dragged->Bottom) / 2);
    int step = 0;
    for (auto _ : state) {
        ++step;
        Form1->PaintBox1MouseMove(Qt::NoModifier, 100 + step % 400, 50 + step % 150);
    }
    Form1->PaintBox1MouseUp(Qt::LeftButton, Qt::NoModifier, 300, 100);
    state.counters["blocks"] = double(Elements.size());
}
BENCHMARK(DragMove)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

void FullRefresh(benchmark::State& state)
{
    BuildCircuit(int(state.range(0)));
    for (auto _ : state)
        Form1->FullRefresh();
}
BENCHMARK(FullRefresh)->Arg(10)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace
