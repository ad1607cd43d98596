#pragma once
#include "scene/object.h"

// The icon of the click wait beside the message text: the page-wait row, or
// the read mark on text read before. It lives from one LoadSystem to the
// next.
//
// A shell until the mode icon comes: it stands on the message layer and
// shows nothing.
class CModeIcon : public CObject {
public:
    CModeIcon();
};
