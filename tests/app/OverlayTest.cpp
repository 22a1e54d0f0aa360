// The overlay over a real tour frame: unused, the instruments leaves the frame byte for byte as the
// demo draws it; shown, it changes pixels only inside its panel and leaves the GL state as it
// found it, so the frame's invariants hold after it; ImGui writes no settings file.
#include "Fixtures.h"
#include "GlFixtures.h"
#include "InsideFixtures.h"

#include <glad/gl.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr double kTourTime = 30.0;

struct StateEntry {
    const char* name;
    GLenum pname;
    int count;
};

// Everything ImGui's GL3 back end changes while it draws, and the frame's own invariants.
const StateEntry kState[] = {
    {"GL_BLEND", GL_BLEND, 1},
    {"GL_SCISSOR_TEST", GL_SCISSOR_TEST, 1},
    {"GL_DEPTH_TEST", GL_DEPTH_TEST, 1},
    {"GL_CULL_FACE", GL_CULL_FACE, 1},
    {"GL_STENCIL_TEST", GL_STENCIL_TEST, 1},
    {"GL_PRIMITIVE_RESTART", GL_PRIMITIVE_RESTART, 1},
    {"GL_DEPTH_FUNC", GL_DEPTH_FUNC, 1},
    {"GL_DEPTH_WRITEMASK", GL_DEPTH_WRITEMASK, 1},
    {"GL_CULL_FACE_MODE", GL_CULL_FACE_MODE, 1},
    {"GL_FRONT_FACE", GL_FRONT_FACE, 1},
    {"GL_BLEND_SRC_RGB", GL_BLEND_SRC_RGB, 1},
    {"GL_BLEND_DST_RGB", GL_BLEND_DST_RGB, 1},
    {"GL_BLEND_SRC_ALPHA", GL_BLEND_SRC_ALPHA, 1},
    {"GL_BLEND_DST_ALPHA", GL_BLEND_DST_ALPHA, 1},
    {"GL_BLEND_EQUATION_RGB", GL_BLEND_EQUATION_RGB, 1},
    {"GL_BLEND_EQUATION_ALPHA", GL_BLEND_EQUATION_ALPHA, 1},
    {"GL_POLYGON_MODE", GL_POLYGON_MODE, 2},
    {"GL_VIEWPORT", GL_VIEWPORT, 4},
    {"GL_SCISSOR_BOX", GL_SCISSOR_BOX, 4},
    {"GL_CURRENT_PROGRAM", GL_CURRENT_PROGRAM, 1},
    {"GL_VERTEX_ARRAY_BINDING", GL_VERTEX_ARRAY_BINDING, 1},
    {"GL_ARRAY_BUFFER_BINDING", GL_ARRAY_BUFFER_BINDING, 1},
    {"GL_ACTIVE_TEXTURE", GL_ACTIVE_TEXTURE, 1},
    {"GL_TEXTURE_BINDING_2D", GL_TEXTURE_BINDING_2D, 1},
    {"GL_SAMPLER_BINDING", GL_SAMPLER_BINDING, 1},
    {"GL_DRAW_FRAMEBUFFER_BINDING", GL_DRAW_FRAMEBUFFER_BINDING, 1},
    {"GL_READ_FRAMEBUFFER_BINDING", GL_READ_FRAMEBUFFER_BINDING, 1},
    {"GL_UNPACK_ALIGNMENT", GL_UNPACK_ALIGNMENT, 1},
    {"GL_PACK_ALIGNMENT", GL_PACK_ALIGNMENT, 1},
};

std::vector<std::vector<GLint>> glState() {
    std::vector<std::vector<GLint>> values;
    for (const StateEntry& entry : kState) {
        std::vector<GLint> value(static_cast<size_t>(entry.count));
        glGetIntegerv(entry.pname, value.data());
        values.push_back(value);
    }
    return values;
}

bool inside(const OverlayRect& rect, int x, int y) {
    return x >= rect.x && x < rect.x + rect.width && y >= rect.y && y < rect.y + rect.height;
}

}  // namespace

TEST(Overlay, ChangesOnlyItsPanelAndLeavesTheGlStateAsItFoundIt) {
    LoadedDemo loaded;
    const FrameImage plain = renderTourFrame(loaded.demo, kTourTime);
    presentFrame(loaded.demo);

    Instruments idle = startInstruments();
    EXPECT_EQ(inspectedFrame(loaded, idle, kTourTime).rgb, plain.rgb)
        << "an unused instruments changed the frame";

    Instruments instruments = startInstruments();
    instruments.display.overlayShown = true;
    std::vector<std::vector<GLint>> before;
    std::vector<std::vector<GLint>> after;
    const PassHook inspect = instrumentsHook(instruments, loaded.demo);
    const PassHook aroundOverlay = [&](Pass pass) {
        const bool last = pass == kLastPass;
        if (last) before = glState();
        inspect(pass);
        if (last) after = glState();
    };
    // Twice: the first draw also makes ImGui's GL objects and font texture, and it must already
    // show the panel (ImGui shows a new auto-sized window only from its second frame).
    FrameImage shown;
    for (int i = 0; i < 2; ++i) {
        beginInstrumentedFrame(instruments, loaded.demo);
        const FrameImage image = renderTourFrame(loaded.demo, kTourTime, aroundOverlay);
        if (i == 0) shown = image;
        ASSERT_EQ(before.size(), after.size());
        for (size_t e = 0; e < before.size(); ++e)
            EXPECT_EQ(before[e], after[e]) << kState[e].name << " changed, draw " << i;
        presentFrame(loaded.demo);
    }

    // The frame's invariants after the overlay.
    expectFrameInvariants();

    const OverlayRect rect = instruments.overlay.rect;
    EXPECT_GT(rect.width, 200);
    EXPECT_GT(rect.height, 200);
    int changedInside = 0;
    int changedOutside = 0;
    for (int y = 0; y < plain.height; ++y)
        for (int x = 0; x < plain.width; ++x) {
            const size_t i = (static_cast<size_t>(y) * plain.width + x) * 3;
            const bool changed = plain.rgb[i] != shown.rgb[i] ||
                                 plain.rgb[i + 1] != shown.rgb[i + 1] ||
                                 plain.rgb[i + 2] != shown.rgb[i + 2];
            (inside(rect, x, y) ? changedInside : changedOutside) += changed ? 1 : 0;
        }
    EXPECT_EQ(changedOutside, 0);
    EXPECT_GT(changedInside, rect.width * rect.height / 2);

    closeInstruments(instruments);
    EXPECT_FALSE(std::filesystem::exists("imgui.ini"));
}
