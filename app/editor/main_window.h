// The main window: the circuit canvas, its menus and the editor's commands.
#pragma once

#include "platform/bitmap.h"
#include "platform/paint_box.h"
#include "platform/point.h"

#include <QMainWindow>
#include <cstdint>
#include <formats/circuit_file.h>
#include <functional>

class Autosave;
class QAction;
class QMenu;
class QUndoStack;
class TgraphicElement;
class Tconnection;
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
    void About1Click();
    void AddElement1Click();
    void Properties1Click();
    void Simulator1Click();
    void CalcImpedanceClick();
    void RemoveElement1Click();
    // "Remove all" of both popups: an undoable step that keeps the file.
    void RemoveAllClick();

    // Undo and redo; an open element or simulator dialog is cancelled first, and nothing is
    // done while the mouse drags.
    void Undo1Click();
    void Redo1Click();

    // Circuit files. Open and the recent files ask about unsaved changes first; each answers
    // whether it went through.
    bool OpenCircuit1Click();
    bool Save1Click();
    bool SaveAs1Click();
    // Reads, checks and opens the file; a refused file leaves the circuit as it is.
    bool OpenCircuitFile(const QString& fileName);
    // Writes the circuit to the file atomically; a failure is shown and changes nothing.
    bool SaveCircuitFile(const QString& fileName);
    // Asks "Save changes to ...?" when there are unsaved changes; true when the action may go
    // on (saved or discarded), false after Cancel or a failed save.
    bool MayReplaceCircuit();
    // The circuit file shown in the title ("" for none).
    QString FileName() const { return CurrentFile; }
    // Replaces the circuit by document; false, with a message and nothing changed, when the
    // library refuses it.
    bool RestoreCircuit(const format::CircuitDocument& document);
    // Replaces the circuit by a copy left by a run that ended abnormally, as one undoable step.
    void RestoreAutosaved(const format::CircuitDocument& document, const QString& fileName);
    // Records what Ok of the element dialog or the simulator dialog changed.
    void RecordElementDialog(TgraphicElement* element, bool created,
                             const format::CircuitBlock& opening);
    void RecordSettingsDialog(const QString& opening);
    // Destroys one block with its wires, closing the element dialog first when it edits it.
    void DestroyBlock(TgraphicElement* block);

    // The canvas.
    void PaintBox1MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void PaintBox1MouseMove(Qt::KeyboardModifiers shift, int x, int y);
    void PaintBox1MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void PaintBox1Paint();
    void FormResize();
    // Redraws BackgroundBitmap, leaving out `leftOut` (nil: nothing) and its wires.
    void DrawBackground(TgraphicElement* leftOut);
    // BackgroundBitmap plus the snap marker into ScreenBitmap.
    void ComposeScreen();
    // DrawBackground(nil), ComposeScreen, PaintBox1Paint: after every change of the circuit.
    void FullRefresh();
    // The first non-empty hit test of the blocks in list order.
    HitResult FindAt(Point p) const;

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
    QMenu* Options1 = nullptr;
    QAction* SnaptoGrid1 = nullptr;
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

    // Canvas point of the last right press on empty canvas.
    int32_t PopupX = 0;
    int32_t PopupY = 0;

    // Every change of the circuit; clean while the circuit is as last saved or opened.
    QUndoStack* UndoStack = nullptr;
    // Writes a copy of the circuit while there are unsaved changes.
    Autosave* Autosaver = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateMenus();
    void FormCreate();
    void FormDestroy();
    // Destroys every wire, then every block, newest first, telling the element dialog first.
    void RemoveAll();
    void CreateEditMenu();
    void CreateFileItems();
    void RebuildRecentFiles();
    void RememberRecentFile(const QString& fileName);
    void UpdateTitle();
    // Runs change, a change of the whole circuit, and records it as one undo step named text.
    void RecordWholeChange(const QString& text, const std::function<void()>& change);
    // Cancels the element and simulator dialogs when open, so that an undo step or a restored
    // circuit meets the circuit as the stack knows it.
    void CancelOpenDialogs();
    // Replaces the circuit by document. Throws format::CircuitFileError with the library's
    // reason, the circuit as it was, when the library refuses the document.
    void ReplaceCircuit(const format::CircuitDocument& document);

    QString CurrentFile;
};

extern TForm1* Form1;

extern platform::Bitmap* BackgroundBitmap;
extern platform::Bitmap* ScreenBitmap;
// Centre of the snap marker; x = -1 means none.
extern Point MarkerPoint;
// The block last pressed: the one dragged, or the one whose popup menu is open.
extern TgraphicElement* CurrentElement;
