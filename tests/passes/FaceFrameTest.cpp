// The capture's face frames: front and up of each of the six faces, for both toggle values,
// exactly as the face table gives them, including +-Y where only the float cosine of 90 degrees
// keeps the cross product from degenerating.
#include "EnvironmentCapture.h"
#include "Fixtures.h"

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include <cmath>

namespace {

struct FaceFrameCase {
    const char* name;
    float pitch;
    float yaw;
    glm::vec3 front;
    glm::vec3 upReflecting;
    glm::vec3 upRefracting;
};

void PrintTo(const FaceFrameCase& c, std::ostream* os) { *os << c.name; }

const FaceFrameCase kFaceFrames[] = {
    {"PlusX", 0.0f, 0.0f, {1, 0, 0}, {0, -1, 0}, {0, 1, 0}},
    {"MinusX", 0.0f, 180.0f, {-1, 0, 0}, {0, -1, 0}, {0, 1, 0}},
    {"PlusY", 90.0f, -90.0f, {0, 1, 0}, {0, 0, 1}, {0, 0, -1}},
    {"MinusY", -90.0f, -90.0f, {0, -1, 0}, {0, 0, -1}, {0, 0, 1}},
    {"PlusZ", 0.0f, 90.0f, {0, 0, 1}, {0, -1, 0}, {0, 1, 0}},
    {"MinusZ", 0.0f, -90.0f, {0, 0, -1}, {0, -1, 0}, {0, 1, 0}},
};

constexpr float kTolerance = 1e-5f;

// lookAt stores right, up and -front as the rows of the view's rotation.
glm::vec3 viewUp(const glm::mat4& view) { return {view[0][1], view[1][1], view[2][1]}; }
glm::vec3 viewFront(const glm::mat4& view) {
    return -glm::vec3(view[0][2], view[1][2], view[2][2]);
}

class FaceFrame : public ::testing::TestWithParam<FaceFrameCase> {};

TEST_P(FaceFrame, MatchesTheTableWhenReflectingAndWhenRefracting) {
    const FaceFrameCase& face = GetParam();
    for (const bool flip : {true, false}) {
        FaceCamera faceCamera;
        faceCamera.position = glm::vec3(0.0f, -3.5f, 3.0f);
        faceCamera.pitch = face.pitch;
        faceCamera.yaw = face.yaw;
        updateFaceView(faceCamera, flip);
        SCOPED_TRACE(flip ? "reflecting" : "refracting");
        EXPECT_TRUE(vec3Near(viewFront(faceCamera.view), face.front, kTolerance)) << "front";
        EXPECT_TRUE(vec3Near(viewUp(faceCamera.view), flip ? face.upReflecting : face.upRefracting,
                             kTolerance))
            << "up";
        // The eye stays at the capture centre: the view maps it to the origin.
        const glm::vec4 eye = faceCamera.view * glm::vec4(faceCamera.position, 1.0f);
        EXPECT_TRUE(vec3Near(glm::vec3(eye), glm::vec3(0.0f), kTolerance)) << "eye";
    }
}

INSTANTIATE_TEST_SUITE_P(Faces, FaceFrame, ::testing::ValuesIn(kFaceFrames),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
