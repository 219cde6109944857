// The eccentric reducer's label lines: the joint, the component, the six
// lengths in the joint's units, rolled or the brake count, and the ordinate
// lines only when ordinates are drawn; no template-thickness line.
#include "eccrdcr_fixture.h"

#include <string>
#include <vector>

#include "app/host/module_messages.h"
#include "print/print_layout.h"

namespace {

using EccrdcrReport = EccrdcrTest;

// Asks the dialog for its label lines as a print layout would and hands them back as plain texts,
// so the tests can compare wording and order together.
class Labelled : public EccrdcrTest {
protected:
    std::vector<std::string> report()
    {
        PrintLayout layout(joint);
        layout.addLabel("left from before");
        // The request is sent twice to a layout that already holds a line. Only a handler that
        // empties the list before filling it gives nine lines here; one that appended would return
        // the old line and every label twice.
        SendMessage(joint->hwndDialog, WM_USER_GET_PRINTLABELS, 0, reinterpret_cast<LPARAM>(&layout));
        SendMessage(joint->hwndDialog, WM_USER_GET_PRINTLABELS, 0, reinterpret_cast<LPARAM>(&layout));
        return layout.labels;
    }
};

using EccrdcrLabels = Labelled;

TEST_F(EccrdcrLabels, ANewReducerReportsNineLines)
{
    // A template thickness is set on purpose: the expected list has no line for it.
    setSetting("TemplateThickness", "0.25");
    const std::vector<std::string> expected = {
        "Joint Type: Eccentric Reducer", "Component: reducer", "Reducer OD: 3 in",  "Reducer OD2: 5 in",
        "Reducer Wall: 0.5 in",          "Reducer Run: 6 in",  "Reducer Set: 4 in", "Reducer Roll: 3 in",
        " Rolled"};
    EXPECT_EQ(report(), expected);
}

TEST_F(EccrdcrLabels, BrakesMillimetresAndOrdinateLines)
{
    set("NumberOfBreaks", "7");
    set("Units", "mm");
    set("MainOD", "168.275");
    set("Roll", "-12.345");
    // Lengths are shown with four significant digits: 168.275 becomes 168.3 and -12.345 becomes
    // -12.35.
    std::vector<std::string> lines = report();
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[2], "Reducer OD: 168.3 mm");
    EXPECT_EQ(lines[7], "Reducer Roll: -12.35 mm");
    EXPECT_EQ(lines[8], "Number of Breaks: 7");

    // Ordinate lines need a drawn style, a start other than "None" and a value other than 0;
    // failing one of them adds nothing. In points the value is a count, worded "using 24 points",
    // otherwise a spacing, worded "every 1 in".
    struct Case {
        const char *style, *from, *value, *units;
        std::vector<std::string> added;
    } cases[] = {
        {"SOLID", "endfirst", "1", "in", {"Ordinate lines every 1 in", "from 'first end of component'"}},
        {"DASHED", "zero", "24", "points", {"Ordinate lines using 24 points", "from 'axial intersect (zero)'"}},
        {"NONE", "endfirst", "1", "in", {}},
        {"SOLID", "None", "1", "in", {}},
        {"SOLID", "endfirst", "0", "in", {}},
        // A keyword no table lists (from a settings file) shows as written.
        {"SOLID", "middle", "2", "mm", {"Ordinate lines every 2 mm", "from 'middle'"}},
    };
    for (const Case& c : cases) {
        // All four settings are written for each case, so none depends on the case before it.
        setSetting("LineStyleMeasure", c.style);
        setSetting("MeasureFrom", c.from);
        setSetting("MeasureValue", c.value);
        setSetting("MeasureUnits", c.units);
        lines = report();
        // This must stop the test on a short list, because the next line steps nine places into
        // it.
        ASSERT_EQ(lines.size(), 9 + c.added.size()) << c.from;
        EXPECT_EQ(std::vector<std::string>(lines.begin() + 9, lines.end()), c.added) << c.from;
    }
}

}  // namespace
