// The branch plate class through the branch module's entry points: its
// components per plate type, their ids, path modes and sizes, the header
// and branch templates of a branch on the surface, the plate pieces' views,
// the checks that apply, the report lines and the branch's 3D extent.
#include "branchplate_fixture.h"

#include <cmath>

#include "app/host/module_messages.h"
#include "geometry/pipe_params.h"
#include "geometry/template_view.h"
#include "print/print_layout.h"

namespace {

using BranchPlateModule = BranchPlateTest;

// The buffer goes in holding "preset", so a message the module leaves unanswered comes back as
// that word, while an empty answer comes back empty. Its address travels in lParam, and the text
// is copied into the returned string before the buffer goes.
std::string answerText(JointWindow* j, UINT message, WPARAM wParam)
{
    char text[300] = "preset";
    j->proc(j->hwndDialog, message, wParam, reinterpret_cast<LPARAM>(text));
    return text;
}

// Same idea for numbers: no check in these tests takes -7 for a real answer, so getting it back
// means nothing was written.
int answerInt(JointWindow* j, UINT message, WPARAM wParam)
{
    int answer = -7;
    j->proc(j->hwndDialog, message, wParam, reinterpret_cast<LPARAM>(&answer));
    return answer;
}

// A piece's place in its vector is the component index that messages carry; id is the internal
// number behind it. The two can differ: in splitbent "form A" has index 3 and id 6, and "plate B"
// index 4 and id 5.
struct Piece {
    const char* name;
    int id;
};

std::vector<std::string> report(JointWindow* joint)
{
    PrintLayout layout(joint);
    joint->proc(joint->hwndDialog, WM_USER_GET_PRINTLABELS, 0, reinterpret_cast<LPARAM>(&layout));
    return layout.labels;
}

}  // namespace

TEST_F(BranchPlateModule, EachPlateTypeHasItsComponentsIdsAndPathModes)
{
    JointWindow* j = plate();
    ASSERT_NE(j, nullptr);
    struct Case {
        const char* type;
        std::vector<Piece> pieces;
        int picture;
    };
    const Case cases[] = {
        {"singlebent", {{"header", 0}, {"branch", 1}, {"plate", 2}, {"form", 3}}, 157},
        {"splitbent", {{"header", 0}, {"branch", 1}, {"plate A", 4}, {"form A", 6}, {"plate B", 5}, {"form B", 7}},
         158},
        {"twostraight", {{"header", 0}, {"branch", 1}, {"plate A", 8}, {"plate B", 9}}, 159},
        {"threestraight", {{"header", 0}, {"branch", 1}, {"plate A", 8}, {"plate B", 9}, {"saddle", 10}}, 160},
    };
    // c has to be a reference: the type number checked at the end of the pass comes from its
    // address within cases, and a copy would lie outside the array.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        set(j, "PlateType", c.type);
        const int n = static_cast<int>(c.pieces.size());
        for (int i = 0; i < n; ++i) {
            EXPECT_EQ(answerText(j, WM_USER_GET_COMPONENTNAME, static_cast<WPARAM>(i)), c.pieces[i].name);
            EXPECT_EQ(branch_componentid(j, i), c.pieces[i].id);
            EXPECT_EQ(branch_componentindex(j, c.pieces[i].id), i);
            const int mode0 = answerInt(j, WM_USER_GET_PATHMODE, static_cast<WPARAM>(i));
            // The low word of wParam holds the component index, the high word a 1 that asks for a
            // second mode. Only the single plate, id 2, answers the two differently: hole cut for
            // 0, plug cut for 1.
            const int mode1 = answerInt(j, WM_USER_GET_PATHMODE, static_cast<WPARAM>(i) | (1u << 16));
            const bool singlePlate = c.pieces[i].id == 2;
            EXPECT_EQ(mode0, i == 0 || singlePlate ? PM_HOLECUT : i == 1 ? PM_ENDCUT : PM_PLUGCUT);
            EXPECT_EQ(mode1, i == 0 ? PM_HOLECUT : i == 1 ? PM_ENDCUT : PM_PLUGCUT);
            // Sizes by internal id.
            const std::string od = c.pieces[i].id == 0 ? "MainOD" : c.pieces[i].id == 1 ? "BranchOD" : "zero";
            // Apart from header and branch the pieces are flat, so their diameter parameter is
            // "zero" and their wall is the plate's thickness, forms and saddle included.
            const std::string wall = c.pieces[i].id == 0 ? "MainID" : c.pieces[i].id == 1 ? "BranchID" : "PlateThick";
            EXPECT_EQ(answerText(j, WM_USER_GET_ODPARAM, static_cast<WPARAM>(i)), od);
            EXPECT_EQ(answerText(j, WM_USER_GET_WALLPARAM, static_cast<WPARAM>(i)), wall);
        }
        // Past the list: nothing written, no id.
        EXPECT_EQ(answerText(j, WM_USER_GET_COMPONENTNAME, static_cast<WPARAM>(n)), "preset");
        EXPECT_EQ(answerInt(j, WM_USER_GET_PATHMODE, static_cast<WPARAM>(n)), -7);
        EXPECT_EQ(answerText(j, WM_USER_GET_ODPARAM, static_cast<WPARAM>(n)), "preset");
        EXPECT_EQ(branch_componentid(j, n), -1);
        // One above the highest id in the table, the saddle's 10.
        EXPECT_EQ(branch_componentindex(j, 11), -1);
        EXPECT_EQ(answerInt(j, WM_USER_GET_BITMAPID, BITMAPID_PROMPT), c.picture);
        // Types are numbered from 1 in the order of cases: singlebent, at offset 0, gives 1 and
        // threestraight 4.
        EXPECT_EQ(branch_platetype(j), static_cast<int>(&c - cases) + 1);
    }
    EXPECT_EQ(answerInt(j, WM_USER_GET_BITMAPID, BITMAPID_ICON), 438);
    EXPECT_EQ(answerInt(j, WM_USER_GET_BITMAPID, BITMAPID_THUMBNAIL), 161);
    // Plates are flat pieces of the plate's thickness.
    for (int c : {2, 5}) {
        PipeParams shape(nullptr, 0);
        // Preset to values not expected below, so that the radius of 0 shows the field was
        // written.
        shape.radius1 = shape.thickness = -1.0f;
        j->proc(j->hwndDialog, WM_USER_GET_SHAPEPARAMS, static_cast<WPARAM>(c), reinterpret_cast<LPARAM>(&shape));
        EXPECT_EQ(shape.radius1, 0.0f);
        EXPECT_EQ(shape.thickness, 0.25f);
        // Component 5 lies past the five pieces of threestraight, still set here, yet it is
        // answered as a plate like component 2. These answers do not stop at the end of the list
        // as the name does.
        EXPECT_EQ(shape.component, c);
        EXPECT_EQ(answerInt(j, WM_USER_GET_COMPONENTTYPE, static_cast<WPARAM>(c)), 2);
    }
    // The other classes: identity, and plate type 1.
    JointWindow* b = branch();
    EXPECT_EQ(branch_componentid(b, 7), 7);
    EXPECT_EQ(branch_componentindex(b, 7), 7);
    EXPECT_EQ(branch_platetype(b), 1);
}

// Two ways of matching are told apart: branch_platetypeindex ignores letter case, while
// branch_platetype and the ids need the exact keyword. Names go with the first way, templates with
// the second.
TEST_F(BranchPlateModule, APlateTypeOfAnotherCaseNamesItsComponentsButGivesNoTemplate)
{
    EXPECT_EQ(branch_platetypeindex("SplitBent"), 1);
    EXPECT_EQ(branch_platetypeindex("THREESTRAIGHT"), 3);
    // These indexes count from 0, unlike branch_platetype, and an unknown or null name falls back
    // to 0.
    EXPECT_EQ(branch_platetypeindex("oval"), 0);
    EXPECT_EQ(branch_platetypeindex(nullptr), 0);
    JointWindow* j = plate();
    ASSERT_NE(j, nullptr);
    set(j, "PlateType", "SplitBent");
    // The exact "splitbent" gives 2; in other capitals the number falls back to 1.
    EXPECT_EQ(branch_platetype(j), 1);
    // Singlebent has just four pieces, so an answer for index 4 shows that the split bent list was
    // used.
    EXPECT_EQ(answerText(j, WM_USER_GET_COMPONENTNAME, 4), "plate B");
    EXPECT_EQ(answerInt(j, WM_USER_GET_BITMAPID, BITMAPID_PROMPT), -7);
    for (int c = 0; c < 6; ++c) {
        SCOPED_TRACE(c);
        EXPECT_EQ(branch_componentid(j, c), -1);
        EXPECT_EQ(answerInt(j, WM_USER_HASTEMPLATE, static_cast<WPARAM>(c)), 0);
    }
    pullBoth(j);
    EXPECT_EQ(templateLine(j, 0, 0, 0)->count(), 0);
    EXPECT_EQ(templateLine(j, 1, 0, 0)->count(), 0);
    set(j, "PlateType", "splitbent");
    EXPECT_EQ(answerInt(j, WM_USER_HASTEMPLATE, 0), 1);
    EXPECT_EQ(answerInt(j, WM_USER_HASTEMPLATE, 4), 1);
    EXPECT_EQ(answerInt(j, WM_USER_HASTEMPLATE, 6), 0);  // past the six pieces
}

// Runs the same sizes through a plate joint and a branch joint and compares the template lines
// point by point. The equality is exact, with no tolerance, so a change in the calculation that
// reaches one class alone shows up here.
TEST_F(BranchPlateModule, HeaderAndBranchTemplatesAreThoseOfABranchOnTheSurface)
{
    JointWindow* j = plate();
    JointWindow* b = branch();
    ASSERT_TRUE(j && b);
    struct Sizes {
        const char *mainOD, *mainThick, *branchOD, *branchThick, *theta, *primary, *secondary;
    };
    for (const Sizes& s : {Sizes{"6", "0.5", "4", "0.5", "45", "bevelcut", "bevelcut"},
                           Sizes{"10.75", "0.365", "6.625", "0.28", "70", "perpcut", "handbevel"},
                           Sizes{"8", "0.25", "3", "0.2", "90", "handbevel", "perpcut"}}) {
        SCOPED_TRACE(s.theta);
        for (JointWindow* k : {j, b}) {
            set(k, "MainOD", s.mainOD);
            set(k, "MainThick", s.mainThick);
            set(k, "BranchOD", s.branchOD);
            set(k, "BranchThick", s.branchThick);
            set(k, "Theta", s.theta);
            set(k, "PrimaryBevel", s.primary);
            set(k, "SecondaryBevel", s.secondary);
        }
        set(b, "Offset", "0");
        pullBoth(j);
        pullBoth(b);
        for (int c : {0, 1}) {
            for (int kind : {0, 1, 2}) {
                const CutPath* mine = templateLine(j, c, 0, kind);
                const CutPath* theirs = templateLine(b, c, 0, kind);
                // Asserted because the loop below indexes both lines by the count of the first; a
                // shorter second line would be read past its end.
                ASSERT_EQ(mine->count(), theirs->count()) << c << " " << kind;
                for (int i = 0; i < mine->count(); ++i) {
                    EXPECT_EQ(mine->points[static_cast<size_t>(i)]->x, theirs->points[static_cast<size_t>(i)]->x);
                    EXPECT_EQ(mine->points[static_cast<size_t>(i)]->y, theirs->points[static_cast<size_t>(i)]->y);
                }
            }
            // Two empty lines would compare equal as well, so the line must also have a real
            // number of points.
            EXPECT_GT(templateLine(j, c, 0, 0)->count(), 20);
        }
        // The plate pieces get no lines and no print views.
        for (int c : {2, 3}) {
            EXPECT_EQ(j->pathsFor(c, PS_DISP), 0);
            for (int kind : {0, 1, 2})
                EXPECT_EQ(templateLine(j, c, 0, kind)->count(), 0);
        }
        j->proc(j->hwndDialog, WM_USER_DECLAREPRINTPATHS, 0, PS_DISP);
        EXPECT_FALSE(j->paths.viewGroup(0).empty());
        EXPECT_FALSE(j->paths.viewGroup(1).empty());
        for (int group : {2, 3, 4, 5})
            EXPECT_TRUE(j->paths.viewGroup(group).empty());
    }
}

// In the expected views a tag is the end times 256 plus the component index: the branch hole in
// the plate, end 1 of component 2, has 256 + 2 = 258, and the post hole at end 2 of the header has
// 512. It is the index and not the id: plate B of threestraight has tag 3 though its id is 9.
TEST_F(BranchPlateModule, PlatePiecesAndPostHolesGetRenderViews)
{
    JointWindow* j = plate();
    ASSERT_NE(j, nullptr);
    // Six indexes cover the longest list. The render declarations are invalidated before they are
    // asked for again, so that a changed parameter is met by new views and not by those of the
    // last call.
    auto declare = [&]() {
        for (int c = 0; c < 6; ++c)
            j->pathsFor(c, PS_DISP);
        j->invalidate(PS_DISP, CV_RENDERPATHS, -1);
        j->proc(j->hwndDialog, WM_USER_DECLARERENDERPATHS, 0, 0);
    };
    // Six ints and nothing else, so there is no padding and two arrays of them can be compared by
    // their bytes.
    struct View {
        int end, kind, tag, mode, pen, flags;
    };
    auto views = [&](int row, int column) {
        std::vector<View> out;
        for (const TemplateView* v : j->paths.rowViews(row, column))
            out.push_back({v->end, v->lineKind, v->lineId, v->userValue, v->pen, v->flags});
        return out;
    };
    // The size check comes first to keep memcmp within both arrays, and the empty case is settled
    // before it because data() of an empty vector may be null.
    auto same = [](const std::vector<View>& a, const std::vector<View>& b) {
        return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(View)) == 0);
    };
    // Single bent: the plate's branch hole (end 1) and its edge; the form's edge.
    declare();
    EXPECT_TRUE(same(views(0, 2), {{1, 2, 258, 2, 0, 1}, {0, 0, 2, PM_HOLECUT, 0, 1}}));
    EXPECT_TRUE(same(views(1, 2), {{1, 2, 258, 2, 1, 0}, {0, 0, 2, PM_HOLECUT, 1, 0}}));  // "perpcut" plates
    EXPECT_TRUE(same(views(1, 3), {{0, 0, 3, PM_PLUGCUT, 1, 0}}));
    set(j, "PlateBevel", "bevelcut");
    declare();
    // With the bevel only the plate's own edge turns from kind 0 to kind 1; the branch hole stays
    // at kind 2.
    EXPECT_TRUE(same(views(1, 2), {{1, 2, 258, 2, 1, 0}, {0, 1, 2, PM_HOLECUT, 1, 0}}));

    // Three straight: the posts' holes in the header only with a post diameter.
    set(j, "PlateType", "threestraight");
    declare();
    // Kept for the comparison after the post diameter is set to 0, when exactly the two post views
    // have to be gone.
    const size_t headerViews = j->paths.rowViews(0, 0).size();
    std::vector<View> header = views(0, 0);
    ASSERT_GE(header.size(), 2u);
    EXPECT_TRUE(same({header.end() - 2, header.end()}, {{1, 0, 256, 0, 0, 1}, {2, 0, 512, 0, 0, 1}}));
    std::vector<View> inside = views(1, 0);
    EXPECT_TRUE(same({inside.end() - 2, inside.end()}, {{1, 1, 256, 0, 1, 0}, {2, 1, 512, 0, 1, 0}}));
    EXPECT_TRUE(same(views(0, 4), {{0, 0, 4, PM_PLUGCUT, 0, 1}}));  // the saddle
    EXPECT_TRUE(same(views(1, 3), {{0, 1, 3, PM_PLUGCUT, 1, 0}}));  // plate B, bevelled
    set(j, "PostDiam", "0");
    declare();
    EXPECT_EQ(j->paths.rowViews(0, 0).size(), headerViews - 2);
    // Any error listed: no plate views.
    set(j, "Theta", "200");
    declare();
    for (int column = 2; column < 6; ++column)
        EXPECT_TRUE(j->paths.rowViews(0, column).empty()) << column;
}

TEST_F(BranchPlateModule, OnlyTheChecksOfEveryClassApply)
{
    JointWindow* j = plate();
    ASSERT_NE(j, nullptr);
    // Clears the list first, so a call returns only what this validation adds. Entries without
    // text are dropped; the order is kept, since the expectations compare whole lists.
    auto texts = [&]() {
        j->messages.clear();
        int code = -1;
        j->proc(j->hwndDialog, WM_USER_VALIDATE, 0, reinterpret_cast<LPARAM>(&code));
        std::vector<std::string> out;
        for (const Message& m : j->messages.messages)
            if (!m.text.empty())
                out.push_back(m.text);
        return out;
    };
    EXPECT_TRUE(texts().empty());
    // A branch wider than the header, the branch's "through" checks and the
    // offset bound are not this class's.
    set(j, "BranchOD", "9");
    EXPECT_TRUE(texts().empty());
    set(j, "BranchOD", "4");
    set(j, "PrimaryBevel", "none");
    EXPECT_EQ(texts(), (std::vector<std::string>{
                           "Joint Construction parameters not valid",
                           "Header joint construction is specified as 'No Cut' so no template is generated."}));
    set(j, "PrimaryBevel", "bevelcut");
    set(j, "Theta", "180");
    set(j, "MainThick", "3");
    // A thickness of 3 is exactly half the default diameter of 6, and the check wants less than
    // half, so the equal case already gives its message.
    EXPECT_EQ(texts(), (std::vector<std::string>{"Header Thickness must be less than half the Header Diameter",
                                                 "Branch Angle must be greater than 0 and no more than 180 deg."}));
}

TEST_F(BranchPlateModule, ReportHasThePlateLinesOfItsType)
{
    JointWindow* j = plate();
    ASSERT_NE(j, nullptr);
    const std::vector<std::string> common = {"Joint Type: Branch Plate",     "Component: header",
                                             "Header Bevel: Bevel Cut",      "Branch Bevel: Bevel Cut",
                                             "Plate Bevel: Perpendicular Cut", "Header Diameter: 6 in",
                                             "Branch Diameter: 4 in",        "Header Wall: 0.5 in",
                                             "Branch Wall: 0.5 in",          "Branch Angle: 45 deg",
                                             "Plate Thickness: 0.25 in",     "Plate A Length: 2 in",
                                             "Plate B Length: 1 in",         "Plate Width: 1 in",
                                             "Plate Radius: 0.5 in"};
    // A type's own lines go between the common ones and the template thickness, which comes last.
    // common is copied, so the next call starts from it unchanged.
    auto expected = [&](std::vector<std::string> more) {
        std::vector<std::string> lines = common;
        lines.insert(lines.end(), more.begin(), more.end());
        lines.push_back("Template Thickness: 0 in");
        return lines;
    };
    set(j, "FormPad", "0.125");
    // FormPad keeps its value through the whole test, but only splitbent lists it.
    EXPECT_EQ(report(j), expected({"Form A Flat: 1 in", "Form B Flat: 1 in"}));
    set(j, "PlateType", "splitbent");
    EXPECT_EQ(report(j), expected({"Form A Flat: 1 in", "Form B Flat: 1 in", "Form Pad: 0.125 in"}));
    set(j, "PlateType", "twostraight");
    EXPECT_EQ(report(j), expected({}));
    set(j, "PlateType", "threestraight");
    EXPECT_EQ(report(j), expected({"Post Diameter: 1 in", "Saddle Gap: 0.128 in"}));
}

TEST_F(BranchPlateModule, UnitChangeConvertsThePlateLengthsAndTheBranchReachesBelowTheHeader)
{
    JointWindow* j = plate();
    ASSERT_NE(j, nullptr);
    SendMessageA(j->hwndDialog, WM_USER_SETUNITS, 2023, 0);
    EXPECT_STREQ(j->getS("Units"), "mm");
    // Lengths are multiplied by 25.4 and written with two decimals: the thickness 0.25 gives 6.35,
    // and the saddle gap 0.128 gives 3.2512, kept as 3.25.
    for (auto [name, value] : {std::pair<const char*, const char*>{"PlateThick", "6.35"}, {"db", "50.80"},
                               {"dw", "25.40"}, {"dt", "25.40"}, {"PlateRadius", "12.70"}, {"PostDiam", "25.40"},
                               {"FormPad", "0.00"}, {"FormFlatA", "25.40"}, {"FormFlatB", "25.40"},
                               {"SaddleGap", "3.25"}, {"MainOD", "152.40"}})
        EXPECT_STREQ(j->getS(name), value) << name;
    // An angle has no length unit, so it keeps its value and even its text, with no decimals
    // added.
    EXPECT_STREQ(j->getS("Theta"), "45");
    // Back to inches, because the expected extent below is written for the sizes 6, 4 and 0.25.
    SendMessageA(j->hwndDialog, WM_USER_SETUNITS, 2022, 0);

    // An acute, a square and an obtuse angle; through fabs and asin the formula gives 120 the same
    // length as 60.
    for (double degrees : {45.0, 90.0, 120.0}) {
        SCOPED_TRACE(degrees);
        set(j, "Theta", degrees);
        pullBoth(j);
        const BranchWalls w = branch_walls(j);
        const double t = degrees * 3.14159265358979 / 180, D = 6, B = 4, T = 0.25;
        EXPECT_FLOAT_EQ(w.branch.start, -4.0f);
        // At 90 degrees the first tangent term vanishes, leaving 6 / 2 = 3, then 0.125 / tan(45) =
        // 0.125 and 4 / 3, together about 4.458. At 45 degrees the sum is about 7.878.
        EXPECT_NEAR(w.branch.end,
                    (B / std::fabs(std::tan(t)) + D / std::fabs(std::sin(t))) / 2 +
                        (T / 2) / std::fabs(std::tan(std::asin(std::sin(t)) / 2)) + B / 3,
                    1e-4);
        EXPECT_EQ(w.branch.startOption, 0);
        EXPECT_EQ(w.branch.endOption, 2);
    }
}
