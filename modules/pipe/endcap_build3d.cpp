// The end cap's 3D scene: the pipe wall from its cut end up to H, and the cap
// wall from -H to H placed below it; exploded, the cap moves down.
#include "modules/pipe/endcap.h"

#include <cmath>
#include <string>

#include "app/joint/joint_window.h"
#include "geometry/cut_point.h"
#include "modules/kit/module_kit.h"

void endcap_build3d(JointWindow* joint, WPARAM wParam)
{
    const EndcapParams& p = endcap_params(joint);
    const float od = p.od;
    const float capOd = p.capOd;
    const float H = 1.2f * od - 0.5f * capOd;
    CutPoint capExplode;
    capExplode.z = -1.2f * od;

    float start = 0.0f;
    float end = H;
    kit_build_wall(joint, wParam, ENDCAP_PIPE, &start, &end, 0, 0);
    kit_add_part(joint, ENDCAP_PIPE, nullptr);
    start = -H;
    end = H;
    kit_build_wall(joint, wParam, ENDCAP_CAP, &start, &end, 0, 0);
    kit_add_part(joint, ENDCAP_CAP, &capExplode);

    // The pipe's name on both sides near its top, the cap's along its
    // underside just off the bottom line.
    const std::string pipeName = joint->componentName(ENDCAP_PIPE);
    const std::string capName = joint->componentName(ENDCAP_CAP);
    const float half = od * 0.5f;
    const float z = H - od / 10.0f;
    const KitLabel pipeLabels[] = {
        {pipeName.c_str(), {-half, 0.0f, z}, {0.0f, 0.0f, 1.0f}, {0.0f, 1.0f, 0.0f}, half, 9},
        {pipeName.c_str(), {half, 0.0f, z}, {0.0f, 0.0f, -1.0f}, {0.0f, 1.0f, 0.0f}, half, 8},
    };
    kit_annotate_labels(joint, ENDCAP_PIPE, pipeLabels, 2);
    const float capRadius = capOd / 2.0f;
    const float s = std::sin(0.1f);
    const float c = std::cos(0.1f);
    const KitLabel capLabels[] = {
        {capName.c_str(), {-capRadius * s, 0.0f, -capRadius * c}, {0.0f, 1.0f, 0.0f}, {c, 0.0f, -s}, half, 10},
    };
    kit_annotate_labels(joint, ENDCAP_CAP, capLabels, 1);
}
