// The eccentric reducer's parameters, read by name once into its record:
// every other function of the module takes them from eccrdcr_params.
#include "modules/cone/eccrdcr.h"

#include <algorithm>

#include "app/joint/joint_window.h"
#include "app/settings/settings.h"
#include "modules/kit/module_kit.h"

EccrdcrParams eccrdcr_read_params(JointWindow* joint)
{
    EccrdcrParams p;
    p.od = joint->getF("MainOD");
    p.od2 = joint->getF("MainOD2");
    p.wall = joint->getF("MainThick");
    p.run = joint->getF("Run");
    p.set = joint->getF("Set");
    p.roll = joint->getF("Roll");
    p.breaks = joint->getI("NumberOfBreaks");
    p.units = joint->getS("Units");
    return p;
}

const EccrdcrParams& eccrdcr_params(JointWindow* joint)
{
    return kit_record(joint, eccrdcr_read_params);
}

int eccrdcr_ruling_count(const EccrdcrParams& p)
{
    const int count = print_steps(2.0f * std::max(p.r1(), p.r2()), p.units.c_str());
    if (p.breaks == 0)
        return count;
    // Half the brakes, rounded up: the development then has an odd number
    // of interior rulings, the brake lines.
    int n = static_cast<int>((static_cast<float>(p.breaks) + 1.0f) / 2.0f);
    n = std::min(n, count);
    return std::max(n, 2);
}
