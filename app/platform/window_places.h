// Remembered window places: every window of the program that has an object name comes back
// where the user last left it, at the size it had. A window's first geometry, set where it is
// made, holds only until the user has had it on the screen.
#pragma once

#include <QObject>
#include <QSet>
#include <QString>

class QWidget;

namespace platform {

class WindowPlaces : public QObject
{
    Q_OBJECT
public:
    // Watches every window of the application from now on.
    explicit WindowPlaces(QObject* parent);
    // Keeps the place of every window shown now: for the end of the run, when windows are
    // destroyed without being hidden first.
    void RememberShownWindows();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Remember(const QWidget* window);
    void Restore(QWidget* window);

    QSet<QString> Restored; // the windows given back their place in this run, by object name
};

} // namespace platform
