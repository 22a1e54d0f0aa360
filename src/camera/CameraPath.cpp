// Camera path playback: a closed loop of keyframes posed by linear interpolation, and the
// built-in 65-second tour. Entering a segment flips the flag bound to its keyframe, which is how
// the tour switches the figure between reflection and refraction.
#include "CameraPath.h"

#include "FrameState.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

bool spareKeyframeFlag = false;

namespace {

// A longer frame after normal ones (a stall, a debugger stop) is dropped rather than jumping the
// tour ahead. Long frames in a row mean a slow machine: there the tour advances by this much per
// frame, playing slowly instead of not at all.
constexpr float kLongestPlayedFrame = 1.0f;

// Segment k covers (end of k-1, end of k]; a time equal to an end time belongs to the earlier
// segment. Falls back to 0 when nothing matches.
std::size_t findSegment(const Camera& viewer) {
    const std::size_t n = viewer.pathEndTimes.size();
    for (std::size_t k = 0; k < n; ++k) {
        const float prev = k == 0 ? 0.0f : viewer.pathEndTimes[k - 1];
        if (prev <= viewer.pathTime && viewer.pathTime <= viewer.pathEndTimes[k]) return k;
    }
    return 0;
}

}  // namespace

void setPath(Camera& viewer, std::vector<glm::vec3> positions, std::vector<float> yaws,
             std::vector<float> pitches, std::vector<float> durations,
             std::vector<std::reference_wrapper<bool>> flags) {
    viewer.pathPositions = std::move(positions);
    viewer.pathYaws = std::move(yaws);
    viewer.pathPitches = std::move(pitches);
    viewer.pathDurations = std::move(durations);
    viewer.pathFlags = std::move(flags);
    viewer.pathEndTimes = viewer.pathDurations;
    for (std::size_t k = 1; k < viewer.pathEndTimes.size(); ++k) {
        viewer.pathEndTimes[k] = viewer.pathEndTimes[k - 1] + viewer.pathDurations[k];
    }
}

void updatePath(Camera& viewer) { playPath(viewer, frameState.frameTime, 1.0f); }

void playPath(Camera& viewer, float frameTime, float speed) {
    if (viewer.pathEndTimes.empty()) return;
    const bool longFrame = frameTime > kLongestPlayedFrame;
    const bool firstLongFrame = longFrame && !viewer.pathFrameWasLong;
    viewer.pathFrameWasLong = longFrame;
    if (firstLongFrame) return;
    // NOTE: at speed 1 the product is the clamped frame time itself, bit for bit.
    const float dt = std::min(frameTime, kLongestPlayedFrame) * speed;

    viewer.pathTime += dt;
    // The remainder rather than one subtraction: a path shorter than a frame (a file tour's) would
    // otherwise stay past its end, and the pose be extrapolated beyond its keyframes. For a time
    // less than two loops both give the same float.
    const float total = viewer.pathEndTimes.back();
    if (viewer.pathTime > total) viewer.pathTime = std::fmod(viewer.pathTime, total);

    const std::size_t i = findSegment(viewer);
    const std::size_t next = i + 1 == viewer.pathEndTimes.size() ? 0 : i + 1;
    const float t = 1.0f - (viewer.pathEndTimes[i] - viewer.pathTime) / viewer.pathDurations[i];
    const float u = 1.0f - t;

    if (viewer.pathSegment != static_cast<int>(i)) {
        bool& flag = viewer.pathFlags[i];
        flag = !flag;
    }
    viewer.pathSegment = static_cast<int>(i);

    viewer.position = viewer.pathPositions[i] * u + viewer.pathPositions[next] * t;

    // Turn the shorter way round; the result stays in the path's unbounded yaw convention.
    const float a = viewer.pathYaws[i];
    float b = viewer.pathYaws[next];
    if (a - b > 180.0f) b += 360.0f;
    if (a - b < -180.0f) b -= 360.0f;
    viewer.yaw = u * a + t * b;
    viewer.pitch = u * viewer.pathPitches[i] + t * viewer.pathPitches[next];

    updateVectors(viewer);
}

void setBuiltInPath(Camera& viewer) {
    bool& spare = spareKeyframeFlag;
    bool& reflect = frameState.useReflection;
    // clang-format off
    setPath(viewer,
            {glm::vec3(0.008151f, -3.507677f, -0.396739f),
             glm::vec3(0.008151f, -3.507677f, -0.396739f),
             glm::vec3(-2.349390f, -3.532103f, 1.781863f),
             glm::vec3(0.130453f, -3.735430f, 5.453962f),
             glm::vec3(0.130453f, -3.735430f, 5.453962f),
             glm::vec3(1.741200f, -4.036699f, 2.254803f),
             glm::vec3(-1.693211f, -3.376447f, 2.709247f),
             glm::vec3(-1.693211f, -3.376447f, 2.709247f),
             glm::vec3(2.180209f, -3.472077f, -0.011065f),
             glm::vec3(2.180209f, -3.472077f, -0.011065f),
             glm::vec3(-0.387190f, -3.742341f, -0.228597f),
             glm::vec3(-0.387190f, -3.742341f, -0.228597f),
             glm::vec3(-1.930514f, -4.419911f, -4.417846f),
             glm::vec3(-2.307229f, -4.402155f, -4.771388f),
             glm::vec3(-0.276107f, -3.416197f, -2.988063f),
             glm::vec3(0.052243f, -3.375810f, -4.675828f),
             glm::vec3(0.052243f, -3.375810f, -4.675828f),
             glm::vec3(1.258014f, -3.319676f, -1.127869f)},
            {-267.176f, -267.176f, -327.876f, -449.276f, -449.276f, -496.276f, -539.751f, -539.751f,
             -533.946f, -533.946f, -537.346f, -537.346f, -495.276f, -498.076f, -494.876f, -450.776f,
             -450.776f, -314.376f},
            {-2.66228f, -2.66228f, 3.13772f, -4.26228f, -4.26228f, -7.36228f, 0.266533f, 0.266533f,
             -6.59149f, -6.59149f, 13.0085f, 13.0085f, 19.2377f, 59.9377f, 4.83772f, 2.93772f,
             2.93772f, 0.937719f},
            {3.0f, 4.0f, 3.0f, 4.0f, 3.0f, 4.0f, 3.0f, 4.0f, 4.0f, 4.0f, 4.0f, 4.0f, 2.0f, 4.0f,
             3.0f, 3.0f, 5.0f, 4.0f},
            {spare, spare, reflect, spare, spare, spare, spare, spare, spare, spare, spare, spare,
             spare, spare, spare, reflect, spare, spare});
    // clang-format on
}

float pathLength(const Camera& viewer) {
    return viewer.pathEndTimes.empty() ? 0.0f : viewer.pathEndTimes.back();
}
