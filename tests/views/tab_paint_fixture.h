// A joint of the table-driven test module shown in a frame of its own: its
// MDI child (the active one), a graphics window to paint, the trackbars, their
// labels and the "Shift" button, and the frame's status bar and toolbar.
#pragma once

#include "app/params/param.h"
#include "app/settings/settings.h"
#include "support/test_joint.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class TabPaintTest : public ::testing::Test {
public:
    // The replay bits in force at each WM_MOUSEMOVE the graphics window got.
    static std::vector<int> moveReplays;

protected:
    void SetUp() override;
    void TearDown() override;

    // The joint of one pipe part of radius 2 in ("MainOD" 4) named names[0].
    void makeJoint(std::vector<ComponentAnswer> parts = {{1, 2, 2, 0, 0, 0, {7, 7}}});
    void setSetting(const char* key, const char* value);
    LRESULT paint(int t);

    std::string statusText(int part) const;
    bool buttonEnabled(int command) const;
    bool visible(HWND window) const;
    int count(UINT message) const;

    std::vector<std::string> names = {"Main Pipe"};
    std::vector<UINT> seen;  // every message the module got
    // Added by the module while it validates a component.
    std::map<int, std::pair<int, std::string>> validationErrors;
    // When set, the module declares for component 0 one end cut of the
    // pipe whose axial position at each angle this gives (inches).
    std::function<float(float angle)> cutAxial;

    std::unique_ptr<TestJoint> test;
    JointWindow* joint = nullptr;
    HWND graphics = nullptr;

private:
    void declareTemplate();
};
