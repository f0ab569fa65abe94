// The main window: the circuit canvas, its menus and the editor's commands.
#pragma once

#include "platform/bitmap.h"
#include "platform/paint_box.h"
#include "platform/point.h"

#include <QMainWindow>
#include <cstdint>

class Autosave;
class Document;
class QAction;
class QLabel;
class QMenu;
class TgraphicElement;
class UndoHistory;
struct HitResult;

class TForm1 : public QMainWindow
{
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // Menu commands.
    void New1Click();
    void Open1Click();
    void Openborelist1Click();
    void Exit1Click();
    void SnaptoGrid1Click();
    // The mark of SnaptoGrid1 and SnapToGrid together, recording nothing.
    void SetSnapToGrid(bool on);
    void About1Click();
    void AddElement1Click();
    void Properties1Click();
    void Simulator1Click();
    void CalcImpedanceClick();
    void RemoveElement1Click();
    // "Remove all" of both popups: an undoable step that keeps the file.
    void RemoveAllClick();
    // The Edit menu and the circuit files, handed to History and Doc; the file commands answer
    // whether they went through.
    void Undo1Click();
    void Redo1Click();
    bool OpenCircuit1Click();
    bool Save1Click();
    bool SaveAs1Click();
    // On the block under the pointer: a copy with its prototype and parameters, and its removal,
    // each an undoable step.
    void DuplicateBlock1Click();
    void RemoveBlock1Click();
    // The Instrument menu.
    void Bore1Click();
    void Fingerings1Click();

    // The canvas.
    void PaintBox1MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void PaintBox1MouseMove(Qt::KeyboardModifiers shift, int x, int y);
    void PaintBox1MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void PaintBox1Paint();
    void FormResize();
    // Draws the part of the canvas that came into view: the bitmaps hold that part only.
    void CanvasViewChanged();
    // Redraws BackgroundBitmap, leaving out `leftOut` (nil: nothing) and its wires.
    void DrawBackground(TgraphicElement* leftOut);
    // BackgroundBitmap plus the snap marker into ScreenBitmap.
    void ComposeScreen();
    // DrawBackground(nil), ComposeScreen, PaintBox1Paint: after every change of the circuit.
    void FullRefresh();
    // The first non-empty hit test of the blocks in list order.
    HitResult FindAt(Point p) const;
    // The block at the pointer's last place on the canvas, or whose port is there; nil if none.
    TgraphicElement* BlockUnderPointer() const;
    // Names it and its values in the status bar, and enables the items that act on it.
    void ShowBlockUnderPointer();

    platform::PaintBox* PaintBox1 = nullptr;

    QMenu* File1 = nullptr;
    QAction* New1 = nullptr;
    QAction* N5 = nullptr;
    QAction* Open1 = nullptr;
    QAction* Openborelist1 = nullptr;
    QAction* N7 = nullptr;
    QAction* Exit1 = nullptr;
    QAction* OpenCircuit1 = nullptr;
    QMenu* Recentfiles1 = nullptr;
    QAction* Save1 = nullptr;
    QAction* SaveAs1 = nullptr;
    QMenu* Edit1 = nullptr;
    QAction* Undo1 = nullptr;
    QAction* Redo1 = nullptr;
    QAction* DuplicateBlock1 = nullptr;
    QAction* RemoveBlock1 = nullptr;
    QMenu* Instrument1 = nullptr;
    QAction* Bore1 = nullptr;
    QAction* Fingerings1 = nullptr;
    QMenu* Options1 = nullptr;
    QAction* SnaptoGrid1 = nullptr;
    // Lists the open windows when it opens.
    QMenu* Window1 = nullptr;
    QMenu* Help1 = nullptr;
    QAction* About1 = nullptr;

    QMenu* paintboxPopup = nullptr;
    QAction* AddElement1 = nullptr;
    QAction* N3 = nullptr;
    QAction* Simulator1 = nullptr;
    QAction* N4 = nullptr;
    QAction* Simulatorproperties1 = nullptr;

    QMenu* elementPopup = nullptr;
    QAction* Properties1 = nullptr;
    QAction* N1 = nullptr;
    QAction* CalcImpedance = nullptr;
    QAction* Simulatorproperties3 = nullptr;
    QAction* N2 = nullptr;
    QAction* RemoveElement1 = nullptr;
    QAction* Removeall1 = nullptr;

    // The block under the pointer, described.
    QLabel* PointerBlockLabel = nullptr;
    // The pointer's last place on the canvas; it stays when the pointer leaves for the menus.
    Point PointerPoint{-1, -1};
    // The block the status bar describes, to describe it again only when another comes.
    const TgraphicElement* DescribedBlock = nullptr;

    // Canvas point of the last right press on empty canvas.
    int32_t PopupX = 0;
    int32_t PopupY = 0;

    // Every change of the circuit, as undo steps.
    UndoHistory* History = nullptr;
    // The circuit file shown: Open, Save, the title, the question before changes are lost.
    Document* Doc = nullptr;
    // Writes a copy of the circuit while there are unsaved changes.
    Autosave* Autosaver = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateMenus();
    void FormCreate();
    void FormDestroy();
    void CreateEditMenu();
    void CreateInstrumentMenu();
    void CreateFileItems();
    void CreateStatusBar();
};

extern TForm1* Form1;

extern platform::Bitmap* BackgroundBitmap;
extern platform::Bitmap* ScreenBitmap;
// Centre of the snap marker; x = -1 means none.
extern Point MarkerPoint;
// The block last pressed: the one dragged, or the one whose popup menu is open.
extern TgraphicElement* CurrentElement;
