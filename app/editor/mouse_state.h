// What the mouse is doing on the canvas, and the wire being drawn.
#pragma once

class Tconnection;

enum DragKind { dmNone = 0, dmMoveElement = 1, dmConnect = 2 };

extern DragKind DragMode;
// The pending wire while DragMode is dmConnect; owned by the mouse handling.
extern Tconnection* PendingConnection;

// Ends a drag in progress and drops its pending wire: called before blocks are destroyed, so
// that no drag goes on with a block or port that no longer exists.
void CancelDrag();
