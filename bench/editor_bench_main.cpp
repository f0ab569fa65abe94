// The main of the editor benchmarks: the program's windows, offscreen, with every question
// answered "discard" so that one benchmark's circuit replaces the last one's without asking.
#include "platform/question_box.h"
#include "startup.h"

#include <QApplication>
#include <benchmark/benchmark.h>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    platform::SetQuestionSink([](const platform::QuestionCall&) { return QMessageBox::Discard; });
    CreateWindows();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    DestroyWindows();
    return 0;
}
