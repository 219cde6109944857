// A started program with one or more joints of the test module, each with
// its tab control and graphics window, and a Direct3D view factory whose
// failures the test chooses.
#pragma once

#include "support/frame_fixture.h"
#include "platform/testing/device3d_testing.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

class PreviewTest : public FrameTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A new joint showing "prompt", its component tabs and "3D".
    JointWindow* openJoint(const char* name);
    std::vector<std::string> tabTexts(JointWindow* joint) const;
    // Brings tab `index` to the front as a click would, and lets it paint
    // (once more when it was in front already).
    void showTab(JointWindow* joint, int index);
    void show3D(JointWindow* joint);
    bool buttonEnabled(int command) const;
    std::string statusPart(int part) const;

    // The next so many view devices cannot be made (-1: none can).
    static int deviceFailures;
    static int deviceCalls;

    std::unique_ptr<tubrix_platform::testing::Device3DEnvironment> device3d;

private:
    static void testDevice(D3DWindow& view, HWND window);
};

// A joint's view records, first four fields: zoom, explode, pan x, pan y.
struct TabRecord {
    int zoom, explode, panX, panY;
    bool operator==(const TabRecord&) const = default;
};
void PrintTo(const TabRecord& r, std::ostream* out);
TabRecord tab_record(const JointWindow* joint, int r);
void set_tab_record(JointWindow* joint, int r, TabRecord value);
