// Views of the frame's intermediate targets (F2): what the last full-screen draw puts in the
// window. Every pass still runs; a view other than the final image is drawn over the composite
// by a program of its own, so the eight programs and their files stay as they are.
#pragma once

#include <glad/gl.h>

#include <string>
#include <vector>

enum class View { Final, Hdr, Bright, Blur, Shadow, Probe };

constexpr int kViewCount = 6;

// A view's name as --view and the view setting take it, e.g. "probe".
const char* viewName(View view);
// Every view's name, in F2 order (the order of View).
std::vector<const char*> viewNames();
// The names joined by ", ", the last by lastSeparator: "final, hdr, ... or probe" for " or ".
std::string viewNamesText(const char* lastSeparator);
// What the overlay shows for a view, e.g. "HDR scene (exposure applied, clamped)".
const char* viewTitle(View view);
// True and the view when name is one of viewName's.
bool viewFromName(const std::string& name, View& view);
// The next view in F2 order, or the one before with back set (Shift+F2); wraps round.
View stepView(View view, bool back);

// The cube views unfold the six faces into a cross of 4 x 3 square cells over the 1280 x 960
// window, seen from inside the cube: the middle row is -X, -Z, +X, +Z from left to right, +Y sits
// above -Z and -Y below it; the two spare corners of each side stay black.
struct CrossCell {
    int column;  // 0..3 from the left
    int row;     // 0..2 from the top
    const char* label;
};
extern const CrossCell kCrossCells[6];

// The view's program and the sampler that reads the depth cube map as plain depth (the texture
// itself keeps its comparison mode for the shadow lookups). Made on the first draw.
struct DebugView {
    GLuint program = 0;
    GLuint rawDepthSampler = 0;
};

// The textures a view can show, as the frame left them.
struct ViewSources {
    GLuint scene = 0;       // the HDR target's scene attachment
    GLuint bright = 0;      // its bright parts
    GLuint lastBlur = 0;    // the ping-pong texture the blur wrote last
    float exposure = 1.0f;  // the composite's
    GLuint depthCube = 0;
    int depthCubeSize = 0;
    GLuint probeCube = 0;
    int probeSize = 0;
    bool probeTurned = false;  // the capture turned every face by 180 degrees (glass)
};

// Draws the view over the viewport in effect (the frame's 1280 x 960) of the bound framebuffer;
// the final view draws nothing. The current program and texture unit are kept.
void drawDebugView(DebugView& debugView, View view, const ViewSources& sources);
