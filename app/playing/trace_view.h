// A widget that draws a trace (trace.h) over axes of readable steps: the played sound's
// waveform, a few of its periods, its spectrum.
#pragma once

#include "playing/trace.h"

#include <QWidget>

class TraceView : public QWidget
{
    Q_OBJECT
public:
    explicit TraceView(QWidget* parent = nullptr);

    // Draws the trace from now on; an empty trace leaves the axes blank.
    void Show(Trace trace);
    const Trace& Shown() const { return shown; }
    // The whole picture, as the widget paints it.
    void Paint(QPainter& painter, QSize size) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Trace shown;
};
