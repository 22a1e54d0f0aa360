// Looking inside a frame while the demo runs, with the keys of kInstrumentKeys: F1 shows the
// statistics overlay, F2 and Shift+F2 step through the views of the frame's targets, F3 opens the
// settings panel, F5 rebuilds the programs from their files, F12 saves the 1280 x 960 frame with
// what is drawn over it. None of these keys is one the keyboard controls read, and
// with none pressed (and no option given) the frame, its pictures and the console are untouched.
#pragma once

#include "DebugView.h"
#include "FittedFrame.h"
#include "Demo.h"
#include "DisplayChoices.h"
#include "InstrumentKeys.h"
#include "Overlay.h"
#include "ScreenshotTarget.h"
#include "SettingsPanel.h"
#include "UiHost.h"

#include <string>

struct Instruments {
    DisplayChoices display;  // what the overlay, view and present settings and F1, F2 show
    bool screenshotWanted = false;
    std::string screenshotFolder;
    // Each key of kInstrumentKeys acts once per press, however many frames it is held: whether
    // each was down at the last poll.
    bool keyHeld[kInstrumentKeyCount] = {};
    FittedFrame fitted;
    DebugView debugView;
    Overlay overlay;
    ScreenshotTarget screenshotTarget;
    SettingsPanel panel;
    UiHost ui;  // the overlay and the panel are its windows
};

// Nothing shown over the frame until a setting or a key asks; screenshots go to
// kScreenshotFolder, resolved now.
Instruments startInstruments();
// Polls the keys of kInstrumentKeys (F2 with either Shift) through the keyboard's key-state
// query, once per frame before it; F5 rebuilds the programs at once.
void readInstrumentKeys(Instruments& instruments, Demo& demo);
// Opens the timing of the frame's passes while the overlay is shown, and points the composite at
// the window or, while the frame is fitted to the window, at the frame's own target.
void beginInstrumentedFrame(Instruments& instruments, Demo& demo);
// The frame's pass hook: times the passes while the overlay is shown; after the composite draws
// the view, scales the frame into the window when it is fitted, then draws the overlay and the
// settings panel, then saves a screenshot if one was asked for:
// the composite, the view, the overlay and the panel drawn again into the screenshot's own
// 1280 x 960 target.
PassHook instrumentsHook(Instruments& instruments, Demo& demo);
// The frame just drawn as a screenshot has it: the composite, the view, the overlay and the panel
// drawn again into the screenshot's own 1280 x 960 target and read back from there, its channel
// order checked; no pixels when the check failed every time (see ScreenshotTarget.h). The capture
// tool reads its stills and videos so, never the window, whose pixel format is the window
// system's.
FrameImage frameImage(Instruments& instruments, Demo& demo);
void closeInstruments(Instruments& instruments);
