// The tuning table of the circuit as it is, computed on a worker thread in a simulator of its
// own, so that the window stays responsive whatever the circuit costs. A newer request stops
// the one running: only the table of the latest circuit is ever handed out.
#pragma once

#include <QObject>
#include <QString>
#include <atomic>
#include <design/tuning_table.h>
#include <formats/circuit_file.h>
#include <optional>
#include <vector>

class QThread;

struct TuningResult
{
    std::vector<design::TuningRow> Rows;
    QString Failure; // the reason there are no rows; empty when computed
};

// The document's tuning table (its settings, blocks and fingerings), calculated from the one
// block no wire feeds, in a scratch simulator destroyed before it returns. With played, each
// fingering is also played as vum-impedance --tuning --played plays it; the playing stops, as
// the library's calculations do, once the thread's background calculation is to stop.
TuningResult ComputeTuning(const format::CircuitDocument& document, bool played = false);

class TuningCalculation : public QObject
{
    Q_OBJECT
public:
    explicit TuningCalculation(QObject* parent);
    // Stops a running calculation and waits for it: the library must outlive nothing of it.
    ~TuningCalculation() override;

    // Computes the table of document, played or not; one running is stopped and this one
    // follows it.
    void Request(format::CircuitDocument document, bool played = false);
    bool Busy() const { return Worker != nullptr; }

signals:
    // On the UI thread, for the latest request.
    void Computed(const TuningResult& result);

private:
    void StartNext();
    void WorkerFinished();

    QThread* Worker = nullptr;
    std::optional<format::CircuitDocument> Next;
    bool NextPlayed = false;
    std::atomic<bool> Stop{false};
    TuningResult Result; // written by the worker, read once it has finished
};
