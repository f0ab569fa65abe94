// The copy kept against a crash: timer, writing, finding and discarding left-over copies.
#include "editor/autosave.h"

#include "editor/document.h"
#include "editor/file_storage.h"
#include "editor/main_window.h"
#include "model/circuit_capture.h"
#include "platform/message_box.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QUndoStack>

namespace {

constexpr std::chrono::minutes DefaultInterval{1};
const QString CopyPrefix = QStringLiteral("autosave-");
const QString CopySuffix = QStringLiteral(".kalvori");
const QString LockSuffix = QStringLiteral(".lock");

// "autosave-123.kalvori" -> "autosave-123.lock": the lock of the run that writes the copy.
QString LockPathOf(const QString& copyPath)
{
    return copyPath.chopped(CopySuffix.size()) + LockSuffix;
}

// The circuit file the copy stands for is kept in a small text file beside it.
QString OriginPathOf(const QString& copyPath)
{
    return copyPath.chopped(CopySuffix.size()) + QStringLiteral(".origin");
}

} // namespace

Autosave::Autosave(QUndoStack* history, const Document* document, QObject* parent)
    : QObject(parent), History(history), Doc(document)
{
    QDir().mkpath(Folder());
    Lock = std::make_unique<QLockFile>(LockPathOf(CopyPath()));
    Lock->tryLock(0);
    connect(History, &QUndoStack::indexChanged, this, [this] { Changed = true; });
    connect(History, &QUndoStack::cleanChanged, this, [this](bool clean) {
        if (clean)
            RemoveCopy();
    });
    connect(&Timer, &QTimer::timeout, this, &Autosave::Tick);
    Timer.setInterval(DefaultInterval);
    Timer.start();
}

Autosave::~Autosave()
{
    RemoveCopy();
}

QString Autosave::Folder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QString Autosave::CopyPath() const
{
    return QDir(Folder()).filePath(
        CopyPrefix + QString::number(QCoreApplication::applicationPid()) + CopySuffix);
}

void Autosave::Tick()
{
    if (History->isClean() || !Changed)
        return;
    const QString path = CopyPath();
    if (const std::optional<QString> failure = WriteCircuitFileTo(path, CaptureCircuit())) {
        if (!FailureShown)
            platform::ShowMessage(Form1,
                                  QStringLiteral("The copy of the circuit kept against a crash "
                                                 "could not be written to %1: %2")
                                      .arg(QDir::toNativeSeparators(path), *failure),
                                  QStringLiteral("Error when keeping a copy"));
        FailureShown = true;
        return;
    }
    QFile origin(OriginPathOf(path));
    if (origin.open(QIODevice::WriteOnly))
        origin.write(Doc->FileName().toUtf8());
    Changed = false;
}

void Autosave::RemoveCopy()
{
    QFile::remove(CopyPath());
    QFile::remove(OriginPathOf(CopyPath()));
}

std::optional<Autosave::LeftOver> Autosave::FindLeftOver()
{
    const QDir folder(Folder());
    const QString own =
        CopyPrefix + QString::number(QCoreApplication::applicationPid()) + CopySuffix;
    // A lock left without a copy (a run stopped before it had changes to keep) is removed: taking
    // a stale lock and letting it go deletes it.
    for (const QString& name : folder.entryList({CopyPrefix + "*" + LockSuffix}, QDir::Files))
        if (!QFile::exists(folder.filePath(name.chopped(LockSuffix.size()) + CopySuffix)))
            QLockFile(folder.filePath(name)).tryLock(0);
    for (const QString& name : folder.entryList({CopyPrefix + "*" + CopySuffix}, QDir::Files)) {
        if (name == own)
            continue;
        const QString copyPath = folder.filePath(name);
        // A lock still held belongs to a program that is running and keeps its own copy.
        auto lock = std::make_shared<QLockFile>(LockPathOf(copyPath));
        if (!lock->tryLock(0))
            continue;
        QFile origin(OriginPathOf(copyPath));
        const QString fileName =
            origin.open(QIODevice::ReadOnly) ? QString::fromUtf8(origin.readAll()) : QString();
        return LeftOver{copyPath, fileName, lock};
    }
    return std::nullopt;
}

void Autosave::Discard(const LeftOver& leftOver)
{
    QFile::remove(leftOver.CopyPath);
    QFile::remove(OriginPathOf(leftOver.CopyPath));
    leftOver.Lock->unlock(); // which removes the lock's file
}
