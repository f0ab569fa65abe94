// Test fixture of the simulation suites: the shared windows fixture with a short frequency
// sweep, small drawn networks of real library elements, and a watch on a job's completion.
#pragma once

#include "common/simulation_context.h"
#include "model/connection.h"
#include "model/graphic_element.h"
#include "simulation/calculation.h"
#include "support/windows_fixture.h"
#include "worker_gate.h"

#include <QTest>

// Tells when the completion that a job's worker queued to the UI thread has been delivered: a
// queued call connected after the program's own arrives after it.
class CompletionWatch : public QObject
{
public:
    explicit CompletionWatch(Tcalculation* job)
    {
        connect(
            job, &QThread::finished, this, [this] { Delivered = true; }, Qt::QueuedConnection);
    }
    bool Delivered = false;
};

class CalculationFixture : public WindowsTest
{
protected:
    void SetUp() override
    {
        WindowsTest::SetUp();
        // A short sweep keeps every calculation quick unless a test asks for more.
        SetSimulator("LowerFrequencyLimit = 100; HigherFrequencyLimit = 1000; "
                     "FrequencyStep = 100;");
    }
    static void SetSimulator(const char* assignments)
    {
        ASSERT_NE(VUMSetParameter(Simulator, assignments), nullptr) << VUMGetLastErrorMessage();
    }
    // A block bound to a cylinder whose size depends on its place, so that the order of the
    // blocks changes the impedance.
    static TgraphicElement* AddCylinder(const QString& name)
    {
        auto* block = new TgraphicElement(name, 1, 1, "Cylinder");
        Elements.push_back(block);
        const double size = double(Elements.size());
        const QString assignments = QString("%1.length = %2; %1.radius = %3;")
                                        .arg(name)
                                        .arg(10 + 7 * size)
                                        .arg(0.3 + 0.15 * size);
        EXPECT_NE(VUMSetParameter(Simulator, assignments.toUtf8().constData()), nullptr)
            << VUMGetLastErrorMessage();
        return block;
    }
    static TgraphicElement* AddBlockWithoutModel(const QString& name)
    {
        auto* block = new TgraphicElement(name, 1, 1, "");
        Elements.push_back(block);
        return block;
    }
    static void Wire(TgraphicElement* from, TgraphicElement* to)
    {
        auto* wire = new Tconnection;
        wire->Connect(from->OutputPort(0), to->InputPort(0));
        Connections.push_back(wire);
    }
    static TgraphicElement* Block(const QString& name)
    {
        for (TgraphicElement* block : Elements)
            if (block->GetName() == name)
                return block;
        return nullptr;
    }
    static bool WaitForCalculation()
    {
        return QTest::qWaitFor([] { return !Calculation; }, 120000);
    }
};
