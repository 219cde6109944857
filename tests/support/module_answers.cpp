// The module tests' direct questions to a joint's module.
#include "support/module_answers.h"

#include <cstdio>

#include "app/host/module_messages.h"
#include "app/joint/joint_window.h"
#include "print/print_layout.h"

std::string textAnswer(JointWindow* joint, UINT message, WPARAM wParam, const char* preset)
{
    // The preset shows whether the module wrote anything: if it comes back unchanged, the module
    // left the buffer alone or wrote the same text.
    char text[PARAM_NAME_ANSWER_SIZE] = {};
    std::snprintf(text, sizeof text, "%s", preset);
    joint->proc(joint->hwndDialog, message, wParam, reinterpret_cast<LPARAM>(text));
    return text;
}

int intAnswer(JointWindow* joint, UINT message, WPARAM wParam)
{
    // A module that really answers -1 cannot be told from one that writes nothing.
    int answer = -1;
    joint->proc(joint->hwndDialog, message, wParam, reinterpret_cast<LPARAM>(&answer));
    return answer;
}

std::vector<std::string> report(JointWindow* joint, int component)
{
    PrintLayout layout(joint);
    // If this line is still in the result, the module added to the old labels without clearing
    // them first.
    layout.addLabel("left from before");
    joint->proc(joint->hwndDialog, WM_USER_GET_PRINTLABELS, static_cast<WPARAM>(component),
                reinterpret_cast<LPARAM>(&layout));
    return layout.labels;
}
