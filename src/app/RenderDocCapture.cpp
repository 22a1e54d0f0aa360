// RenderDoc's in-application API. The library sees GL only when it is in the process before any
// window exists (on Linux, ahead of the GL library: the platform module restarts the program with
// it preloaded). Captures then cover whatever the current context does between begin and end.
#include "RenderDocCapture.h"

#include "Platform.h"

#include <renderdoc_app.h>

#include <cstdio>
#include <random>
#include <vector>

bool connectRenderDoc(RenderDoc& renderDoc) {
    void* library = loadLibraryBeforeGl("renderdoc");
    if (library == nullptr) return false;
    const auto getApi =
        reinterpret_cast<pRENDERDOC_GetAPI>(librarySymbol(library, "RENDERDOC_GetAPI"));
    void* api = nullptr;
    if (getApi == nullptr || getApi(eRENDERDOC_API_Version_1_1_2, &api) != 1) return false;
    renderDoc.api = static_cast<RENDERDOC_API_1_6_0*>(api);
    renderDoc.api->SetCaptureKeys(nullptr, 0);
    renderDoc.api->SetFocusToggleKeys(nullptr, 0);
    renderDoc.api->MaskOverlayBits(eRENDERDOC_Overlay_None, eRENDERDOC_Overlay_None);
    return true;
}

void setRenderDocCaptureStem(const RenderDoc& renderDoc, const std::string& pathStem) {
    renderDoc.api->SetCaptureFilePathTemplate(pathStem.c_str());
}

std::string renderDocCaptureStem(const RenderDoc& renderDoc) {
    const char* stem = renderDoc.api->GetCaptureFilePathTemplate();
    return stem == nullptr ? "" : stem;
}

std::string privateCaptureStem(const std::filesystem::path& folder) {
    std::random_device random;
    char name[64];
    std::snprintf(name, sizeof name, ".renderdoc-%08x%08x", static_cast<unsigned>(random()),
                  static_cast<unsigned>(random()));
    return (folder / name).string();
}

void beginRenderDocCapture(const RenderDoc& renderDoc) {
    renderDoc.api->StartFrameCapture(nullptr, nullptr);
}

std::string endRenderDocCapture(const RenderDoc& renderDoc) {
    if (renderDoc.api->EndFrameCapture(nullptr, nullptr) != 1) return "";
    const uint32_t count = renderDoc.api->GetNumCaptures();
    if (count == 0) return "";
    uint32_t length = 0;
    if (renderDoc.api->GetCapture(count - 1, nullptr, &length, nullptr) != 1) return "";
    std::vector<char> path(length + 1, '\0');
    renderDoc.api->GetCapture(count - 1, path.data(), &length, nullptr);
    return std::string(path.data());
}
