// The parameter rows of a dialog: one label and one editor per data property of a library
// object, built at run time, with the undo text taken while building and the keys and focus
// handling that send a row to the library.
#pragma once

#include <QList>
#include <QObject>
#include <QRect>
#include <QString>
#include <QStringList>
#include <vum/vum.h>

class QLabel;
class QWidget;

// One row's assignment text is limited to this many characters (bytes of its UTF-8 text).
constexpr int MaxAssignmentLength = 100;

// The distance between two rows, in pixels.
constexpr int RowStep = 20;

// Where row 0's label and editor stand; every further row stands RowStep pixels lower.
struct RowPlaces
{
    QRect Label;
    QRect Editor;
};

class ParameterRows : public QObject
{
    Q_OBJECT
public:
    // The row controls are children of dialog, which also owns the error boxes. With
    // allowDropDowns, a property whose range is a list of strings gets an editable drop-down list.
    ParameterRows(QWidget* dialog, bool allowDropDowns);

    // Destroys every row control and empties the lists and the undo text.
    void Clear();
    // Builds one row per data property of object that has a definition string, their editors
    // next in the tab order after tabAfter; returns the number of rows built.
    int Build(VUMHandle object, const RowPlaces& places, QWidget* tabAfter);
    // Re-reads the label captions from the data properties of object, row by row.
    void RefreshLabels(VUMHandle object);
    // Sends row to the library and shows the library's own text of the value, or the row's
    // default value after a refusal.
    void Apply(int row);

    int RowOf(const QObject* editor) const { return Editors.indexOf(editor); }
    QString EditorText(int row) const;
    void SetEditorText(int row, const QString& text);

    // Key-down of a row editor: Enter applies, Up and Down apply and move to the previous or
    // next row with wrap-around. Returns true when the key is consumed.
    bool EditorKeyDown(QWidget* sender, int key);
    // Focus lost by a row editor to another control of the dialog: applies the row.
    void EditorExit(QWidget* sender);

    QList<QLabel*> Labels;   // may hold a single label without an editor (a placeholder)
    QList<QWidget*> Editors; // QLineEdit, or QComboBox for string-list ranges
    QStringList Defaults;    // the values shown when the rows were built
    QString UndoDefinitions; // every definition string read, each followed by "; "

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* CreateEditor(VUMHandle property, const QString& value);

    QWidget* Dialog;
    bool AllowDropDowns;
};
