// Cost of keeping work on a large instrument: opening and saving a circuit file of 10,000 blocks
// in the program (read, check against the library, replace the circuit; capture and write), and
// undoing a block move and a whole-circuit step on it.
#include "editor/document.h"
#include "editor/file_storage.h"
#include "editor/main_window.h"
#include "model/graphic_element.h"

#include <QDir>
#include <QTemporaryDir>
#include <QUndoStack>
#include <benchmark/benchmark.h>

namespace {

// A chain of `count` cylinders and cones wired one after another, each cone's radius taken from
// the cylinder before it, ended by a termination.
format::CircuitDocument LongInstrument(int count)
{
    format::CircuitDocument document;
    for (int i = 0; i < count; ++i) {
        const std::string name = "B" + std::to_string(i);
        format::CircuitBlock block{
            name, i % 2 ? "Cone" : "Cylinder", 20 + (i * 67) % 620, 20 + (i * 29) % 200, {}};
        if (i % 2)
            block.Parameters = {
                {"length", "2"}, {"r1", "B" + std::to_string(i - 1) + ".radius"}, {"r2", "0.8"}};
        else
            block.Parameters = {{"length", "1.5"}, {"radius", std::to_string(0.5 + 0.001 * i)}};
        document.Blocks.push_back(block);
        if (i > 0)
            document.Wires.push_back({"B" + std::to_string(i - 1), 0, name, 0});
    }
    return document;
}

QTemporaryDir& Folder()
{
    static QTemporaryDir folder;
    return folder;
}

QString WrittenInstrument(int count)
{
    const QString path = QDir(Folder().path()).filePath(QString("long%1.kalvori").arg(count));
    if (WriteCircuitFileTo(path, LongInstrument(count)))
        std::abort();
    return path;
}

void OpenFile(benchmark::State& state)
{
    const QString path = WrittenInstrument(int(state.range(0)));
    for (auto _ : state)
        if (!Form1->Doc->OpenFile(path))
            state.SkipWithError("the file was refused");
    state.counters["blocks"] = double(Elements.size());
}
BENCHMARK(OpenFile)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void SaveFile(benchmark::State& state)
{
    Form1->Doc->OpenFile(WrittenInstrument(int(state.range(0))));
    const QString target = QDir(Folder().path()).filePath("saved.kalvori");
    for (auto _ : state)
        if (!Form1->Doc->SaveFile(target))
            state.SkipWithError("the file was not written");
    state.counters["blocks"] = double(Elements.size());
}
BENCHMARK(SaveFile)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// Undo and redo of one block's move among 10,000: a small step, independent of the circuit.
void UndoMove(benchmark::State& state)
{
    Form1->Doc->OpenFile(WrittenInstrument(10000));
    TgraphicElement* block = Elements[5000];
    const int x = (block->Left + block->Right) / 2, y = (block->Top + block->Bottom) / 2;
    Form1->PaintBox1MouseDown(Qt::LeftButton, Qt::NoModifier, x, y);
    Form1->PaintBox1MouseMove(Qt::NoModifier, x + 40, y + 20);
    Form1->PaintBox1MouseUp(Qt::LeftButton, Qt::NoModifier, x + 40, y + 20);
    for (auto _ : state) {
        Form1->Undo1Click();
        Form1->Redo1Click();
    }
}
BENCHMARK(UndoMove)->Unit(benchmark::kMillisecond);

// Undo and redo of "Remove all" on 10,000 blocks: the whole circuit rebuilt each way.
void UndoRemoveAll(benchmark::State& state)
{
    Form1->Doc->OpenFile(WrittenInstrument(10000));
    Form1->RemoveAllClick();
    for (auto _ : state) {
        Form1->Undo1Click();
        Form1->Redo1Click();
    }
}
BENCHMARK(UndoRemoveAll)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
