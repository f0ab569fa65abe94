// A copy of the circuit kept against a crash: written every minute while there are unsaved
// changes, into the user's data folder (QStandardPaths::AppDataLocation), removed once the
// changes are saved and at a clean end. Each running program holds a lock beside its copy, so a
// copy whose lock is free was left by a run that ended abnormally.
#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>
#include <QTimer>
#include <chrono>
#include <memory>
#include <optional>

class Document;
class QUndoStack;

class Autosave : public QObject
{
    Q_OBJECT
public:
    // document: names the circuit file the copy stands for.
    Autosave(QUndoStack* history, const Document* document, QObject* parent);
    // Removes the copy: the program ends cleanly.
    ~Autosave() override;

    void SetInterval(std::chrono::milliseconds interval) { Timer.setInterval(interval); }
    // What the timer does: writes the copy when the circuit changed since the last one and is
    // not saved; removes it when the circuit is saved.
    void Tick();
    QString CopyPath() const;

    // A copy left by a run that ended abnormally.
    struct LeftOver
    {
        QString CopyPath;
        QString FileName; // the circuit file it was a copy of ("" for none)
        // The copy's lock, held from its finding to its discarding: another program started
        // while "Restore it?" is asked does not offer, restore and remove the same copy.
        std::shared_ptr<QLockFile> Lock;
    };
    static QString Folder();
    static std::optional<LeftOver> FindLeftOver();
    // Removes the left-over copy, restored or not.
    static void Discard(const LeftOver& leftOver);

private:
    void RemoveCopy();

    QUndoStack* History;
    const Document* Doc;
    QTimer Timer;
    std::unique_ptr<QLockFile> Lock;
    bool Changed = false;      // since the last copy
    bool FailureShown = false; // a failed copy is told once, not every minute
};
