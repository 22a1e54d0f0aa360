// Camera path playback: a closed loop of keyframes posed by linear interpolation, and the
// built-in 65-second tour. Entering a segment flips the flag bound to its keyframe, which is how
// the tour switches the figure between reflection and refraction.
#include "CameraPath.h"

#include "FrameState.h"

#include <cstddef>
#include <utility>

bool spareKeyframeFlag = false;

namespace {

// Longer frames (a stall, a debugger stop) are dropped rather than jumping the tour ahead.
constexpr float kLongestPlayedFrame = 1.0f;

// Segment k covers (end of k-1, end of k]; a time equal to an end time belongs to the earlier
// segment. Falls back to 0 when nothing matches.
std::size_t findSegment(const Camera& camera) {
    const std::size_t n = camera.pathEndTimes.size();
    for (std::size_t k = 0; k < n; ++k) {
        const float prev = k == 0 ? 0.0f : camera.pathEndTimes[k - 1];
        if (prev <= camera.pathTime && camera.pathTime <= camera.pathEndTimes[k]) return k;
    }
    return 0;
}

}  // namespace

void setPath(Camera& camera, std::vector<glm::vec3> positions, std::vector<float> yaws,
             std::vector<float> pitches, std::vector<float> durations,
             std::vector<std::reference_wrapper<bool>> flags) {
    camera.pathPositions = std::move(positions);
    camera.pathYaws = std::move(yaws);
    camera.pathPitches = std::move(pitches);
    camera.pathDurations = std::move(durations);
    camera.pathFlags = std::move(flags);
    camera.pathEndTimes = camera.pathDurations;
    for (std::size_t k = 1; k < camera.pathEndTimes.size(); ++k) {
        camera.pathEndTimes[k] = camera.pathEndTimes[k - 1] + camera.pathDurations[k];
    }
}

void updatePath(Camera& camera) {
    const float dt = frameState.frameTime;
    if (dt > kLongestPlayedFrame || camera.pathEndTimes.empty()) return;

    camera.pathTime += dt;
    const float total = camera.pathEndTimes.back();
    if (camera.pathTime > total) camera.pathTime -= total;

    const std::size_t i = findSegment(camera);
    const std::size_t next = i + 1 == camera.pathEndTimes.size() ? 0 : i + 1;
    const float t = 1.0f - (camera.pathEndTimes[i] - camera.pathTime) / camera.pathDurations[i];
    const float u = 1.0f - t;

    if (camera.pathSegment != static_cast<int>(i)) {
        bool& flag = camera.pathFlags[i];
        flag = !flag;
    }
    camera.pathSegment = static_cast<int>(i);

    camera.position = camera.pathPositions[i] * u + camera.pathPositions[next] * t;

    // Turn the shorter way round; the result stays in the path's unbounded yaw convention.
    const float a = camera.pathYaws[i];
    float b = camera.pathYaws[next];
    if (a - b > 180.0f) b += 360.0f;
    if (a - b < -180.0f) b -= 360.0f;
    camera.yaw = u * a + t * b;
    camera.pitch = u * camera.pathPitches[i] + t * camera.pathPitches[next];

    updateVectors(camera);
}

void setBuiltInPath(Camera& camera) {
    bool& spare = spareKeyframeFlag;
    bool& reflect = frameState.useReflection;
    setPath(camera,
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
}
