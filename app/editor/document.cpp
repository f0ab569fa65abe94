// The main window's circuit files: Open, Save, Save As, the recent files, the title with its
// unsaved mark, and the question before unsaved changes are replaced.
#include "editor/autosave.h"
#include "editor/undo_steps.h"
#include "editor/file_storage.h"
#include "editor/main_window.h"
#include "model/circuit_capture.h"
#include "platform/file_chooser.h"
#include "platform/message_box.h"
#include "platform/question_box.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QSettings>
#include <QUndoStack>

namespace {

const QString CircuitFilter = QStringLiteral("Kalvori circuit (*.kalvori)|*.kalvori");
const QString RecentFilesKey = QStringLiteral("recentFiles");
constexpr int RecentFileCount = 8;

QSettings ProgramSettings()
{
    return QSettings(QStringLiteral("Kalvori"), QStringLiteral("Kalvori"));
}

QString ShownName(const QString& fileName)
{
    return fileName.isEmpty() ? QStringLiteral("the circuit") : QFileInfo(fileName).fileName();
}

} // namespace

void TForm1::UpdateTitle()
{
    if (CurrentFile.isEmpty())
        setWindowTitle(QStringLiteral("Circuit"));
    else
        setWindowTitle(QFileInfo(CurrentFile).fileName() +
                       (UndoStack->isClean() ? QString() : QStringLiteral("*")) +
                       QStringLiteral(" — Circuit"));
}

bool TForm1::MayReplaceCircuit()
{
    if (UndoStack->isClean())
        return true;
    const QMessageBox::StandardButton answer = platform::Ask(
        this, QStringLiteral("Save changes to %1?").arg(ShownName(CurrentFile)),
        QStringLiteral("Circuit"), QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
        QMessageBox::Save);
    if (answer == QMessageBox::Save)
        return Save1Click();
    return answer == QMessageBox::Discard;
}

bool TForm1::OpenCircuit1Click()
{
    if (!MayReplaceCircuit())
        return false;
    const std::optional<QString> fileName = platform::ChooseFileToOpen(this, CircuitFilter);
    return fileName && OpenCircuitFile(*fileName);
}

bool TForm1::OpenCircuitFile(const QString& fileName)
{
    try {
        ReplaceCircuit(ReadCircuitFileFrom(fileName));
    } catch (const format::CircuitFileError& error) {
        platform::ShowMessage(
            this,
            QStringLiteral("%1 cannot be opened: %2")
                .arg(QDir::toNativeSeparators(fileName), QString::fromUtf8(error.what())),
            QStringLiteral("Error when opening circuit"));
        return false;
    }
    // An opened file starts a history of its own: the steps before it name other blocks.
    UndoStack->clear();
    CurrentFile = QFileInfo(fileName).absoluteFilePath();
    RememberRecentFile(CurrentFile);
    UpdateTitle();
    return true;
}

bool TForm1::Save1Click()
{
    return CurrentFile.isEmpty() ? SaveAs1Click() : SaveCircuitFile(CurrentFile);
}

bool TForm1::SaveAs1Click()
{
    const QString suggested =
        CurrentFile.isEmpty() ? QDir::current().filePath("circuit.kalvori") : CurrentFile;
    const std::optional<QString> fileName =
        platform::ChooseFileToSave(this, CircuitFilter, suggested);
    return fileName && SaveCircuitFile(*fileName);
}

bool TForm1::SaveCircuitFile(const QString& fileName)
{
    if (const std::optional<QString> failure = WriteCircuitFileTo(fileName, CaptureCircuit())) {
        platform::ShowMessage(this,
                              QStringLiteral("The circuit could not be saved to %1: %2. Nothing "
                                             "was written; the circuit is unchanged.")
                                  .arg(QDir::toNativeSeparators(fileName), *failure),
                              QStringLiteral("Error when saving circuit"));
        return false;
    }
    CurrentFile = QFileInfo(fileName).absoluteFilePath();
    UndoStack->setClean();
    RememberRecentFile(CurrentFile);
    UpdateTitle();
    return true;
}

void TForm1::RememberRecentFile(const QString& fileName)
{
    QSettings settings = ProgramSettings();
    QStringList files = settings.value(RecentFilesKey).toStringList();
    files.removeAll(fileName);
    files.prepend(fileName);
    while (files.size() > RecentFileCount)
        files.removeLast();
    settings.setValue(RecentFilesKey, files);
    RebuildRecentFiles();
}

void TForm1::RebuildRecentFiles()
{
    Recentfiles1->clear();
    const QStringList files = ProgramSettings().value(RecentFilesKey).toStringList();
    for (int i = 0; i < files.size(); ++i) {
        const QString fileName = files[i];
        QAction* item = Recentfiles1->addAction(
            QStringLiteral("&%1 %2").arg(i + 1).arg(QDir::toNativeSeparators(fileName)));
        connect(item, &QAction::triggered, this, [this, fileName] {
            if (MayReplaceCircuit())
                OpenCircuitFile(fileName);
        });
    }
    Recentfiles1->setEnabled(!files.isEmpty());
}

void TForm1::RestoreAutosaved(const format::CircuitDocument& document, const QString& fileName)
{
    try {
        RecordWholeChange("Restore", [&] { ReplaceCircuit(document); });
    } catch (const format::CircuitFileError& error) {
        platform::ShowMessage(this,
                              QStringLiteral("The circuit kept from the last run cannot be "
                                             "restored: %1")
                                  .arg(QString::fromUtf8(error.what())),
                              QStringLiteral("Error when restoring the circuit"));
        return;
    }
    CurrentFile = fileName;
    UpdateTitle();
}
