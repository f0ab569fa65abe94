// Fixture of the undo, file and autosave suites: a small instrument drawn on the canvas (a
// chain A -> B -> C and a free block D that A's length refers to), a short frequency sweep, and
// the circuit read back as a document and as the curve computed from a block.
#pragma once

#include "common/simulation_context.h"
#include "editor/document.h"
#include "editor/editor_fixture.h"
#include "editor/undo_history.h"
#include "model/circuit_capture.h"
#include "simulation/circuit_assembly.h"

#include <QUndoStack>
#include <tuple>
#include <vector>

class CircuitTest : public EditorTest
{
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        Assign("LowerFrequencyLimit = 100; HigherFrequencyLimit = 1000; FrequencyStep = 50");
    }

    static void Assign(const char* assignments)
    {
        ASSERT_NE(VUMSetParameter(Simulator, assignments), nullptr) << VUMGetLastErrorMessage();
    }

    // Made directly, not through the editor's commands: the history starts clean.
    void DrawInstrument()
    {
        A = Block("A", {80, 60}, "Cylinder");
        B = Block("B", {240, 60}, "Cone");
        C = Block("C", {400, 60}, "TerminationModel");
        D = Block("D", {240, 180}, "Cylinder");
        Wire(A, B);
        Wire(B, C);
        Assign("D.length = 12; D.radius = 0.7; A.length = D.length*2; A.radius = 0.7; "
               "B.length = 25; B.r1 = 0.7; B.r2 = 2.5; C.termination = Zorumski");
    }

    // "Remove Element" from the block's popup menu; its place is taken first, for the block is
    // gone once the command has run.
    void RemoveThroughMenu(TgraphicElement* block)
    {
        ChooseItem = "RemoveElement1";
        const Point at = Body(block);
        Press(at, Qt::RightButton);
        Release(at, Qt::RightButton);
    }

    static TgraphicElement* Named(const QString& name)
    {
        for (TgraphicElement* block : Elements)
            if (block->GetName() == name)
                return block;
        return nullptr;
    }

    using Curve = std::vector<std::tuple<double, double, double>>;
    // The input impedance of everything downstream of the block named start, computed by the
    // library from the circuit as it stands; empty when there is no such block.
    static Curve CurveFrom(const QString& start)
    {
        Curve curve;
        TgraphicElement* block = Named(start);
        if (!block)
            return curve;
        AssembleCircuit(block);
        const VUMHandle property = VUMInputImpedance(MainCircuit);
        EXPECT_NE(property, nullptr) << VUMGetLastErrorMessage();
        const VUMHandle value = VUMGetValue(property);
        for (int i = 0; i < VUMGetLength(value); ++i) {
            const VUMTriple point = VUMGetTriple(value, i);
            curve.emplace_back(point.frequency, point.re, point.im);
        }
        return curve;
    }

    TgraphicElement* A = nullptr;
    TgraphicElement* B = nullptr;
    TgraphicElement* C = nullptr;
    TgraphicElement* D = nullptr;
};
