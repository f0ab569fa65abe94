// The program started on a circuit file as `kalvori FILE` starts it, on the offscreen platform,
// with every message box and question answered by printing it: once the file is read and the
// window drawn, it prints how many blocks the canvas holds and quits.
//   open_in_program FILE
#include "editor/main_window.h"
#include "model/graphic_element.h"
#include "platform/message_box.h"
#include "platform/question_box.h"
#include "startup.h"

#include <QApplication>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdio>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    if (!home.isValid())
        return 2;
    qputenv("HOME", home.path().toLocal8Bit());
    QApplication application(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    platform::SetMessageBoxSink([](const platform::MessageBoxCall& call) {
        std::printf("message: %s: %s\n", qPrintable(call.title), qPrintable(call.text));
    });
    platform::SetQuestionSink([](const platform::QuestionCall& call) {
        std::printf("question: %s\n", qPrintable(call.text));
        return QMessageBox::No;
    });
    CreateWindows();
    Form1->show();
    StartSession(QApplication::arguments());
    QApplication::processEvents();
    Form1->PaintBox1->repaint();
    std::printf("blocks: %zu\n", Elements.size());
    DestroyWindows();
    return 0;
}
