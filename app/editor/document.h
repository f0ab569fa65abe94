// The circuit file the main window shows: Open, Save and Save As, the recent files, the window
// title with its unsaved mark, the question before unsaved changes are replaced, and restoring
// the copy a run that ended abnormally left behind.
#pragma once

#include <QObject>
#include <QString>
#include <formats/circuit_file.h>

class QMenu;
class QWidget;
class RecentFiles;
class UndoHistory;

class Document : public QObject
{
    Q_OBJECT
public:
    // window: shows the title and owns the boxes; history: clean while the file is as saved;
    // recentMenu: the submenu that lists the recent files.
    Document(QWidget* window, UndoHistory* history, QMenu* recentMenu);

    // Open and the recent files ask about unsaved changes first; each answers whether it went
    // through.
    bool Open();
    bool Save();
    bool SaveAs();
    // Reads, checks and opens the file; a refused file leaves the circuit as it is.
    bool OpenFile(const QString& fileName);
    // Writes the circuit to the file atomically; a failure is shown and changes nothing.
    bool SaveFile(const QString& fileName);
    // Asks "Save changes to ...?" when there are unsaved changes; true when the action may go
    // on (saved or discarded), false after Cancel or a failed save.
    bool MayReplace();
    // After New: no file, and the circuit as it stands counts as saved.
    void StartNew();
    // Whether there is something Save would keep that would otherwise be lost.
    bool HasUnsavedChanges() const;
    // Replaces the circuit by a copy left by a run that ended abnormally, as one undoable step;
    // fileName is the circuit file it was a copy of ("" for none).
    void RestoreAutosaved(const format::CircuitDocument& document, const QString& fileName);
    // The circuit file shown in the title ("" for none).
    QString FileName() const { return CurrentFile; }

private:
    void UpdateTitle();
    // Undo and redo across New take the circuit back to its file, or off it again.
    void FollowHistory(int index);

    QWidget* Window;
    UndoHistory* History;
    RecentFiles* Recent;
    QString CurrentFile;
    int ShownIndex = 0; // the history's index the circuit was last seen at
};
