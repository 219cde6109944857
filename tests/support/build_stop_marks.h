// The build watch's question as the stop tests ask it (count every poll a
// build makes, or stop the build at a chosen poll), and what a build leaves
// in a joint, byte for byte, to hold a stopped and rebuilt joint against one
// never stopped.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "app/joint/joint_path_state.h"
#include "app/joint/joint_window.h"
#include "app/joint/message_list.h"
#include "geometry/cut_path.h"
#include "geometry/path_set.h"
#include "model3d/scene_model.h"

namespace tubrix_test {

inline int buildPolls = 0;   // polls since the test last set it to 0
inline int buildStopAt = 0;  // the poll at which stopBuildAtTheMark says stop

inline bool countBuildPolls()
{
    ++buildPolls;
    return false;
}

inline bool stopBuildAtTheMark() { return ++buildPolls >= buildStopAt; }

// Appends every value a build leaves in joint: each cut and template line's
// points of the display set for components and ends below the counts given,
// the messages in order, every mesh vertex and the number of parts.
inline void appendLeftBehind(std::vector<std::string>& out, JointWindow* joint, int components, int ends)
{
    auto add = [&](const char* what, const void* bytes, std::size_t size) {
        out.push_back(what + std::string(static_cast<const char*>(bytes), size));
    };
    for (int c = 0; c < components; ++c)
        for (int e = 0; e < ends; ++e) {
            for (int kind = 0; kind < 2; ++kind)
                if (const CutPath* line = joint->paths.cutLine(PS_DISP, c, e, kind))
                    for (const CutPoint* p : line->points)
                        add("cut", p, sizeof(CutPoint));
            for (int kind : {0, 1, 2, 3})
                if (const CutPath* line = joint->paths.templatePath(PS_DISP, c, e, kind))
                    for (const CutPoint* p : line->points)
                        add("template", p, sizeof(CutPoint));
        }
    for (const Message& m : joint->messages.messages)
        out.push_back(std::to_string(m.code) + " " + m.text);
    for (const std::vector<CutPoint>& mesh : joint->scene.meshes)
        add("mesh", mesh.data(), mesh.size() * sizeof(CutPoint));
    out.push_back("parts " + std::to_string(joint->scene.parts.size()));
}

}  // namespace tubrix_test
