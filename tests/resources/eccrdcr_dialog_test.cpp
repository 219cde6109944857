// The eccentric reducer's dialog as it opens, child by child in its order,
// against its specified layout: the typed diameters, the wall, run, set and
// roll, the brake count, the unit labels and the flat-stock note.
#include "dialog_layout.h"
#include "resources/program_resources.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

const std::vector<DialogRow> ECCRDCR_ROWS = {
    {-1, LABEL, "Joint Name", {4, 7, 48, 12}},
    {100, EDIT, "", {50, 5, 100, 12}},
    {-1, LABEL, "Reducer OD", {4, 22, 48, 12}},
    {101, COMBO, "", {60, 18, 73, 55}},
    {-1, LABEL, "Reducer OD2", {4, 37, 48, 12}},
    {102, COMBO, "", {60, 33, 73, 55}},
    {-1, LABEL, "Reducer Wall", {4, 52, 48, 12}},
    {103, EDIT, "", {60, 48, 73, 12}},
    {-1, LABEL, "Reducer Run", {4, 67, 48, 12}},
    {104, EDIT, "", {60, 63, 73, 12}},
    {-1, LABEL, "Reducer Set", {4, 82, 48, 12}},
    {105, EDIT, "", {60, 78, 73, 12}},
    {-1, LABEL, "Reducer Roll", {4, 97, 48, 12}},
    {106, EDIT, "", {60, 93, 73, 12}},
    {-1, LABEL, "Brake Lines (0=rolled)", {4, 112, 90, 12}},
    {109, EDIT, "", {105, 108, 23, 12}},
    {1204, LABEL, "in", {138, 18, 15, 8}},
    {1205, LABEL, "in", {138, 33, 15, 8}},
    {1206, LABEL, "in", {138, 48, 15, 8}},
    {1207, LABEL, "in", {138, 63, 15, 8}},
    {1208, LABEL, "in", {138, 78, 15, 8}},
    {1227, LABEL, "in", {138, 93, 15, 8}},
    {-1, LABEL, "This templage to be used on flat stock.", {4, 142, 148, 12}},
};

}  // namespace

TEST(EccrdcrDialog, OpensWithItsSpecifiedLayout)
{
    resources_register();
    expectDialogLayout("IDD_DLG_ECCRDCR", ECCRDCR_ROWS, 200);
}
