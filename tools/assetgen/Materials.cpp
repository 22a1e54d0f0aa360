// Procedural material pictures: wood, plaster, paper, paint, cloth, wool, clay, leaves and brass,
// all tileable where tiled.
#include "Materials.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kTwoPi = 6.28318531f;

// A Hermite ramp from 0 at a to 1 at b. With a > b it falls instead: smoothstep(0.98, 0.96, x) is
// 1 below 0.96 and 0 above 0.98.
float smoothstep(float a, float b, float x) {
    const float t = std::clamp((x - a) / (b - a), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// A linear blend; t is not clamped.
glm::vec3 mix(const glm::vec3& a, const glm::vec3& b, float t) { return a + (b - a) * t; }

// Growth rings seen on a flat-sawn board: 0 early wood, 1 late wood. along/across are in tile
// fractions (0..1 repeats), rings is the number of ring lines across one tile.
float woodGrain(float along, float across, float rings, uint32_t seed) {
    // Each noise period equals its frequency factor, so warp, wobble and streaks repeat once per
    // tile. The sine repeats too, because every caller in this file passes a whole number of
    // rings.
    const float warp = tileFbm(along * 2.0f, across * 3.0f, 2, 3, 3, seed);
    const float wobble = tileFbm(along * 8.0f, across * 24.0f, 8, 24, 2, seed + 5u);
    const float phase = across * rings + warp * 2.5f + wobble * 0.35f;
    const float ring = 0.5f + 0.5f * std::sin(kTwoPi * phase);
    // Only the upper part of each sine crest becomes late wood, so the dark lines are narrower
    // than the light bands between them.
    const float late = smoothstep(0.45f, 0.98f, ring);
    // With 240 cells across but only 2 along, this noise is stretched into fine streaks that run
    // along the grain.
    const float streak = tileNoise(along * 2.0f, across * 240.0f, 2, 240, seed + 11u);
    return std::clamp(late * 0.65f + streak * 0.35f, 0.0f, 1.0f);
}

MaterialImages blank(int width, int height) {
    // All three images start at zero; diffuse is RGB, while specular and height have one channel
    // each. Every material below sets bumpStrength itself.
    MaterialImages m;
    m.diffuse = makeImage(width, height, 3);
    m.specular = makeImage(width, height, 1);
    m.height = makeImage(width, height, 1);
    return m;
}

// The colour channels of `colour` and, as alpha, channel 0 of `alpha` (same size), or an opaque
// alpha when there is none.
Image withAlpha(const Image& colour, const Image* alpha) {
    // colour is read with a stride of 3 and alpha with its own channel count; both must hold the
    // same number of pixels.
    Image out = makeImage(colour.width, colour.height, 4);
    const size_t count = static_cast<size_t>(colour.width) * colour.height;
    for (size_t i = 0; i < count; ++i) {
        for (int c = 0; c < 3; ++c) out.pixels[i * 4 + c] = colour.pixels[i * 3 + c];
        out.pixels[i * 4 + 3] = alpha != nullptr ? alpha->pixels[i * alpha->channels] : 1.0f;
    }
    return out;
}

}  // namespace

Material writeMaterial(const std::string& folder, const std::string& stem,
                       const MaterialImages& images, float shininess, bool& ok) {
    Material m;
    m.name = stem;
    m.shininess = shininess;
    m.diffuseMap = stem + "_diffuse.png";
    m.specularMap = stem + "_specular.png";
    m.normalMap = stem + "_normal.png";
    // diffuseColor and specularStrength are the plain means of the diffuse and specular images.
    glm::vec3 mean(0.0f);
    const size_t count = static_cast<size_t>(images.diffuse.width) * images.diffuse.height;
    for (size_t i = 0; i < count; ++i) {
        for (int c = 0; c < 3; ++c) mean[c] += images.diffuse.pixels[i * 3 + c];
    }
    m.diffuseColor = mean / static_cast<float>(count);
    float specular = 0.0f;
    for (float s : images.specular.pixels) specular += s;
    m.specularStrength = specular / static_cast<float>(images.specular.pixels.size());
    // The lit shader reads the specular strength from the diffuse map's alpha, in the lookup it
    // makes anyway; the specular map stays one texel of the material's mean strength, so every
    // material still fills the diffuse, specular and normal samplers. The normal map gets an
    // opaque alpha so that both large maps share one texture format: llvmpipe compiles its
    // mipmap generation once per format, a good part of the demo's start-up.
    Image meanSpecular = makeImage(1, 1, 1);
    meanSpecular.pixels[0] = m.specularStrength;
    // The height image becomes the tangent-space normal map, with bumpStrength scaling the slopes.
    const Image normals = normalMapFromHeight(images.height, images.bumpStrength);
    // The && chain stops at the first failed write. The trailing ok keeps any earlier failure, so
    // a caller sets ok to true once and may pass the same flag through several calls.
    ok = writePng(folder + "/" + m.diffuseMap, withAlpha(images.diffuse, &images.specular)) &&
         writePng(folder + "/" + m.specularMap, meanSpecular) &&
         writePng(folder + "/" + m.normalMap, withAlpha(normals, nullptr)) && ok;
    return m;
}

MaterialImages floorPlanks() {
    constexpr int kSize = 1024;
    constexpr int kCourses = 16;  // 15 cm boards
    // Each course is 64 rows high and holds two boards, divided by two butt joints.
    constexpr int kCourseHeight = kSize / kCourses;
    MaterialImages m = blank(kSize, kSize);
    m.bumpStrength = 6.0f;
    const glm::vec3 light(0.66f, 0.48f, 0.30f), dark(0.43f, 0.28f, 0.16f);
    for (int y = 0; y < kSize; ++y) {
        const int course = y / kCourseHeight;
        const float inCourse = static_cast<float>(y % kCourseHeight) + 0.5f;
        // Two butt joints per course, staggered from course to course.
        const float joint1 = hashUnit(course, 1, 7u) * kSize;
        // joint2 lies 420 to 680 texels after joint1, wrapped into the tile. Example: joint1 = 900
        // with a hash of 0.5 gives 900 + 420 + 130 = 1450, which wraps to 426.
        const float joint2 = std::fmod(joint1 + 420.0f + hashUnit(course, 2, 7u) * 260.0f,
                                       static_cast<float>(kSize));
        for (int x = 0; x < kSize; ++x) {
            const float fx = static_cast<float>(x) + 0.5f;
            auto ringDistance = [&](float j) {
                // The distance is measured around the tile's width, so a joint near one edge still
                // bevels the texels across the seam.
                const float d = std::fabs(fx - j);
                return std::min(d, kSize - d);
            };
            const float a = std::min(joint1, joint2), b = std::max(joint1, joint2);
            // Texels between the two joints belong to one board; the rest, wrapping over the seam,
            // belong to the other. Each board gets its own hash index.
            const int board = course * 2 + ((fx > a && fx < b) ? 0 : 1);
            const float edge = std::min(
                {inCourse, kCourseHeight - inCourse, ringDistance(joint1), ringDistance(joint2)});
            // edge is the distance to the nearest course edge or joint. bevel is 0 within half a
            // texel of it and reaches 1 three texels in.
            const float bevel = smoothstep(0.0f, 2.5f, edge - 0.5f);

            // Each board shifts its grain along both axes, so neighbouring boards do not show the
            // same figure.
            const float shift = hashUnit(board, 3, 7u);
            const float grain = woodGrain(
                fx / kSize + shift, (static_cast<float>(y) + shift * 300.0f) / kSize, 96.0f, 31u);
            const float tone = 0.86f + 0.24f * hashUnit(board, 4, 7u);
            const float warmth = hashUnit(board, 5, 7u) - 0.5f;
            const float blotch =
                tileFbm(fx / kSize * 4.0f, y / static_cast<float>(kSize) * 4.0f, 4, 4, 4, 41u);
            glm::vec3 color = mix(light, dark, grain * 0.7f) * tone * (0.92f + 0.16f * blotch);
            color.r *= 1.0f + 0.06f * warmth;
            color.b *= 1.0f - 0.08f * warmth;
            // Joints darken towards near black: at bevel 0 only a quarter of the wood colour
            // remains.
            color = mix(glm::vec3(0.08f, 0.05f, 0.03f), color, 0.25f + 0.75f * bevel);
            setColor(m.diffuse, x, y, color);
            texel(m.specular, x, y, 0) = (0.30f + 0.12f * (1.0f - grain)) * (0.2f + 0.8f * bevel);
            // Boards stand 0.8 higher than their joints, so the normal map shows the bevels; the
            // grain adds only a slight dip.
            texel(m.height, x, y, 0) = bevel * 0.8f - grain * 0.04f;
        }
    }
    return m;
}

MaterialImages plaster() {
    constexpr int kSize = 512;
    MaterialImages m = blank(kSize, kSize);
    m.bumpStrength = 0.9f;
    const glm::vec3 base(0.88f, 0.86f, 0.82f);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const float u = (x + 0.5f) / kSize, v = (y + 0.5f) / kSize;
            // The periods match the frequency factors (6, 96 and 5), so all three noises tile.
            const float broad = tileFbm(u * 6.0f, v * 6.0f, 6, 6, 5, 101u);
            const float fine = tileFbm(u * 96.0f, v * 96.0f, 96, 96, 2, 102u);
            const float trowel = tileFbm(u * 5.0f, v * 5.0f, 5, 5, 3, 103u);
            setColor(m.diffuse, x, y, base * (0.955f + 0.07f * broad + 0.02f * fine));
            texel(m.specular, x, y, 0) = 0.05f + 0.04f * trowel;
            // Only trowel values above 0.5 raise the height, which gives scattered ridges rather
            // than an even swell.
            texel(m.height, x, y, 0) =
                0.6f * broad + 0.4f * fine + 0.25f * smoothstep(0.5f, 0.75f, trowel);
        }
    }
    return m;
}

MaterialImages trimPaint() {
    constexpr int kSize = 256;
    MaterialImages m = blank(kSize, kSize);
    m.bumpStrength = 1.2f;
    const glm::vec3 base(0.93f, 0.92f, 0.89f);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const float u = (x + 0.5f) / kSize, v = (y + 0.5f) / kSize;
            // With 2 cells along u but 48 along v, the noise is stretched into brush streaks that
            // run along u.
            const float strokes = tileFbm(u * 2.0f, v * 48.0f, 2, 48, 3, 201u);
            const float speck = tileNoise(u * 64.0f, v * 64.0f, 64, 64, 202u);
            setColor(m.diffuse, x, y, base * (0.97f + 0.04f * strokes - 0.01f * speck));
            texel(m.specular, x, y, 0) = 0.42f + 0.08f * strokes;
            texel(m.height, x, y, 0) = strokes;
        }
    }
    return m;
}

MaterialImages doorLeaf() {
    constexpr int kWidth = 512, kHeight = 1024;
    // The whole image maps onto a single leaf 0.92 m wide and 2.05 m tall.
    constexpr float kLeafWidth = 0.92f, kLeafHeight = 2.05f;
    MaterialImages m = blank(kWidth, kHeight);
    m.bumpStrength = 5.0f;
    const glm::vec3 light(0.60f, 0.43f, 0.27f), dark(0.44f, 0.29f, 0.17f);
    // Four recessed panels with raised fields: stiles 12 cm, centre muntin 10 cm, rails 12/20/22
    // cm.
    struct Panel {
        float x0, x1, y0, y1;
    };  // metres, y from the floor
    const float stile = 0.12f, muntin = 0.10f;
    // The muntin is centred, running from 0.41 m to 0.51 m.
    const float mx0 = kLeafWidth * 0.5f - muntin * 0.5f, mx1 = kLeafWidth * 0.5f + muntin * 0.5f;
    const Panel panels[4] = {{stile, mx0, 0.22f, 0.95f},
                             {mx1, kLeafWidth - stile, 0.22f, 0.95f},
                             {stile, mx0, 1.15f, kLeafHeight - 0.12f},
                             {mx1, kLeafWidth - stile, 1.15f, kLeafHeight - 0.12f}};
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const float px = (x + 0.5f) / kWidth * kLeafWidth;
            // Image rows run from the top down, so py is flipped to measure from the floor.
            const float py = (1.0f - (y + 0.5f) / kHeight) * kLeafHeight;
            float height = 1.0f;
            bool inPanel = false,
                 vertical = px < stile || px > kLeafWidth - stile || (px > mx0 && px < mx1);
            for (const Panel& p : panels) {
                // d is the distance to the nearest edge of this panel and is negative outside it.
                // The panels do not overlap, so at most one of them sets the height.
                const float d = std::min({px - p.x0, p.x1 - px, py - p.y0, p.y1 - py});
                if (d < 0.0f) continue;
                // Outside the panels the frame stays at 1. Within 12 mm of a panel edge the
                // moulding drops to 0.4, and beyond 3 cm the bevel climbs to 0.75 at 7 cm.
                // Example: d = 0.05 gives 0.4 + 0.35 × 0.5 = 0.575.
                inPanel = true;
                vertical = true;
                // Moulded edge, sunk field, then the bevel up to the raised centre.
                height = d < 0.012f ? 1.0f - 0.6f * smoothstep(0.0f, 0.012f, d)
                                    : 0.4f + 0.35f * smoothstep(0.03f, 0.07f, d);
            }
            // Stiles, muntin and panels take vertical grain and the rails horizontal grain. Panels
            // shift their grain by 0.37 so that they differ from the frame around them.
            const float along = vertical ? py / kLeafHeight : px / kLeafWidth;
            const float across = vertical ? px / kLeafWidth : py / kLeafHeight;
            const float grain =
                woodGrain(along, across + (inPanel ? 0.37f : 0.0f), vertical ? 30.0f : 14.0f, 301u);
            setColor(m.diffuse, x, y, mix(light, dark, grain * 0.7f) * (inPanel ? 0.97f : 1.0f));
            texel(m.specular, x, y, 0) = 0.32f - 0.1f * grain;
            texel(m.height, x, y, 0) = height * 1.5f - grain * 0.03f;
        }
    }
    return m;
}

MaterialImages brass() {
    constexpr int kSize = 64;
    MaterialImages m = blank(kSize, kSize);
    m.bumpStrength = 0.5f;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            // 64 texels at 8 per noise cell give exactly the period of 8, so the patch tiles.
            const float n = tileFbm(x / 8.0f, y / 8.0f, 8, 8, 3, 401u);
            setColor(m.diffuse, x, y, glm::vec3(0.80f, 0.62f, 0.30f) * (0.9f + 0.15f * n));
            texel(m.specular, x, y, 0) = 0.85f + 0.1f * n;
            texel(m.height, x, y, 0) = n;
        }
    }
    return m;
}

MaterialImages walnut() {
    constexpr int kSize = 1024;
    MaterialImages m = blank(kSize, kSize);
    m.bumpStrength = 1.5f;
    const glm::vec3 light(0.42f, 0.26f, 0.15f), dark(0.21f, 0.12f, 0.07f);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const float u = (x + 0.5f) / kSize, v = (y + 0.5f) / kSize;
            const float grain = woodGrain(u, v, 40.0f, 501u);
            // figure varies slowly, at 6 by 3 cells per tile, and brightens or darkens whole
            // patches of grain.
            const float figure = tileFbm(u * 6.0f, v * 3.0f, 6, 3, 4, 502u);
            setColor(m.diffuse, x, y, mix(light, dark, grain * 0.75f) * (0.88f + 0.24f * figure));
            texel(m.specular, x, y, 0) = 0.38f - 0.12f * grain;
            // Late wood is sunk into the surface, so the grain reads as shallow grooves.
            texel(m.height, x, y, 0) = -grain * 0.6f;
        }
    }
    return m;
}

MaterialImages upholstery() {
    constexpr int kSize = 512;
    constexpr int kThreads = 96;  // per tile and direction: 2.6 mm yarns
    MaterialImages m = blank(kSize, kSize);
    m.bumpStrength = 2.5f;
    const glm::vec3 base(0.20f, 0.36f, 0.37f);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            // 96 threads over 512 texels give about 5.3 texels per thread.
            const float tx = (x + 0.5f) / kSize * kThreads, ty = (y + 0.5f) / kSize * kThreads;
            const int ix = static_cast<int>(tx), iy = static_cast<int>(ty);
            const float fx = tx - ix, fy = ty - iy;
            // Plain weave: warp over weft on alternate crossings.
            const bool warpOnTop = ((ix + iy) & 1) == 0;
            const float warp = std::sin(3.14159265f * fx), weft = std::sin(3.14159265f * fy);
            // The thread on top peaks across its width and swells towards mid-crossing. Example:
            // fx = fy = 0.5 gives h = 1, while at a thread edge (fx = 0 on a warp crossing) h =
            // 0.5.
            const float h = warpOnTop
                                ? 0.5f + 0.5f * warp * (0.6f + 0.4f * std::sin(3.14159265f * fy))
                                : 0.5f + 0.5f * weft * (0.6f + 0.4f * std::sin(3.14159265f * fx));
            const float slub =
                tileFbm((x + 0.5f) / kSize * 8.0f, (y + 0.5f) / kSize * 8.0f, 8, 8, 3, 601u);
            setColor(m.diffuse, x, y, base * (0.7f + 0.45f * h) * (0.9f + 0.2f * slub));
            texel(m.specular, x, y, 0) = 0.06f + 0.06f * h;
            texel(m.height, x, y, 0) = h;
        }
    }
    return m;
}

MaterialImages beech(bool darkStain) {
    constexpr int kSize = 512;
    MaterialImages m = blank(kSize, kSize);
    m.bumpStrength = 1.0f;
    const glm::vec3 light =
        darkStain ? glm::vec3(0.50f, 0.33f, 0.20f) : glm::vec3(0.82f, 0.66f, 0.47f);
    const glm::vec3 dark =
        darkStain ? glm::vec3(0.38f, 0.23f, 0.13f) : glm::vec3(0.70f, 0.53f, 0.35f);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const float u = (x + 0.5f) / kSize, v = (y + 0.5f) / kSize;
            // With u as the across coordinate, the ring lines vary with u, so the grain runs along
            // v, down the image.
            const float grain = woodGrain(v, u, 24.0f, 701u);
            // The flecks have 90 cells along u and 20 along v, so they are narrow and run along
            // the grain.
            const float flecks = tileNoise(u * 90.0f, v * 20.0f, 90, 20, 702u);
            setColor(m.diffuse, x, y, mix(light, dark, grain * 0.6f) * (0.96f + 0.06f * flecks));
            texel(m.specular, x, y, 0) = 0.40f - 0.1f * grain;
            texel(m.height, x, y, 0) = -grain * 0.5f + flecks * 0.1f;
        }
    }
    return m;
}

MaterialImages wallpaper() {
    constexpr int kSize = 512;
    constexpr int kStripes = 8;  // 12.5 cm repeats: a broad ground stripe and a narrow pinstripe
    MaterialImages m = blank(kSize, kSize);
    m.bumpStrength = 1.2f;
    const glm::vec3 ground(0.80f, 0.76f, 0.62f), stripe(0.62f, 0.66f, 0.52f),
        motif(0.70f, 0.56f, 0.40f);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const float u = (x + 0.5f) / kSize, v = (y + 0.5f) / kSize;
            // The position within one of the 8 repeats across the tile, each 64 texels wide.
            const float inRepeat = std::fmod(u * kStripes, 1.0f);
            // band is 1 from 0.62 to 0.96 of the repeat, with soft ramps of 0.02 on each side.
            const float band =
                smoothstep(0.60f, 0.62f, inRepeat) * smoothstep(0.98f, 0.96f, inRepeat);
            // The pinstripe sits inside the band at 0.79 and fades out within 0.012 of a repeat,
            // about 0.8 texel, on each side.
            const float pin = smoothstep(0.012f, 0.0f, std::fabs(inRepeat - 0.79f));
            // Small diamonds down the middle of each broad stripe, four to a tile's height.
            const float dx = std::fabs(inRepeat - 0.3f) * 2.2f;
            const float dy = std::fabs(std::fmod(v * 8.0f, 1.0f) - 0.5f);
            // Diamonds are centred at 0.3 of each repeat, in the ground before the band, and at
            // the middle of each eighth of the tile's height. dx is scaled by 2.2, so they are
            // taller than wide.
            const float diamond = smoothstep(0.2f, 0.17f, dx + dy);
            const float paper = tileFbm(u * 64.0f, v * 64.0f, 64, 64, 3, 801u);
            glm::vec3 color = mix(ground, stripe, band);
            color = mix(color, motif, diamond);
            // The blend order matters: the pinstripe is laid last, over both the band and the
            // diamonds.
            color = mix(color, glm::vec3(0.92f, 0.88f, 0.74f), pin * 0.7f);
            setColor(m.diffuse, x, y, color * (0.96f + 0.06f * paper));
            texel(m.specular, x, y, 0) = 0.06f + 0.08f * (band + diamond);
            texel(m.height, x, y, 0) = 0.5f * band + 0.6f * diamond + 0.3f * paper;
        }
    }
    return m;
}

MaterialImages oak() {
    constexpr int kSize = 512;
    MaterialImages m = blank(kSize, kSize);
    m.bumpStrength = 1.2f;
    const glm::vec3 light(0.58f, 0.40f, 0.22f), dark(0.36f, 0.22f, 0.11f);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const float u = (x + 0.5f) / kSize, v = (y + 0.5f) / kSize;
            const float grain = woodGrain(u, v, 18.0f, 901u);
            const float rays = tileNoise(u * 40.0f, v * 160.0f, 40, 160, 902u);
            setColor(m.diffuse, x, y, mix(light, dark, grain * 0.7f) * (0.95f + 0.08f * rays));
            texel(m.specular, x, y, 0) = 0.34f - 0.1f * grain;
            texel(m.height, x, y, 0) = -grain * 0.5f;
        }
    }
    return m;
}

MaterialImages rug() {
    constexpr int kSize = 512;
    MaterialImages m = blank(kSize, kSize);
    m.bumpStrength = 2.0f;
    const glm::vec3 field(0.50f, 0.10f, 0.10f), border(0.10f, 0.14f, 0.30f),
        cream(0.85f, 0.78f, 0.62f), gold(0.78f, 0.55f, 0.20f);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const float u = (x + 0.5f) / kSize, v = (y + 0.5f) / kSize;
            // The border rings come from the distance to the nearest image edge, so the border
            // maps once over the whole rug; only pile and wear tile.
            const float edge = std::min({u, 1.0f - u, v, 1.0f - v});
            glm::vec3 color = field;
            // Lozenges over the field, a medallion at the centre, then the borders.
            const float lu = std::fabs(std::fmod(u * 6.0f, 1.0f) - 0.5f);
            const float lv = std::fabs(std::fmod(v * 8.0f, 1.0f) - 0.5f);
            if (std::fabs(lu + lv - 0.35f) < 0.05f) color = gold * 0.8f;
            // A diamond-shaped distance, weighted more in u than in v, so the medallion is
            // narrower in u. Later tests overwrite earlier ones, so their order decides what lies
            // on top.
            const float medallion = std::fabs(u - 0.5f) * 1.6f + std::fabs(v - 0.5f) * 1.2f;
            if (medallion < 0.3f) color = medallion < 0.2f ? border : cream;
            if (medallion < 0.1f) color = gold;
            // From the outside in: a fringe out to 0.025, a cream line from 0.063 to 0.087 from
            // the edge, and the border colour up to 0.12.
            if (edge < 0.12f) color = border;
            if (std::fabs(edge - 0.075f) < 0.012f) color = cream;
            if (edge < 0.025f) color = cream * 0.9f;
            const float pile = tileFbm(u * 128.0f, v * 128.0f, 128, 128, 2, 1001u);
            const float wear = tileFbm(u * 4.0f, v * 4.0f, 4, 4, 3, 1002u);
            setColor(m.diffuse, x, y, color * (0.8f + 0.25f * pile) * (0.9f + 0.15f * wear));
            texel(m.specular, x, y, 0) = 0.03f + 0.03f * pile;
            texel(m.height, x, y, 0) = pile;
        }
    }
    return m;
}

MaterialImages terracotta() {
    constexpr int kSize = 64;
    MaterialImages m = blank(kSize, kSize);
    m.bumpStrength = 0.8f;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const float n = tileFbm(x / 8.0f, y / 8.0f, 8, 8, 3, 1101u);
            setColor(m.diffuse, x, y, glm::vec3(0.70f, 0.36f, 0.22f) * (0.88f + 0.2f * n));
            // The specular value is fixed, so the mean strength written for this material is also
            // 0.1.
            texel(m.specular, x, y, 0) = 0.1f;
            texel(m.height, x, y, 0) = n;
        }
    }
    return m;
}

MaterialImages foliage() {
    constexpr int kSize = 128;
    MaterialImages m = blank(kSize, kSize);
    m.bumpStrength = 2.0f;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const float u = (x + 0.5f) / kSize, v = (y + 0.5f) / kSize;
            // across is 0 on the centre line u = 0.5 and 1 at both sides.
            const float across = std::fabs(u - 0.5f) * 2.0f;
            const float midrib = smoothstep(0.05f, 0.0f, across);
            // The veins repeat 10 times along v and slant as across grows. Only sine values above
            // 0.8 show, which keeps them thin.
            const float veins =
                smoothstep(0.8f, 1.0f, std::sin((v * 10.0f + across * 1.5f) * 6.2831853f));
            const float mottle = tileFbm(u * 4.0f, v * 4.0f, 4, 4, 3, 1201u);
            glm::vec3 color = glm::vec3(0.16f, 0.38f, 0.12f) * (0.8f + 0.35f * mottle);
            color = mix(color, glm::vec3(0.45f, 0.6f, 0.25f), 0.7f * midrib + 0.25f * veins);
            setColor(m.diffuse, x, y, color);
            texel(m.specular, x, y, 0) = 0.35f + 0.1f * mottle;
            // The midrib and veins are sunk below the leaf surface.
            texel(m.height, x, y, 0) = -0.6f * midrib - 0.3f * veins;
        }
    }
    return m;
}
