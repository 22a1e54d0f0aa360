// The statistics overlay: windows of the UI host's ImGui frame that take no input, so the demo's
// cursor and keys stay its own.
#include "Overlay.h"

#include "Camera.h"
#include "Demo.h"
#include "FrameState.h"
#include "InstrumentKeys.h"

#include <imgui.h>

#include <algorithm>
#include <chrono>
#include <cstring>

namespace {

// Frames older than this, measured from the newest, are dropped by recordFrameTime; the graph's
// caption also shows it in whole seconds.
constexpr double kGraphSeconds = 5.0;
// A second limit on the kept frames: above 200 frames per second (1000 / 5), the count, not the
// age, cuts the graph short.
constexpr std::size_t kMostGraphFrames = 1000;
constexpr float kPanelMargin = 10.0f;
constexpr float kPanelAlpha = 0.8f;
// The cross cells are square, four to the frame's width; with the 1280-pixel frame that faceLabels
// describes, each is 320 pixels.
constexpr int kCrossCellSize = kHdrWidth / 4;

double wallSeconds() {
    using Clock = std::chrono::steady_clock;
    // The steady clock does not jump when the system time is changed, so differences between two
    // readings are true intervals.
    return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
}

// NOTE: llvmpipe's and softpipe's elapsed-time queries come out far below the wall-clock cost of
// the same work (the benchmark found the same), so the passes are bracketed there instead.
bool timerQueriesTrusted() {
    // glGetString gives unsigned bytes, or null (for example with no current context); null is
    // treated as untrusted, so the wall-clock method is used.
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    if (renderer == nullptr) return false;
    return std::strstr(renderer, "llvmpipe") == nullptr &&
           std::strstr(renderer, "softpipe") == nullptr;
}

// Results of the frame issued kQueryLag frames ago, if the GPU has them; never waits.
void readQueries(PassTimes& times, int slot) {
    // Nothing is waiting in this slot (the first kQueryLag frames, or results already read), so
    // the last times shown stay.
    if (!times.issued[slot]) return;
    GLint available = 0;
    // Only the last pass's query is polled; the loop below reads every query with GL_QUERY_RESULT,
    // which would block on one that is not done.
    glGetQueryObjectiv(times.queries[slot][kPassCount - 1], GL_QUERY_RESULT_AVAILABLE, &available);
    if (available == 0) return;
    for (int i = 0; i < kPassCount; ++i) {
        GLuint64 nanoseconds = 0;
        glGetQueryObjectui64v(times.queries[slot][i], GL_QUERY_RESULT, &nanoseconds);
        // Timer results are nanoseconds: 2,500,000 becomes 2.5 ms.
        times.ms[i] = static_cast<double>(nanoseconds) / 1.0e6;
    }
    times.measured = true;
    // Clearing issued keeps the same results from being read again on a later frame.
    times.issued[slot] = false;
}

void vec3Line(const char* label, const glm::vec3& v) {
    ImGui::Text("%-14s %7.3f %7.3f %7.3f", label, v.x, v.y, v.z);
}

void frameSection(const Overlay& overlay) {
    // The vectors stay empty until recordFrameTime has two consecutive draws to take a difference
    // from.
    if (overlay.frameAt.empty()) {
        ImGui::TextUnformatted("frame time: from the next frame on");
        return;
    }
    // Frames per second over the last second of frames (at least the latest one).
    const double now = overlay.frameAt.back();
    double sum = 0.0;
    int count = 0;
    // The index counts down from size to 0 without wrapping the unsigned value.
    for (std::size_t i = overlay.frameAt.size(); i-- > 0;) {
        // The newest frame always counts. With frames at 10.4, 10.9 and 11.2 s and now 11.2, all
        // three count; one at 10.0 is 1.2 s old and ends the loop.
        if (count > 0 && now - overlay.frameAt[i] >= 1.0) break;
        sum += overlay.frameMs[i];
        ++count;
    }
    // count is at least 1 here, since the list is not empty; a zero mean shows 0 FPS instead of
    // dividing by it.
    const double meanMs = sum / count;
    ImGui::Text("%.1f FPS   frame %.1f ms", meanMs > 0.0 ? 1000.0 / meanMs : 0.0,
                overlay.frameMs.back());
    // The tallest frame sets the graph's scale, and the 1.1 factor keeps the peak below the plot's
    // top edge.
    const float highest = *std::max_element(overlay.frameMs.begin(), overlay.frameMs.end());
    ImGui::Text("frame times, last %d s (0 to %.0f ms)", static_cast<int>(kGraphSeconds), highest);
    ImGui::PlotLines("##frames", overlay.frameMs.data(), static_cast<int>(overlay.frameMs.size()),
                     0, nullptr, 0.0f, highest * 1.1f, ImVec2(330.0f, 60.0f));
}

void passSection(const PassTimes& times) {
    ImGui::Separator();
    if (times.finishBrackets)
        ImGui::TextUnformatted("ms per pass: glFinish brackets, wall clock\n"
                               "(this driver's timer queries under-report)");
    else
        ImGui::Text("ms per pass: GPU timer queries, read %d frames late", kQueryLag);
    // ms starts at zero, so the total is harmless before the first measurement, and it is shown
    // only after one.
    double total = 0.0;
    for (int i = 0; i < kPassCount; ++i) {
        if (times.measured)
            ImGui::Text("  %-10s %8.1f", kPasses[i].name, times.ms[i]);
        else
            ImGui::Text("  %-10s %8s", kPasses[i].name, "...");
        total += times.ms[i];
    }
    if (times.measured) ImGui::Text("  %-10s %8.1f", "all", total);
}

void sceneSection(const Demo& demo, View view) {
    ImGui::Separator();
    // camera and frameState are used as globals here; a negative pathSegment means the tour has
    // not begun.
    if (frameState.playCameraPath && camera.pathSegment < 0) {
        // The tour starts with the first frame short enough to play (a second at most).
        ImGui::Text("tour %.2f s, not begun", camera.pathTime);
    } else if (frameState.playCameraPath) {
        const int segments = static_cast<int>(camera.pathEndTimes.size());
        ImGui::Text("tour %.2f s, segment %d of %d", camera.pathTime, camera.pathSegment + 1,
                    segments);
    } else {
        ImGui::TextUnformatted("free flight");
    }
    vec3Line("camera", camera.position);
    ImGui::Text("%-14s %7.2f %7.2f %7.2f", "yaw pitch zoom", camera.yaw, camera.pitch,
                camera.zoom);
    vec3Line("light", demo.targets.lightPos);
    vec3Line("light colour", demo.targets.lightColor);
    ImGui::Text("figure: %s, refractive index %.2f",
                frameState.useReflection ? "mirror" : "glass", frameState.refractiveIndex);
    vec3Line("capture centre", frameState.captureCenter);
    ImGui::Separator();
    ImGui::Text("view: %s", viewTitle(view));
    // static, so the hint text is built once, on the first call, and kept.
    static const std::string hint = instrumentKeysHint();
    ImGui::TextDisabled("%s", hint.c_str());
}

// The face labels sit in the bottom-right corner of each cell, clear of the panel; the frame
// fills the window's lower left 1280 x 960 pixels, so a taller window moves them down.
void faceLabels(View view) {
    // Only these two views lay a cube's faces out as the cross.
    if (view != View::Shadow && view != View::Probe) return;
    ImDrawList* drawList = ImGui::GetForegroundDrawList();
    // ImGui's y grows downwards and the frame fills the bottom of the window: with a
    // 1080-pixel-tall window and a 960-pixel frame, the cross starts at y = 120.
    const float top = ImGui::GetIO().DisplaySize.y - static_cast<float>(kHdrHeight);
    for (const CrossCell& cell : kCrossCells) {
        const ImVec2 size = ImGui::CalcTextSize(cell.label);
        // The cell's right and bottom edges, less the text size and a small inset: column 1 of
        // 320-pixel cells ends at x = 640.
        const ImVec2 at(static_cast<float>((cell.column + 1) * kCrossCellSize) - size.x - 8.0f,
                        top + static_cast<float>((cell.row + 1) * kCrossCellSize) - size.y - 6.0f);
        // A black copy one pixel down and right is drawn first, as a shadow, so the yellow label
        // reads on any colour.
        drawList->AddText(ImVec2(at.x + 1.0f, at.y + 1.0f), IM_COL32(0, 0, 0, 255), cell.label);
        drawList->AddText(at, IM_COL32(255, 255, 0, 255), cell.label);
    }
}

}  // namespace

OverlayRect overlayWindows(const Overlay& overlay, const Demo& demo, View view) {
    // Position and alpha apply only to the next Begin, so they are set again every frame.
    ImGui::SetNextWindowPos(ImVec2(kPanelMargin, kPanelMargin));
    ImGui::SetNextWindowBgAlpha(kPanelAlpha);
    // NoInputs lets the mouse pass through to the demo; AlwaysAutoResize sizes the panel to its
    // text; NoSavedSettings keeps it out of ImGui's settings file.
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoInputs |
                                   ImGuiWindowFlags_AlwaysAutoResize |
                                   ImGuiWindowFlags_NoSavedSettings |
                                   ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoNav;
    ImGui::Begin("Vantorrick", nullptr, flags);
    ImGui::TextUnformatted("Vantorrick: inside the frame");
    frameSection(overlay);
    passSection(overlay.times);
    sceneSection(demo, view);
    // Position and size must be read while the window is still current, before End.
    const ImVec2 position = ImGui::GetWindowPos();
    const ImVec2 size = ImGui::GetWindowSize();
    ImGui::End();
    // The labels go on the foreground draw list, outside the panel, so they are drawn after End.
    faceLabels(view);
    return {static_cast<int>(position.x), static_cast<int>(position.y), static_cast<int>(size.x),
            static_cast<int>(size.y)};
}

void beginPassTimes(PassTimes& times) {
    // The method is chosen once, on the first call, which needs a current GL context for
    // glGetString.
    if (!times.methodChosen) {
        times.finishBrackets = !timerQueriesTrusted();
        times.methodChosen = true;
    }
    // A zero first name marks queries not yet generated; the two-dimensional array is contiguous,
    // so one call fills all kQueryLag × kPassCount names.
    if (!times.finishBrackets && times.queries[0][0] == 0)
        glGenQueries(kQueryLag * kPassCount, &times.queries[0][0]);
    times.nextPass = 0;
    if (times.finishBrackets) {
        // Finishing first keeps work queued before the frame out of the first pass's time.
        glFinish();
        times.passStart = wallSeconds();
        return;
    }
    // The slots form a ring: with kQueryLag 3, frame 7 uses slot 1, whose queries were issued on
    // frame 4.
    const int slot = times.frame % kQueryLag;
    readQueries(times, slot);
    // Results not yet available by now are dropped, not waited for, since the slot's queries are
    // reissued below.
    times.issued[slot] = false;
    glBeginQuery(GL_TIME_ELAPSED, times.queries[slot][0]);
}

void passTimed(PassTimes& times, Pass pass) {
    const int i = times.nextPass;
    // Passes must arrive in kPasses order; a pass out of turn, or any after the last, is ignored
    // until beginPassTimes resets nextPass.
    if (i >= kPassCount || static_cast<int>(pass) != i) return;
    times.nextPass = i + 1;
    if (times.finishBrackets) {
        glFinish();
        const double now = wallSeconds();
        times.ms[i] = (now - times.passStart) * 1000.0;
        times.passStart = now;
        // measured turns true only once the last pass of a frame has a time.
        times.measured = i == kPassCount - 1 || times.measured;
        return;
    }
    const int slot = times.frame % kQueryLag;
    // GL allows one active GL_TIME_ELAPSED query at a time, so the current one ends before the
    // next begins.
    glEndQuery(GL_TIME_ELAPSED);
    if (i + 1 < kPassCount) {
        glBeginQuery(GL_TIME_ELAPSED, times.queries[slot][i + 1]);
    } else {
        times.issued[slot] = true;
        // The frame counter advances only after the last pass, so a frame whose passes stop early
        // reuses its slot.
        ++times.frame;
    }
}

void recordFrameTime(Overlay& overlay) {
    const double now = wallSeconds();
    const double last = overlay.lastDrawAt;
    overlay.lastDrawAt = now;
    // The first draw after a restart only sets the timestamp, since there is no earlier draw to
    // measure from.
    if (last == 0.0) return;
    overlay.frameAt.push_back(now);
    overlay.frameMs.push_back(static_cast<float>((now - last) * 1000.0));
    std::size_t old = 0;
    // Counts the leading entries that are too old or beyond the cap, then erases them in one step;
    // the newest is never dropped, being 0 s old and alone within the cap.
    while (old < overlay.frameAt.size() &&
           (now - overlay.frameAt[old] > kGraphSeconds ||
            overlay.frameAt.size() - old > kMostGraphFrames))
        ++old;
    overlay.frameAt.erase(overlay.frameAt.begin(), overlay.frameAt.begin() + old);
    overlay.frameMs.erase(overlay.frameMs.begin(), overlay.frameMs.begin() + old);
}

void restartFrameTimes(Overlay& overlay) {
    overlay.lastDrawAt = 0.0;
    overlay.frameAt.clear();
    overlay.frameMs.clear();
}

void closeOverlay(Overlay& overlay) {
    // The queries are deleted only if they were generated; the reset PassTimes makes the next
    // beginPassTimes choose the method and generate them again.
    if (overlay.times.queries[0][0] != 0)
        glDeleteQueries(kQueryLag * kPassCount, &overlay.times.queries[0][0]);
    overlay.times = PassTimes{};
    restartFrameTimes(overlay);
    overlay.laidOut = false;
}
