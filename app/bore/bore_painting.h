// Painting the bore: the wall mirrored about the axis, the tone holes open or closed, the marks
// of the places without geometry, and the axes in centimetres. The window, PNG and SVG export
// all paint through here, so that they show the same picture.
#pragma once

#include "bore/bore_profile.h"
#include "bore/bore_scale.h"

#include <QString>

class QPainter;

// Paints a picture of width × height pixels at the scale given; a non-empty message is shown
// instead of the bore (nothing to draw, and why).
void PaintBore(QPainter& painter, int width, int height, const BoreProfile& profile,
               const BoreScale& scale, const QString& message);
