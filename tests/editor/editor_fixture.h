// Fixture of the editor tests: the main window shown on the offscreen platform, helpers to
// make blocks and wires the way the editor does and to drive the mouse with real Qt events.
#pragma once

#include "editor/main_window.h"
#include "editor/mouse_state.h"
#include "model/connection.h"
#include "model/graphic_element.h"
#include "support/event_wait.h"
#include "support/windows_fixture.h"

#include <QTest>

class EditorTest : public WindowsTest
{
protected:
    void SetUp() override
    {
        WindowsTest::SetUp();
        Form1->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Form1, EventWaitLimit));
    }

    // A block centred on `at` and drawn into the background, as the element dialog makes it.
    TgraphicElement* Block(const QString& name, Point at, const QString& model = "")
    {
        auto* block = new TgraphicElement(name, 1, 1, model);
        Elements.push_back(block);
        block->PlaceAt(*BackgroundBitmap, at);
        Form1->FullRefresh();
        return block;
    }

    Tconnection* Wire(TgraphicElement* from, TgraphicElement* to)
    {
        auto* wire = new Tconnection;
        wire->Connect(from->OutputPort(0), to->InputPort(0));
        Connections.push_back(wire);
        Form1->FullRefresh();
        return wire;
    }

    static QPoint At(Point p) { return QPoint(p.x, p.y); }
    static Point Body(const TgraphicElement* block)
    {
        return {(block->Left + block->Right) / 2, (block->Top + block->Bottom) / 2};
    }
    static Point PortAt(Tport* port) { return port->GetPosition(); }

    void Press(Point p, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mousePress(Form1->PaintBox1, button, Qt::NoModifier, At(p));
    }
    void Move(Point p) { QTest::mouseMove(Form1->PaintBox1, At(p)); }
    void Release(Point p, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseRelease(Form1->PaintBox1, button, Qt::NoModifier, At(p));
    }
    // Press, move and release: a complete drag with real events.
    void Drag(Point from, Point to)
    {
        Press(from);
        Move({(from.x + to.x) / 2, (from.y + to.y) / 2});
        Move(to);
        Release(to);
    }
};
