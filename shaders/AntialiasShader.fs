#version 330 core
// Fast approximate anti-aliasing of the tone-mapped picture. A pixel on a luma edge (its cross
// of neighbours spans more contrast than a threshold) is re-read a fraction of a texel across the
// edge, so that the bilinear filter blends it with the pixel on the other side, as much as the
// edge's true position covers it:
//  1. The edge's orientation from the second differences of luma along each axis (a horizontal
//     edge changes luma downward), and its side: the neighbour across it with the larger step.
//  2. A walk along the edge in both directions, reading luma halfway between the pixel's row and
//     the neighbour's, until the luma leaves that pair's average by a quarter of the step: the
//     edge's two ends.
//  3. Near the nearer end the step of a stair lies; the pixel there takes up to half a texel of
//     its neighbour across, falling off linearly toward the stair's middle. A pixel whose luma is
//     not on the side of the stair that end closes takes nothing.
//  4. Lone bright or dark pixels (sub-pixel detail: the cross's average differs from the centre
//     by much of its contrast) take a blend of their own, as strong as that difference.
// Cost: 5 fetches for a pixel off edges, up to 29 on one.
// Inputs: "picture" (the 8-bit tone-mapped frame, linearly filtered, clamped to its edge).
layout (location = 0) out vec4 FragColor;

uniform sampler2D picture;

const float kContrastFloor = 0.0312;     // darker edges than this are left alone
const float kRelativeContrast = 0.125;   // ... and edges below this share of the local maximum
const float kSubpixelStrength = 0.75;
const int kWalkSteps = 10;
// Longer strides further out, since an edge that long takes a fraction of a texel anyway.
const float kWalkStride[kWalkSteps] = float[](1.0, 1.0, 1.0, 1.0, 1.5, 2.0, 2.0, 4.0, 4.0, 8.0);

float luma(vec3 color)
{
    return dot(color, vec3(0.299, 0.587, 0.114));
}

float lumaAt(vec2 uv)
{
    return luma(textureLod(picture, uv, 0.0).rgb);
}

void main()
{
    vec2 texel = 1.0 / vec2(textureSize(picture, 0));
    vec2 uv = gl_FragCoord.xy * texel;
    vec3 centreColor = textureLod(picture, uv, 0.0).rgb;
    float centre = luma(centreColor);
    float north = lumaAt(uv + vec2(0.0, texel.y));
    float south = lumaAt(uv - vec2(0.0, texel.y));
    float east = lumaAt(uv + vec2(texel.x, 0.0));
    float west = lumaAt(uv - vec2(texel.x, 0.0));
    float highest = max(centre, max(max(north, south), max(east, west)));
    float lowest = min(centre, min(min(north, south), min(east, west)));
    float contrast = highest - lowest;
    if (contrast < max(kContrastFloor, highest * kRelativeContrast)) {
        FragColor = vec4(centreColor, 1.0);
        return;
    }

    float northEast = lumaAt(uv + texel);
    float southWest = lumaAt(uv - texel);
    float northWest = lumaAt(uv + vec2(-texel.x, texel.y));
    float southEast = lumaAt(uv + vec2(texel.x, -texel.y));

    // 1. Orientation and side.
    float acrossRows = abs(northWest - 2.0 * west + southWest) +
                       2.0 * abs(north - 2.0 * centre + south) +
                       abs(northEast - 2.0 * east + southEast);
    float acrossColumns = abs(northWest - 2.0 * north + northEast) +
                          2.0 * abs(west - 2.0 * centre + east) +
                          abs(southWest - 2.0 * south + southEast);
    bool horizontal = acrossRows >= acrossColumns;
    float before = horizontal ? south : west;
    float after = horizontal ? north : east;
    float stepBefore = abs(before - centre);
    float stepAfter = abs(after - centre);
    float across = horizontal ? texel.y : texel.x;
    float neighbour = after;
    if (stepBefore > stepAfter) {
        across = -across;
        neighbour = before;
    }
    float threshold = 0.25 * max(stepBefore, stepAfter);
    float pairAverage = 0.5 * (centre + neighbour);

    // 2. The walk, along the seam between the pixel and its neighbour across.
    vec2 seam = uv + (horizontal ? vec2(0.0, 0.5 * across) : vec2(0.5 * across, 0.0));
    vec2 along = horizontal ? vec2(texel.x, 0.0) : vec2(0.0, texel.y);
    vec2 forward = seam;
    vec2 backward = seam;
    float forwardLuma = pairAverage;
    float backwardLuma = pairAverage;
    bool forwardDone = false;
    bool backwardDone = false;
    for (int i = 0; i < kWalkSteps && !(forwardDone && backwardDone); ++i) {
        if (!forwardDone) {
            forward += along * kWalkStride[i];
            forwardLuma = lumaAt(forward);
            forwardDone = abs(forwardLuma - pairAverage) >= threshold;
        }
        if (!backwardDone) {
            backward -= along * kWalkStride[i];
            backwardLuma = lumaAt(backward);
            backwardDone = abs(backwardLuma - pairAverage) >= threshold;
        }
    }

    // 3. The blend from the nearer end.
    float forwardDistance = horizontal ? forward.x - uv.x : forward.y - uv.y;
    float backwardDistance = horizontal ? uv.x - backward.x : uv.y - backward.y;
    bool forwardNearer = forwardDistance < backwardDistance;
    float nearest = min(forwardDistance, backwardDistance);
    float endLuma = forwardNearer ? forwardLuma : backwardLuma;
    bool centreBelow = centre < pairAverage;
    bool stairCloses = (endLuma - pairAverage < 0.0) != centreBelow;
    float edgeBlend = stairCloses ? 0.5 - nearest / (forwardDistance + backwardDistance) : 0.0;

    // 4. Sub-pixel detail.
    float crossAverage = (2.0 * (north + south + east + west) +
                          northEast + northWest + southEast + southWest) / 12.0;
    float lone = clamp(abs(crossAverage - centre) / contrast, 0.0, 1.0);
    float subpixelBlend = smoothstep(0.0, 1.0, lone);
    subpixelBlend = subpixelBlend * subpixelBlend * kSubpixelStrength;

    float blend = max(edgeBlend, subpixelBlend);
    vec2 shifted = uv + (horizontal ? vec2(0.0, blend * across) : vec2(blend * across, 0.0));
    FragColor = vec4(textureLod(picture, shifted, 0.0).rgb, 1.0);
}
