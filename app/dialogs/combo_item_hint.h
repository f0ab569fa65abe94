// TComboItemHint: the borderless tool-tip window that describes the prototype under the mouse
// in the element dialog's dropped-down prototype list.
#pragma once

#include <QLabel>
#include <QPoint>
#include <QSize>
#include <QString>

class TComboItemHint : public QLabel
{
public:
    // The hint is a window of its own, owned by (and destroyed with) owner.
    explicit TComboItemHint(QWidget* owner);

    // A new key hides the hint and marks it as still to be shown.
    void SetItemKey(const QString& key);
    // Shows description 16 pixels below cursor (a screen point), once per new key.
    void ShowItemHint(const QString& key, const QString& description, QPoint cursor);
    // The size the window needs for text wrapped at 1000 pixels, margins included.
    QSize HintSize(const QString& text) const;

    QString ItemKey;          // the item whose hint was last asked for; kept when hidden
    bool HintPending = false; // ItemKey changed and its hint has not been shown yet
};
