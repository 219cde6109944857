// The branch module's dialogs as they open, child by child in their order,
// against their specified layout: kind and style, id (1023 on both wall
// labels), text and place in dialog units.
#include "dialog_layout.h"
#include "resources/program_resources.h"

#include "platform/win.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Two tables give the expected children of the branch and interference dialogs, and the test hands
// each to the shared layout check after registering the resources. Rows are matched to child
// windows by position, so moving a row changes what is expected even if its contents stay the
// same. An id of -1 leaves the control's id unchecked. For COMBO and LIST rows the height is not
// compared: {50, 18, 83, 55} checks left 50, top 18 and right 133, but not the 55.
const std::vector<DialogRow> BRANCH_ROWS = {
    {-1, LABEL, "Joint Name", {4, 7, 48, 12}},
    {1025, EDIT, "", {50, 3, 100, 12}},
    {-1, LABEL, "Header OD", {4, 22, 48, 12}},
    {1000, COMBO, "", {50, 18, 83, 55}},
    {1023, LABEL, "Header Wall", {4, 37, 48, 12}},
    {1026, COMBO, "", {50, 33, 83, 55}},
    {-1, LABEL, "Branch OD", {4, 51, 48, 12}},
    {1001, COMBO, "", {50, 47, 83, 55}},
    {1023, LABEL, "Branch Wall", {4, 65, 48, 12}},
    {1002, COMBO, "", {50, 62, 83, 55}},
    {-1, LABEL, "Branch Angle", {4, 80, 48, 12}},
    {1004, EDIT, "45", {60, 77, 30, 12}},
    {-1, LABEL, "Lateral Offset", {4, 94, 48, 12}},
    {1003, EDIT, "0", {60, 91, 40, 12}},
    {1208, LABEL, "in", {138, 22, 15, 8}},
    {1204, LABEL, "in", {138, 36, 15, 8}},
    {1205, LABEL, "in", {138, 51, 15, 8}},
    {1206, LABEL, "in", {138, 65, 15, 8}},
    {-1, LABEL, "deg", {94, 80, 14, 8}},
    {1207, LABEL, "in", {104, 91, 15, 8}},
    {-1, GROUP, "Joint Construction", {4, 109, 148, 93}},
    {-1, LABEL, "Branch ends", {12, 118, 80, 12}},
    {1107, LIST, "", {12, 127, 120, 95}},
    {-1, LABEL, "Header pipe bevel type", {12, 146, 90, 12}},
    {1027, LIST, "", {12, 155, 120, 55}},
    {-1, LABEL, "Branch pipe bevel type", {12, 174, 90, 12}},
    {1028, LIST, "", {12, 183, 120, 55}},
};

// The first twenty rows match the branch table in id, kind and place, and differ only in some
// label texts. This dialog has no list 1107 with its label, so the bevel rows sit 28 units higher
// (146 becomes 118, 183 becomes 155) and the group box is smaller. A change to the common upper
// part has to be made in both tables.
const std::vector<DialogRow> INTERFERENCE_ROWS = {
    {-1, LABEL, "Joint Name", {4, 7, 48, 12}},
    {1025, EDIT, "", {50, 3, 100, 12}},
    {-1, LABEL, "Primary OD", {4, 22, 48, 12}},
    {1000, COMBO, "", {50, 18, 83, 55}},
    {1023, LABEL, "Primary Wall", {4, 37, 48, 12}},
    {1026, COMBO, "", {50, 33, 83, 55}},
    {-1, LABEL, "Notched OD", {4, 51, 48, 12}},
    {1001, COMBO, "", {50, 47, 83, 55}},
    {1023, LABEL, "Notched Wall", {4, 65, 48, 12}},
    {1002, COMBO, "", {50, 62, 83, 55}},
    {-1, LABEL, "Notched Angle", {4, 80, 48, 12}},
    {1004, EDIT, "45", {60, 77, 30, 12}},
    {-1, LABEL, "Lateral Offset", {4, 94, 48, 12}},
    {1003, EDIT, "0", {60, 91, 40, 12}},
    {1208, LABEL, "in", {138, 22, 15, 8}},
    {1204, LABEL, "in", {138, 36, 15, 8}},
    {1205, LABEL, "in", {138, 51, 15, 8}},
    {1206, LABEL, "in", {138, 65, 15, 8}},
    {-1, LABEL, "deg", {94, 80, 14, 8}},
    {1207, LABEL, "in", {104, 91, 15, 8}},
    {-1, GROUP, "Joint Construction", {4, 109, 134, 80}},
    {-1, LABEL, "Primary pipe bevel type", {12, 118, 90, 12}},
    {1027, LIST, "", {12, 127, 120, 55}},
    {-1, LABEL, "Notched pipe bevel type", {12, 146, 90, 12}},
    {1028, LIST, "", {12, 155, 120, 55}},
};

}  // namespace

TEST(BranchDialogs, BothOpenWithTheirSpecifiedLayout)
{
    // Registration comes first because the layout check creates each dialog by its resource name.
    resources_register();
    expectDialogLayout("IDD_DLG_BRANCH", BRANCH_ROWS);
    // A fatal failure in the first check returns only from that helper, so this dialog is still
    // checked. Both calls use the default height of 300 dialog units.
    expectDialogLayout("IDD_DLG_INTERFERENCE", INTERFERENCE_ROWS);
}
