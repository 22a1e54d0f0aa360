// What is shown over and around the frame: the statistics overlay, the view of the frame's
// targets and where the frame sits in the window. The settings overlay, view and present write
// it (--overlay and --view are their spellings on the command line), F1 and F2 change it, and the
// instruments draw by it.
#pragma once

#include "DebugView.h"

struct DisplayChoices {
    bool overlayShown = false;
    View view = View::Final;
    bool fitToWindow = false;  // the present setting: fit, or fixed at the lower left
};
