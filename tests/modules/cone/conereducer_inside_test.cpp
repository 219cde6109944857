// The cone's inside at the two joint planes. The inside is the cone moved in
// by its wall along the normal: at the small end of a concentric cone of
// half angle h its radius is r − wall / cos h, so a wall of r cos h or more
// leaves no inside where the cone meets that pipe. Where there is one, every
// inside cut point lies on its plane and on the inside surface itself, and
// the inside template goes once round; where there is none, the joint is
// refused.
#include "conereducer_fixture.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "app/joint/message_list.h"
#include "geometry/geom_constants.h"

namespace {

constexpr const char* NONE_AT_PIPE1 =
    "The cone has no inside where it meets Pipe1: try a thinner Reducer Wall, a longer Run or another Set or Roll.";
constexpr const char* NONE_AT_PIPE2 =
    "The cone has no inside where it meets Pipe2: try a thinner Reducer Wall, a longer Run or another Set or Roll.";

// The thickest wall that leaves a concentric cone an inside at its small end.
double concentricWallLimit(double od1, double od2, double run)
{
    const double h = std::atan(std::fabs(od2 - od1) / 2.0 / run);
    return std::min(od1, od2) / 2.0 * std::cos(h);
}

std::string text(double v)
{
    char out[32];
    std::snprintf(out, sizeof out, "%.6g", v);
    return out;
}

struct Joint {
    double od1, od2, run, set, roll, wall;
};

class ConereducerInside : public ConereducerTest {
protected:
    void make(const Joint& j)
    {
        set("Pipe1OD", text(j.od1).c_str());
        set("Pipe2OD", text(j.od2).c_str());
        set("Run", text(j.run).c_str());
        set("Set", text(j.set).c_str());
        set("Roll", text(j.roll).c_str());
        set("ConeThick", text(j.wall).c_str());
    }
    std::vector<std::string> errors()
    {
        std::vector<std::string> out;
        for (const Message& m : joint->messages.messages)
            out.push_back(m.text);
        return out;
    }
};

}  // namespace

TEST_F(ConereducerInside, AWallThatLeavesNoInsideAtAJointIsRefused)
{
    const double limit = concentricWallLimit(2, 4, 2);  // 0.894: the small end is pipe 1's
    const double reversed = concentricWallLimit(4, 2, 2);
    const struct {
        Joint joint;
        std::vector<std::string> messages;
    } cases[] = {
        {{2, 4, 2, 0, 0, 0.99 * limit}, {}},
        {{2, 4, 2, 0, 0, 1.01 * limit}, {NONE_AT_PIPE1}},
        {{2, 4, 2, 0, 0, 0.9}, {NONE_AT_PIPE1}},
        {{4, 2, 2, 0, 0, 0.99 * reversed}, {}},
        {{4, 2, 2, 0, 0, 1.01 * reversed}, {NONE_AT_PIPE2}},
        // A steep cone has no inside at either end even with a thin wall.
        {{2, 4, 0.1, 0, 0, 0.2}, {NONE_AT_PIPE1, NONE_AT_PIPE2}},
        // Offsets tilt the first plane: towards the cone's slope it cuts
        // less of the inside, away from it more.
        {{2, 4, 2, -1, 0, 0.8}, {NONE_AT_PIPE1}},
        {{2, 4, 2, 0.5, 0.3, 0.95}, {}},
        // An offset of the difference of the radii puts the cone's apex on
        // the first plane: the cone meets it in a point, inside and out.
        {{2, 4, 2, 1, 0, 0.2}, {NONE_AT_PIPE1}},
    };
    for (const auto& c : cases) {
        make(c.joint);
        const std::string what = std::string("wall ") + joint->getS("ConeThick") + " run " + joint->getS("Run") +
                                 " set " + joint->getS("Set") + " od1 " + joint->getS("Pipe1OD");
        joint->messages.clear();
        EXPECT_EQ(pull() == 0, c.messages.empty()) << what;
        EXPECT_EQ(errors(), c.messages) << what;
    }
}

// Walls about the limit on cones tilted every way: each joint is refused or
// has a sound inside at both ends.
TEST_F(ConereducerInside, EveryDrawnInsideLiesOnTheInsideSurfaceAndGoesOnceRound)
{
    std::vector<Joint> cases;
    for (const double wall : {0.5, 0.85, 0.88, 0.9, 0.95})
        for (const auto& [set, roll] : {std::pair{0.0, 0.0}, {0.5, 0.3}, {-1.0, 0.0}, {1.5, 0.0}, {-0.3, 0.6}})
            for (const double run : {2.0, 3.0})
                cases.push_back({2, 4, run, set, roll, wall});
    cases.push_back({4, 2, 2, 0, 0, 0.99 * concentricWallLimit(4, 2, 2)});
    int drawn = 0;
    for (const Joint& j : cases) {
        make(j);
        if (declare(PS_DISP) != 0)
            continue;
        ++drawn;
        // The cone's axis from the origin towards pipe 2's start, and the
        // inside radius along it.
        const double L = std::sqrt(j.run * j.run + j.set * j.set + j.roll * j.roll);
        const double ux = j.roll / L, uy = j.set / L, uz = j.run / L;
        const double slope = (j.od2 - j.od1) / 2.0 / L;
        const double wall = joint->getF("ConeThick");
        for (int end = 0; end < 2; ++end) {
            const std::string what = "wall " + text(wall) + " run " + text(j.run) + " set " + text(j.set) +
                                     " roll " + text(j.roll) + " end " + std::to_string(end);
            const CutPath* line = cut(1, end, 1);
            ASSERT_GT(line->count(), 16) << what;
            const int q = end == 0 ? 0 : 2;
            int off = 0;
            for (const CutPoint* p : line->points) {
                const double along = p->x * ux + p->y * uy + p->z * uz;
                const double fromAxis = std::hypot(p->x - along * ux, p->y - along * uy, p->z - along * uz);
                const double inside = j.od1 / 2.0 + along * slope - wall * std::sqrt(1.0 + slope * slope);
                const bool onPlane = std::fabs(plane_offset(*p, *planes().at(q), *planes().at(q + 1))) < 1e-4;
                if (!onPlane || !(inside > 0.0) || std::fabs(fromAxis - inside) > 1e-4)
                    ++off;
            }
            EXPECT_EQ(off, 0) << what << ": points off the plane or the inside surface";
            // Its template: angles round the axis from one end of the turn to
            // the other, never stepping back.
            const CutPath* flatLine = flat(1, end, 1);
            ASSERT_GT(flatLine->count(), 16) << what;
            const float first = flatLine->points.front()->angle, last = flatLine->points.back()->angle;
            const float step = GEOM_TWO_PI / static_cast<float>(flatLine->count() - 1);
            EXPECT_NEAR(std::fabs(last - first), GEOM_TWO_PI, 1.5f * step) << what;
            int back = 0;
            for (int i = 1; i < flatLine->count(); ++i) {
                const float d = (flatLine->at(i)->angle - flatLine->at(i - 1)->angle) * (last > first ? 1.0f : -1.0f);
                if (!(d >= 0.0f && d < 0.5f))
                    ++back;
            }
            EXPECT_EQ(back, 0) << what << ": steps back or jumps";
        }
    }
    // Most of them are drawn: the limit refuses only what has no inside.
    EXPECT_GT(drawn, static_cast<int>(cases.size()) / 2);
}
