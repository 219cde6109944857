// The pad's answers to the host: components and their types, diameters and
// shapes by material, path modes, computed values, keywords, the rows and
// explanation by shape and material, the declared print and render views,
// and what its 3D build hands the builders.
#include "repad_fixture.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "app/host/module_messages.h"
#include "geometry/pipe_params.h"
#include "geometry/template_view.h"
#include "model3d/scene_model.h"
#include "model3d/scene_part.h"

namespace {

using RepadAnswers = RepadTest;

// Sends a host message straight to the joint's own procedure, with the address of the answer in
// lParam. The default of -7 differs from every answer expected in these tests, so a message left
// unanswered does not pass for a real 0.
int answerInt(JointWindow* j, UINT message, WPARAM wParam, int preset = -7)
{
    int answer = preset;
    j->proc(j->hwndDialog, message, wParam, reinterpret_cast<LPARAM>(&answer));
    return answer;
}

// The buffer goes in filled and comes back changed, so the preset has two uses. For the name
// queries it reveals an unanswered message, since "preset" survives; for the keyword and display
// text messages it is the input to be converted. Text beyond 299 characters is cut off.
std::string answerText(JointWindow* j, UINT message, WPARAM wParam, const char* preset = "preset")
{
    char text[300] = {};
    std::snprintf(text, sizeof text, "%s", preset);
    j->proc(j->hwndDialog, message, wParam, reinterpret_cast<LPARAM>(text));
    return text;
}

// Here wParam carries the parameter's name as a pointer, not a component number, so the name has
// to stay alive for the call.
std::string computed(JointWindow* j, const char* name)
{
    char text[300] = "preset";
    j->proc(j->hwndDialog, WM_USER_GET_PARAM, reinterpret_cast<WPARAM>(name), reinterpret_cast<LPARAM>(text));
    return text;
}

// IsWindowVisible also looks at the parents, so this is true only while the dialog itself is
// showing.
bool shown(JointWindow* j, int id)
{
    return IsWindowVisible(GetDlgItem(j->hwndDialog, id)) != 0;
}

}  // namespace

TEST_F(RepadAnswers, ComponentsTypesAndSizesFollowTheMaterial)
{
    JointWindow* p = pad();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(answerText(p, WM_USER_GET_COMPONENTNAME, 0), "pad");
    EXPECT_EQ(answerText(p, WM_USER_GET_COMPONENTNAME, 1), "-");
    // An empty string and not "preset": past the last component the module still writes an answer.
    EXPECT_EQ(answerText(p, WM_USER_GET_COMPONENTNAME, 2), "");
    EXPECT_EQ(answerInt(p, WM_USER_HASTEMPLATE, 0), 1);
    EXPECT_EQ(answerInt(p, WM_USER_HASTEMPLATE, 1), 0);
    // One row for each material keyword. A radius of -1 means the module must leave the shape
    // untouched, as "bent" is no keyword it knows.
    struct Case {
        const char* material;
        int type;
        const char* od;
        const char* wall;
        float radius;
    };
    // Header 6, pad 0.5 thick.
    const Case cases[] = {{"flat", 2, "zero", "zero", 0.0f},
                          {"header", 1, "HeaderOD", "HeaderID", 3.0f},
                          {"pad", 1, "MainOD", "MainID", 3.5f},
                          {"bent", 1, "preset", "preset", -1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.material);
        set(p, "Material", c.material);
        // Only component 0 varies with the material; component 1 keeps type 1 throughout, and
        // number 2 answers 0.
        EXPECT_EQ(answerInt(p, WM_USER_GET_COMPONENTTYPE, 0), c.type);
        EXPECT_EQ(answerInt(p, WM_USER_GET_COMPONENTTYPE, 1), 1);
        EXPECT_EQ(answerInt(p, WM_USER_GET_COMPONENTTYPE, 2), 0);
        EXPECT_EQ(answerText(p, WM_USER_GET_ODPARAM, 0), c.od);
        EXPECT_EQ(answerText(p, WM_USER_GET_WALLPARAM, 0), c.wall);
        EXPECT_EQ(answerText(p, WM_USER_GET_ODPARAM, 1), "MainOD");
        EXPECT_EQ(answerText(p, WM_USER_GET_WALLPARAM, 1), "MainID");
        EXPECT_EQ(answerText(p, WM_USER_GET_ODPARAM, 2), "zero");
        PipeParams shape(nullptr, 5);
        // Both fields start at -1, which no real size can be, to tell a value written by the
        // module from one left alone.
        shape.radius1 = -1.0f;
        shape.thickness = -1.0f;
        p->proc(p->hwndDialog, WM_USER_GET_SHAPEPARAMS, 0, reinterpret_cast<LPARAM>(&shape));
        // Wrapped round header-sized pipe the radius is 6 / 2 = 3; on pre-bent material the
        // template lies on the pad's outside, 3 + 0.5 = 3.5.
        EXPECT_EQ(shape.radius1, c.radius);
        EXPECT_EQ(shape.thickness, c.radius < 0 ? -1.0f : 0.5f);
        // Component 1 is the pad as it sits on the header, so its radius is 3.5 whatever the
        // material. For "bent" this call also has to replace the -1 left from the one before.
        p->proc(p->hwndDialog, WM_USER_GET_SHAPEPARAMS, 1, reinterpret_cast<LPARAM>(&shape));
        EXPECT_EQ(shape.radius1, 3.5f);
        EXPECT_EQ(shape.component, 1);
        EXPECT_EQ(shape.joint, p);
    }
    // The pad's values as the branch module names them.
    EXPECT_EQ(computed(p, "MainOD"), "7");
    // The pad's inside is the header's outside, 6, and its outside is 6 + 2 x 0.5 = 7. HeaderID
    // takes the same 0.5 off each side of the header: 6 - 1 = 5.
    EXPECT_EQ(computed(p, "MainID"), "6");
    EXPECT_EQ(computed(p, "HeaderID"), "5");
    EXPECT_EQ(computed(p, "zero"), "0");
    // A name the pad does not compute gives an empty string in place of the preset.
    EXPECT_EQ(computed(p, "BranchID"), "");
    // Path modes: the hole at end 0, the outer edge at end 1.
    EXPECT_EQ(answerInt(p, WM_USER_GET_PATHMODE, 0), PM_HOLECUT);
    // The component is in the low word and the end in the high word, so this asks for component 1
    // at end 1. The next two go one past the last end and the last component.
    EXPECT_EQ(answerInt(p, WM_USER_GET_PATHMODE, 1 | (1 << 16)), PM_PLUGCUT);
    EXPECT_EQ(answerInt(p, WM_USER_GET_PATHMODE, 2 << 16), PM_NONE);
    EXPECT_EQ(answerInt(p, WM_USER_GET_PATHMODE, 2), PM_NONE);
    EXPECT_EQ(answerInt(p, WM_USER_GET_BITMAPID, BITMAPID_ICON), 439);
    EXPECT_EQ(answerInt(p, WM_USER_GET_BITMAPID, BITMAPID_THUMBNAIL), 163);
    EXPECT_EQ(answerInt(p, WM_USER_GET_BITMAPID, BITMAPID_PROMPT), 162);
}

TEST_F(RepadAnswers, KeywordsRowsAndTheMaterialsExplanation)
{
    JointWindow* p = pad();
    ASSERT_NE(p, nullptr);
    // An unknown keyword falls back to the text of the flat material.
    EXPECT_EQ(answerText(p, WM_USER_GET_DISPLAYTEXT, REPAD_IDC_MATERIAL, "bent"), "Flat");
    EXPECT_EQ(answerText(p, WM_USER_GET_DISPLAYTEXT, REPAD_IDC_MATERIAL, "pad"), "Pad Diam");
    EXPECT_EQ(answerText(p, WM_USER_GET_KEYWORD, REPAD_IDC_SHAPE, "Flow"), "flow");
    EXPECT_EQ(answerText(p, WM_USER_GET_KEYWORD, REPAD_IDC_BEVEL, "Hand Beveled"), "handbevel");
    // A plain edit field has no keyword, so this answer is emptied, while the display text of the
    // same field passes through unchanged.
    EXPECT_EQ(answerText(p, WM_USER_GET_KEYWORD, REPAD_IDC_WIDTH, "1"), "");
    EXPECT_EQ(answerText(p, WM_USER_GET_DISPLAYTEXT, REPAD_IDC_WIDTH, "1"), "1");

    struct Rows {
        int shapeEntry;
        bool radius, lengths;
    };
    // Entry 0, which shows every row, comes last: the unknown shape tried after the loop needs the
    // rows visible to show that it leaves them alone.
    for (const Rows& r : {Rows{1, false, false}, Rows{2, false, true}, Rows{0, true, true}}) {
        SCOPED_TRACE(r.shapeEntry);
        // CB_SETCURSEL sends no CBN_SELCHANGE of its own, so the notification a user's choice
        // would cause is sent by hand.
        SendMessageA(control(p, REPAD_IDC_SHAPE), CB_SETCURSEL, static_cast<WPARAM>(r.shapeEntry), 0);
        notify(p, REPAD_IDC_SHAPE, CBN_SELCHANGE);
        for (int id : {REPAD_IDC_RADIUS, REPAD_IDC_RADIUS_UNITS, REPAD_IDC_RADIUS_LABEL})
            EXPECT_EQ(shown(p, id), r.radius) << id;
        for (int id : {REPAD_IDC_LENGTH_A, REPAD_IDC_LENGTH_A_UNITS, REPAD_IDC_LENGTH_A_LABEL, REPAD_IDC_LENGTH_B,
                       REPAD_IDC_LENGTH_B_UNITS, REPAD_IDC_LENGTH_B_LABEL})
            EXPECT_EQ(shown(p, id), r.lengths) << id;
    }
    // An unknown shape leaves the rows as they were.
    set(p, "Shape", "oval");
    repad_showshape(p, p->hwndDialog);
    EXPECT_TRUE(shown(p, REPAD_IDC_RADIUS));

    const char* explanations[] = {
        "Template lays on flat material before it is bent to shape.",
        "Template wraps around header sized pipe. The pad is later flattened to fit around the header.",
        "Template wraps around pre-bent material.",
    };
    // The index is both the list row and the place in explanations. Row 0 goes last so that its
    // text has to replace row 2's and cannot simply be left over from opening the dialog.
    for (int i : {1, 2, 0}) {
        SendMessageA(control(p, REPAD_IDC_MATERIAL), CB_SETCURSEL, static_cast<WPARAM>(i), 0);
        notify(p, REPAD_IDC_MATERIAL, CBN_SELCHANGE);
        EXPECT_EQ(controlText(p, REPAD_IDC_MATERIAL_TEXT), explanations[i]);
    }
}

TEST_F(RepadAnswers, PrintAndRenderViewsOfTheHoleAndTheOuterEdge)
{
    JointWindow* p = pad();
    ASSERT_NE(p, nullptr);
    // All fields are int, so the struct has no padding and can be compared with memcmp. A field of
    // another size could bring in padding bytes with undefined content.
    struct View {
        int role, component, end, kind, tag, mode, pen, flags;
    };
    // Declares the views and then copies group 0. The size check in same makes repeated calls
    // meaningful: the second declaration must replace the first one's views, not add to them.
    auto printed = [&]() {
        std::vector<View> out;
        p->proc(p->hwndDialog, WM_USER_DECLAREPRINTPATHS, 0, PS_DISP);
        for (const TemplateView* v : p->paths.viewGroup(0))
            out.push_back({v->lineRole, v->component, v->end, v->lineKind, v->lineId, v->userValue, v->pen,
                           v->flags});
        return out;
    };
    auto same = [](const std::vector<View>& a, const std::vector<View>& b) {
        if (a.size() != b.size())
            return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (std::memcmp(&a[i], &b[i], sizeof(View)) != 0)
                return false;
        return true;
    };
    // Each end gives two views, one of role 1 and one of role 0. The line id is 256 x end +
    // component: 0 for the hole and 256 for the outer edge of component 0.
    EXPECT_TRUE(same(printed(), {{1, 0, 0, 1, 0, PM_HOLECUT, 1, 0},
                                 {0, 0, 0, 0, 0, PM_HOLECUT, 0, 1},
                                 {1, 0, 1, 0, 256, PM_PLUGCUT, 1, 0},
                                 {0, 0, 1, 0, 256, PM_PLUGCUT, 0, 1}}));
    set(p, "PrimaryBevel", "perpcut");
    // With a perpendicular cut the role 1 views go, and the hole is drawn from line kind 2. The
    // outer edge keeps kind 0.
    EXPECT_TRUE(same(printed(), {{0, 0, 0, 2, 0, PM_HOLECUT, 0, 1}, {0, 0, 1, 0, 256, PM_PLUGCUT, 0, 1}}));

    // Both columns trim with the pad on the header, component 1.
    p->proc(p->hwndDialog, WM_USER_DECLARERENDERPATHS, 0, 0);
    for (int column : {0, 1}) {
        for (int row : {0, 1}) {
            const auto& views = p->paths.rowViews(row, column);
            // The size is asserted before views[0] and views[1] are used.
            ASSERT_EQ(views.size(), 2u);
            EXPECT_EQ(views[0]->component, 1);
            EXPECT_EQ(views[0]->end, 0);
            EXPECT_EQ(views[0]->lineKind, 2);  // the single line of a perpendicular cut
            // The same numbering as in print, now for component 1: 1 at end 0 and 256 + 1 = 257 at
            // end 1.
            EXPECT_EQ(views[0]->lineId, 1);
            EXPECT_EQ(views[1]->end, 1);
            EXPECT_EQ(views[1]->lineKind, 0);
            EXPECT_EQ(views[1]->lineId, 257);
            EXPECT_EQ(views[1]->userValue, PM_PLUGCUT);
            // The two rows hold the same lines and differ only in pen and flags.
            EXPECT_EQ(views[0]->pen, row == 0 ? 0 : 1);
            EXPECT_EQ(views[0]->flags, row == 0 ? 1 : 0);
        }
    }
}

TEST_F(RepadAnswers, The3DModelShowsThePadTheHiddenBranchAndAHeaderTube)
{
    JointWindow* p = pad();
    ASSERT_NE(p, nullptr);
    set(p, "Theta", "90");
    set(p, "Radius", "0");
    set(p, "LengthA", "2");
    JointWindow* h = hidden(p);
    // The order matters: the lines are calculated first, then the render views that refer to them
    // are declared, and the build reads those views last.
    auto build = [&]() {
        ASSERT_EQ(p->pathsFor(0, PS_DISP), 0);
        p->pathsFor(1, PS_DISP);
        p->proc(p->hwndDialog, WM_USER_DECLARERENDERPATHS, 0, 0);
        p->build3D(1, 0);
    };
    // The second round repeats the build on the same joint. Still finding three parts at the same
    // places shows that a build starts over and does not pile up parts or offsets.
    for (int round = 0; round < 2; ++round) {
        build();
        const auto& parts = p->scene.parts;
        ASSERT_EQ(parts.size(), 3u);
        // The pad slides out along the branch (here straight up y).
        EXPECT_EQ(parts[0]->owner, &p->scene);
        EXPECT_EQ(parts[0]->meshIndex, 1);
        EXPECT_NEAR(parts[0]->origin.y, 12.0, 1e-4);
        EXPECT_NEAR(parts[0]->origin.z, 0.0, 1e-4);
        // The hidden joint's branch mesh, built by it once per build.
        EXPECT_EQ(parts[1]->owner, &h->scene);
        // A mesh index counts within its owner's scene. This part is in the pad's list, but index
        // 1 here means the hidden joint's mesh, not the pad's own mesh 1.
        EXPECT_EQ(parts[1]->meshIndex, 1);
        EXPECT_EQ(parts[1]->origin.y, 0.0f);
        // The count stays at 2 in the second round too, so the hidden joint's scene is also
        // rebuilt and not extended.
        EXPECT_EQ(h->scene.parts.size(), 2u);
        EXPECT_FALSE(h->paths.rowViews(0, 1).empty());
        // The header tube runs D/4 past the pad's ends: x from -2 - 1 to 2 + 2.
        EXPECT_EQ(parts[2]->owner, &p->scene);
        EXPECT_EQ(parts[2]->meshIndex, 2);
        const auto& tube = p->scene.meshAt(2);
        ASSERT_FALSE(tube.empty());
        double zmin = 1e9, zmax = -1e9;
        for (const CutPoint& v : tube) {
            zmin = std::min(zmin, static_cast<double>(v.z));
            zmax = std::max(zmax, static_cast<double>(v.z));
            // An upper limit only, because vertices of the tube's inner wall lie closer to the
            // axis than 3.
            EXPECT_LE(std::hypot(v.x, v.y), 3.0 + 1e-4);
            // This holds while annotation is off; lettering would bring vertices of another colour
            // into the same mesh.
            EXPECT_EQ(static_cast<unsigned>(scene_vertex_colour(v)), 0xFFDCDCDCu);
        }
        // D/4 is 6 / 4 = 1.5 at each end, so the tube runs from -4.5 to 5.5.
        EXPECT_NEAR(zmin, -3.0 - 1.5, 0.05);
        EXPECT_NEAR(zmax, 4.0 + 1.5, 0.05);
    }

    // Annotated: "pad" on the pad near its outside, "header" on the tube.
    setSetting("Annotate", "1");
    // The setting takes effect through a new build; the meshes from the last round hold no
    // lettering.
    build();
    // Lettering is part of the mesh and is known only by its colour. The vertices are counted
    // because the checks inside the loop would pass if there were none.
    int padText = 0;
    for (const CutPoint& v : p->scene.meshAt(1))
        if (static_cast<unsigned>(scene_vertex_colour(v)) == 0xFF0A0A5Au) {
            ++padText;  // the pad's wall and its own annotation are left aside
            EXPECT_NEAR(std::hypot(v.x, v.y), 3.5, 1.0);
        }
    EXPECT_GT(padText, 0);
    int headerText = 0;
    for (const CutPoint& v : p->scene.meshAt(2))
        if (static_cast<unsigned>(scene_vertex_colour(v)) == 0xFF0A0A5Au) {
            ++headerText;
            // The word sits at the side of the tube, where x is about 3 either way, and ends at
            // least 0.6 short of the tube's end: 5.5 - 0.6 = 4.9.
            EXPECT_NEAR(std::fabs(v.x), 3.0, 0.5);
            EXPECT_LE(v.z, 5.5 - 0.6 + 1e-3);
        }
    EXPECT_GT(headerText, 0);
}
