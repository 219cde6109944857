// The pad's checks with their exact texts, and its report lines per shape.
#include "repad_fixture.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/host/module_messages.h"
#include "geometry/cut_path.h"
#include "print/print_layout.h"
#include "support/module_answers.h"

namespace {

using RepadValidation = RepadTest;

const std::vector<std::string>::value_type HEADER_THICK =
    "Pad Thickness must be less than the Header Diameter for a template on Header Diam material.";

constexpr double PI_HALF_TURN = 3.14159265358979;

int validate(JointWindow* joint, WPARAM flags = 0)
{
    joint->messages.clear();
    int answer = -1;
    joint->proc(joint->hwndDialog, WM_USER_VALIDATE, flags, reinterpret_cast<LPARAM>(&answer));
    return answer;
}

std::vector<std::string> texts(JointWindow* joint)
{
    std::vector<std::string> out;
    for (const Message& m : joint->messages.messages) {
        EXPECT_EQ(m.code, 0xFFFF) << m.text;
        out.push_back(m.text);
    }
    return out;
}

}  // namespace

TEST_F(RepadValidation, EachCheckRefusesWithItsOwnText)
{
    JointWindow* p = pad();
    ASSERT_NE(p, nullptr);
    using Values = std::vector<std::pair<const char*, const char*>>;
    struct Case {
        Values values;
        std::vector<std::string> messages;
    };
    const Case cases[] = {
        {{}, {}},
        {{{"Theta", "179.9"}}, {}},
        {{{"Theta", "180"}}, {"Branch Angle must be greater than 0 and no more than 180 deg."}},
        {{{"Theta", "0"}}, {"Branch Angle must be greater than 0 and no more than 180 deg."}},
        {{{"HeaderOD", "0"}},
         {"Header Diameter must be a positive number of reasonable size.",
          "Pad Width too large. The pad can not wrap around the header that far."}},
        {{{"HeaderOD", "1000000"}}, {"Header Diameter must be a positive number of reasonable size."}},
        {{{"BranchOD", "-1"}}, {"Branch Diameter must be a positive number of reasonable size."}},
        {{{"Offset", "1"}}, {}},
        {{{"Offset", "-1"}}, {}},
        {{{"Offset", "1.5"}}, {"Lateral Offset must be between +/- 1"}},
        {{{"Offset", "-1.5"}}, {"Lateral Offset must be between +/- 1"}},
        // A branch wider than the header: the bound is |-1| and shown signed.
        {{{"BranchOD", "8"}, {"Offset", "2"}}, {"Lateral Offset must be between +/- -1"}},
        {{{"Offset", "0.4"}, {"BranchOD", "5.3333"}}, {"Lateral Offset must be between +/- 0.333"}},
        {{{"Width", "-0.01"}}, {"Pad Width must greater than or equal to zero."}},
        {{{"Width", "7.42"}}, {}},
        {{{"Width", "7.43"}}, {"Pad Width too large. The pad can not wrap around the header that far."}},
        {{{"Shape", "constant"}, {"LengthA", "-1"}, {"LengthB", "-1"}}, {}},
        {{{"Shape", "flow"}, {"LengthA", "-1"}, {"LengthB", "-1"}},
         {"Pad Length B must greater than or equal to zero.", "Pad Length A must greater than or equal to zero."}},
        {{{"Shape", "flow"}, {"Radius", "-1"}}, {}},
        {{{"Radius", "-1"}}, {"Pad Radius must be a positive value or zero."}},
        {{{"MainThick", "-0.1"}}, {"Pad Thickness must be a positive value or zero."}},
        {{{"Width", "0"}, {"LengthA", "0"}, {"LengthB", "0"}, {"Radius", "0"}, {"MainThick", "0"}}, {}},
        // In millimetres the bound is the same 999999 inches.
        // Wrapped round the header, a pad as thick as the header's diameter
        // has no template (every point infinite), a thicker one a mirrored
        // one; from 3.2214 on the defaults' template overlaps itself round
        // the header (see the sweep below).
        {{{"Material", "header"}, {"MainThick", "6"}}, {HEADER_THICK}},
        {{{"Material", "header"}, {"MainThick", "7"}}, {HEADER_THICK}},
        {{{"Material", "header"}, {"MainThick", "5.9"}}, {HEADER_THICK}},
        {{{"Material", "header"}, {"MainThick", "4"}}, {HEADER_THICK}},
        {{{"Material", "header"}, {"MainThick", "3.23"}}, {HEADER_THICK}},
        {{{"Material", "header"}, {"MainThick", "3.21"}}, {}},
        {{{"Material", "pad"}, {"MainThick", "6"}}, {}},
        {{{"LengthA", "1e39"}}, {"Pad Length must be a number of reasonable size."}},
        {{{"Radius", "1e39"}}, {"Pad Radius must be a number of reasonable size."}},
        {{{"Units", "mm"}, {"HeaderOD", "25000000"}}, {}},
        {{{"Units", "mm"}, {"HeaderOD", "26000000"}}, {"Header Diameter must be a positive number of reasonable size."}},
    };
    const Values defaults = {{"HeaderOD", "6"}, {"BranchOD", "4"}, {"Theta", "45"},     {"Offset", "0"},
                             {"Width", "1"},    {"LengthA", "1"},  {"LengthB", "1"},    {"Radius", "1"},
                             {"MainThick", ".5"}, {"Shape", "rectangle"}, {"Units", "in"}, {"Material", "flat"}};
    for (const Case& c : cases) {
        for (const auto& [name, value] : defaults)
            p->paramS(name, value, 0);
        std::string trace;
        for (const auto& [name, value] : c.values) {
            p->paramS(name, value, 0);
            trace += std::string(name) + "=" + value + " ";
        }
        SCOPED_TRACE(trace);
        EXPECT_EQ(validate(p), c.messages.empty() ? 0 : 0xFFFF);
        EXPECT_EQ(texts(p), c.messages);
        // Quietly: the same answer, no message.
        EXPECT_EQ(validate(p, VALIDATE_QUIET), c.messages.empty() ? 0 : 0xFFFF);
        EXPECT_TRUE(p->messages.messages.empty());
    }
}

// Just short of the thickness refused, the pad still wraps the header:
// every point of its template is a number and the outline is scaled, not
// turned over, from the work surface's (y of the same sign, larger).
TEST_F(RepadValidation, AThickPadOnTheHeaderStillDrawsItsTemplate)
{
    JointWindow* p = pad();
    ASSERT_NE(p, nullptr);
    set(p, "Material", "header");
    set(p, "MainThick", "3.2");
    ASSERT_EQ(p->pathsFor(0, PS_DISP), 0);
    ASSERT_EQ(p->pathsFor(1, PS_DISP), 0);
    const CutPath* printed = templateLine(p, 0, 1, 0);
    const CutPath* work = templateLine(p, 1, 1, 0);
    ASSERT_GE(printed->count(), 25);
    ASSERT_EQ(printed->count(), work->count());
    for (int i = 0; i < printed->count(); ++i) {
        const CutPoint& a = *printed->points[i];
        const CutPoint& b = *work->points[i];
        ASSERT_TRUE(std::isfinite(a.x) && std::isfinite(a.y)) << i;
        if (std::fabs(b.y) > 1e-3f) {
            EXPECT_GT(a.y / b.y, 1.0f) << i;
        }
    }
}

// The thickness swept from 0 to the header's diameter on "Header Diam"
// material: every accepted pad draws its hole and outline closed, of
// numbers only, and within one turn of the header pipe the template wraps
// (|angle| <= pi, |y| <= half its circumference), so no line runs past the
// seam over the other side; and the refusal comes only where the next step
// would cross it (the last accepted template reaches close to the seam).
TEST_F(RepadValidation, EveryAcceptedThicknessOnHeaderMaterialGoesOnceRound)
{
    JointWindow* p = pad();
    ASSERT_NE(p, nullptr);
    struct Case {
        const char* shape;
        const char* width;
        const char* branchOD;
        const char* offset;
        const char* theta;
    };
    const Case cases[] = {
        {"rectangle", "1", "4", "0", "45"},
        {"constant", "1", "4", "0", "45"},
        {"flow", "2", "3", "0.5", "90"},
        {"rectangle", "0", "2", "-1", "30"},
    };
    const double D = 6, step = 0.05, halfTurn = PI_HALF_TURN * D / 2;
    for (const Case& c : cases) {
        set(p, "Material", "header");
        set(p, "Shape", c.shape);
        set(p, "Width", c.width);
        set(p, "BranchOD", c.branchOD);
        set(p, "Offset", c.offset);
        set(p, "Theta", c.theta);
        set(p, "HeaderOD", D);
        int accepted = 0;
        double reachAtLast = 0;
        bool refused = false;
        for (int i = 0; i <= static_cast<int>(D / step + 0.5); ++i) {
            const double T = i * step;
            SCOPED_TRACE(std::string(c.shape) + " width " + c.width + " branch " + c.branchOD + " offset " +
                         c.offset + " thickness " + std::to_string(T));
            set(p, "MainThick", T);
            if (validate(p, VALIDATE_QUIET) != 0) {
                refused = true;
                continue;
            }
            // Once refused, every thicker pad is refused too.
            EXPECT_FALSE(refused);
            ASSERT_EQ(p->pathsFor(0, PS_DISP), 0);
            ++accepted;
            double reach = 0;
            for (const auto& [end, kind] : {std::pair{0, 0}, {0, 1}, {1, 0}}) {
                const CutPath* line = templateLine(p, 0, end, kind);
                ASSERT_GE(line->count(), 25) << end << " " << kind;
                const CutPoint& first = *line->points.front();
                const CutPoint& last = *line->points.back();
                EXPECT_NEAR(first.x, last.x, 1e-4) << end << " " << kind;
                EXPECT_NEAR(first.y, last.y, 1e-4) << end << " " << kind;
                for (const CutPoint* q : line->points) {
                    ASSERT_TRUE(std::isfinite(q->x) && std::isfinite(q->y) && std::isfinite(q->angle));
                    ASSERT_LE(std::fabs(q->y), halfTurn + 1e-4) << end << " " << kind;
                    ASSERT_LE(std::fabs(q->angle), PI_HALF_TURN + 1e-5) << end << " " << kind;
                    reach = std::max(reach, std::fabs(static_cast<double>(q->y)));
                }
            }
            reachAtLast = reach;
        }
        EXPECT_TRUE(refused);
        EXPECT_GT(accepted, 20);
        // One step short of the refusal the outline already comes near the seam.
        EXPECT_GT(reachAtLast, 0.93 * halfTurn);
    }
}

TEST_F(RepadValidation, ReportLinesFollowTheShape)
{
    JointWindow* p = pad();
    ASSERT_NE(p, nullptr);
    set(p, "Offset", "0.125");
    set(p, "Theta", "67.5");
    const std::vector<std::string> head = {"Joint Type: Reinforcing Pad", "Component: pad",
                                           "Header Diameter: 6 in",       "Branch Diameter: 4 in",
                                           "Branch Angle: 67.5 deg",      "Lateral Offset: 0.125 in"};
    auto expected = [&](std::vector<std::string> middle) {
        std::vector<std::string> lines = head;
        lines.insert(lines.end(), middle.begin(), middle.end());
        lines.push_back("Template Thickness: 0 in");
        return lines;
    };
    EXPECT_EQ(report(p), expected({"Pad Shape: Rectangle", "Pad Thickness: 0.5 in", "Pad Width: 1 in",
                                   "Pad A Length: 1 in", "Pad B Length: 1 in", "Pad Radius: 1 in",
                                   "Material: Flat"}));
    set(p, "Shape", "flow");
    set(p, "LengthA", "2.34567");
    set(p, "Material", "header");
    EXPECT_EQ(report(p), expected({"Pad Shape: Flow", "Pad Thickness: 0.5 in", "Pad Width: 1 in",
                                   "Pad A Length: 2.346 in", "Pad B Length: 1 in", "Material: Header Diam"}));
    set(p, "Shape", "constant");
    set(p, "Material", "bent");  // not a material: reported as the first
    EXPECT_EQ(report(p), expected({"Pad Shape: Constant", "Pad Thickness: 0.5 in", "Pad Width: 1 in",
                                   "Material: Flat"}));
    // Every component gets the same lines under its own name.
    const std::vector<std::string> second = report(p, 1);
    ASSERT_GE(second.size(), 2u);
    EXPECT_EQ(second[1], "Component: -");
}
