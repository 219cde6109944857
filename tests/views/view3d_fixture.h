// A joint of the test module with a working 3D view, and scenes of the
// test's own made in its scene model: parts added, uploaded and rendered
// into the back buffer, whose pixels the test reads.
#pragma once

#include "preview_fixture.h"

#include "app/joint/joint_window.h"
#include "geometry/cut_point.h"
#include "model3d/scene_part.h"
#include "views/d3d_window.h"

#include <vector>

class View3DSceneTest : public PreviewTest {
protected:
    void SetUp() override;

    // A part showing a new mesh of the given points (x, y, z and colour each).
    ScenePart* addPart(const std::vector<CutPoint>& points, int flag = PART_SOLID, const char* units = "in");
    // Uploads the scene and renders it for an image; the render's result.
    int renderScene();
    // 0x00RRGGBB of a back-buffer pixel; the count of pixels not background.
    DWORD pixel(int x, int y) const;
    int modelPixels() const;
    int width() const;
    int height() const;

    JointWindow* joint = nullptr;
    D3DWindow* view = nullptr;
    DWORD background = 0;
};

CutPoint scene_point(float x, float y, float z, DWORD colour = 0xFFDCDCDCu);
// A square facing the camera (outward normal -x) of half-size h at x = 0.
std::vector<CutPoint> face_on_square(float h, DWORD colour);

inline int red_of(DWORD c) { return static_cast<int>((c >> 16) & 0xFF); }
inline int green_of(DWORD c) { return static_cast<int>((c >> 8) & 0xFF); }
inline int blue_of(DWORD c) { return static_cast<int>(c & 0xFF); }
