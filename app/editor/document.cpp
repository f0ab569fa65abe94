// The circuit file of the main window: opening, saving, the recent files, the title and the
// question before unsaved changes are replaced.
#include "editor/document.h"

#include "editor/circuit_replacement.h"
#include "editor/file_storage.h"
#include "editor/recent_files.h"
#include "editor/undo_history.h"
#include "editor/undo_steps.h"
#include "model/circuit_capture.h"
#include "platform/file_chooser.h"
#include "platform/message_box.h"
#include "platform/question_box.h"

#include <QDir>
#include <QFileInfo>
#include <QUndoStack>
#include <QWidget>

namespace {

// Keeps the circuit's file name, the window title and the clean point of the undo history in step.
// Unsaved changes mean that the history is away from its clean point, so saving and starting anew
// move that point instead of setting a flag. Open and the recent files pass through MayReplace
// before OpenFile replaces the circuit, and the name changes only once reading, writing or
// restoring has succeeded.
const QString CircuitFilter = QStringLiteral("Kalvori circuit (*.kalvori)|*.kalvori");

QString ShownName(const QString& fileName)
{
    return fileName.isEmpty() ? QStringLiteral("the circuit") : QFileInfo(fileName).fileName();
}

} // namespace

Document::Document(QWidget* window, UndoHistory* history, QMenu* recentMenu)
    : QObject(window), Window(window), History(history),
      Recent(new RecentFiles(recentMenu, [this](const QString& fileName) {
          // A recent file asks the same question as Open, and a cancelled answer leaves the
          // circuit alone.
          if (MayReplace())
              OpenFile(fileName);
      }))
{
    connect(History->Steps(), &QUndoStack::cleanChanged, this, &Document::UpdateTitle);
    connect(History->Steps(), &QUndoStack::indexChanged, this, &Document::FollowHistory);
}

bool Document::HasUnsavedChanges() const
{
    return !History->Steps()->isClean();
}

void Document::UpdateTitle()
{
    const QString mark = HasUnsavedChanges() ? QStringLiteral("*") : QString();
    if (CurrentFile.isEmpty())
        Window->setWindowTitle(QStringLiteral("Circuit") + mark);
    else
        Window->setWindowTitle(QFileInfo(CurrentFile).fileName() + mark +
                               QStringLiteral(" — Circuit"));
}

// Finds the step just crossed by comparing index with ShownIndex. Going from 2 to 3 did
// command(2), which is index - 1; going back from 3 to 2 undid command(2), which is index. Only a
// New step changes the file name here.
void Document::FollowHistory(int index)
{
    QUndoStack* steps = History->Steps();
    const bool undone = index < ShownIndex;
    const QUndoCommand* crossed = undone               ? steps->command(index)
                                  : index > ShownIndex ? steps->command(index - 1)
                                                       : nullptr;
    // Set before the early return, so that the next comparison starts from here whatever kind of
    // step was crossed.
    ShownIndex = index;
    // On an emptied stack command() gives null, which the cast passes on.
    const auto* made = dynamic_cast<const NewCircuitCommand*>(crossed);
    if (!made)
        return;
    // The stack has one clean point; it moves to the side of New the circuit now stands on.
    if (!undone) {
        CurrentFile.clear();
        steps->setClean();
    } else {
        CurrentFile = made->FileBefore;
        // If New was command(2), doing it put the clean point at 3. Back at 2, the point moves to
        // 2 when the old circuit was saved; otherwise it is dropped, and no position counts as
        // saved until the next setClean.
        if (made->SavedBefore)
            steps->setClean();
        else
            steps->resetClean();
    }
    // Needed even after setClean, because cleanChanged is emitted only when the clean state
    // changes, not when just the name does.
    UpdateTitle();
}

bool Document::MayReplace()
{
    if (!HasUnsavedChanges())
        return true;
    const QMessageBox::StandardButton answer = platform::Ask(
        Window, QStringLiteral("Save changes to %1?").arg(ShownName(CurrentFile)),
        QStringLiteral("Circuit"), QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
        QMessageBox::Save);
    // A cancelled file chooser or a failed write makes Save return false, so the circuit is not
    // replaced.
    if (answer == QMessageBox::Save)
        return Save();
    return answer == QMessageBox::Discard;
}

bool Document::Open()
{
    if (!MayReplace())
        return false;
    const std::optional<QString> fileName = platform::ChooseFileToOpen(Window, CircuitFilter);
    return fileName && OpenFile(*fileName);
}

bool Document::OpenFile(const QString& fileName)
{
    try {
        // The file is read completely before the old circuit is touched. When the library refuses
        // the new one, ReplaceCircuit builds the old one again and throws, so both failures end in
        // the same message.
        ReplaceCircuit(ReadCircuitFileFrom(fileName));
    } catch (const format::CircuitFileError& error) {
        platform::ShowMessage(
            Window,
            QStringLiteral("%1 cannot be opened: %2")
                .arg(QDir::toNativeSeparators(fileName), QString::fromUtf8(error.what())),
            QStringLiteral("Error when opening circuit"));
        return false;
    }
    // An opened file starts a history of its own: the steps before it name other blocks.
    History->Restart();
    // Kept as an absolute path, so a later change of the working directory cannot redirect Save.
    CurrentFile = QFileInfo(fileName).absoluteFilePath();
    Recent->Remember(CurrentFile);
    UpdateTitle();
    return true;
}

bool Document::Save()
{
    return CurrentFile.isEmpty() ? SaveAs() : SaveFile(CurrentFile);
}

bool Document::SaveAs()
{
    const QString suggested =
        CurrentFile.isEmpty() ? QDir::current().filePath("circuit.kalvori") : CurrentFile;
    const std::optional<QString> fileName =
        platform::ChooseFileToSave(Window, CircuitFilter, suggested);
    return fileName && SaveFile(*fileName);
}

bool Document::SaveFile(const QString& fileName)
{
    // An empty result means success. On failure the name, the clean point and the recent list stay
    // as they were, so the changes still count as unsaved.
    if (const std::optional<QString> failure = WriteCircuitFileTo(fileName, CaptureCircuit())) {
        platform::ShowMessage(Window,
                              QStringLiteral("The circuit could not be saved to %1: %2. Nothing "
                                             "was written; the circuit is unchanged.")
                                  .arg(QDir::toNativeSeparators(fileName), *failure),
                              QStringLiteral("Error when saving circuit"));
        return false;
    }
    CurrentFile = QFileInfo(fileName).absoluteFilePath();
    History->Steps()->setClean();
    Recent->Remember(CurrentFile);
    UpdateTitle();
    return true;
}

// Resets only the name and the clean point; the blocks are not removed here.
void Document::StartNew()
{
    CurrentFile.clear();
    History->Steps()->setClean();
    UpdateTitle();
}

void Document::RestoreAutosaved(const format::CircuitDocument& document, const QString& fileName)
{
    try {
        // Recorded as one step of the history, where OpenFile restarts it. No setClean follows,
        // since the restored circuit may differ from the file it is named after.
        History->RecordWholeChange("Restore", [&] { ReplaceCircuit(document); });
    } catch (const format::CircuitFileError& error) {
        platform::ShowMessage(Window,
                              QStringLiteral("The circuit kept from the last run cannot be "
                                             "restored: %1")
                                  .arg(QString::fromUtf8(error.what())),
                              QStringLiteral("Error when restoring the circuit"));
        return;
    }
    // An empty name leaves the circuit unnamed, so the next Save asks for a file.
    CurrentFile = fileName;
    UpdateTitle();
}
