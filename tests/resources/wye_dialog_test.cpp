// The wye's and the cross's dialogs as they open, child by child in their
// order, against their specified layouts: the cross's is the wye's without
// the angle row.
#include "dialog_layout.h"
#include "resources/program_resources.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const std::vector<DialogRow> WYE_ROWS = {
    {-1, LABEL, "Joint Name", {4, 7, 48, 12}},
    {100, EDIT, "", {50, 5, 100, 12}},
    {-1, LABEL, "Pipe OD", {4, 22, 40, 12}},
    {101, COMBO, "", {50, 20, 83, 55}},
    {-1, LABEL, "Pipe Wall", {4, 37, 40, 12}},
    {102, COMBO, "", {50, 35, 83, 55}},
    {-1, LABEL, "Wye Angle", {4, 52, 47, 12}},
    {103, EDIT, "90", {60, 50, 30, 12}},
    {105, LABEL, "in", {138, 22, 15, 8}},
    {104, LABEL, "in", {138, 37, 15, 8}},
    {-1, LABEL, "deg", {94, 52, 14, 8}},
    {-1, GROUP, "Joint Construction", {4, 67, 148, 43}},
    {-1, LABEL, "Pipe bevel type", {12, 77, 90, 12}},
    {106, LIST, "", {12, 90, 120, 55}},
};

std::vector<DialogRow> crossRows()
{
    std::vector<DialogRow> rows;
    for (const DialogRow& row : WYE_ROWS) {
        const bool angleRow = row.id == 103 || (row.text == std::string("Wye Angle")) ||
                              (row.id == -1 && row.text == std::string("deg"));
        if (!angleRow)
            rows.push_back(row);
    }
    return rows;
}

}  // namespace

TEST(WyeDialogs, OpenWithTheirSpecifiedLayouts)
{
    resources_register();
    expectDialogLayout("IDD_DLG_WYE", WYE_ROWS);
    const std::vector<DialogRow> cross = crossRows();
    ASSERT_EQ(cross.size(), WYE_ROWS.size() - 3);
    expectDialogLayout("IDD_DLG_CROSS", cross);
}
