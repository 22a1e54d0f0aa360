// The look of the frame that a user may change at run time: exposure, bloom, tone curve and the
// shadow filter. The start values are the frame's own constants, so an untouched record draws the
// frame exactly as before. The passes read the one instance when they set their uniforms.
#pragma once

enum class ToneCurve { Filmic, Reinhard, Clamp };

struct RenderSettings {
    float exposure = 1.0f;  // the composite's "exposure"
    bool bloom = true;      // the composite's "bloom"
    float bloomStrength = 0.6f;
    ToneCurve toneCurve = ToneCurve::Filmic;
    bool hardShadows = false;      // one filtered comparison instead of the rotated disk
    float penumbraAngle = 0.006f;  // shadow disk radius per metre from the light
    float anisotropy = 1.0f;       // the material images' anisotropic filtering degree
    bool antialiasing = false;     // FXAA of the tone-mapped picture, as a pass after the composite
    bool probeParallax = false;    // the figure's probe lookups corrected against the room's box
    bool specularAntialiasing = false;  // highlights widened by the normal map's spread in a pixel
};

extern RenderSettings renderSettings;
