// The segmented turn and helix dialog as it opens, child by child in its
// order, against its specified layout; the helix's rise row and the turn's
// miter-angle row take the same place.
#include "dialog_layout.h"
#include "resources/program_resources.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The rows step down 15 units, with labels two units below their edits: Turn Radius has its label
// at 52 and its edit at 50. The COMBO height of 55 includes the dropped list, as is usual for
// combo boxes in dialogs, so it overlaps the rows beneath. Rows 109 to 111 and rows 119 and 120
// share the line at 95 to 97, so a change to one set's place has to be made to the other as well.
const std::vector<DialogRow> SEGTURN_ROWS = {
    {-1, LABEL, "Joint Name", {4, 7, 48, 12}},
    {100, EDIT, "", {50, 5, 100, 12}},
    {-1, LABEL, "Pipe OD", {4, 22, 40, 12}},
    {101, COMBO, "", {50, 20, 83, 55}},
    {-1, LABEL, "Pipe Wall", {4, 37, 40, 12}},
    {102, COMBO, "", {50, 35, 83, 55}},
    {-1, LABEL, "Turn Radius", {4, 52, 60, 12}},
    {103, EDIT, "", {80, 50, 30, 12}},
    {-1, LABEL, "Turn Angle", {4, 67, 60, 12}},
    {104, EDIT, "90", {80, 65, 30, 12}},
    {-1, LABEL, "Number of Joints", {4, 82, 70, 12}},
    {105, EDIT, "6", {80, 80, 30, 12}},
    {106, LABEL, "in", {138, 22, 15, 8}},
    {107, LABEL, "in", {138, 37, 15, 8}},
    {108, LABEL, "in", {114, 52, 15, 8}},
    {-1, LABEL, "deg", {114, 67, 14, 8}},
    {109, LABEL, "Total Rise", {4, 97, 70, 12}},
    {110, EDIT, "10", {80, 95, 30, 12}},
    {111, LABEL, "in", {114, 97, 15, 8}},
    {120, LABEL, "Miter Angle:", {4, 97, 70, 12}},
    {119, LABEL, "0", {80, 97, 35, 8}},
    {118, LABEL, "Segment Len Max:", {4, 112, 70, 12}},
    {113, LABEL, "0", {80, 112, 35, 8}},
    {117, LABEL, "Segment Len Center:", {4, 127, 70, 12}},
    {114, LABEL, "0", {80, 127, 35, 8}},
    {116, LABEL, "Segment Len Min:", {4, 142, 70, 12}},
    {115, LABEL, "0", {80, 142, 35, 8}},
    {-1, GROUP, "Joint Construction", {4, 157, 148, 43}},
    {-1, LABEL, "Pipe bevel type", {12, 167, 90, 11}},
    {112, LIST, "", {12, 180, 120, 55}},
};

}  // namespace

// The template is looked up by name, so the resources must be registered before the layout is
// compared.
TEST(SegturnDialog, OpensWithItsSpecifiedLayout)
{
    resources_register();
    expectDialogLayout("IDD_DLG_SEGTURN", SEGTURN_ROWS);
}
