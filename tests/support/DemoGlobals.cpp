// The GL names of the shared quad (quadVao, quadVbo) are not reset: they name objects made once
// on the shared context, which every test may reuse.
#include "DemoGlobals.h"

#include "Camera.h"
#include "CameraPath.h"
#include "Controls.h"
#include "FrameState.h"
#include "KeyPresses.h"
#include "OnScreenNote.h"
#include "RenderSettings.h"
#include "TourClock.h"
#include "TourFile.h"

namespace {

struct DemoGlobals {
    Camera camera;
    bool awaitingFirstCursor;
    float lastCursorX;
    float lastCursorY;
    FrameState frameState;
    bool spareKeyframeFlag;
    KeyStateQuery keyState;
    KeyPressQuery keyPress;
    bool playToggleLatch;
    bool reflectToggleLatch;
    std::vector<glm::vec3> recordedPositions;
    std::vector<float> recordedYaws;
    std::vector<float> recordedPitches;
    std::string tourRecordFile;
    bool emptySaveReported;
    RenderSettings renderSettings;
    TourControls tourControls;
    OnScreenNote onScreenNote;
};

DemoGlobals currentGlobals() {
    return {camera,
            awaitingFirstCursor,
            lastCursorX,
            lastCursorY,
            frameState,
            spareKeyframeFlag,
            keyState,
            keyPress,
            playToggleLatch,
            reflectToggleLatch,
            recordedPositions,
            recordedYaws,
            recordedPitches,
            tourRecordFile,
            emptySaveReported,
            renderSettings,
            tourControls,
            onScreenNote};
}

void restoreGlobals(const DemoGlobals& saved) {
    camera = saved.camera;
    awaitingFirstCursor = saved.awaitingFirstCursor;
    lastCursorX = saved.lastCursorX;
    lastCursorY = saved.lastCursorY;
    frameState = saved.frameState;
    spareKeyframeFlag = saved.spareKeyframeFlag;
    keyState = saved.keyState;
    keyPress = saved.keyPress;
    dropKeyPresses();
    playToggleLatch = saved.playToggleLatch;
    reflectToggleLatch = saved.reflectToggleLatch;
    recordedPositions = saved.recordedPositions;
    recordedYaws = saved.recordedYaws;
    recordedPitches = saved.recordedPitches;
    tourRecordFile = saved.tourRecordFile;
    emptySaveReported = saved.emptySaveReported;
    renderSettings = saved.renderSettings;
    tourControls = saved.tourControls;
    onScreenNote = saved.onScreenNote;
}

// A test leaves the globals as it found them, so the state a suite sets up once (a loaded demo)
// holds for each of its tests; a suite leaves them as the process started.
class DemoGlobalsReset : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo&) override { beforeTest = currentGlobals(); }
    void OnTestEnd(const ::testing::TestInfo&) override { restoreGlobals(beforeTest); }
    void OnTestSuiteEnd(const ::testing::TestSuite&) override { restoreGlobals(startState); }

private:
    DemoGlobals startState = currentGlobals();
    DemoGlobals beforeTest = startState;
};

}  // namespace

::testing::TestEventListener* newDemoGlobalsReset() { return new DemoGlobalsReset; }
