// The parameter rows of a dialog: building them from a library object, applying one row with
// read-back, and the keys and focus handling of their editors.
#include "dialogs/parameter_rows.h"

#include "common/library_text.h"
#include "common/simulation_context.h"
#include "dialogs/definition_string.h"
#include "platform/message_box.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>

namespace {
constexpr int StringListDatatype = 9;
const QString SetParameterTitle = QStringLiteral("Error when setting parameter");

// A row's edit box keeps the caret where it was instead of selecting its whole text when it
// gets the focus by Tab, so a value is never replaced by the first key typed. Its hint is the
// parameter's description, and the whole value below it when the box is too narrow to show it
// ("8.00000000000000E-0001" of a bore list's cone would read "8.000000000").
class RowEdit : public QLineEdit
{
public:
    RowEdit(const QString& text, QWidget* parent) : QLineEdit(text, parent)
    {
        connect(this, &QLineEdit::textChanged, this, &RowEdit::ShowHint);
    }

    void SetHint(const QString& hint)
    {
        Hint = hint;
        ShowHint();
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QLineEdit::resizeEvent(event);
        ShowHint();
    }

protected:
    void focusInEvent(QFocusEvent* event) override
    {
        QFocusEvent plain(event->type(), Qt::OtherFocusReason);
        QLineEdit::focusInEvent(&plain);
    }

private:
    void ShowHint()
    {
        // The room for text: the box less its frame and the margins Qt keeps around the text.
        const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
        const int room = contentsRect().width() - 2 * frame - 4;
        const bool cut = fontMetrics().horizontalAdvance(text()) > room;
        setToolTip(cut && !text().isEmpty() ? Hint + QStringLiteral("\n") + text() : Hint);
    }

    QString Hint;
};
} // namespace

ParameterRows::ParameterRows(QWidget* dialog, bool allowDropDowns)
    : QObject(dialog), Dialog(dialog), AllowDropDowns(allowDropDowns)
{
}

void ParameterRows::Clear()
{
    // Last row first, editor before label; no row may be applied while it is being destroyed.
    for (int row = static_cast<int>(Labels.size()) - 1; row >= 0; --row) {
        if (row < Editors.size()) {
            Editors[row]->removeEventFilter(this);
            delete Editors[row];
        }
        delete Labels[row];
    }
    Labels.clear();
    Editors.clear();
    Defaults.clear();
    UndoDefinitions.clear();
}

int ParameterRows::Build(VUMHandle object, const RowPlaces& places, QWidget* tabAfter)
{
    Clear();
    QWidget* previous = tabAfter;
    for (VUMHandle property = VUMGetDataProperties(object, nullptr); property;
         property = VUMGetDataProperties(object, property)) {
        const char* definition = VUMGetDefinitionString(property);
        const std::optional<DefinitionString> parsed = ParseDefinitionString(definition);
        if (!parsed)
            continue;
        UndoDefinitions += LibraryText(definition) + QStringLiteral("; ");

        const int offset = RowStep * static_cast<int>(Editors.size());
        const QString hint = LibraryText(VUMGetShortDescription(property));
        QWidget* editor = CreateEditor(property, parsed->Value);
        editor->setGeometry(places.Editor.translated(0, offset));
        if (auto* edit = dynamic_cast<RowEdit*>(editor))
            edit->SetHint(hint);
        else
            editor->setToolTip(hint);
        editor->installEventFilter(this);
        QWidget::setTabOrder(previous, editor);
        previous = editor;
        editor->show();

        auto* label = new QLabel(parsed->Name, Dialog);
        label->setGeometry(places.Label.translated(0, offset));
        label->adjustSize();
        label->setToolTip(hint);
        label->stackUnder(editor); // a caption wider than its room runs on under the editor
        label->show();

        Defaults.append(parsed->Value);
        Labels.append(label);
        Editors.append(editor);
    }
    return static_cast<int>(Editors.size());
}

QWidget* ParameterRows::CreateEditor(VUMHandle property, const QString& value)
{
    VUMHandle range = VUMGetRange(property);
    if (!AllowDropDowns || !range || VUMGetDatatype(range) != StringListDatatype) {
        auto* edit = new RowEdit(value, Dialog);
        edit->setCursorPosition(0);
        return edit;
    }
    auto* list = new QComboBox(Dialog);
    list->setEditable(true);
    list->setInsertPolicy(QComboBox::NoInsert); // typed texts are values, never new items
    const int count = VUMGetLength(range);
    for (int k = 0; k < count; ++k)
        list->addItem(LibraryText(VUMGetString(range, k)));
    list->setCurrentIndex(list->findText(value, Qt::MatchFixedString)); // letter case ignored
    return list;
}

void ParameterRows::RefreshLabels(VUMHandle object)
{
    int row = 0;
    for (VUMHandle property = VUMGetDataProperties(object, nullptr);
         property && row < Editors.size(); property = VUMGetDataProperties(object, property)) {
        const std::optional<DefinitionString> parsed =
            ParseDefinitionString(VUMGetDefinitionString(property));
        if (!parsed)
            continue;
        Labels[row]->setText(parsed->Name);
        Labels[row]->adjustSize();
        ++row;
    }
}

QString ParameterRows::EditorText(int row) const
{
    if (auto* list = qobject_cast<QComboBox*>(Editors[row]))
        return list->currentText();
    return static_cast<QLineEdit*>(Editors[row])->text();
}

void ParameterRows::SetEditorText(int row, const QString& text)
{
    if (auto* list = qobject_cast<QComboBox*>(Editors[row]))
        list->setEditText(text); // the items stay as they are
    else
        static_cast<QLineEdit*>(Editors[row])->setText(text);
}

void ParameterRows::Apply(int row)
{
    if (row < 0 || row >= Editors.size())
        return;
    const QString caption = Labels[row]->text();
    const QByteArray assignment = (caption + QStringLiteral(" = ") + EditorText(row)).toUtf8();
    if (assignment.size() > MaxAssignmentLength) {
        // Cutting would send another value than the one typed: refuse the whole assignment.
        platform::ShowMessage(Dialog,
                              QStringLiteral("The assignment to %1 is longer than %2 characters.")
                                  .arg(caption)
                                  .arg(MaxAssignmentLength),
                              SetParameterTitle);
        SetEditorText(row, Defaults[row]);
        return;
    }
    VUMHandle property = VUMSetParameter(Simulator, assignment.constData());
    if (!property) {
        platform::ShowMessage(Dialog, LibraryText(VUMGetLastErrorMessage()), SetParameterTitle);
        if (row < Editors.size())
            SetEditorText(row, Defaults[row]);
        return;
    }
    if (const std::optional<DefinitionString> parsed =
            ParseDefinitionString(VUMGetDefinitionString(property)))
        SetEditorText(row, parsed->Value);
}

bool ParameterRows::EditorKeyDown(QWidget* sender, int key)
{
    const int row = RowOf(sender);
    if (row < 0)
        return false;
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        Apply(row);
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down: {
        Apply(row);
        const int count = static_cast<int>(Editors.size()); // as the row left it
        if (row < count) {
            const int next = key == Qt::Key_Up ? (row + count - 1) % count : (row + 1) % count;
            Editors[next]->setFocus(Qt::OtherFocusReason);
        }
        return true;
    }
    default:
        return false;
    }
}

void ParameterRows::EditorExit(QWidget* sender)
{
    Apply(RowOf(sender));
}

bool ParameterRows::eventFilter(QObject* watched, QEvent* event)
{
    auto* editor = qobject_cast<QWidget*>(watched);
    if (event->type() == QEvent::KeyPress)
        return EditorKeyDown(editor, static_cast<QKeyEvent*>(event)->key());
    if (event->type() == QEvent::FocusOut) {
        // Leaving for another window, or for a drop-down list's popup, keeps the focus within
        // the dialog: nothing is applied.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            EditorExit(editor);
    }
    return false;
}
