// The cone reducer's validation: numbers where numbers belong, a positive
// run and diameters, each wall below half the diameter it belongs to (the
// cone's against the smaller end), and a cone whose inside reaches both
// joint planes. Without these the layout divides zero by zero, draws walls
// thicker than their pipes or cuts the inside where the cone has none.
#include "modules/cone/conereducer.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>

#include "app/host/module_messages.h"
#include "app/joint/joint_window.h"
#include "modules/kit/module_kit.h"

namespace {

struct Numeric {
    const char* name;
    const char* label;
};
const Numeric numerics[] = {{"Pipe1OD", "Pipe1 OD"},   {"Pipe1Thick", "Pipe1 Wall"}, {"ConeThick", "Reducer Wall"},
                            {"Run", "Run"},            {"Pipe2OD", "Pipe2 OD"},      {"Pipe2Thick", "Pipe2 Wall"},
                            {"Set", "Set"},            {"Roll", "Roll"},             {"E0Z", "E0Z"},
                            {"E0T", "E0T"}};

bool isNumber(const char* text)
{
    if (!text)
        return false;
    char* end = nullptr;
    std::strtod(text, &end);
    if (end == text)
        return false;
    while (*end && std::isspace(static_cast<unsigned char>(*end)))
        ++end;
    return *end == '\0';
}

std::string notNumberText(const char* label)
{
    std::string text(label);
    text += " must be a number.";
    return text;
}

}  // namespace

int conereducer_validate(JointWindow* joint, WPARAM wParam)
{
    KitValidation v(joint, wParam);
    for (const Numeric& n : numerics)
        v.check(!isNumber(joint->getS(n.name)), notNumberText(n.label).c_str());
    const ConereducerParams& p = conereducer_params(joint);
    v.check(!(p.run > 0.0f), "Run must be more than zero.");
    v.check(!(p.pipe1OD > 0.0f), "Pipe1 OD must be more than zero.");
    v.check(!(p.pipe2OD > 0.0f), "Pipe2 OD must be more than zero.");
    v.check(!(p.pipe1Thick >= 0.0f && 2.0f * p.pipe1Thick < p.pipe1OD),
            "Pipe1 Wall must be at least zero and less than half the Pipe1 OD.");
    v.check(!(p.pipe2Thick >= 0.0f && 2.0f * p.pipe2Thick < p.pipe2OD),
            "Pipe2 Wall must be at least zero and less than half the Pipe2 OD.");
    v.check(!(p.coneThick >= 0.0f && 2.0f * p.coneThick < std::min(p.pipe1OD, p.pipe2OD)),
            "Reducer Wall must be at least zero and less than half the smaller OD.");
    // Sizes too small to draw or beyond a reasonable number: a cone shorter
    // than a thousandth of an inch is a flat ring its lines cannot follow.
    if (p.run > 0.0f)
        kit_check_positive_length(v, joint, p.run, "Run must be a number of reasonable size.");
    if (p.pipe1OD > 0.0f)
        kit_check_positive_length(v, joint, p.pipe1OD, "Pipe1 OD must be a number of reasonable size.");
    if (p.pipe2OD > 0.0f)
        kit_check_positive_length(v, joint, p.pipe2OD, "Pipe2 OD must be a number of reasonable size.");
    kit_check_reasonable_length(v, joint, p.set, "Set must be a number of reasonable size.");
    kit_check_reasonable_length(v, joint, p.roll, "Roll must be a number of reasonable size.");
    kit_check_reasonable_length(v, joint, p.e0z, "E0Z must be a number of reasonable size.");
    kit_check_finite(v, p.e0t, "E0T must be a number of reasonable size.");
    // With the sizes sound, the cone's inside must reach both joint planes.
    if (v.result() == 0) {
        const ConereducerOutline o = conereducer_outline(p, joint->getF("Pipe2ID"));
        CutPoint planes[4];
        conereducer_place_planes(p, o.path, planes);
        v.check(!conereducer_inside_meets(p, planes[0], planes[1]),
                "The cone has no inside where it meets Pipe1: try a thinner Reducer Wall, a longer Run or another Set or Roll.");
        v.check(!conereducer_inside_meets(p, planes[2], planes[3]),
                "The cone has no inside where it meets Pipe2: try a thinner Reducer Wall, a longer Run or another Set or Roll.");
    }
    return v.result();
}
