// Views of the frame's intermediate targets. They are drawn after the composite, over it, by a
// program compiled from the sources below: it is part of no pass and no file in the runtime folder
// belongs to it, so shader reloading and the eight programs never see it. The depth cube map is
// read through a sampler object without comparison, which leaves the texture's own comparison mode
// to the shadow lookups.
#include "DebugView.h"

#include "Bloom.h"
#include "DebugMarkers.h"
#include "Shader.h"
#include "TextureUnits.h"

#include <iostream>
#include <string>
#include <vector>

const CrossCell kCrossCells[6] = {
    {0, 1, "-X"}, {1, 1, "-Z"}, {2, 1, "+X"}, {3, 1, "+Z"}, {1, 0, "+Y"}, {1, 2, "-Y"},
};

namespace {

struct ViewInfo {
    View view;
    const char* name;
    const char* title;
};

constexpr ViewInfo kViews[kViewCount] = {
    {View::Final, "final", "final image"},
    {View::Hdr, "hdr", "HDR scene (exposure applied, clamped)"},
    {View::Bright, "bright", "bright parts (clamped)"},
    {View::Blur, "blur", "last blur result (clamped)"},
    {View::Shadow, "shadow", "shadow depth cube (far = white)"},
    {View::Probe, "probe", "environment probe (as stored, sqrt(x / (x + 0.5)))"},
};

const char* kVertexSource = R"(#version 330 core
// The full-screen quad as given: attributes 0 (position) and 1 (texture coordinates).
layout (location = 0) in vec3 aPos;
layout (location = 1) in vec2 aTexCoords;
out vec2 texCoords;
void main()
{
    texCoords = aTexCoords;
    gl_Position = vec4(aPos, 1.0);
}
)";

// "mode" 0 shows "image" times "exposure", clamped; 1 and 2 unfold the cube "faces" into the
// cross of kCrossCells, 1 as grey depth, 2 as color (the probe's stored values, whose encoding
// already brings its light to the 0 to 1 range). "turned" undoes the probe's half turn of
// every face while the figure refracts (the major axis kept, the other two negated), as the
// glass shader does. "inside" keeps lookups half a texel inside each face.
const char* kFragmentSource = R"(#version 330 core
in vec2 texCoords;
out vec4 FragColor;

uniform sampler2D image;
uniform samplerCube faces;
uniform int mode;
uniform float exposure;
uniform int turned;
uniform float inside;

// Per cell of the cross: column and row from the top, the face's axis, and the directions of
// the cell's right and up edges; the middle row reads as one panorama from inside the cube.
const ivec2 kCell[6] = ivec2[6](ivec2(0, 1), ivec2(1, 1), ivec2(2, 1), ivec2(3, 1),
                                ivec2(1, 0), ivec2(1, 2));
const vec3 kAxis[6] = vec3[6](vec3(-1, 0, 0), vec3(0, 0, -1), vec3(1, 0, 0), vec3(0, 0, 1),
                              vec3(0, 1, 0), vec3(0, -1, 0));
const vec3 kRight[6] = vec3[6](vec3(0, 0, -1), vec3(1, 0, 0), vec3(0, 0, 1), vec3(-1, 0, 0),
                               vec3(1, 0, 0), vec3(1, 0, 0));
const vec3 kUp[6] = vec3[6](vec3(0, 1, 0), vec3(0, 1, 0), vec3(0, 1, 0), vec3(0, 1, 0),
                            vec3(0, 0, 1), vec3(0, 0, -1));

void main()
{
    if (mode == 0) {
        FragColor = vec4(clamp(texture(image, texCoords).rgb * exposure, 0.0, 1.0), 1.0);
        return;
    }
    vec2 grid = texCoords * vec2(4.0, 3.0);
    ivec2 cell = ivec2(min(floor(grid), vec2(3.0, 2.0)));
    cell.y = 2 - cell.y;
    vec2 local = clamp(fract(grid) * 2.0 - 1.0, -inside, inside);
    FragColor = vec4(0.0, 0.0, 0.0, 1.0);
    for (int i = 0; i < 6; ++i) {
        if (cell != kCell[i]) continue;
        vec3 across = local.x * kRight[i] + local.y * kUp[i];
        vec3 direction = kAxis[i] + (turned == 1 ? -across : across);
        vec4 texel = texture(faces, direction);
        FragColor = vec4(mode == 1 ? texel.rrr : clamp(texel.rgb, 0.0, 1.0), 1.0);
    }
}
)";

void createDebugView(DebugView& debugView) {
    std::string problems;
    debugView.program = buildProgramFromSources(kVertexSource, kFragmentSource, problems);
    if (!problems.empty()) {
        std::cout << "Debug view: the view program does not build:\n" << problems << std::endl;
    }

    labelObject(GL_PROGRAM, debugView.program, "debug view");
    glGenSamplers(1, &debugView.rawDepthSampler);
    labelObject(GL_SAMPLER, debugView.rawDepthSampler, "rawDepthSampler");
    glSamplerParameteri(debugView.rawDepthSampler, GL_TEXTURE_COMPARE_MODE, GL_NONE);
    glSamplerParameteri(debugView.rawDepthSampler, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glSamplerParameteri(debugView.rawDepthSampler, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glSamplerParameteri(debugView.rawDepthSampler, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(debugView.rawDepthSampler, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(debugView.rawDepthSampler, GL_TEXTURE_WRAP_R, GL_CLAMP_TO_EDGE);

    GLint previousProgram = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &previousProgram);
    glUseProgram(debugView.program);
    glUniform1i(glGetUniformLocation(debugView.program, "image"), kViewImageUnit);
    glUniform1i(glGetUniformLocation(debugView.program, "faces"), kViewCubeUnit);
    glUseProgram(static_cast<GLuint>(previousProgram));
}

void setInt(GLuint program, const char* name, int value) {
    glUniform1i(glGetUniformLocation(program, name), value);
}

void setFloat(GLuint program, const char* name, float value) {
    glUniform1f(glGetUniformLocation(program, name), value);
}

}  // namespace

const char* viewName(View view) { return kViews[static_cast<int>(view)].name; }

const char* viewTitle(View view) { return kViews[static_cast<int>(view)].title; }

bool viewFromName(const std::string& name, View& view) {
    for (const ViewInfo& info : kViews) {
        if (name != info.name) continue;
        view = info.view;
        return true;
    }
    return false;
}

std::vector<const char*> viewNames() {
    std::vector<const char*> names;
    for (const ViewInfo& info : kViews) names.push_back(info.name);
    return names;
}

std::string viewNamesText(const char* lastSeparator) {
    std::string text;
    for (int i = 0; i < kViewCount; ++i) {
        if (i > 0) text += i + 1 == kViewCount ? lastSeparator : ", ";
        text += kViews[i].name;
    }
    return text;
}

View stepView(View view, bool back) {
    const int step = back ? kViewCount - 1 : 1;
    return static_cast<View>((static_cast<int>(view) + step) % kViewCount);
}

void drawDebugView(DebugView& debugView, View view, const ViewSources& sources) {
    if (view == View::Final) return;
    if (debugView.program == 0) createDebugView(debugView);
    beginDebugGroup((std::string("view ") + viewName(view)).c_str());

    GLint previousProgram = 0;
    GLint previousUnit = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &previousProgram);
    glGetIntegerv(GL_ACTIVE_TEXTURE, &previousUnit);

    const GLuint program = debugView.program;
    glUseProgram(program);
    if (view == View::Shadow || view == View::Probe) {
        const bool shadow = view == View::Shadow;
        const int faceSize = shadow ? sources.depthCubeSize : sources.probeSize;
        glActiveTexture(textureUnit(kViewCubeUnit));
        glBindTexture(GL_TEXTURE_CUBE_MAP, shadow ? sources.depthCube : sources.probeCube);
        glBindSampler(kViewCubeUnit, shadow ? debugView.rawDepthSampler : 0);
        setInt(program, "mode", shadow ? 1 : 2);
        setInt(program, "turned", !shadow && sources.probeTurned ? 1 : 0);
        setFloat(program, "inside", 1.0f - 1.0f / static_cast<float>(faceSize));
    } else {
        const GLuint image = view == View::Hdr      ? sources.scene
                             : view == View::Bright ? sources.bright
                                                    : sources.lastBlur;
        glActiveTexture(textureUnit(kViewImageUnit));
        glBindTexture(GL_TEXTURE_2D, image);
        setInt(program, "mode", 0);
        setFloat(program, "exposure", view == View::Hdr ? sources.exposure : 1.0f);
    }
    // The composite's quad holds the window's depth at its own depth, which the same quad drawn
    // again would not pass.
    glClear(GL_DEPTH_BUFFER_BIT);
    renderQuad();

    glUseProgram(static_cast<GLuint>(previousProgram));
    glActiveTexture(static_cast<GLenum>(previousUnit));
    endDebugGroup();
}
