// The main window: creation (simulation context, then canvas), menus, destruction.
#include "editor/main_window.h"

#include "common/simulation_context.h"
#include "editor/autosave.h"
#include "editor/block_removal.h"
#include "editor/document.h"
#include "editor/mouse_state.h"
#include "editor/undo_history.h"
#include "editor/window_menu.h"
#include "model/connection.h"
#include "model/graphic_element.h"
#include "platform/canvas_area.h"
#include "simulation/calculation.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QStatusBar>
#include <QUndoStack>

// Builds the circuit editor's main window and takes it down again. The constructor makes the undo
// history first, because the document and the Edit menu attach to it, then the canvas, menus and
// status bar, and lets FormCreate open the simulation context and make the bitmaps before the
// paint, resize and mouse handlers are set. Menu actions call the window's command methods through
// signals, and the undo stack's signals come back to enable and caption Undo and Redo. On
// destruction those signals are cut first, then the autosave, the simulation context, the blocks
// and the bitmaps go, in that order.
TForm1* Form1 = nullptr;

namespace {

QAction* AddItem(QMenu* menu, const char* name, const QString& caption)
{
    QAction* action = menu->addAction(caption);
    // The object name stays fixed while a caption may change, as those of Undo and Redo do, so
    // findChild can still reach the item.
    action->setObjectName(name);
    return action;
}

QAction* AddSeparator(QMenu* menu, const char* name)
{
    QAction* action = menu->addSeparator();
    action->setObjectName(name);
    return action;
}

} // namespace

TForm1::TForm1(QWidget* parent) : QMainWindow(parent)
{
    setObjectName("Form1");
    setWindowTitle("Circuit");
    QFont windowFont("MS Sans Serif");
    // 8 * 96 / 72 is 10.67, rounded to 11. A size in pixels does not follow the screen's dpi as
    // one in points would.
    windowFont.setPixelSize(11); // 8 points at 96 dpi
    setFont(windowFont);

    // Has to exist before CreateMenus, which passes it to the Document and connects Undo and Redo
    // to its stack.
    History = new UndoHistory(this);
    PaintBox1 = new platform::PaintBox(this);
    PaintBox1->setObjectName("PaintBox1");
    // The canvas scrolls when blocks lie beyond the window; while they fit it is the client area.
    auto* canvasArea = new platform::CanvasArea(PaintBox1, this);
    canvasArea->ContentExtent = ElementsExtent;
    canvasArea->ViewChanged = [this] { CanvasViewChanged(); };
    setCentralWidget(canvasArea);
    CreateMenus();
    CreateStatusBar();
    // The canvas between the menu bar and the status bar is 697 x 242 at start.
    PaintBox1->resize(697, 242);
    // The bars take their height from the window, so it is added to the canvas's 242. Size hints
    // serve here because the bars have not been laid out yet.
    resize(697, 242 + menuBar()->sizeHint().height() + statusBar()->sizeHint().height());

    // The bitmaps take the canvas size set above. The handlers below are set only afterwards, so
    // none of them can run before the bitmaps exist.
    FormCreate();

    PaintBox1->OnPaint = [this] { PaintBox1Paint(); };
    PaintBox1->OnResize = [this] { FormResize(); };
    PaintBox1->OnMouseDown = [this](Qt::MouseButton b, Qt::KeyboardModifiers s, int x, int y) {
        PaintBox1MouseDown(b, s, x, y);
    };
    PaintBox1->OnMouseMove = [this](Qt::KeyboardModifiers s, int x, int y) {
        PaintBox1MouseMove(s, x, y);
    };
    PaintBox1->OnMouseUp = [this](Qt::MouseButton b, Qt::KeyboardModifiers s, int x, int y) {
        PaintBox1MouseUp(b, s, x, y);
    };
}

TForm1::~TForm1()
{
    // The undo stack, a child of History, clears itself after this window's own part is gone:
    // none of its signals may reach the window or the document then.
    History->Steps()->disconnect();
    // Runs while the window's child objects still exist; the base class deletes those after this
    // body has ended.
    FormDestroy();
}

void TForm1::CreateMenus()
{
    File1 = menuBar()->addMenu("&File");
    File1->setObjectName("File1");
    New1 = AddItem(File1, "New1", "&New");
    // Items appear in the order they are added, so this call has to stand between New and the
    // separator N5.
    CreateFileItems();
    N5 = AddSeparator(File1, "N5");
    Open1 = AddItem(File1, "Open1", "Open &instrument file...");
    Openborelist1 = AddItem(File1, "Openborelist1", "Open &bore list...");
    N7 = AddSeparator(File1, "N7");
    Exit1 = AddItem(File1, "Exit1", "E&xit");
    CreateEditMenu();
    CreateInstrumentMenu();
    Options1 = menuBar()->addMenu("&Options");
    Options1->setObjectName("Options1");
    SnaptoGrid1 = AddItem(Options1, "SnaptoGrid1", "&Snap to grid");
    SnaptoGrid1->setCheckable(true);
    Window1 = AddWindowMenu(menuBar());
    Help1 = menuBar()->addMenu("&Help");
    Help1->setObjectName("Help1");
    About1 = AddItem(Help1, "About1", "&About...");
    // Outside the canvas the window always shows the arrow, whatever the canvas last set.
    menuBar()->setCursor(Qt::ArrowCursor);

    paintboxPopup = new QMenu(this);
    paintboxPopup->setObjectName("paintboxPopup");
    AddElement1 = AddItem(paintboxPopup, "AddElement1", "Add Element");
    N3 = AddSeparator(paintboxPopup, "N3");
    Simulator1 = AddItem(paintboxPopup, "Simulator1", "Simulator properties");
    N4 = AddSeparator(paintboxPopup, "N4");
    Simulatorproperties1 = AddItem(paintboxPopup, "Simulatorproperties1", "Remove all");

    elementPopup = new QMenu(this);
    elementPopup->setObjectName("elementPopup");
    Properties1 = AddItem(elementPopup, "Properties1", "Properties");
    N1 = AddSeparator(elementPopup, "N1");
    CalcImpedance = AddItem(elementPopup, "CalcImpedance", "Calculate Impedance");
    Simulatorproperties3 = AddItem(elementPopup, "Simulatorproperties3", "Simulator properties");
    N2 = AddSeparator(elementPopup, "N2");
    RemoveElement1 = AddItem(elementPopup, "RemoveElement1", "Remove Element");
    Removeall1 = AddItem(elementPopup, "Removeall1", "Remove all");

    // The two popups share handlers: both "Simulator properties" items run Simulator1Click and
    // both "Remove all" items run RemoveAllClick. Simulatorproperties1 is one of the latter,
    // whatever its name suggests. Items missing here are connected where they are made.
    const std::pair<QAction*, void (TForm1::*)()> commands[] = {
        {New1, &TForm1::New1Click},
        {Open1, &TForm1::Open1Click},
        {Openborelist1, &TForm1::Openborelist1Click},
        {Exit1, &TForm1::Exit1Click},
        {About1, &TForm1::About1Click},
        {AddElement1, &TForm1::AddElement1Click},
        {Simulator1, &TForm1::Simulator1Click},
        {Simulatorproperties1, &TForm1::RemoveAllClick},
        {Properties1, &TForm1::Properties1Click},
        {CalcImpedance, &TForm1::CalcImpedanceClick},
        {Simulatorproperties3, &TForm1::Simulator1Click},
        {RemoveElement1, &TForm1::RemoveElement1Click},
        {Removeall1, &TForm1::RemoveAllClick},
    };
    for (const auto& [action, command] : commands)
        connect(action, &QAction::triggered, this, command);
    // The items have no shortcut keys of their own; the window answers these for them.
    New1->setStatusTip(QStringLiteral("Start an empty circuit (Ctrl+N)"));
    Exit1->setStatusTip(QStringLiteral("End Kalvori (Ctrl+Q)"));
    new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_N), this, this, &TForm1::New1Click);
    // With the application context Ctrl+Q works from the program's other windows too, while Ctrl+N
    // keeps the default context and needs this window to be active.
    new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), this, this, &TForm1::Exit1Click,
                  Qt::ApplicationShortcut);
    // Qt inverts a checkable item's mark before `triggered`; the command inverts it itself.
    connect(SnaptoGrid1, &QAction::triggered, this, [this](bool checked) {
        // A click on the unmarked item arrives with checked true. Setting it back to false lets
        // SnaptoGrid1Click read the old mark, turn it to true and record the step; without this
        // line the click would end where it began. setChecked does not emit triggered, so this
        // does not call itself.
        SnaptoGrid1->setChecked(!checked);
        SnaptoGrid1Click();
    });
}

void TForm1::CreateFileItems()
{
    OpenCircuit1 = AddItem(File1, "OpenCircuit1", "&Open...");
    OpenCircuit1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    Recentfiles1 = File1->addMenu("&Recent files");
    Recentfiles1->setObjectName("Recentfiles1");
    Save1 = AddItem(File1, "Save1", "&Save");
    Save1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    SaveAs1 = AddItem(File1, "SaveAs1", "Save &As...");
    SaveAs1->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    connect(OpenCircuit1, &QAction::triggered, this, &TForm1::OpenCircuit1Click);
    connect(Save1, &QAction::triggered, this, &TForm1::Save1Click);
    connect(SaveAs1, &QAction::triggered, this, &TForm1::SaveAs1Click);
    // Needs the recent files submenu made above, and must itself be there before FormCreate, which
    // hands Doc to the autosave.
    Doc = new Document(this, History, Recentfiles1);
}

void TForm1::CreateEditMenu()
{
    Edit1 = menuBar()->addMenu("&Edit");
    Edit1->setObjectName("Edit1");
    Undo1 = AddItem(Edit1, "Undo1", "&Undo");
    Undo1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    Redo1 = AddItem(Edit1, "Redo1", "&Redo");
    Redo1->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
    // The stack signals changes only, and it starts empty, so no signal would come to disable the
    // two items at the start.
    Undo1->setEnabled(false);
    Redo1->setEnabled(false);
    AddSeparator(Edit1, "N8");
    DuplicateBlock1 = AddItem(Edit1, "DuplicateBlock1", "&Duplicate Block");
    DuplicateBlock1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    DuplicateBlock1->setStatusTip(QStringLiteral("A copy of the block under the pointer"));
    RemoveBlock1 = AddItem(Edit1, "RemoveBlock1", "Re&move Block");
    RemoveBlock1->setShortcut(QKeySequence(Qt::Key_Delete));
    RemoveBlock1->setStatusTip(QStringLiteral("Remove the block under the pointer"));
    // Both stay disabled until ShowBlockUnderPointer finds a block for them to act on.
    DuplicateBlock1->setEnabled(false);
    RemoveBlock1->setEnabled(false);
    connect(DuplicateBlock1, &QAction::triggered, this, &TForm1::DuplicateBlock1Click);
    connect(RemoveBlock1, &QAction::triggered, this, &TForm1::RemoveBlock1Click);
    connect(Undo1, &QAction::triggered, this, &TForm1::Undo1Click);
    connect(Redo1, &QAction::triggered, this, &TForm1::Redo1Click);
    const QUndoStack* steps = History->Steps();
    connect(steps, &QUndoStack::canUndoChanged, Undo1, &QAction::setEnabled);
    connect(steps, &QUndoStack::canRedoChanged, Redo1, &QAction::setEnabled);
    connect(steps, &QUndoStack::undoTextChanged, this, [this](const QString& step) {
        // A step called "Remove Block" makes the caption "&Undo Remove Block". The text is empty
        // when nothing is left to undo, and the plain caption returns.
        Undo1->setText(step.isEmpty() ? QString("&Undo") : "&Undo " + step);
    });
    connect(steps, &QUndoStack::redoTextChanged, this, [this](const QString& step) {
        Redo1->setText(step.isEmpty() ? QString("&Redo") : "&Redo " + step);
    });
}

void TForm1::CreateStatusBar()
{
    statusBar()->setObjectName("StatusBar1");
    PointerBlockLabel = new QLabel(statusBar());
    PointerBlockLabel->setObjectName("PointerBlockLabel");
    // Stretch 1 gives the label the free width of the bar. Added as a normal widget, it is covered
    // while a menu item's status tip shows and comes back afterwards.
    statusBar()->addWidget(PointerBlockLabel, 1);
    statusBar()->setCursor(Qt::ArrowCursor);
}

void TForm1::CreateInstrumentMenu()
{
    Instrument1 = menuBar()->addMenu("&Instrument");
    Instrument1->setObjectName("Instrument1");
    Bore1 = AddItem(Instrument1, "Bore1", "&Bore...");
    Fingerings1 = AddItem(Instrument1, "Fingerings1", "&Fingerings...");
    connect(Bore1, &QAction::triggered, this, &TForm1::Bore1Click);
    connect(Fingerings1, &QAction::triggered, this, &TForm1::Fingerings1Click);
}

void TForm1::FormCreate()
{
    // Paired with CloseSimulationContext in FormDestroy; the calculation's progress is reported
    // through the callback given here.
    OpenSimulationContext(ProgressCallback);
    Connections.clear();
    BackgroundBitmap = new platform::Bitmap(PaintBox1->width(), PaintBox1->height());
    ScreenBitmap = new platform::Bitmap(PaintBox1->width(), PaintBox1->height());
    for (platform::Bitmap* bitmap : {BackgroundBitmap, ScreenBitmap})
        bitmap->KeepOnly(PaintBox1->KeptArea());
    // Has to be set before ComposeScreen below, which would otherwise draw a snap marker left at
    // an old place.
    MarkerPoint = {-1, -1};
    Elements.clear();
    SnapToGrid = false; // mirrors the new, unchecked menu item
    DragMode = dmNone;
    CurrentElement = nullptr;
    PendingConnection = nullptr;
    // The background comes first because ComposeScreen builds the screen picture from it; nullptr
    // leaves no block out.
    DrawBackground(nullptr);
    ComposeScreen();
    // Takes the undo stack and Doc, so it can only be made once the constructor has created
    // History and the menus.
    Autosaver = new Autosave(History->Steps(), Doc, this);
}

void TForm1::FormDestroy()
{
    // A clean end: the copy kept against a crash goes.
    delete Autosaver;
    Autosaver = nullptr;
    // The paint box outlives this method, so a late paint or resize must not reach handlers that
    // work with the bitmaps deleted below.
    PaintBox1->OnPaint = nullptr;
    PaintBox1->OnResize = nullptr;
    CloseSimulationContext();
    // The blocks' library elements died with the simulator; only their memory is left to free.
    for (TgraphicElement* element : Elements)
        element->DetachSimElement();
    // Only after the loop above: a block still attached would refer to a library element that went
    // with the simulation context.
    RemoveAll();
    delete ScreenBitmap;
    // The bitmap pointers are globals that outlive the window, so they are cleared rather than
    // left pointing at freed memory.
    ScreenBitmap = nullptr;
    delete BackgroundBitmap;
    BackgroundBitmap = nullptr;
}

void TForm1::closeEvent(QCloseEvent* event)
{
    // Exit1Click only calls close(), so the menu item, Ctrl+Q and the window's own close button
    // all meet this question. After Cancel or a failed save the event is ignored, and the window
    // stays open with the circuit intact.
    if (!Doc->MayReplace()) {
        event->ignore();
        return;
    }
    // Closing the main window ends the run, whatever other windows are open.
    event->accept();
    QCoreApplication::quit();
}
