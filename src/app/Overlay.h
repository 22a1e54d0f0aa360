// The statistics overlay (F1): frame rate and a rolling graph of frame times, milliseconds per
// pass, the tour, camera, light and figure, and the current view: windows of the UI host drawn
// last, over the frame, in the window's framebuffer. It is display only: it takes no input.
#pragma once

#include "DebugView.h"
#include "FramePasses.h"

#include <glad/gl.h>

#include <vector>

struct Demo;

// Timer queries are read this many frames after they were issued, when they are long done.
constexpr int kQueryLag = 3;

// Per-pass times of the frame, one per row of kPasses. GPU timer queries where the driver's are trustworthy; otherwise
// (Mesa's llvmpipe under-reports them) each pass is bracketed by glFinish and timed on the wall
// clock, which stalls the pipeline and so is done only while the overlay is shown.
struct PassTimes {
    bool methodChosen = false;  // on the first frame timed, from the renderer
    bool finishBrackets = true;
    double ms[kPassCount] = {};
    bool measured = false;
    int nextPass = 0;
    double passStart = 0.0;  // seconds, wall clock
    GLuint queries[kQueryLag][kPassCount] = {};
    bool issued[kQueryLag] = {};
    int frame = 0;
};

struct OverlayRect {
    int x = 0;  // window pixels from the left
    int y = 0;  // window pixels from the top
    int width = 0;
    int height = 0;
};

struct Overlay {
    bool laidOut = false;  // shown before, so the UI need not lay it out unseen first
    PassTimes times;
    // Wall-clock times between consecutive draws, for the frame rate and the rolling graph.
    double lastDrawAt = 0.0;  // seconds; 0 when the previous frame drew no overlay
    std::vector<double> frameAt;
    std::vector<float> frameMs;
    OverlayRect rect;  // where the last draw put the statistics panel
};

// At the start of a frame: opens the timing of its first pass.
void beginPassTimes(PassTimes& times);
// From the frame's pass hook: closes the timing of the pass just done and opens the next.
void passTimed(PassTimes& times, Pass pass);

// Counts a frame drawn with the overlay, for the frame rate and the graph.
void recordFrameTime(Overlay& overlay);
// Lays the statistics window out in the top-left corner of the UI frame being built, with the face
// labels on the cross when view unfolds a cube; returns where the window went.
OverlayRect overlayWindows(const Overlay& overlay, const Demo& demo, View view);
// Called when the overlay is shown again: the time it was hidden is no frame time.
void restartFrameTimes(Overlay& overlay);
// Ends the timer queries and the graph; the overlay can be drawn again afterwards.
void closeOverlay(Overlay& overlay);
