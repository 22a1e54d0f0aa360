// The decor atlas's pictures: oil paintings of our own (hills, a valley, a meadow, a coast, a
// sunset over the sea, a colour field, circles), book spines on shelf rows, a clock face and
// curtain cloth. Every painter works in picture coordinates (s to the right, t up, both 0..1) and
// returns the colour, the specular strength and a height for the normal map (brush strokes, canvas
// weave).
#include "DecorAtlas.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Pi to float precision, used for the clock's angles and the spines' rounded backs.
constexpr float kPi = 3.14159265f;

// What a painter returns for one texel: diffuse colour, specular strength and height, written to
// the three images of the atlas.
struct Paint {
    glm::vec3 color;
    float specular;
    float height;
};

// Hermite easing from 0 at a to 1 at b; for example a = 0, b = 1, x = 0.5 gives 0.5, and values
// outside the range clamp.
float smoothstep(float a, float b, float x) {
    const float t = std::clamp((x - a) / (b - a), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// Linear blend: t = 0 gives a, and t = 1 gives b.
glm::vec3 mix(const glm::vec3& a, const glm::vec3& b, float t) { return a + (b - a) * t; }

// All broad noise in the paintings comes from this one tileFbm call with fixed arguments; the
// paintings stay apart only through their seeds.
float noise(float x, float y, uint32_t seed) { return tileFbm(x, y, 64, 64, 3, seed); }

// Varnished oil on canvas: short strokes along `strokeAngle`, over a fine canvas weave.
Paint onCanvas(const glm::vec3& color, float s, float t, float strokeAngle, uint32_t seed) {
    // (s, t) is rotated by strokeAngle. Scaling across by 90 and along by 18 makes the stroke
    // noise vary five times faster across, so marks come out long and thin. If stroke runs from 0
    // to 1, the colour scales by 0.96 to 1.04 and the specular from 0.22 to 0.32.
    const float c = std::cos(strokeAngle), n = std::sin(strokeAngle);
    const float along = s * c + t * n, across = -s * n + t * c;
    const float stroke = tileNoise(along * 18.0f + 7.0f, across * 90.0f + 3.0f, 64, 256, seed);
    const float weave = 0.5f + 0.25f * (std::sin(s * 900.0f) + std::sin(t * 900.0f));
    const glm::vec3 shaded = color * (0.96f + 0.08f * stroke);
    return {glm::clamp(shaded, 0.0f, 1.0f), 0.22f + 0.1f * stroke, 0.2f * stroke + 0.08f * weave};
}

// Rolling ground under a sky: `layers` ridges from far (pale) to near (deep).
Paint hills(float s, float t, const glm::vec3& skyTop, const glm::vec3& skyLow,
            const glm::vec3& far, const glm::vec3& near, float horizon, uint32_t seed) {
    // The sky blends from skyLow at the horizon to skyTop at t = 1. Clouds use the same ramp, so
    // they fade out toward the horizon.
    glm::vec3 color = mix(skyLow, skyTop, smoothstep(horizon, 1.0f, t));
    const float cloud = smoothstep(0.55f, 0.75f, noise(s * 3.0f, t * 8.0f, seed + 1u));
    color = mix(color, glm::vec3(0.97f, 0.95f, 0.9f), cloud * smoothstep(horizon, 1.0f, t));
    constexpr int kLayers = 4;
    float angle = 0.3f;
    // Ridges go from far to near, and each later ridge paints over the ones before, so the nearest
    // ground wins where it lies lower. With horizon 0.58, the far ridge sits near t = 0.66 and the
    // nearest near 0.66 - 0.319 = 0.341, each moved by noise. Under any ridge the stroke angle
    // drops to 0.05, nearly level, while the sky keeps 0.3.
    for (int i = 0; i < kLayers; ++i) {
        const float depth = static_cast<float>(i) / (kLayers - 1);
        const float ridge = horizon + 0.08f - depth * (horizon * 0.55f) +
                            0.12f * (noise(s * (1.5f + i), 0.5f * i, seed + 10u + i) - 0.5f);
        if (t < ridge) {
            const float fields = noise(s * 6.0f, t * 14.0f, seed + 20u + i);
            color = mix(far, near, depth) * (0.85f + 0.3f * fields);
            angle = 0.05f;
        }
    }
    return onCanvas(color, s, t, angle, seed + 30u);
}

Paint hillsPainting(float s, float t) {
    return hills(s, t, {0.30f, 0.50f, 0.78f}, {0.85f, 0.82f, 0.70f}, {0.55f, 0.62f, 0.60f},
                 {0.22f, 0.36f, 0.12f}, 0.58f, 1100u);
}

Paint valleyPainting(float s, float t) {
    Paint p = hills(s, t, {0.55f, 0.45f, 0.60f}, {0.95f, 0.72f, 0.45f}, {0.62f, 0.52f, 0.60f},
                    {0.35f, 0.25f, 0.12f}, 0.5f, 1200u);
    // A river winding down the valley floor.
    const float river = 0.5f + 0.18f * std::sin(t * 11.0f) * (1.0f - t);
    if (t < 0.4f && std::fabs(s - river) < 0.012f + 0.08f * (0.4f - t))
        p.color = mix(p.color, glm::vec3(0.75f, 0.8f, 0.85f), 0.8f);
    return p;
}

Paint meadowPainting(float s, float t) {
    Paint p = hills(s, t, {0.35f, 0.58f, 0.85f}, {0.9f, 0.92f, 0.88f}, {0.5f, 0.6f, 0.45f},
                    {0.35f, 0.5f, 0.15f}, 0.62f, 1300u);
    // Poppies in the near field.
    const float dots = tileNoise(s * 60.0f, t * 60.0f, 64, 64, 1301u);
    // Poppies appear only in the bottom 30 percent, where the dot noise passes 0.78, and replace
    // the colour outright.
    if (t < 0.3f && dots > 0.78f) p.color = glm::vec3(0.8f, 0.15f, 0.1f);
    return p;
}

// A headland over a calm sea, the sea's edge on the left.
Paint coastPainting(float s, float t) {
    Paint p = hills(s, t, {0.32f, 0.52f, 0.8f}, {0.88f, 0.9f, 0.9f}, {0.5f, 0.58f, 0.55f},
                    {0.3f, 0.4f, 0.18f}, 0.55f, 1700u);
    // The shoreline wanders about s = 0.35 by 0.1; the sea fills the part left of it and below t =
    // 0.52, overwriting the hills.
    const float shore = 0.35f + 0.1f * std::sin(t * 9.0f);
    if (t < 0.52f && s < shore) {
        const float ripples = tileNoise(s * 10.0f, t * 80.0f, 64, 128, 1701u);
        p.color = glm::vec3(0.2f, 0.4f, 0.55f) * (0.85f + 0.3f * ripples);
    }
    return p;
}

Paint sunsetPainting(float s, float t) {
    // Above the horizon, the sky shades from orange to violet going up, with a glow that falls off
    // exponentially from the sun at (0.6, 0.55) and a solid disc of radius 0.07. Below it lies
    // water with a reflected path centred on sun.x. The path's width grows from 0.04 at the
    // horizon to 0.04 + 0.25 * 0.42 = 0.145 at t = 0.
    constexpr float kHorizon = 0.42f;
    glm::vec3 color;
    const glm::vec2 sun(0.6f, 0.55f);
    if (t > kHorizon) {
        color = mix(glm::vec3(0.98f, 0.6f, 0.25f), glm::vec3(0.25f, 0.2f, 0.45f),
                    smoothstep(kHorizon, 1.0f, t));
        const float glow = std::exp(-8.0f * glm::length(glm::vec2(s, t) - sun));
        color = mix(color, glm::vec3(1.0f, 0.9f, 0.6f), glow);
        if (glm::length(glm::vec2(s, t) - sun) < 0.07f) color = glm::vec3(1.0f, 0.93f, 0.7f);
    } else {
        const float waves = tileNoise(s * 8.0f, t * 70.0f, 64, 128, 1401u);
        color = mix(glm::vec3(0.12f, 0.18f, 0.32f), glm::vec3(0.3f, 0.3f, 0.45f), waves);
        const float path =
            std::exp(-std::pow((s - sun.x) / (0.04f + 0.25f * (kHorizon - t)), 2.0f));
        color = mix(color, glm::vec3(1.0f, 0.75f, 0.4f), path * smoothstep(0.45f, 0.8f, waves));
    }
    return onCanvas(color, s, t, 0.0f, 1402u);
}

// Three soft-edged fields of colour, stacked.
Paint colourFieldPainting(float s, float t) {
    const glm::vec3 ground(0.55f, 0.12f, 0.1f);
    const glm::vec3 fields[3] = {{0.85f, 0.45f, 0.12f}, {0.35f, 0.08f, 0.12f}, {0.9f, 0.7f, 0.3f}};
    // The t ranges of the three fields. inside multiplies four soft edges, so it is 1 well within
    // a rectangle and 0 outside it, and ragged shifts every edge by noise.
    const float bands[3][2] = {{0.07f, 0.36f}, {0.42f, 0.6f}, {0.66f, 0.93f}};
    glm::vec3 color = ground;
    const float ragged = 0.015f * noise(s * 10.0f, t * 10.0f, 1501u);
    for (int i = 0; i < 3; ++i) {
        const float inside = smoothstep(0.0f, 0.02f, t - bands[i][0] - ragged) *
                             smoothstep(0.0f, 0.02f, bands[i][1] - t - ragged) *
                             smoothstep(0.0f, 0.03f, s - 0.08f - ragged) *
                             smoothstep(0.0f, 0.03f, 0.92f - s - ragged);
        color =
            mix(color, fields[i] * (0.9f + 0.2f * noise(s * 5.0f, t * 3.0f, 1510u + i)), inside);
    }
    // The stroke angle grows with s, so strokes turn gradually across the canvas.
    return onCanvas(color, s, t, 1.2f * s, 1502u);
}

// Rings and bars on a pale ground.
Paint circlesPainting(float s, float t) {
    glm::vec3 color(0.9f, 0.86f, 0.76f);
    struct Ring {
        glm::vec2 centre;
        float radius;
        glm::vec3 color;
    };
    const Ring rings[] = {{{0.35f, 0.62f}, 0.26f, {0.12f, 0.2f, 0.45f}},
                          {{0.35f, 0.62f}, 0.17f, {0.85f, 0.65f, 0.15f}},
                          {{0.35f, 0.62f}, 0.08f, {0.7f, 0.15f, 0.12f}},
                          {{0.72f, 0.3f}, 0.14f, {0.15f, 0.45f, 0.35f}},
                          {{0.72f, 0.3f}, 0.06f, {0.1f, 0.1f, 0.12f}},
                          {{0.8f, 0.78f}, 0.07f, {0.8f, 0.35f, 0.45f}}};
    // Each ring that contains the point overwrites the colour, so the smaller rings listed after a
    // larger one with the same centre show as nested bands.
    for (const Ring& r : rings) {
        if (glm::length(glm::vec2(s, t) - r.centre) < r.radius) color = r.color;
    }
    // Two thin black bars across.
    if (std::fabs((s - 0.1f) * 0.6f - (t - 0.15f)) < 0.008f || std::fabs(s + t - 1.25f) < 0.006f)
        color = glm::vec3(0.08f);
    return onCanvas(color, s, t, 0.8f, 1601u);
}

Paint clockFace(float s, float t) {
    const glm::vec2 p(s - 0.5f, t - 0.5f);
    // r is 1 on the circle touching the region's sides. atan2(x, y) is 0 straight up and grows
    // clockwise, so hour 0 sits at the top.
    const float r = glm::length(p) * 2.0f;
    const float angle = std::atan2(p.x, p.y);
    glm::vec3 color(0.93f, 0.9f, 0.82f);
    float height = 0.0f;
    // Twelve hour marks, thicker at the quarters, and a ring of minute dots.
    const float hour = angle / (2.0f * kPi) * 12.0f;
    const float nearest = std::round(hour);
    // nearest runs from -6 to 6, but -3 % 3 and -6 % 3 are also 0, so the quarter marks are thick
    // on both halves. Dividing by r keeps each mark's width roughly even along its length.
    const float width = static_cast<int>(nearest) % 3 == 0 ? 0.09f : 0.045f;
    if (r > 0.68f && r < 0.86f && std::fabs(hour - nearest) < width / r) {
        color = glm::vec3(0.1f);
        height = 0.5f;
    }
    const float minute = angle / (2.0f * kPi) * 60.0f;
    if (r > 0.88f && r < 0.91f && std::fabs(minute - std::round(minute)) < 0.12f)
        color = glm::vec3(0.15f);
    // Everything beyond r = 0.95 becomes the dark rim, over any marks.
    if (r > 0.95f) color = glm::vec3(0.2f, 0.16f, 0.1f);
    return {color, 0.35f, height};
}

Paint curtainCloth(float s, float t) {
    const float weave = 0.5f + 0.5f * std::sin(s * 220.0f) * std::sin(t * 440.0f);
    // s * 4 gives four stripe periods. Where the distance from a period's middle passes 0.3 to
    // 0.32, the colour shifts toward the second tone.
    const float stripe = smoothstep(0.3f, 0.32f, std::fabs(std::fmod(s * 4.0f, 1.0f) - 0.5f));
    const glm::vec3 base =
        mix(glm::vec3(0.55f, 0.18f, 0.16f), glm::vec3(0.62f, 0.45f, 0.22f), stripe * 0.6f);
    return {base * (0.88f + 0.12f * weave), 0.07f, weave * 0.4f};
}

// One spine of a hardback: a cloth colour, a rounded back, bands near the ends and a title
// block, each spine different.
Paint bookSpine(int index, float s, float t) {
    const glm::vec3 cloths[] = {{0.45f, 0.1f, 0.1f},  {0.12f, 0.2f, 0.38f}, {0.16f, 0.32f, 0.2f},
                                {0.5f, 0.38f, 0.2f},  {0.2f, 0.16f, 0.12f}, {0.55f, 0.5f, 0.42f},
                                {0.32f, 0.12f, 0.3f}, {0.12f, 0.35f, 0.38f}};
    // The cloth is one of eight by hash3 mod 8. If hashUnit runs from 0 to 1, its brightness runs
    // from 0.85 to 1.15, the title's top from 0.55 to 0.85, and its height from 0.12 to 0.32.
    const glm::vec3 cloth =
        cloths[hash3(index, 0, 1801u) % 8] * (0.85f + 0.3f * hashUnit(index, 1, 1801u));
    const glm::vec3 gold(0.85f, 0.68f, 0.3f);
    const float titleTop = 0.55f + 0.3f * hashUnit(index, 2, 1801u);
    const float titleBottom = titleTop - 0.12f - 0.2f * hashUnit(index, 3, 1801u);
    glm::vec3 color = cloth * (0.8f + 0.25f * std::sin(kPi * s));
    // The height sin(pi s) is 0 at both edges and 1 in the middle, which rounds the spine for the
    // normal map.
    float specular = 0.12f, height = std::sin(kPi * s);
    // Gold bands at t = 0.06 and 0.94 appear only when hash3 is even; they raise the height on top
    // of the curve.
    const bool banded = hash3(index, 4, 1801u) % 2 == 0;
    for (float band : {0.06f, 0.94f}) {
        if (banded && std::fabs(t - band) < 0.012f) {
            color = gold;
            specular = 0.7f;
            height += 0.3f;
        }
    }
    if (t > titleBottom && t < titleTop && s > 0.25f && s < 0.75f) {
        const float letters = tileNoise(s * 6.0f, t * 60.0f, 64, 64, 1802u + index);
        if (letters > 0.5f) {
            color = gold;
            specular = 0.7f;
        }
    }
    return {color, specular, height};
}

// One book on a painted shelf row: where it starts along the row and its size, in metres.
struct ShelfBook {
    float start, width, height;
    int index;
};

// Books of varied widths and heights from one end of the row to the other, with a few gaps.
std::vector<ShelfBook> shelfBooks(int row) {
    // The seed depends on the row, so each row differs. The walk stops when the next width would
    // pass kBookRowLength. A gap skips 0.08 without placing a book, and books stand 0.002 apart.
    // Heights are capped at kBookRowHeight.
    const uint32_t seed = 1901u + static_cast<uint32_t>(row);
    std::vector<ShelfBook> books;
    float x = 0.0f;
    for (int i = 0;; ++i) {
        const float width = 0.025f + 0.03f * hashUnit(i, 0, seed);
        if (x + width > kBookRowLength) break;
        if (hashUnit(i, 1, seed) < 0.08f) {  // a gap on the shelf
            x += 0.08f;
            continue;
        }
        const float height = 0.19f + 0.11f * hashUnit(i, 2, seed);
        books.push_back({x, width, std::min(height, kBookRowHeight), 64 * row + i});
        x += width + 0.002f;
    }
    return books;
}

// The row at (s, t) of the strip: a spine where a book stands, the bookcase's shadowed back
// elsewhere.
Paint shelfRow(const std::vector<ShelfBook>& books, float s, float t) {
    // s and t are turned into metres along the row. The first book containing the point supplies
    // its spine, and everything above a book or in a gap gets the dark back.
    const float x = s * kBookRowLength, y = t * kBookRowHeight;
    for (const ShelfBook& b : books) {
        if (x >= b.start && x < b.start + b.width && y < b.height) {
            return bookSpine(b.index, (x - b.start) / b.width, y / b.height);
        }
    }
    return {glm::vec3(0.05f, 0.035f, 0.025f), 0.02f, 0.0f};
}

void paintRegion(MaterialImages& m, const AtlasRegion& r, Paint (*painter)(float, float)) {
    const int w = r.x1 - r.x0, h = r.y1 - r.y0;
    for (int y = r.y0; y < r.y1; ++y) {
        for (int x = r.x0; x < r.x1; ++x) {
            // Both axes are flipped: with w = 100, x = r.x0 gives s = 0.995 and x = r.x1 - 1 gives
            // s = 0.005. So s grows toward lower x, and t grows toward lower y, which is up the
            // image.
            const float s = 1.0f - (x - r.x0 + 0.5f) / w, t = 1.0f - (y - r.y0 + 0.5f) / h;
            const Paint p = painter(s, t);
            setColor(m.diffuse, x, y, p.color);
            texel(m.specular, x, y, 0) = p.specular;
            texel(m.height, x, y, 0) = p.height;
        }
    }
}

}  // namespace

AtlasRegion bookRowRegion(int row) {
    // The region splits into kBookRowCount equal strips. Any leftover rows from the integer
    // division stay unpainted at the bottom, and row numbers wrap around by modulo.
    const int height = (kBookRows.y1 - kBookRows.y0) / kBookRowCount;
    const int y0 = kBookRows.y0 + (row % kBookRowCount) * height;
    return {kBookRows.x0, y0, kBookRows.x1, y0 + height};
}

UvFrame regionFrame(const glm::vec3& bottomLeft, const glm::vec3& right, const glm::vec3& up,
                    glm::vec2 size, const AtlasRegion& region) {
    // The tangent is -right, so u grows from the rectangle's right edge toward its left, matching
    // the painters' flipped s.
    const glm::vec3 normal = glm::normalize(glm::cross(right, up));
    UvFrame frame = uvFrame(normal, -right, glm::vec2(1.0f));
    // Each edge is inset by a quarter texel, so sampling stays inside the region. v is 1 minus the
    // row fraction, because atlas row 0 is at the top.
    const float u0 = (region.x0 + 0.25f) / kAtlasWidth, u1 = (region.x1 - 0.25f) / kAtlasWidth;
    const float vBottom = 1.0f - (region.y1 - 0.25f) / kAtlasHeight;
    const float vTop = 1.0f - (region.y0 + 0.25f) / kAtlasHeight;
    // tile is world size per unit of UV across the region. offset makes dot(bottomRight, tangent)
    // / tile.x + offset.x equal u0, and dot(bottomLeft, up) / tile.y + offset.y equal vBottom.
    frame.tile = glm::vec2(size.x / (u1 - u0), size.y / (vTop - vBottom));
    const glm::vec3 bottomRight = bottomLeft + glm::normalize(right) * size.x;
    frame.offset = glm::vec2(u0 - glm::dot(bottomRight, frame.tangent) / frame.tile.x,
                             vBottom - glm::dot(bottomLeft, frame.up) / frame.tile.y);
    return frame;
}

MaterialImages decorAtlas() {
    MaterialImages m;
    // Three channels for colour and one each for specular and height, all the size of the atlas.
    m.diffuse = makeImage(kAtlasWidth, kAtlasHeight, 3);
    m.specular = makeImage(kAtlasWidth, kAtlasHeight, 1);
    m.height = makeImage(kAtlasWidth, kAtlasHeight, 1);
    m.bumpStrength = 2.0f;
    paintRegion(m, kHillsPainting, hillsPainting);
    paintRegion(m, kColourFieldPainting, colourFieldPainting);
    paintRegion(m, kSunsetPainting, sunsetPainting);
    paintRegion(m, kValleyPainting, valleyPainting);
    paintRegion(m, kCirclesPainting, circlesPainting);
    paintRegion(m, kMeadowPainting, meadowPainting);
    paintRegion(m, kCoastPainting, coastPainting);
    paintRegion(m, kClockFace, clockFace);
    paintRegion(m, kCurtainCloth, curtainCloth);
    // The book rows are painted inline rather than through paintRegion, because shelfRow needs
    // each row's book list and a plain function pointer can't carry it. The flipped s and t
    // mapping is the same as in paintRegion.
    for (int row = 0; row < kBookRowCount; ++row) {
        const AtlasRegion r = bookRowRegion(row);
        const std::vector<ShelfBook> books = shelfBooks(row);
        const int w = r.x1 - r.x0, h = r.y1 - r.y0;
        for (int y = r.y0; y < r.y1; ++y) {
            for (int x = r.x0; x < r.x1; ++x) {
                const Paint p =
                    shelfRow(books, 1.0f - (x - r.x0 + 0.5f) / w, 1.0f - (y - r.y0 + 0.5f) / h);
                setColor(m.diffuse, x, y, p.color);
                texel(m.specular, x, y, 0) = p.specular;
                texel(m.height, x, y, 0) = p.height;
            }
        }
    }
    return m;
}
