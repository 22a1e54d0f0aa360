// Files dropped on the window: a model file becomes the figure, an image or a folder the sky. The
// window library reports a drop inside its event polling; the paths wait there until the frame
// loop takes them, between frames, where the GL context may make and delete objects.
#pragma once

#include <string>
#include <vector>

struct GLFWwindow;
struct Demo;

// The window library's drop callback: keeps the paths for useDroppedFiles.
void onDrop(GLFWwindow* window, int count, const char** paths);

enum class DroppedKind { Figure, Sky };
// What a dropped path is taken for: a folder or an image (.png, .jpg, .jpeg, .hdr, in any case)
// is a sky, anything else a model.
DroppedKind droppedKind(const std::string& path);

// Uses the paths dropped since the last call, in order, and says on screen what each became or,
// also on the console, why it could not be used. Returns the notes, one per path.
std::vector<std::string> useDroppedFiles(Demo& demo);
