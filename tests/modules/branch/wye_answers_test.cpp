// The wye module's descriptor, parameter records, construction lookup and
// its answers to the host's questions, per class.
#include "wye_fixture.h"

#include <cstring>
#include <string>
#include <vector>

#include "app/host/module_messages.h"
#include "app/params/param_map.h"
#include "geometry/pipe_params.h"
#include "geometry/template_view.h"

namespace {

// Calls the joint's window procedure directly and reads the answer out of an int whose address
// goes in lParam. The preset of -77 keeps a question nobody answered apart from a real answer of
// 0, so an expected 0 below proves that the module wrote it.
int askInt(JointWindow* j, UINT message, WPARAM wParam, int preset = -77)
{
    int answer = preset;
    j->proc(j->hwndDialog, message, wParam, reinterpret_cast<LPARAM>(&answer));
    return answer;
}

// The text counterpart of askInt: the module writes into the buffer passed in lParam. Because the
// buffer starts as "preset", an expected "" means the module cleared it. The preset is copied
// without a length check, so it must fit PARAM_NAME_ANSWER_SIZE.
std::string askText(JointWindow* j, UINT message, WPARAM wParam, const char* preset = "preset")
{
    char answer[PARAM_NAME_ANSWER_SIZE];
    std::strcpy(answer, preset);
    j->proc(j->hwndDialog, message, wParam, reinterpret_cast<LPARAM>(answer));
    return answer;
}

// A by-value copy of the view fields the tests compare, since a view list holds pointers. The
// expected rows below are brace lists in this member order, so reordering the members silently
// changes what they mean.
struct Seen {
    int component, kind, tag, mode, pen, flags, role;
    bool operator==(const Seen&) const = default;
};

// Keeps the order of the list, so a comparison with an expected vector also checks the order in
// which the views were declared.
std::vector<Seen> views(const PathSet::ViewList& list)
{
    std::vector<Seen> out;
    for (const TemplateView* v : list)
        out.push_back({v->component, v->lineKind, v->lineId, v->userValue, v->pen, v->flags, v->lineRole});
    return out;
}

}  // namespace

TEST(WyeDescriptor, AnswersPerVariant)
{
    struct Row {
        const char *key, *wye, *cross;
    };
    // Keys are matched with their case: "name" has an answer while "Name" is treated like the
    // unknown key "nothing" and gives an empty text, not a null pointer.
    const Row rows[] = {
        {"num", "2", "2"},
        {"name", "Wye", "Cross"},
        {"class", "wye", "cross"},
        {"category", "joint", "joint"},
        {"menu", "&Wye", "&Cross"},
        {"description", "three same sized pipes are joined at their ends to form a 'Y'",
         "four pipe ends come together at equal intervals"},
        {"thumb", "127", "130"},
        {"version", "1.0", "1.0"},
        {"dlgname", "IDD_DLG_WYE", "IDD_DLG_CROSS"},
        {"Name", "", ""},
        {"nothing", "", ""},
    };
    for (const Row& r : rows) {
        EXPECT_STREQ(wye_info(0, r.key), r.wye) << r.key;
        EXPECT_STREQ(wye_info(1, r.key), r.cross) << r.key;
        // Index 2 lies one past the last variant. The count must still be answered there, while
        // the other keys give an empty text.
        EXPECT_STREQ(wye_info(2, r.key), std::strcmp(r.key, "num") == 0 ? "2" : "") << r.key;
    }
    EXPECT_EQ(wye_getdlg(nullptr, "wye", 0, 0), 1);
}

TEST(WyeDescriptor, ParameterRecordsPerClass)
{
    struct Case {
        const char* cls;
        size_t count;
        const char* name;
        const char* theta;
        int thetaFlags, thetaKind;
    };
    // A cross has its angle fixed at 90, so its Theta record is hidden and has no control kind,
    // yet it keeps control id 103 like the other two classes.
    const Case cases[] = {
        {"cross", 6, "Cross Joint", "90", PF_HIDDEN, CK_NONE},
        {"wye", 6, "Wye Joint", "45", 0, CK_EDIT},
        {"wyeplate", 12, "Wye with Crotch Plate Joint", "45", 0, CK_EDIT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cls);
        ParamMap map;
        EXPECT_EQ(wye_getgui(&map, c.cls), 0);
        // The exact count catches a record added or lost. The crotch plate's 12 are the six names
        // checked below plus the six plate rows at the end of this test.
        EXPECT_EQ(map.size(), c.count);
        EXPECT_STREQ(map.get("JointName")->value, c.name);
        EXPECT_STREQ(map.get("MainOD")->value, "6");
        EXPECT_EQ(map.get("MainOD")->flags, PF_LENGTH);
        EXPECT_STREQ(map.get("MainThick")->value, "0.5");
        const Param* theta = map.get("Theta");
        EXPECT_STREQ(theta->value, c.theta);
        EXPECT_EQ(theta->flags, c.thetaFlags);
        EXPECT_EQ(theta->controlKind, c.thetaKind);
        EXPECT_EQ(theta->controlId, 103);
        EXPECT_STREQ(map.get("Units")->value, "in");
        EXPECT_STREQ(map.get("PrimaryBevel")->value, "bevelcut");
        EXPECT_EQ(map.get("PrimaryBevel")->controlId, 106);
    }
    ParamMap plate;
    wye_getgui(&plate, "wyeplate");
    struct PlateRow {
        const char* name;
        const char* value;
        int control, flags;
    };
    // PlateThick is the one row without PF_LENGTH. It is still a length to the unit change, which
    // UnitChangeConvertsTheLengthsOnce checks by its step from 0.5 to 12.7.
    for (const PlateRow& r : {PlateRow{"PlateThick", ".5", 107, 0}, PlateRow{"PlateLength", "1", 1044, PF_LENGTH},
                              PlateRow{"CrotchLength", "1", 1045, PF_LENGTH},
                              PlateRow{"PlateWidth", "1", 1046, PF_LENGTH},
                              PlateRow{"PlateRadius", "1", 1047, PF_LENGTH},
                              PlateRow{"PostDiam", "1", 1048, PF_LENGTH}}) {
        const Param* p = plate.get(r.name);
        // Has to be an ASSERT: the lines after it dereference the record.
        ASSERT_NE(p, nullptr) << r.name;
        EXPECT_STREQ(p->value, r.value);
        EXPECT_EQ(p->controlId, r.control);
        EXPECT_EQ(p->flags, r.flags);
        EXPECT_EQ(p->controlKind, CK_EDIT);
    }
}

TEST_F(WyeTest, LookupFindsTheBevelKindsRowAndRefusesAnyOtherText)
{
    JointWindow* j = wye();
    set(j, "PrimaryBevel", "perpcut");
    // The table is indexed by bevel kind, component and end. "perpcut" is row 1, and the four
    // combinations are compared as whole entries, so a mix-up of component and end shows wherever
    // their entries differ.
    for (int c : {0, 1})
        for (int e : {0, 1}) {
            ConstructionEntry entry = CONSTRUCTION_EMPTY;
            ASSERT_EQ(wye_construction(j, &entry, c, e), 0);
            EXPECT_EQ(std::memcmp(&entry, &WYE_CONSTRUCTION[1][c][e], sizeof entry), 0);
        }
    // The lookup takes the stored keyword exactly. Neither the text shown in the list ("Bevel
    // Cut") nor another capitalisation ("PerpCut") is accepted.
    for (const char* text : {"none", "Bevel Cut", "PerpCut", ""}) {
        set(j, "PrimaryBevel", text);
        ConstructionEntry entry = CONSTRUCTION_EMPTY;
        // Set after the reset to CONSTRUCTION_EMPTY, so that a failing lookup which merely cleared
        // the entry would be noticed as well.
        entry.outlineOp = 99;
        EXPECT_EQ(wye_construction(j, &entry, 0, 0), 1) << text;
        EXPECT_EQ(entry.outlineOp, 99);  // untouched
    }
}

TEST_F(WyeTest, NamesTypesModesAndSizesPerClass)
{
    // The three joints are open together and questioned in turn, so each answer has to follow from
    // the joint asked and not from the one made last.
    JointWindow* w = wye();
    JointWindow* c = cross();
    JointWindow* p = plate();
    // A cross has a single component, whose pipe stands for its equal ends; index 1 is already out
    // of range and gets an empty name.
    EXPECT_EQ(askText(c, WM_USER_GET_COMPONENTNAME, 0), "pipe");
    EXPECT_EQ(askText(c, WM_USER_GET_COMPONENTNAME, 1), "");
    EXPECT_EQ(askText(w, WM_USER_GET_COMPONENTNAME, 0), "trunk");
    EXPECT_EQ(askText(w, WM_USER_GET_COMPONENTNAME, 1), "branch");
    EXPECT_EQ(askText(p, WM_USER_GET_COMPONENTNAME, 2), "");

    // wParam carries the component in its low word and the end in its high word, here component 1
    // and end 5.
    EXPECT_EQ(askInt(w, WM_USER_GET_PATHMODE, 1 | (5 << 16)), PM_ENDCUT);  // the end is not read
    EXPECT_EQ(askInt(c, WM_USER_GET_PATHMODE, 1), PM_NONE);
    EXPECT_EQ(askInt(w, WM_USER_GET_PATHMODE, 2), PM_NONE);
    // The crotch plate answers as the wye for its pipes, and its plates are plugs.
    EXPECT_EQ(askInt(p, WM_USER_GET_PATHMODE, 1), PM_ENDCUT);
    EXPECT_EQ(askInt(p, WM_USER_GET_PATHMODE, 3), PM_PLUGCUT);

    // These answers are parameter names, not values. "MainID" and "zero" are computed names, whose
    // values WM_USER_GET_PARAM supplies in the next test; through "zero" a plate gets a diameter
    // and wall of 0.
    EXPECT_EQ(askText(c, WM_USER_GET_ODPARAM, 0), "MainOD");
    EXPECT_EQ(askText(c, WM_USER_GET_ODPARAM, 1), "");
    EXPECT_EQ(askText(w, WM_USER_GET_WALLPARAM, 1), "MainID");
    EXPECT_EQ(askText(w, WM_USER_GET_WALLPARAM, 2), "");
    EXPECT_EQ(askText(p, WM_USER_GET_ODPARAM, 1), "MainOD");
    EXPECT_EQ(askText(p, WM_USER_GET_ODPARAM, 2), "zero");
    EXPECT_EQ(askText(p, WM_USER_GET_WALLPARAM, 3), "zero");

    for (JointWindow* j : {w, c, p}) {
        EXPECT_EQ(askInt(j, WM_USER_GET_COMPONENTTYPE, 0), COMPONENT_PIPE);
        EXPECT_EQ(askInt(j, WM_USER_GET_COMPONENTTYPE, 1), COMPONENT_PIPE);
        EXPECT_EQ(askInt(j, WM_USER_GET_VIEWTABS, 0), 7);
        EXPECT_EQ(askInt(j, WM_USER_CANEXPLODE, 0), 1);
        EXPECT_EQ(askText(j, WM_USER_GET_SCROLLMODE, 0), "n");
    }
    EXPECT_EQ(askInt(p, WM_USER_GET_COMPONENTTYPE, 2), COMPONENT_PLATE);
    // One past the last component of the wye and, below, of the crotch plate: the type is written
    // as 0 and the preset does not survive.
    EXPECT_EQ(askInt(w, WM_USER_GET_COMPONENTTYPE, 2), 0);
    EXPECT_EQ(askInt(p, WM_USER_GET_COMPONENTTYPE, 4), 0);

    struct Has {
        JointWindow* j;
        int component, answer;
    };
    // For each class the last valid component is paired with the first invalid one, which fixes
    // the component counts at 1 for the cross, 2 for the wye and 4 for the crotch plate.
    for (const Has& h : {Has{c, 0, 1}, Has{c, 1, 0}, Has{w, 1, 1}, Has{w, 2, 0}, Has{p, 3, 1}, Has{p, 4, 0}})
        EXPECT_EQ(askInt(h.j, WM_USER_HASTEMPLATE, static_cast<WPARAM>(h.component)), h.answer) << h.component;

    struct Bitmap {
        JointWindow* j;
        int icon, thumb, picture;
    };
    // The thumbnails 127 and 130 must agree with the "thumb" texts that wye_info gives for the
    // same two variants.
    for (const Bitmap& b : {Bitmap{w, 425, 127, 128}, Bitmap{c, 426, 130, 131}, Bitmap{p, 437, 156, 155}}) {
        EXPECT_EQ(askInt(b.j, WM_USER_GET_BITMAPID, 1), b.icon);
        EXPECT_EQ(askInt(b.j, WM_USER_GET_BITMAPID, 2), b.thumb);
        EXPECT_EQ(askInt(b.j, WM_USER_GET_BITMAPID, 10), b.picture);
        EXPECT_EQ(askInt(b.j, WM_USER_GET_BITMAPID, 11), 0);
    }
}

TEST_F(WyeTest, ComputedParametersKeywordsAndShapes)
{
    JointWindow* j = wye();
    // The name travels as a pointer in wParam and the value comes back through lParam. A result of
    // "kept" means the module did not compute that name and left the buffer alone.
    auto param = [j](const char* name) {
        char out[ANSWER_TEXT_SIZE] = "kept";
        j->proc(j->hwndDialog, WM_USER_GET_PARAM, reinterpret_cast<WPARAM>(name), reinterpret_cast<LPARAM>(out));
        return std::string(out);
    };
    // The bore is the outside diameter less two walls: 6 - 2 * 0.5 = 5.
    EXPECT_EQ(param("MainID"), "5");
    EXPECT_EQ(param("zero"), "0");
    EXPECT_EQ(param("PostDiam"), "kept");
    set(j, "MainThick", "0.3333333");
    // 6 - 2 * 0.3333333 = 5.3333334, written with six significant digits.
    EXPECT_EQ(param("MainID"), "5.33333");

    // One buffer serves as input and output: the module replaces the text in place.
    auto text = [j](UINT message, int control, const char* in) {
        char buffer[ANSWER_TEXT_SIZE];
        std::strcpy(buffer, in);
        j->proc(j->hwndDialog, message, static_cast<WPARAM>(control), reinterpret_cast<LPARAM>(buffer));
        return std::string(buffer);
    };
    EXPECT_EQ(text(WM_USER_GET_KEYWORD, 106, "Hand Beveled"), "handbevel");
    // A text that is not in the list falls back to the first bevel kind, and so does the unknown
    // keyword "none" in the other direction.
    EXPECT_EQ(text(WM_USER_GET_KEYWORD, 106, "No Cut"), "bevelcut");
    // Control 103 is the angle's edit and has no keyword list. Asking for a keyword clears the
    // buffer, whereas asking for a display text leaves the input standing.
    EXPECT_EQ(text(WM_USER_GET_KEYWORD, 103, "Hand Beveled"), "");
    EXPECT_EQ(text(WM_USER_GET_DISPLAYTEXT, 106, "perpcut"), "Perpendicular Cut");
    EXPECT_EQ(text(WM_USER_GET_DISPLAYTEXT, 106, "none"), "Bevel Cut");
    EXPECT_EQ(text(WM_USER_GET_DISPLAYTEXT, 103, "perpcut"), "perpcut");

    // Made for component 0 and filled with a stale length and offset, then passed with component 1
    // in wParam. The answer must overwrite all three, or values from an earlier use would leak
    // into the shape.
    PipeParams shape(j, 0);
    shape.length = 9.0f;
    shape.axialOffset = 2.0f;
    j->proc(j->hwndDialog, WM_USER_GET_SHAPEPARAMS, 1, reinterpret_cast<LPARAM>(&shape));
    // Half of MainOD, 6 / 2. A plain pipe has one radius, so the minimum and maximum below equal
    // it.
    EXPECT_EQ(shape.radius1, 3.0f);
    EXPECT_FLOAT_EQ(shape.thickness, 0.3333333f);
    EXPECT_EQ(shape.radiusMin, 3.0f);
    EXPECT_EQ(shape.radiusMax, 3.0f);
    EXPECT_EQ(shape.length, 0.0f);
    EXPECT_EQ(shape.axialOffset, 0.0f);
    EXPECT_EQ(shape.component, 1);
    j->proc(j->hwndDialog, WM_USER_GET_SHAPEPARAMS, 1, 0);  // a null shape is ignored

    JointWindow* p = plate();
    PipeParams plateShape(p, 2);
    // A radius left over from before must be zeroed, because a plate is not round.
    plateShape.radius1 = 7.0f;
    p->proc(p->hwndDialog, WM_USER_GET_SHAPEPARAMS, 2, reinterpret_cast<LPARAM>(&plateShape));
    EXPECT_EQ(plateShape.radius1, 0.0f);
    EXPECT_EQ(plateShape.thickness, 0.0f);
    EXPECT_EQ(plateShape.radiusMax, 0.0f);
}

// Bevel cut: the outside and the inside line; a wall of 0 prints the
// outside line alone with the single role; perpendicular cut the combined
// line alone. The crotch plate's plates print their outline as plugs.
TEST_F(WyeTest, PrintDeclarationPerBevelKindAndWall)
{
    JointWindow* j = wye();
    // Sent straight to the procedure, so the view groups can be read as soon as the call returns.
    auto declare = [](JointWindow* joint) {
        joint->proc(joint->hwndDialog, WM_USER_DECLAREPRINTPATHS, 0, PS_PRINT);
    };
    declare(j);
    // With both lines present, line kind 0 has role 0 and kind 1 has role 1; a line printed alone
    // has role 2. The line id repeats the component number.
    for (int c : {0, 1})
        EXPECT_EQ(views(j->paths.viewGroup(c)),
                  (std::vector<Seen>{{c, 0, c, PM_ENDCUT, 0, 1, 0}, {c, 1, c, PM_ENDCUT, 1, 0, 1}}));
    EXPECT_TRUE(j->isvalid(PS_PRINT, CV_PRINTPATHS, 1));

    set(j, "MainThick", "0");
    // Declaring again must replace the earlier views. If it appended, each group would now hold
    // three views instead of one.
    declare(j);
    for (int c : {0, 1})
        EXPECT_EQ(views(j->paths.viewGroup(c)), (std::vector<Seen>{{c, 0, c, PM_ENDCUT, 0, 1, 2}}));

    set(j, "MainThick", "0.5");
    set(j, "PrimaryBevel", "perpcut");
    declare(j);
    for (int c : {0, 1})
        EXPECT_EQ(views(j->paths.viewGroup(c)), (std::vector<Seen>{{c, 2, c, PM_ENDCUT, 0, 1, 2}}));

    // An unknown keyword declares nothing for the pipes.
    set(j, "PrimaryBevel", "none");
    // The views of the perpendicular cut declared just before must go too, so the group ends up
    // empty and not merely unchanged.
    declare(j);
    EXPECT_TRUE(j->paths.viewGroup(0).empty());

    JointWindow* c = cross();
    declare(c);
    EXPECT_EQ(views(c->paths.viewGroup(0)).size(), 2u);
    EXPECT_TRUE(c->paths.viewGroup(1).empty());

    JointWindow* p = plate();
    declare(p);
    for (int plateComponent : {2, 3})
        EXPECT_EQ(views(p->paths.viewGroup(plateComponent)),
                  (std::vector<Seen>{{plateComponent, 0, plateComponent, PM_PLUGCUT, 0, 1, 2}}));

    p->proc(p->hwndDialog, WM_USER_DECLARERENDERPATHS, 0, 0);
    for (int plateComponent : {2, 3}) {
        ASSERT_EQ(p->paths.rowViews(0, plateComponent).size(), 1u);
        ASSERT_EQ(p->paths.rowViews(1, plateComponent).size(), 1u);
        // In the second render row the plates repeat their outline, kind 0, where the pipes have
        // their inside line, kind 1, as the last check shows.
        EXPECT_EQ(p->paths.rowViews(1, plateComponent)[0]->lineKind, 0);
        EXPECT_EQ(p->paths.rowViews(1, plateComponent)[0]->userValue, PM_PLUGCUT);
    }
    EXPECT_EQ(p->paths.rowViews(1, 1)[0]->lineKind, 1);
}

// A unit change converts every length once (the plate's six values too,
// its thickness among them), and the millimetre dialog lists no sizes.
TEST_F(WyeTest, UnitChangeConvertsTheLengthsOnce)
{
    JointWindow* p = plate();
    // 2022 selects inches, which the joint already uses, so the stored text has to stay exactly
    // "6".
    p->proc(p->hwndDialog, WM_USER_SETUNITS, 2022, 0);
    EXPECT_STREQ(p->getS("MainOD"), "6");
    p->proc(p->hwndDialog, WM_USER_SETUNITS, 2023, 0);
    EXPECT_STREQ(p->getS("Units"), "mm");
    // 6 * 25.4 = 152.4; likewise 0.5 becomes 12.7 and 1 becomes 25.4.
    EXPECT_FLOAT_EQ(p->getF("MainOD"), 152.4f);
    EXPECT_FLOAT_EQ(p->getF("PlateThick"), 12.7f);
    EXPECT_FLOAT_EQ(p->getF("PostDiam"), 25.4f);
    EXPECT_EQ(comboCount(p, WYE_IDC_OD), 0);
    EXPECT_EQ(comboCount(p, WYE_IDC_WALL), 0);
    EXPECT_EQ(controlText(p, 1229), "mm");
    EXPECT_EQ(controlText(p, WYE_IDC_PLATE_THICK), p->getS("PlateThick"));
    // Choosing millimetres a second time must change nothing; converting again would give 152.4 *
    // 25.4 = 3870.96.
    p->proc(p->hwndDialog, WM_USER_SETUNITS, 2023, 0);
    EXPECT_FLOAT_EQ(p->getF("MainOD"), 152.4f);
}

// The crotch plate's six edits show their values and are read back.
TEST_F(WyeTest, PlateEditsShowAndTakeTheirValues)
{
    JointWindow* p = plate();
    // The edit shows the stored text as it is, without a leading zero added.
    EXPECT_EQ(controlText(p, WYE_IDC_PLATE_THICK), ".5");
    EXPECT_EQ(controlText(p, WYE_IDC_POST_DIAM), "1");
    EXPECT_EQ(controlText(p, 1204), "in");
    SetWindowTextA(control(p, WYE_IDC_PLATE_RADIUS), "0.75");
    // EN_CHANGE is the notification on which the edit's text is taken into its parameter.
    notify(p, WYE_IDC_PLATE_RADIUS, EN_CHANGE);
    EXPECT_STREQ(p->getS("PlateRadius"), "0.75");
}
