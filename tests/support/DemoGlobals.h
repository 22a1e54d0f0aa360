// Every process-wide value the demo keeps is put back after each test of every suite as the test
// found it, and after each suite as the process started, so no test sees what another left.
#pragma once

#include <gtest/gtest.h>

// Installed by the test main; a suite needs no reset of its own.
::testing::TestEventListener* newDemoGlobalsReset();
