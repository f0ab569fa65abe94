// TForm2, the element dialog: creates a block or edits one, its name, its prototype model and the
// model's parameters, with a hint describing the prototype under the mouse in the dropped list.
#include "dialogs/element_dialog.h"

#include "common/library_text.h"
#include "common/simulation_context.h"
#include "dialogs/combo_item_hint.h"
#include "dialogs/dialog_frame.h"
#include "dialogs/parameter_rows.h"
#include "model/circuit_capture.h"
#include "model/graphic_element.h"
#include "platform/bring_to_front.h"
#include "platform/message_box.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolTip>

// The dialog edits a live block: StartDialog records how the block looks, the name and prototype
// fields change it while the user types or picks, and Ok or Cancel settles the result. Ok checks
// the name and prototype, brings the library in line and applies the parameter rows; Cancel
// deletes a new block or restores an old one from the texts recorded at the opening. EditedElement
// ties the handlers together, and nil means there is no block to act on. Separately, eventFilter
// follows the open prototype list and passes mouse moves to TrackComboHint, which feeds the hint
// window.
TForm2* Form2 = nullptr;

namespace {
// Places of the first row's label and editor; ParameterRows::Build shifts both down by RowStep for
// each further row.
const RowPlaces ElementRowPlaces{QRect(2, 99, 75, 20), QRect(75, 96, 75, 20)};
constexpr int ButtonsTop = 98;     // with no rows
constexpr int PlaceholderRows = 3; // the room the "Select prototype" label takes

// Hands the widget back with its own type, so creating and naming fit in one expression. The names
// matter at run time: TrackComboHint puts the focused widget's name into the hint's key.
template <typename Widget> Widget* Named(Widget* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// The item view of a combo box's drop-down list that holds widget, if any.
QAbstractItemView* DropDownListOf(QWidget* widget)
{
    // The widget under the mouse is usually the view's viewport, so the search climbs the parents.
    // The first item view met decides: one outside a combo box's popup gives nil. Qt's popup class
    // is private, hence the test by class name.
    for (; widget; widget = widget->parentWidget()) {
        if (auto* view = qobject_cast<QAbstractItemView*>(widget))
            return view->window()->inherits("QComboBoxPrivateContainer") ? view : nullptr;
    }
    return nullptr;
}
// The block other than `edited` that bears the name, or nil.
const TgraphicElement* OtherBlockNamed(const QString& name, const TgraphicElement* edited)
{
    // The edited block is skipped by address, so keeping its own name is no clash. The comparison
    // is exact, letter case included.
    for (const TgraphicElement* block : Elements)
        if (block != edited && block->GetName() == name)
            return block;
    return nullptr;
}

} // namespace

TForm2::TForm2(platform::Bitmap& canvas, QWidget* parent) : QDialog(parent), Canvas(canvas)
{
    MakeFixedDialog(this);
    setWindowTitle(QStringLiteral("Create new element"));

    Label1 = Named(new QLabel(QStringLiteral("Name of Element"), this), "Label1");
    Label1->move(0, 0);
    Label1->adjustSize();
    Edit1 = Named(new QLineEdit(this), "Edit1");
    Edit1->setGeometry(0, 16, 145, 21);
    Edit1->setMaxLength(MaxNameLength);
    Label2 = Named(new QLabel(QStringLiteral("Prototype of Element"), this), "Label2");
    Label2->move(0, 40);
    Label2->adjustSize();
    ComboBox1 = Named(new QComboBox(this), "ComboBox1");
    ComboBox1->setEditable(true);
    // Enter in the editable field must not add the typed text to the list: such an item would
    // carry no prototype handle.
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    ComboBox1->setGeometry(0, 56, 145, ComboBox1->sizeHint().height());
    Label3 = Named(new QLabel(QStringLiteral("Parameters of Element"), this), "Label3");
    Label3->move(0, 80);
    Label3->adjustSize();
    Button2 = AddDialogButton(this, "Button2", QStringLiteral("Cancel"), {0, 184});
    Button1 = AddDialogButton(this, "Button1", QStringLiteral("Ok"), {83, 184});
    // The chain runs Ok, Cancel, name, prototype; Build later hangs the parameter editors on
    // behind ComboBox1.
    setTabOrder(Button1, Button2);
    setTabOrder(Button2, Edit1);
    setTabOrder(Edit1, ComboBox1);
    setFixedSize(150, 213);
    move(218, 220);

    Params = new ParameterRows(this, true);
    connect(Edit1, &QLineEdit::textChanged, this, &TForm2::Edit1Change);
    // textEdited and activated come only from the user, so StartDialog can fill the field without
    // switching the block's prototype. Edit1's textChanged, by contrast, also fires on setText.
    connect(ComboBox1->lineEdit(), &QLineEdit::textEdited, this, &TForm2::ComboBox1Change);
    connect(ComboBox1, &QComboBox::activated, this, &TForm2::ComboBox1Change);
    connect(Button1, &QPushButton::clicked, this, &TForm2::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm2::Button2Click);
    FormCreate();
}

void TForm2::FormCreate()
{
    // Needs the library context to be open already. A nil predecessor asks for the first prototype
    // and a nil result ends the list; the handle is kept as the item's data, from which
    // TrackComboHint gets the description.
    VUMHandle prototypes = VUMFindProperty(RootObject, "prototypeModels");
    for (VUMHandle prototype = VUMGetObjects(prototypes, nullptr); prototype;
         prototype = VUMGetObjects(prototypes, prototype))
        ComboBox1->addItem(LibraryText(VUMGetName(prototype)),
                           QVariant::fromValue(reinterpret_cast<quintptr>(prototype)));
    ComboBox1->setCurrentIndex(-1);
    ComboBox1->setEditText(QStringLiteral("(select form list)"));

    // The drop-down list's popup shows, hides and reports the mouse moves over it.
    QAbstractItemView* list = ComboBox1->view();
    list->window()->installEventFilter(this);
    list->window()->setMouseTracking(true); // moves off the list reach the popup too
    list->viewport()->installEventFilter(this);
    connect(ComboBox1, &QComboBox::activated, this, &TForm2::ComboCloseHint);

    ItemHint = new TComboItemHint(this);
}

void TForm2::StartDialog(int x, int y, TgraphicElement* element)
{
    IsNewElement = false;
    platform::BringToFront(this);
    EditedElement = element;
    // Both records are taken before anything in the dialog can alter the block.
    OpeningState = element ? CaptureBlock(*element) : format::CircuitBlock();
    OpeningReferrers = element ? AssignmentsNaming(*element) : std::string();
    if (!element) {
        OldName = UniqueElementName(QStringLiteral("New"));
        OldModelName.clear();
        // The new block joins Elements at once, so it belongs to the circuit while the dialog is
        // open; Cancel has to take it out again.
        EditedElement = new TgraphicElement(OldName, 1, 1, QString());
        EditedElement->PlaceAt(Canvas, Point{x, y});
        Elements.push_back(EditedElement);
        IsNewElement = true;
        setWindowTitle(QStringLiteral("Create new element"));
        ComboBox1->setCurrentIndex(-1);
        ComboBox1->setEditText(QString());
    } else {
        OldName = element->GetName();
        setWindowTitle(QStringLiteral("Element properties"));
        // Letter case is ignored; a model missing from the list gives -1 and leaves the field
        // empty.
        const int item = ComboBox1->findText(element->GetModelName(), Qt::MatchFixedString);
        ComboBox1->setCurrentIndex(item);
        if (item < 0)
            ComboBox1->setEditText(QString());
        OldModelName = element->GetModelName();
    }
    // This can run Edit1Change at once, which renames EditedElement. That pointer must therefore
    // already be the block being opened, or the one edited before would get this name.
    Edit1->setText(OldName);
    emit CircuitChanged();
    BuildParameterEditors();
    // Must follow BuildParameterEditors, which empties the rows' undo text and refills it for the
    // current model.
    OpeningUndoDefinitions = Params->UndoDefinitions;
}

void TForm2::ElementRemoved(TgraphicElement* element)
{
    // The nil test keeps a nil argument from matching when no block is being edited. The pointer
    // stays set after Ok has hidden the dialog, so a later removal still clears it here.
    if (!element || element != EditedElement)
        return;
    // The rows name the block's library parameters: none of them may be applied any more.
    Params->Clear();
    EditedElement = nullptr;
    IsNewElement = false;
    OpeningUndoDefinitions.clear();
    ComboBox1->hidePopup();
    EndTracking();
    hide();
}

void TForm2::BuildParameterEditors()
{
    int rows = PlaceholderRows;
    if (EditedElement && EditedElement->GetSimElement()) {
        rows =
            Params->Build(VUMGetModel(EditedElement->GetSimElement()), ElementRowPlaces, ComboBox1);
    } else {
        Params->Clear();
        auto* label = new QLabel(QStringLiteral("Select prototype"), this);
        QFont italic = label->font();
        italic.setItalic(true);
        label->setFont(italic);
        label->setGeometry(30, 119, 75, 20);
        label->adjustSize();
        label->show();
        // Handing the label to Params lets the next Clear delete it. It has no editor beside it,
        // so Ok finds no row to apply.
        Params->Labels.append(label);
    }
    // With two rows, for example, the buttons land at 98 + 2 * RowStep; the placeholder counts as
    // three rows.
    ShowWithButtonsBelowRows(this, Button1, Button2, ButtonsTop, rows);
}

void TForm2::RefreshParameterLabels()
{
    if (EditedElement && EditedElement->GetSimElement())
        Params->RefreshLabels(VUMGetModel(EditedElement->GetSimElement()));
}

void TForm2::ApplyElementParameter(int row)
{
    Params->Apply(row);
}

void TForm2::Edit1Change()
{
    if (!EditedElement)
        return;
    EditedElement->Setup(Edit1->text(), 1, 1, QString());
    emit CircuitChanged();
}

int TForm2::SelectedPrototype() const
{
    // Looks up the visible text rather than the current index, which may lag behind typing. The
    // whole text must match, letter case aside: "abc" finds "ABC" but "ab" does not, giving -1.
    return ComboBox1->findText(ComboBox1->currentText(), Qt::MatchFixedString);
}

void TForm2::ComboBox1Change()
{
    // Runs on each edit of the text, so an unfinished name is passed over silently; only Ok
    // complains about it.
    const int item = SelectedPrototype();
    if (!EditedElement || item < 0)
        return;
    // The library would be asked for an element named " ", the blank an empty name is drawn as.
    if (Edit1->text().isEmpty()) {
        platform::ShowMessage(this,
                              QStringLiteral("Please enter a name before choosing a prototype."),
                              QStringLiteral("Error"));
        Edit1->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (const QString name = Edit1->text().left(MaxNameLength);
        OtherBlockNamed(name, EditedElement)) {
        RefuseTakenName(name);
        return;
    }
    // Takes the name from the list, not from the field, so the model gets the library's letter
    // case.
    EditedElement->SetModel(ComboBox1->itemText(item));
    if (EditedElement->GetSimElement())
        BuildParameterEditors();
}

void TForm2::Button1Click()
{
    if (!EditedElement) {
        hide();
        return;
    }
    if (Edit1->text().isEmpty()) {
        platform::ShowMessage(this, QStringLiteral("Please enter a name."),
                              QStringLiteral("Error"));
        return;
    }
    const int item = SelectedPrototype();
    if (item < 0) {
        platform::ShowMessage(this, QStringLiteral("Please select a prototype."),
                              QStringLiteral("Error"));
        return;
    }
    const QString name = Edit1->text().left(MaxNameLength);
    // A holder with a library element passes this test; the library judges that clash in the calls
    // below.
    if (const TgraphicElement* holder = OtherBlockNamed(name, EditedElement);
        holder && !holder->GetSimElement()) {
        // The library knows only blocks with a prototype, so this clash is refused here.
        RefuseTakenName(name);
        return;
    }
    // The library is asked first, so a refusal leaves RefuseName a valid old name to put back.
    if (VUMHandle simElement = EditedElement->GetSimElement()) {
        if (!VUMChangeName(simElement, name.toUtf8().constData())) {
            RefuseName(simElement);
            return;
        }
    }
    // The name is set before the model because SetModel may create the library element under it.
    EditedElement->Setup(Edit1->text(), 1, 1, QString());
    EditedElement->SetModel(ComboBox1->itemText(item));
    if (!EditedElement->GetSimElement()) {
        // The library refused to create the element under this name and said why: the name is
        // to be corrected, and no block may bear another's.
        Edit1->setFocus(Qt::OtherFocusReason);
        Edit1->selectAll();
        return;
    }
    // Apply takes the target of its assignment from the row's label, so the captions must be
    // current before the rows are sent.
    RefreshParameterLabels();
    // Apply reports no result: a refused row shows its message and returns to its default, and the
    // loop goes on to the next. The count is read anew each time.
    for (int row = 0; row < Params->Editors.size(); ++row)
        ApplyElementParameter(row);
    hide();
    emit CircuitChanged();
    emit ElementAccepted(EditedElement, IsNewElement, OpeningState);
}

void TForm2::RefuseName(VUMHandle simElement)
{
    // The message is fetched before any further library call.
    platform::ShowMessage(this, LibraryText(VUMGetLastErrorMessage()),
                          QStringLiteral("Error when setting parameter"));
    // The block goes back to the name the library kept; the refused one stays in the field to
    // be corrected.
    EditedElement->Setup(LibraryText(VUMGetName(simElement)), 1, 1, QString());
    emit CircuitChanged();
    Edit1->setFocus(Qt::OtherFocusReason);
    Edit1->selectAll();
}

void TForm2::RefuseTakenName(const QString& name)
{
    platform::ShowMessage(this, QStringLiteral("Another block is already named \"%1\".").arg(name),
                          QStringLiteral("Error"));
    Edit1->setFocus(Qt::OtherFocusReason);
    Edit1->selectAll();
}

void TForm2::Button2Click()
{
    if (EditedElement && IsNewElement) {
        Params->Clear(); // the rows die with the block's library element
        // Leaves the list before the delete, so Elements never holds a dangling pointer.
        TakeOutOfElements(EditedElement);
        delete EditedElement;
        EditedElement = nullptr;
    } else if (EditedElement) {
        // The order is name, model, parameters, then the expressions of others: each step refers
        // to what the earlier ones restored.
        EditedElement->Setup(OldName, 1, 1, QString());
        if (OldModelName.isEmpty()) {
            // The block had no prototype: it gets none again, without asking the library for a
            // model without a name.
            if (VUMHandle simElement = EditedElement->GetSimElement())
                VUMDestroyElement(Simulator, simElement);
            EditedElement->DetachSimElement();
            EditedElement->ModelName.clear();
        } else {
            EditedElement->SetModel(OldModelName);
        }
        VUMSetParameter(Simulator, OpeningUndoDefinitions.toUtf8().constData());
        ApplyAssignments(OpeningReferrers);
    }
    hide();
    emit CircuitChanged();
}

void TForm2::ComboDropDown()
{
    Tracking = true;
}

void TForm2::ComboCloseHint()
{
    // If a choice is reported while the list is still open, the popup's Hide event ends the
    // tracking instead.
    if (ComboBox1->view()->isVisible())
        return;
    EndTracking();
}

void TForm2::EndTracking()
{
    Tracking = false;
    QToolTip::hideText();
    ItemHint->hide();
}

void TForm2::TrackComboHint(QPoint cursor)
{
    // Off our windows there is no drop-down list either: the hint goes.
    QAbstractItemView* list = DropDownListOf(QApplication::widgetAt(cursor));
    if (!list) {
        QToolTip::hideText();
        ItemHint->hide();
        return;
    }
    const QPoint local = list->viewport()->mapFromGlobal(cursor);
    const QModelIndex index = list->indexAt(local);
    // Inside the popup but on no item, the present hint simply stays.
    if (!list->viewport()->rect().contains(local) || !index.isValid())
        return;
    const QString text = index.data(Qt::DisplayRole).toString();
    const int item = ComboBox1->findText(text, Qt::MatchFixedString);
    const QString description =
        item < 0 ? QString()
                 : LibraryText(VUMGetShortDescription(
                       reinterpret_cast<VUMHandle>(ComboBox1->itemData(item).value<quintptr>())));
    const QWidget* focused = focusWidget();
    // The key joins focus and item, such as "ComboBox1abc" for item "abc". Moves within one item
    // keep the key, so the hint neither flickers nor follows the mouse.
    ItemHint->ShowItemHint((focused ? focused->objectName() : QString()) + text, description,
                           cursor);
}

bool TForm2::eventFilter(QObject* watched, QEvent* event)
{
    QAbstractItemView* list = ComboBox1->view();
    if (watched == list->window() && event->type() == QEvent::Show)
        ComboDropDown();
    else if (watched == list->window() && event->type() == QEvent::Hide)
        EndTracking(); // the hint serves only while the list is open
    else if (Tracking && event->type() == QEvent::MouseMove)
        TrackComboHint(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
    // The events are only observed; the combo box still has to handle them.
    return false;
}
