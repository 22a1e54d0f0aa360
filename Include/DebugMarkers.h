// Names that frame debuggers (RenderDoc, apitrace) show: a group around each pass and step of the
// frame, a label on each object start-up makes. They go through KHR_debug, which a 3.3 core
// context may lack; without it every call here does nothing at all, and with it nothing drawn
// changes.
#pragma once

#include <glad/gl.h>

#include <string>

// Opens a group named name inside the one open; each is closed by one endDebugGroup.
void beginDebugGroup(const char* name);
void endDebugGroup();
// Labels the object name of the kind identifier (GL_TEXTURE, GL_FRAMEBUFFER, GL_PROGRAM...). The
// object must exist already: a name from glGen* becomes one when it is first bound.
void labelObject(GLenum identifier, GLuint name, const std::string& label);
