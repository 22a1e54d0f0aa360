// Saves every process-wide value the camera, path and keyboard code touches and puts it back at
// the end of a test, so each test starts from the demo's start-up state whatever ran before.
#pragma once

#include "Camera.h"
#include "Fixtures.h"
#include "CameraPath.h"
#include "Controls.h"
#include "FrameState.h"
#include "TourFile.h"

#include <gtest/gtest.h>

class SavedGlobals : public ::testing::Test {
protected:
    void TearDown() override {
        camera = savedCamera;
        frameState = savedFrameState;
        awaitingFirstCursor = savedAwaitingFirstCursor;
        lastCursorX = savedLastCursorX;
        lastCursorY = savedLastCursorY;
        spareKeyframeFlag = savedSpareKeyframeFlag;
        keyState = savedKeyState;
        playToggleLatch = savedPlayToggleLatch;
        reflectToggleLatch = savedReflectToggleLatch;
        recordedPositions = savedRecordedPositions;
        recordedYaws = savedRecordedYaws;
        recordedPitches = savedRecordedPitches;
        tourRecordFile = savedTourRecordFile;
        emptySaveReported = savedEmptySaveReported;
    }

private:
    Camera savedCamera = camera;
    FrameState savedFrameState = frameState;
    bool savedAwaitingFirstCursor = awaitingFirstCursor;
    float savedLastCursorX = lastCursorX;
    float savedLastCursorY = lastCursorY;
    bool savedSpareKeyframeFlag = spareKeyframeFlag;
    KeyStateQuery savedKeyState = keyState;
    bool savedPlayToggleLatch = playToggleLatch;
    bool savedReflectToggleLatch = reflectToggleLatch;
    std::vector<glm::vec3> savedRecordedPositions = recordedPositions;
    std::vector<float> savedRecordedYaws = recordedYaws;
    std::vector<float> savedRecordedPitches = recordedPitches;
    std::string savedTourRecordFile = tourRecordFile;
    bool savedEmptySaveReported = emptySaveReported;
};
