// The figure that mirrors or refracts the live room: the probe's cube map on unit 2, sampled by
// the reflection or the refraction program as the toggle says, drawn as bare geometry.
#include "FigurePass.h"

#include "FrameState.h"
#include "ModelDrawing.h"
#include "RenderSettings.h"
#include "TextureUnits.h"

void renderEnvironmentMapped(EnvironmentProbe probe, const Shader& reflectionShader,
                             const Shader& refractionShader, const glm::mat4& projection,
                             const glm::mat4& view, const Camera& viewer,
                             const Model& mappedModel) {
    const bool reflecting = frameState.useReflection;
    const Shader& shader = reflecting ? reflectionShader : refractionShader;
    activate(shader);
    setUniformMat4(shader, "projection", projection);
    setUniformMat4(shader, "view", view);
    setUniformVec3(shader, "cameraPos", viewer.position);
    if (!reflecting) setUniformFloat(shader, "ratio", 1.0f / frameState.refractiveIndex);
    setUniformInt(shader, "probeParallax", renderSettings.probeParallax ? 1 : 0);
    if (renderSettings.probeParallax) {
        setUniformVec3(shader, "roomLow", probe.roomLow);
        setUniformVec3(shader, "roomHigh", probe.roomHigh);
        setUniformVec3(shader, "probeCentre", frameState.captureCenter);
    }

    // The "cubemap" samplers of both programs were set to this unit at start-up.
    glActiveTexture(textureUnit(probe.textureUnit));
    glBindTexture(GL_TEXTURE_CUBE_MAP, probe.cubemap);
    drawModelGeometry(shader, mappedModel);
}
