// The figure and the sky the user brings: a model file in place of the figure, a folder of six
// faces or an equirectangular image in place of the sky. The figure-model and sky settings and
// files dropped on the window all come here. A file that cannot be used changes nothing.
#pragma once

#include "Model.h"

#include <glad/gl.h>

#include <string>

struct Demo;

// What stands in for the demo's own figure and sky; empty paths while its own are shown.
struct UserFiles {
    std::string figurePath;
    std::string skyPath;
    Model ownFigure;     // the demo's figure, kept while another is shown
    GLuint ownSky = 0;   // the demo's sky cube map, likewise
};

// The settings' value for the demo's own figure or sky.
constexpr const char* kBuiltIn = "built-in";

// False with the reason (without the path) when path cannot be the figure or the sky. Reads the
// whole file (or folder), but needs no GL context: the command line checks with these. What the
// last check of each read is kept until that path is shown, which then reads nothing again.
bool figureFileUsable(const std::string& path, std::string& reason);
bool skyPathUsable(const std::string& path, std::string& reason);

// Shows the model file at path as the figure (kBuiltIn: the demo's own), placed where the
// figure stands, at its height, on the floor; false with the reason, and the figure shown before
// kept, when it cannot. Needs the GL context.
bool showFigureFile(Demo& demo, const std::string& path, std::string& reason);
// Likewise for the sky: a folder of six faces or an equirectangular image.
bool showSkyPath(Demo& demo, const std::string& path, std::string& reason);
