// Line pictures of joints made of cylinders, for the joint modules' prompt
// pictures, thumbnails and icons: lines in the joint's own frame, seen in a
// parallel projection, fitted into the pixel box and drawn by role. Hidden
// edges are not worked out; a picture keeps to the lines that show.
#pragma once

#include <functional>
#include <vector>

#include "resources/drawn_picture.h"
#include "resources/line_art.h"

struct WirePoint {
    double x = 0, y = 0, z = 0;
};

enum class WireRole { Outline, Cut, Centre };

struct WireLine {
    WireRole role = WireRole::Outline;
    std::vector<WirePoint> points;
};

// Turned by the yaw (degrees) about the vertical y axis, then tipped by the
// pitch toward the viewer, who looks down -z of the result.
struct WireView {
    double yaw = 0, pitch = 0;
    int width = 64, height = 64;
    double margin = 4;  // pixels kept clear on every side
};

// Pen widths in pixels; 0 leaves that kind of line out.
struct WirePens {
    double outline = 1, cut = 1.5, centre = 0;
    double dash = 3;  // the centre lines' dash unit
};

// The view direction in the joint's frame (toward the viewer).
WirePoint wire_toward_viewer(const WireView& view);

// A cylinder of the radius about the line through base along the unit axis,
// from axial station `from(phi)` to `to(phi)` at the angle phi round it (phi
// 0 along `across`, a unit vector square to the axis): its two end curves and
// its two silhouette lines, and its centre line.
void wire_cylinder(std::vector<WireLine>& out, const WireView& view, WirePoint base, WirePoint axis,
                   WirePoint across, double radius, const std::function<double(double)>& from,
                   const std::function<double(double)>& to);

// The point at station s and angle phi of that cylinder.
WirePoint wire_cylinder_point(WirePoint base, WirePoint axis, WirePoint across, double radius, double s, double phi);

// Draws the lines into a new picture of the view's size.
LineArt wire_render(const std::vector<WireLine>& lines, const WireView& view, const WirePens& pens, bool framed);

// Which of a joint's three pictures a drawing makes: the prompt tab's
// picture, the thumbnail, the small icon of its joint windows.
enum JointPicture { JOINT_PICTURE = 0, JOINT_THUMBNAIL = 1, JOINT_ICON = 2 };

// The size, margin, pens and frame every joint's picture of that kind is
// drawn with; the view is turned by yaw and pitch.
struct JointPictureStyle {
    WireView view;
    WirePens pens;
    bool framed = true;
};
JointPictureStyle wire_picture_style(int which, double yaw, double pitch);

// A joint's three pictures, registered as the bitmaps pictureId and
// thumbnailId and the icon iconId; draw(which) draws one of them, each the
// first time it is loaded.
void wire_register_art(ArtDrawing draw, int pictureId, int thumbnailId, int iconId);
