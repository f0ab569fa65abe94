// TForm2, the element dialog: creates a block or edits one, its name, its prototype model and the
// model's parameters, with a hint describing the prototype under the mouse in the dropped list.
#pragma once

#include <QDialog>
#include <QPoint>
#include <QString>
#include <formats/circuit_file.h>
#include <vum/vum.h>

namespace platform {
class Bitmap;
}
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class ParameterRows;
class TComboItemHint;
class TgraphicElement;

class TForm2 : public QDialog
{
    Q_OBJECT
public:
    // New blocks are placed on canvas, the main window's background bitmap.
    explicit TForm2(platform::Bitmap& canvas, QWidget* parent = nullptr);

    // Opens the dialog for element, or for a new block placed at the canvas point (x, y) when
    // element is nil.
    void StartDialog(int x, int y, TgraphicElement* element);
    // Called before a block is destroyed: closes the dialog when it edits that block, so that
    // nothing here acts on it any more.
    void ElementRemoved(TgraphicElement* element);

    void BuildParameterEditors();
    void RefreshParameterLabels();
    void ApplyElementParameter(int row);

    void Edit1Change();
    void ComboBox1Change();
    void Button1Click();
    void Button2Click();
    void ComboDropDown();
    void ComboCloseHint();
    // Shows the hint of the prototype list item under the screen point cursor.
    void TrackComboHint(QPoint cursor);

    QLabel* Label1;
    QLineEdit* Edit1;
    QLabel* Label2;
    QComboBox* ComboBox1;
    QLabel* Label3;
    QPushButton* Button2;
    QPushButton* Button1;
    TComboItemHint* ItemHint;
    // The element rows: ParamLabels, ParamEditors, ParamDefaults and UndoDefinitions.
    ParameterRows* Params;

    TgraphicElement* EditedElement = nullptr;
    bool IsNewElement = false;
    QString OldName;
    QString OldModelName;
    // The undo text of the opening, sent by Cancel: rows rebuilt after a prototype switch take
    // a text for the new prototype, which could not restore the old one's parameters.
    QString OpeningUndoDefinitions;
    // The edited block as it was when the dialog opened (nothing for a new block).
    format::CircuitBlock OpeningState;
    // The expressions of other parameters that named the block's when the dialog opened: a
    // prototype change turns them into numbers, Cancel and Undo give them back.
    std::string OpeningReferrers;
    bool Tracking = false; // the prototype list is dropped down and followed

signals:
    // A block was added, renamed, given another model or removed: the canvas is redrawn.
    void CircuitChanged();
    // Ok ended the dialog on element: a new block (created) or one edited from opening.
    void ElementAccepted(TgraphicElement* element, bool created,
                         const format::CircuitBlock& opening);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();

    platform::Bitmap& Canvas;
    int SelectedPrototype() const;
    // "Ok" stops when the library refuses the new name: its reason is shown, the block shows
    // the library's name again and the name field gets the focus.
    void RefuseName(VUMHandle simElement);
    // "Ok" stops when a block without a prototype, which the library does not know, bears the
    // name: the name field gets the focus.
    void RefuseTakenName(const QString& name);
    void EndTracking();
};

extern TForm2* Form2;
