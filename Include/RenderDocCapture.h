// Frame captures through RenderDoc's in-application API (renderdoc_app.h), for
// --renderdoc-frame and the capture tool's --renderdoc. Nothing of RenderDoc is loaded unless
// connectRenderDoc is called.
#pragma once

#include <filesystem>
#include <string>

struct RENDERDOC_API_1_6_0;

struct RenderDoc {
    RENDERDOC_API_1_6_0* api = nullptr;
};

// The Debian package that holds RenderDoc's library.
constexpr const char* kRenderDocPackage = "librenderdoc";

// Connects to RenderDoc: the library already in the process when RenderDoc started the program
// (renderdoccmd capture, the RenderDoc window); else, when the system has RenderDoc's library,
// it is loaded before the GL library is used (on Linux the program starts again with it
// preloaded and connects then). It must come before the window is made (and before anything a
// restart would repeat), so that RenderDoc sees the context. Turns
// RenderDoc's capture keys and its on-screen overlay off: F12 stays the screenshot key and the
// window shows the frame alone. False when the library cannot be loaded.
bool connectRenderDoc(RenderDoc& renderDoc);
// Captures files under pathStem: RenderDoc adds "_frame<N>.rdc".
void setRenderDocCaptureStem(const RenderDoc& renderDoc, const std::string& pathStem);
// The path stem captures are written under now: unless set, RenderDoc's folder and the program's
// name with the date and time to the minute, so two runs in one minute share it.
std::string renderDocCaptureStem(const RenderDoc& renderDoc);
// A path stem in folder that no other run uses (".renderdoc-" and a random number). RenderDoc
// replaces whatever stands at the name it writes, so captures are written under such a stem and
// then moved to their own names with moveToNextFreeName, which never replaces a file.
std::string privateCaptureStem(const std::filesystem::path& folder);
// Everything the current context does from now until endRenderDocCapture is one capture.
void beginRenderDocCapture(const RenderDoc& renderDoc);
// Ends the capture and returns the path of the file written, "" when none was.
std::string endRenderDocCapture(const RenderDoc& renderDoc);
