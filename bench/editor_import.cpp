// Cost of importing a long bore list in the program: 100,000 pairs read, a cone created in the
// library for each pair and the next, laid out and wired. Each import starts from new windows.
#include "editor/main_window.h"
#include "model/graphic_element.h"
#include "platform/file_chooser.h"
#include "startup.h"
#include "support/long_bore_list.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

void ImportBoreList(benchmark::State& state)
{
    const int pairs = int(state.range(0));
    QTemporaryDir folder;
    QFile file(folder.filePath("long.txt"));
    if (!file.open(QIODevice::WriteOnly) || file.write(LongBoreList(pairs)) < 0)
        std::abort();
    file.close();
    const platform::FileChooser previous = platform::SetFileChooser(
        [&](QWidget*, const QString&) { return std::optional<QString>(file.fileName()); });
    for (auto _ : state) {
        Form1->Openborelist1Click();
        state.PauseTiming();
        if (Elements.size() != std::size_t(pairs - 1))
            state.SkipWithError("the import did not keep every pair");
        DestroyWindows();
        CreateWindows();
        state.ResumeTiming();
    }
    platform::SetFileChooser(previous);
    state.counters["pairs"] = pairs;
}
BENCHMARK(ImportBoreList)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
