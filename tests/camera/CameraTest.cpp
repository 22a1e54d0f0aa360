// The fly camera: its start frame, movement, mouse look with the pitch clamp, the zoom clamp and
// the cursor and scroll callbacks.
#include "Camera.h"
#include "CameraPath.h"
#include "Controls.h"
#include "Fixtures.h"
#include "FrameState.h"
#include "TourFile.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <vector>

namespace {

using CameraTest = ::testing::Test;

// Facing -Z with Y up, the view matrix reduces to a translation by the negated position.
TEST_F(CameraTest, GlobalCameraStartsAtZ3LookingAlongMinusZWithYUp) {
    EXPECT_TRUE(vec3Near(camera.position, glm::vec3(0.0f, 0.0f, 3.0f), 0.0f));
    EXPECT_TRUE(vec3Near(camera.front, glm::vec3(0.0f, 0.0f, -1.0f), 1e-6f));
    EXPECT_TRUE(vec3Near(camera.right, glm::vec3(1.0f, 0.0f, 0.0f), 1e-6f));
    EXPECT_TRUE(vec3Near(camera.up, glm::vec3(0.0f, 1.0f, 0.0f), 1e-6f));
    EXPECT_EQ(-90.0f, camera.yaw);
    EXPECT_EQ(0.0f, camera.pitch);
    EXPECT_EQ(45.0f, camera.zoom);
    EXPECT_EQ(-1, camera.pathSegment);
    EXPECT_TRUE(awaitingFirstCursor);
    EXPECT_EQ(640.0f, lastCursorX);
    EXPECT_EQ(480.0f, lastCursorY);

    const glm::mat4 expected = glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, 0.0f, -3.0f));
    const glm::mat4 view = viewMatrix(camera);
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            // glm indexes column first, so both matrices are walked element by element in the same
            // order.
            EXPECT_NEAR(expected[column][row], view[column][row], 1e-6f) << column << "," << row;
        }
    }
}

// The expected fronts follow (cos yaw·cos pitch, sin pitch, sin yaw·cos pitch) in degrees. For
// example, yaw 0 with pitch 89 gives (0.01745, 0.99985, 0), and yaw -540 points along -X.
struct FrameCase {
    float yaw;
    float pitch;
    glm::vec3 front;
};

TEST_F(CameraTest, UpdateVectorsDerivesAnOrthonormalFrameFromYawAndPitch) {
    const std::vector<FrameCase> cases = {
        {0.0f, 0.0f, {1.0f, 0.0f, 0.0f}},
        {-90.0f, 0.0f, {0.0f, 0.0f, -1.0f}},
        {-540.0f, 0.0f, {-1.0f, 0.0f, 0.0f}},
        {0.0f, 89.0f, {0.0174524f, 0.9998477f, 0.0f}},
        {90.0f, -45.0f, {0.0f, -0.7071068f, 0.7071068f}},
    };
    for (const FrameCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "yaw " << c.yaw << " pitch " << c.pitch);
        Camera subject;
        subject.yaw = c.yaw;
        subject.pitch = c.pitch;
        updateVectors(subject);
        EXPECT_TRUE(vec3Near(subject.front, c.front, 1e-5f));
        EXPECT_NEAR(1.0f, glm::length(subject.right), 1e-6f);
        EXPECT_NEAR(1.0f, glm::length(subject.up), 1e-6f);
        EXPECT_NEAR(0.0f, glm::dot(subject.right, subject.front), 1e-6f);
        EXPECT_NEAR(0.0f, glm::dot(subject.up, subject.front), 1e-6f);
        EXPECT_NEAR(0.0f, subject.right.y, 1e-6f);  // right stays level: it is built from worldUp
    }
}

TEST_F(CameraTest, MovingForwardWhileLookingUpClimbs) {
    Camera subject;
    subject.pitch = 30.0f;
    updateVectors(subject);
    move(subject, CameraMovement::Forward, 1.0f);
    EXPECT_NEAR(2.5f, subject.position.y, 1e-5f);
    EXPECT_NEAR(3.0f - 5.0f * 0.8660254f, subject.position.z, 1e-5f);
}

// Offsets are scaled by 0.1. So 10 and 20 take yaw from -90 to -89 and pitch to 2, while 4500 adds
// 450 to yaw with no wrap, giving 360.
struct MouseCase {
    float startPitch;
    float xOffset;
    float yOffset;
    float yaw;
    float pitch;
};

TEST_F(CameraTest, MouseLookClampsPitchAtExactly89AndLeavesYawUnbounded) {
    const std::vector<MouseCase> cases = {
        {0.0f, 0.0f, 10000.0f, -90.0f, 89.0f}, {0.0f, 0.0f, -10000.0f, -90.0f, -89.0f},
        {88.95f, 0.0f, 1.0f, -90.0f, 89.0f},   {-88.95f, 0.0f, -1.0f, -90.0f, -89.0f},
        {0.0f, 10.0f, 20.0f, -89.0f, 2.0f},    {0.0f, 4500.0f, 0.0f, 360.0f, 0.0f},
        {0.0f, -4500.0f, 0.0f, -540.0f, 0.0f},
    };
    for (const MouseCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "pitch " << c.startPitch << " offsets " << c.xOffset << "," << c.yOffset);
        Camera subject;
        subject.pitch = c.startPitch;
        updateVectors(subject);
        processMouse(subject, c.xOffset, c.yOffset);
        EXPECT_FLOAT_EQ(c.yaw, subject.yaw);
        // The clamp sets exactly ±89, for example 88.95 + 0.1 = 89.05 becomes 89, so those cases
        // compare exactly. Elsewhere scaling by 0.1 rounds, so a float comparison is used.
        if (c.pitch == 89.0f || c.pitch == -89.0f) {
            EXPECT_EQ(c.pitch, subject.pitch);
        } else {
            EXPECT_FLOAT_EQ(c.pitch, subject.pitch);
        }
        Camera derived = subject;
        updateVectors(derived);
        EXPECT_TRUE(vec3Near(subject.front, derived.front, 0.0f));
    }
}

// Scrolling subtracts the offset from zoom. So 45 - 1 = 44, while 2 - 5 = -3 is clamped to 1 and
// 44 + 3 = 47 is clamped to 45.
struct ZoomCase {
    float zoom;
    float yOffset;
    float expected;
};

TEST_F(CameraTest, ScrollZoomStaysWithin1And45) {
    const std::vector<ZoomCase> cases = {
        {45.0f, -1.0f, 45.0f}, {45.0f, 1.0f, 44.0f}, {1.0f, 1.0f, 1.0f},
        {1.0f, -1.0f, 2.0f},   {30.0f, 0.5f, 29.5f}, {2.0f, 5.0f, 1.0f},
        {44.0f, -3.0f, 45.0f}, {0.5f, -1.0f, 1.0f},  // outside the range the wheel is ignored, the
                                                     // clamp still applies
    };
    for (const ZoomCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "zoom " << c.zoom << " offset " << c.yOffset);
        Camera subject;
        subject.zoom = c.zoom;
        processScroll(subject, c.yOffset);
        EXPECT_EQ(c.expected, subject.zoom);
    }
}

TEST_F(CameraTest, FirstCursorEventOnlySeedsThenLaterEventsTurnByTheDifference) {
    // The first event only records the cursor, so yaw and pitch keep their starting values.
    onCursorPos(nullptr, 1234.0, 567.0);
    EXPECT_FALSE(awaitingFirstCursor);
    EXPECT_EQ(-90.0f, camera.yaw);
    EXPECT_EQ(0.0f, camera.pitch);
    EXPECT_EQ(1234.0f, lastCursorX);
    EXPECT_EQ(567.0f, lastCursorY);

    // Right turns right; the cursor moving up (smaller y) looks up.
    onCursorPos(nullptr, 1244.5, 557.0);
    // The move is 10.5 right, turning yaw by 1.05, and y falls by 10, raising pitch by 1.0.
    EXPECT_FLOAT_EQ(-90.0f + 1.05f, camera.yaw);
    EXPECT_FLOAT_EQ(1.0f, camera.pitch);
    EXPECT_EQ(1244.5f, lastCursorX);
    EXPECT_EQ(557.0f, lastCursorY);

    Camera derived = camera;
    updateVectors(derived);
    EXPECT_TRUE(vec3Near(camera.front, derived.front, 0.0f));
}

TEST_F(CameraTest, CursorOffsetsAreTakenInDoubleThenRoundedOnce) {
    // Beyond 2^24 a float holds only even whole numbers, so rounding the positions before taking
    // the difference would lose or invent turns.
    onCursorPos(nullptr, 16777217.0, 0.0);  // seeds 16777216: even the first event turns by 1
    // The seed keeps the float 16777216, but the offset is taken in double as 16777217 - 16777216
    // = 1, which gives 0.1 of yaw.
    EXPECT_FLOAT_EQ(-90.0f + 0.1f, camera.yaw);
    EXPECT_EQ(16777216.0f, lastCursorX);
    onCursorPos(nullptr, 16777216.75, -0.5);
    // In double the offsets are 0.75 and 0 - (-0.5) = 0.5, which give 0.075 of yaw and 0.05 of
    // pitch.
    EXPECT_FLOAT_EQ(-90.0f + 0.1f + 0.075f, camera.yaw);
    EXPECT_FLOAT_EQ(0.05f, camera.pitch);
}

TEST_F(CameraTest, FocusRestoreOrEnteringMakesTheNextCursorEventASeedAgain) {
    struct Case {
        const char* event;
        void (*callback)(GLFWwindow*, int);
        int value;
        bool seeds;
    };
    const Case cases[] = {
        {"focus gained", onWindowFocus, 1, true},
        {"focus lost", onWindowFocus, 0, false},
        {"restored", onWindowIconify, 0, true},
        {"iconified", onWindowIconify, 1, false},
        {"cursor entered", onCursorEnter, 1, true},
        {"cursor left", onCursorEnter, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        // The cursor globals persist across cases, so each case resets them before firing its
        // event.
        camera.yaw = -90.0f;
        camera.pitch = 0.0f;
        awaitingFirstCursor = false;
        lastCursorX = 100.0f;
        lastCursorY = 100.0f;
        c.callback(nullptr, c.value);
        // The cursor comes back 640 right and 480 down of where mouse look last saw it.
        onCursorPos(nullptr, 740.0, 580.0);
        // Without a new seed, the jump of 640 right and 480 down turns yaw by 64 to -26 and pitch
        // by -48. With a seed, nothing turns.
        EXPECT_FLOAT_EQ(c.seeds ? -90.0f : -26.0f, camera.yaw);
        EXPECT_FLOAT_EQ(c.seeds ? 0.0f : -48.0f, camera.pitch);
        // The one after turns as always.
        onCursorPos(nullptr, 750.0, 580.0);
        // The 10 px move turns yaw by 1 either way, from -90 or from -26.
        EXPECT_FLOAT_EQ(c.seeds ? -89.0f : -25.0f, camera.yaw);
    }
}

TEST_F(CameraTest, ScrollCallbackUsesOnlyTheVerticalOffset) {
    // Only the vertical offset reaches the zoom: 1.0 lowers it to 44, and 0.0 leaves it there
    // whatever the horizontal value.
    onScroll(nullptr, 7.0, 1.0);
    EXPECT_EQ(44.0f, camera.zoom);
    onScroll(nullptr, -3.0, 0.0);
    EXPECT_EQ(44.0f, camera.zoom);
}

}  // namespace
