// A tone hole as fingering charts draw it: a circle, filled when the finger closes it. A hole the
// fingering leaves as its block holds it is drawn the same way in grey.
#pragma once

class QPainter;
class QRectF;

void PaintHoleCircle(QPainter& painter, const QRectF& cell, bool closed, bool asDrawn);
