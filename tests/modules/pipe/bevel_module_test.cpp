// The bevel's and the cone bevel's descriptors, parameters, answers,
// keyword conversion, dialog filling, unit change, report lines and path
// declarations.
#include "bevel_fixture.h"

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "app/host/module_messages.h"
#include "app/joint/message_list.h"
#include "app/params/param.h"
#include "app/params/param_map.h"
#include "geometry/template_view.h"
#include "print/print_layout.h"
#include "support/module_answers.h"

namespace {

// Flat copy of the seven TemplateView fields that the tests compare, so expected views can be
// written as brace lists. The member order is the column order of the expected rows below and of
// the push_back in facts(). Since each member is an int, a swapped column would still compile and
// show up only as a failing comparison.
struct ViewFacts {
    int component, kind, role, pen, flags, tag, mode;
    // Comparing whole vectors with EXPECT_EQ needs this operator. The defaulted form takes in each
    // member, so a field added to the struct is compared without further work.
    bool operator==(const ViewFacts&) const = default;
};

// GoogleTest finds this function by argument-dependent lookup, so it must stay in the same
// namespace as ViewFacts. Without it a failed comparison would print raw bytes instead of named
// fields.
void PrintTo(const ViewFacts& f, std::ostream* os)
{
    *os << "{component " << f.component << ", kind " << f.kind << ", role " << f.role << ", pen " << f.pen
        << ", flags " << f.flags << ", tag " << f.tag << ", mode " << f.mode << "}";
}

// Copies the fields out in the order of the views, so the tests check the order of declaration as
// well as the content. An empty group gives an empty vector. lineId lands in tag and userValue in
// mode.
std::vector<ViewFacts> facts(const std::vector<TemplateView*>& views)
{
    std::vector<ViewFacts> out;
    for (const TemplateView* v : views)
        out.push_back({v->component, v->lineKind, v->lineRole, v->pen, v->flags, v->lineId, v->userValue});
    return out;
}

}  // namespace

TEST_F(BevelTest, DescriptorsOfBothClasses)
{
    struct Row {
        const char* key;
        const char* pipe;
        const char* cone;
    };
    // Each row holds a key with the answer for index 0 and for index 1. "Name" and "names" are
    // near misses of "name": the key has to match in full and in case, and an unknown key is
    // answered with an empty string, not null.
    const Row rows[] = {
        {"name", "Bevel", "Cone Bevel"},
        {"class", "bevel", "conebevel"},
        {"category", "joint", "joint"},
        {"menu", "&Bevel", "&Cone Bevel"},
        {"description", "the end of a pipe is cut to match a flat surface",
         "the end of a cone is cut to match a flat surface"},
        {"version", "1.0", "1.0"},
        {"thumb", "123", "139"},
        {"dlgname", "IDD_DLG_BEVEL", "IDD_DLG_CONEBEVEL"},
        {"num", "2", "2"},
        {"Name", "", ""},
        {"names", "", ""},
    };
    for (const Row& r : rows) {
        EXPECT_STREQ(bevel_info(0, r.key), r.pipe) << r.key;
        EXPECT_STREQ(bevel_info(1, r.key), r.cone) << r.key;
    }
    // An index past the two classes has no name, while "num" gives 2 even for index 7, so the
    // count can be asked for before a valid index is known.
    EXPECT_STREQ(bevel_info(2, "name"), "");
    EXPECT_STREQ(bevel_info(7, "num"), "2");
    EXPECT_EQ(bevel_getdlg(nullptr, "bevel", 0, 1), 1);
}

TEST_F(BevelTest, BothClassesDeclareAllTwelveParameters)
{
    struct Row {
        const char* name;
        int control;
        const char* value;
        int type, flags, kind;
    };
    // The -2 of "Units" is not compared, because the control id is checked only for rows with a
    // positive id. Its kind, CK_NONE, is still checked.
    const Row rows[] = {
        {"JointName", 100, "Bevel Joint", PV_TEXT, 0, CK_EDIT},
        {"MainOD", 101, "6", PV_REAL, PF_LENGTH, CK_SIZECOMBO},
        {"MainOD2", 111, "3", PV_REAL, PF_LENGTH, CK_SIZECOMBO},
        {"MainLen", 112, "8", PV_REAL, PF_LENGTH, CK_EDIT},
        {"MainOrg", 113, "2", PV_REAL, PF_LENGTH, CK_EDIT},
        {"MainThick", 102, "0.5", PV_REAL, PF_LENGTH, CK_SIZECOMBO},
        {"PlateThick", 103, "0.5", PV_REAL, PF_LENGTH, CK_EDIT},
        {"Theta", 104, "70", PV_REAL, 0, CK_EDIT},
        {"ThroughSurface", 108, "surface", PV_TEXT, 0, CK_KEYCOMBO},
        {"Units", -2, "in", PV_TEXT, 0, CK_NONE},
        {"PrimaryBevel", 109, "bevelcut", PV_TEXT, 0, CK_KEYCOMBO},
        {"SecondaryBevel", 110, "bevelcut", PV_TEXT, 0, CK_KEYCOMBO},
    };
    for (const char* cls : {"bevel", "conebevel"}) {
        ParamMap map;
        EXPECT_EQ(bevel_getgui(&map, cls), 0);
        // The size check catches a parameter too many and the loop below catches a missing one.
        // Together they pin the set of names exactly.
        EXPECT_EQ(map.size(), std::size(rows));
        for (const Row& r : rows) {
            const Param* p = map.get(r.name);
            // This has to be an ASSERT, because p is dereferenced in the lines that follow.
            ASSERT_NE(p, nullptr) << r.name;
            // The joint name is the one default that differs between the classes, so the row's
            // "Bevel Joint" is replaced here for the cone bevel.
            const std::string value = std::string(r.name) == "JointName" && std::string(cls) == "conebevel"
                                          ? "Cone Bevel Joint"
                                          : r.value;
            EXPECT_STREQ(p->value, value.c_str()) << r.name;
            EXPECT_STREQ(p->original, value.c_str()) << r.name;
            EXPECT_EQ(p->type, r.type) << r.name;
            EXPECT_EQ(p->flags, r.flags) << r.name;
            EXPECT_EQ(p->controlKind, r.kind) << r.name;
            if (r.control > 0) {
                EXPECT_EQ(p->controlId, r.control) << r.name;
            }
        }
    }
}

TEST_F(BevelTest, AnswersOfThePipeAndThePlate)
{
    EXPECT_EQ(textAnswer(joint, WM_USER_GET_COMPONENTNAME, 0), "pipe");
    EXPECT_EQ(textAnswer(joint, WM_USER_GET_COMPONENTNAME, 1), "plate");
    // Component 2 does not exist. Its name is empty and its type 0, but the path mode below
    // answers as for the plate, so a caller cannot use that answer to tell whether a component
    // exists.
    EXPECT_EQ(textAnswer(joint, WM_USER_GET_COMPONENTNAME, 2), "");
    EXPECT_EQ(intAnswer(joint, WM_USER_GET_COMPONENTTYPE, 0), 1);
    EXPECT_EQ(intAnswer(joint, WM_USER_GET_COMPONENTTYPE, 1), 2);
    EXPECT_EQ(intAnswer(joint, WM_USER_GET_COMPONENTTYPE, 2), 0);
    EXPECT_EQ(intAnswer(joint, WM_USER_GET_PATHMODE, 0), PM_ENDCUT);
    EXPECT_EQ(intAnswer(joint, WM_USER_GET_PATHMODE, 1), PM_HOLECUT);
    EXPECT_EQ(intAnswer(joint, WM_USER_GET_PATHMODE, 2), PM_HOLECUT);
    EXPECT_EQ(textAnswer(joint, WM_USER_GET_ODPARAM, 0), "MainOD");
    // The plate has no diameter, so it names the parameter "zero", which reads "0" below. That
    // agrees with the radius1 of 0 expected in the plate's shape.
    EXPECT_EQ(textAnswer(joint, WM_USER_GET_ODPARAM, 1), "zero");
    EXPECT_EQ(textAnswer(joint, WM_USER_GET_WALLPARAM, 0), "MainID");
    EXPECT_EQ(textAnswer(joint, WM_USER_GET_WALLPARAM, 1), "PlateThick");
    EXPECT_EQ(textAnswer(joint, WM_USER_GET_WALLPARAM, 3), "PlateThick");
    // "MainID" is not among the twelve declared parameters. Its value fits the defaults: the
    // diameter 6 less two walls of 0.5 gives 5.
    EXPECT_STREQ(joint->getS("MainID"), "5");
    EXPECT_STREQ(joint->getS("zero"), "0");
    EXPECT_STREQ(joint->getS("nPlateThick"), "");
    // Only the first element spells out std::pair; the others take their type from the deduced
    // initializer list. Request 11 shows that a request without a bitmap is answered with 0.
    for (auto [request, id] : {std::pair{1, 421}, {2, 123}, {10, 122}, {11, 0}})
        EXPECT_EQ(intAnswer(joint, WM_USER_GET_BITMAPID, static_cast<WPARAM>(request)), id) << request;

    const ShapeParams* pipe = joint->shape(0);
    ASSERT_NE(pipe, nullptr);
    // The radius is half of MainOD, 6 / 2 = 3, and both ends are equal because the pipe does not
    // taper. Exact comparison works since 3 and 0.5 have exact float values.
    EXPECT_EQ(pipe->radius1, 3.0f);
    EXPECT_EQ(pipe->radius2, 3.0f);
    EXPECT_EQ(pipe->thickness, 0.5f);
    EXPECT_EQ(pipe->apexHeight, 0.0f);
    const ShapeParams* plate = joint->shape(1);
    ASSERT_NE(plate, nullptr);
    EXPECT_EQ(plate->shapeType, 2);
    EXPECT_EQ(plate->radius1, 0.0f);
    EXPECT_EQ(plate->thickness, 0.5f);
}

TEST_F(ConeBevelTest, AnswersOfTheConeAndThePlate)
{
    EXPECT_EQ(textAnswer(joint, WM_USER_GET_COMPONENTNAME, 0), "cone");
    EXPECT_EQ(textAnswer(joint, WM_USER_GET_COMPONENTNAME, 1), "plate");
    EXPECT_EQ(intAnswer(joint, WM_USER_GET_COMPONENTTYPE, 0), 3);
    for (auto [request, id] : {std::pair{1, 430}, {2, 139}, {10, 138}})
        EXPECT_EQ(intAnswer(joint, WM_USER_GET_BITMAPID, static_cast<WPARAM>(request)), id) << request;
    const ShapeParams* cone = joint->shape(0);
    ASSERT_NE(cone, nullptr);
    EXPECT_EQ(cone->shapeType, 3);
    // Both diameters are halved, 6 to 3 and 3 to 1.5, while the length 8 and the offset 2 are
    // taken over as they are.
    EXPECT_EQ(cone->radius1, 3.0f);
    EXPECT_EQ(cone->radius2, 1.5f);
    EXPECT_EQ(cone->length, 8.0f);
    EXPECT_EQ(cone->axialOffset, 2.0f);
    // The smaller and the larger radius have fields of their own. With these defaults the smaller
    // one is radius2, at the far end of the cone.
    EXPECT_EQ(cone->radiusMin, 1.5f);
    EXPECT_EQ(cone->radiusMax, 3.0f);
    EXPECT_LT(cone->apexHeight, 0.0f);  // narrowing away from the plate
}

TEST_F(BevelTest, KeywordsAndDisplayTextsOfTheThreeCombos)
{
    struct Row {
        int control;
        const char* keyword;
        const char* display;
    };
    // Controls 109 and 110 know the same keywords. "none" is converted for 109 too, although the
    // dialog's list for 109 does not offer "No Cut".
    const Row rows[] = {
        {108, "surface", "On Surface"},         {108, "insidewall", "On Far Surface"},
        {108, "insidepipe", "All the Way Through"}, {109, "bevelcut", "Bevel Cut"},
        {109, "perpcut", "Perpendicular Cut"},  {110, "handbevel", "Hand Beveled"},
        {110, "none", "No Cut"},                {109, "none", "No Cut"},
    };
    // Each pair is checked in both directions, so a keyword turned into its display text and back
    // must come out unchanged.
    for (const Row& r : rows) {
        EXPECT_EQ(textAnswer(joint, WM_USER_GET_KEYWORD, static_cast<WPARAM>(r.control), r.display), r.keyword);
        EXPECT_EQ(textAnswer(joint, WM_USER_GET_DISPLAYTEXT, static_cast<WPARAM>(r.control), r.keyword), r.display);
    }
    // Unknown texts fall back to each table's first entry.
    EXPECT_EQ(textAnswer(joint, WM_USER_GET_KEYWORD, 108, "On Inside Wall"), "surface");
    // The match depends on case: "no cut" is not "No Cut". The fallback is "bevelcut", the first
    // entry of the table, and not "No Cut", which is the first entry of the dialog's list.
    EXPECT_EQ(textAnswer(joint, WM_USER_GET_KEYWORD, 110, "no cut"), "bevelcut");
    EXPECT_EQ(textAnswer(joint, WM_USER_GET_DISPLAYTEXT, 108, "through"), "On Surface");
    EXPECT_EQ(textAnswer(joint, WM_USER_GET_DISPLAYTEXT, 109, "x"), "Bevel Cut");
    // Any other control: no keyword, the text left as it was.
    EXPECT_EQ(textAnswer(joint, WM_USER_GET_KEYWORD, 104, "Bevel Cut"), "");
    EXPECT_EQ(textAnswer(joint, WM_USER_GET_DISPLAYTEXT, 104, "bevelcut"), "bevelcut");
}

TEST_F(BevelTest, DialogOffersNoCutForThePlateOnlyOnTheSurface)
{
    // Reads the combo anew on each call. That matters for control 110, whose entries change with
    // the surface chosen in control 108.
    const auto list = [&](int id) {
        std::vector<std::string> out;
        for (int i = 0; i < comboCount(joint, id); ++i)
            out.push_back(comboEntry(joint, id, i));
        return out;
    };
    using Texts = std::vector<std::string>;
    EXPECT_EQ(list(108), (Texts{"On Surface", "On Far Surface", "All the Way Through"}));
    EXPECT_EQ(list(109), (Texts{"Bevel Cut", "Perpendicular Cut", "Hand Beveled"}));
    EXPECT_EQ(list(110), (Texts{"No Cut", "Bevel Cut", "Perpendicular Cut", "Hand Beveled"}));
    EXPECT_EQ(comboCount(joint, 101), 32);
    EXPECT_EQ(controlText(joint, 103), "0.5");
    EXPECT_EQ(controlText(joint, 104), "70");
    EXPECT_EQ(controlText(joint, 105), "in");

    set("SecondaryBevel", "none");
    // The parameter was set without touching the control, so the dialog is asked to refresh before
    // the control's text is compared.
    joint->proc(joint->hwndDialog, WM_USER_REFRESHDLG, 0, 0);
    EXPECT_EQ(controlText(joint, 110), "No Cut");

    // Choosing "On Far Surface" takes the plate's "No Cut" away, and the
    // plate falls back to a bevel cut.
    SendMessageA(control(joint, 108), CB_SETCURSEL, 1, 0);
    // CB_SETCURSEL sent by a program raises no CBN_SELCHANGE, so the test has to send the
    // notification itself; otherwise the joint would not learn of the choice.
    notify(joint, 108, CBN_SELCHANGE);
    EXPECT_STREQ(joint->getS("ThroughSurface"), "insidewall");
    // This proves the fallback only because the parameter was "none" just before. With the default
    // "bevelcut" the check would pass without any change.
    EXPECT_STREQ(joint->getS("SecondaryBevel"), "bevelcut");
    EXPECT_EQ(list(110), (Texts{"Bevel Cut", "Perpendicular Cut", "Hand Beveled"}));
    EXPECT_EQ(controlText(joint, 110), "Bevel Cut");

    // Back on the surface "No Cut" is offered again.
    SendMessageA(control(joint, 108), CB_SETCURSEL, 0, 0);
    notify(joint, 108, CBN_SELCHANGE);
    EXPECT_EQ(comboEntry(joint, 110, 0), "No Cut");
}

TEST_F(ConeBevelTest, SecondDiameterTakesASizeOrATypedNumberAndHasNoWalls)
{
    EXPECT_EQ(comboCount(joint, 111), 32);
    EXPECT_EQ(controlText(joint, 111), "3");
    EXPECT_EQ(controlText(joint, 112), "8");
    EXPECT_EQ(controlText(joint, 113), "2");
    for (int label : {105, 106, 107, 114, 115, 116})
        EXPECT_EQ(controlText(joint, label), "in") << label;
    // The wall count is taken before the second diameter changes, so that the check below compares
    // against a real earlier state.
    const int walls = comboCount(joint, 102);
    SendMessageA(control(joint, 111), CB_SETCURSEL, 10, 0);
    notify(joint, 111, CBN_SELCHANGE);
    // Only a change away from "3" is checked, which keeps the test independent of which size
    // stands at index 10.
    EXPECT_NE(std::string(joint->getS("MainOD2")), "3");
    EXPECT_EQ(comboCount(joint, 102), walls);  // the wall list belongs to the first diameter
    SetWindowTextA(control(joint, 111), "2.75");
    notify(joint, 111, CBN_EDITCHANGE);
    EXPECT_STREQ(joint->getS("MainOD2"), "2.75");
}

TEST_F(ConeBevelTest, UnitChangeConvertsTheSixLengthsInMillimetres)
{
    // Each length is multiplied by 25.4 and written with two decimals: 6 becomes "152.40" and 2
    // becomes "50.80". Theta is an angle and keeps its text.
    joint->proc(joint->hwndDialog, WM_USER_SETUNITS, 2023, 0);
    for (auto [name, value] : {std::pair{"MainOD", "152.40"}, {"MainOD2", "76.20"}, {"MainLen", "203.20"},
                               {"MainOrg", "50.80"}, {"MainThick", "12.70"}, {"PlateThick", "12.70"},
                               {"Theta", "70"}, {"Units", "mm"}})
        EXPECT_STREQ(joint->getS(name), value) << name;
    EXPECT_EQ(controlText(joint, 116), "mm");
    // Both size combos held 32 entries in inches and are empty after the change to millimetres.
    EXPECT_EQ(comboCount(joint, 101), 0);
    EXPECT_EQ(comboCount(joint, 111), 0);
}

TEST_F(BevelTest, UnitChangeConvertsTheDiameterWallAndPlateOnly)
{
    set("MainOD2", "4");
    joint->proc(joint->hwndDialog, WM_USER_SETUNITS, 2023, 0);
    EXPECT_STREQ(joint->getS("MainOD"), "152.40");
    EXPECT_STREQ(joint->getS("MainThick"), "12.70");
    EXPECT_STREQ(joint->getS("PlateThick"), "12.70");
    // MainOD2 carries the length flag for this class as well, yet it keeps its "4". The flag alone
    // therefore does not decide what is converted; the plain bevel leaves the second diameter out.
    EXPECT_STREQ(joint->getS("MainOD2"), "4");
    EXPECT_STREQ(joint->getS("Theta"), "70");
    // Asking for the unit already in use must change nothing. A second conversion would turn
    // 152.40 into 3870.96.
    joint->proc(joint->hwndDialog, WM_USER_SETUNITS, 2023, 0);
    EXPECT_STREQ(joint->getS("MainOD"), "152.40");
}

TEST_F(BevelTest, ReportNamesTheConstructionAndTheDimensions)
{
    EXPECT_EQ(report(joint, 1),
              (std::vector<std::string>{"Joint Type: Bevel", "Component: plate", "Pipe Ends: On Surface",
                                        "Pipe Bevel: Bevel Cut", "Plate Bevel: Bevel Cut", "Pipe Diameter: 6 in",
                                        "Pipe Wall: 0.5 in", "Plate Thickness: 0.5 in", "Bevel Angle: 70 deg",
                                        "Template Thickness: 0 in"}));
    set("ThroughSurface", "insidewall");
    set("PrimaryBevel", "handbevel");
    set("SecondaryBevel", "perpcut");
    set("MainOD", "6.625");
    set("PlateThick", "0.3125");
    set("Theta", "33.3333");
    const std::vector<std::string> lines = report(joint, 0);
    // The size must hold before the lines are indexed, hence the ASSERT.
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines[1], "Component: pipe");
    EXPECT_EQ(lines[2], "Pipe Ends: On Far Surface");
    EXPECT_EQ(lines[3], "Pipe Bevel: Hand Beveled");
    EXPECT_EQ(lines[4], "Plate Bevel: Perpendicular Cut");
    EXPECT_EQ(lines[5], "Pipe Diameter: 6.625 in");
    EXPECT_EQ(lines[7], "Plate Thickness: 0.3125 in");
    // The angle is rounded to two decimals, 33.3333 to 33.33, while the plate thickness above
    // keeps its four decimals, 0.3125.
    EXPECT_EQ(lines[8], "Bevel Angle: 33.33 deg");
}

TEST_F(ConeBevelTest, ReportSpeaksOfThePipeToo)
{
    // Compared with the pipe's report only the values of the first two lines differ; the labels
    // still say "Pipe" for a cone.
    EXPECT_EQ(report(joint, 0),
              (std::vector<std::string>{"Joint Type: Cone Bevel", "Component: cone", "Pipe Ends: On Surface",
                                        "Pipe Bevel: Bevel Cut", "Plate Bevel: Bevel Cut", "Pipe Diameter: 6 in",
                                        "Pipe Wall: 0.5 in", "Plate Thickness: 0.5 in", "Bevel Angle: 70 deg",
                                        "Template Thickness: 0 in"}));
}

TEST_F(BevelTest, PrintDeclarationsFollowEachComponentsEntryAndTemplate)
{
    // pipe and plateViews hold the print views expected for component 0 and component 1. An empty
    // list means that the component has nothing to print.
    struct Case {
        const char* what;
        const char* surface;
        const char* pipeBevel;
        const char* plateBevel;
        const char* plate;
        std::vector<ViewFacts> pipe, plateViews;
    };
    // The columns are component, kind, role, pen, flags, tag and mode. A bevel cut on a plate with
    // thickness gives two views: kind 0 with flag 1 and kind 1 with pen 1. A perpendicular cut
    // gives a single view of role 2, which is of kind 2 for the pipe but of kind 0 for the plate.
    const Case cases[] = {
        {"bevel cuts", "surface", "bevelcut", "bevelcut", "0.5",
         {{0, 0, 0, 0, 1, 0, PM_ENDCUT}, {0, 1, 1, 1, 0, 0, PM_ENDCUT}},
         {{1, 0, 0, 0, 1, 1, PM_HOLECUT}, {1, 1, 1, 1, 0, 1, PM_HOLECUT}}},
        // A plate of no thickness shows its first line alone.
        {"no plate thickness", "surface", "perpcut", "bevelcut", "0",
         {{0, 2, 2, 0, 1, 0, PM_ENDCUT}},
         {{1, 0, 2, 0, 1, 1, PM_HOLECUT}}},
        {"perpendicular plate", "surface", "bevelcut", "perpcut", "0.5",
         {{0, 0, 0, 0, 1, 0, PM_ENDCUT}, {0, 1, 1, 1, 0, 0, PM_ENDCUT}},
         {{1, 0, 2, 0, 1, 1, PM_HOLECUT}}},
        {"plate left uncut", "surface", "bevelcut", "none", "0.5",
         {{0, 0, 0, 0, 1, 0, PM_ENDCUT}, {0, 1, 1, 1, 0, 0, PM_ENDCUT}},
         {}},
        {"pipe through", "insidepipe", "bevelcut", "bevelcut", "0.5", {},
         {{1, 0, 0, 0, 1, 1, PM_HOLECUT}, {1, 1, 1, 1, 0, 1, PM_HOLECUT}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        set("ThroughSurface", c.surface);
        set("PrimaryBevel", c.pipeBevel);
        set("SecondaryBevel", c.plateBevel);
        set("PlateThick", c.plate);
        // The cases share one joint, so each sets its parameters, pulls both components and only
        // then declares. Declaring before the pull could leave the previous case's lines in the
        // comparison.
        pull(0, PS_PRINT);
        pull(1, PS_PRINT);
        joint->proc(joint->hwndDialog, WM_USER_DECLAREPRINTPATHS, ALL_COMPONENTS, PS_PRINT);
        EXPECT_EQ(facts(joint->paths.viewGroup(0)), c.pipe);
        EXPECT_EQ(facts(joint->paths.viewGroup(1)), c.plateViews);
        // The declaration counts as valid even when it produced no views, as for the uncut plate.
        // Empty is a finished answer, not a pending one.
        EXPECT_TRUE(joint->isvalid(PS_PRINT, CV_PRINTPATHS, 0));
        EXPECT_TRUE(joint->isvalid(PS_PRINT, CV_PRINTPATHS, 1));
    }
}

TEST_F(BevelTest, ComponentWithAnErrorListedIsNeitherPrintedNorRendered)
{
    // An error listed for the plate alone keeps it out of both; an error
    // that sets the list's error flag keeps everything out of the 3D view.
    for (int c : {0, 1})
        pull(c);
    joint->proc(joint->hwndDialog, WM_USER_DECLARERENDERPATHS, ALL_COMPONENTS, PS_DISP);
    EXPECT_EQ(facts(joint->paths.rowViews(0, 0)), (std::vector<ViewFacts>{{0, 0, 0, 0, 1, 0, PM_ENDCUT}}));
    EXPECT_EQ(facts(joint->paths.rowViews(1, 1)), (std::vector<ViewFacts>{{1, 1, 1, 1, 0, 1, PM_HOLECUT}}));

    // Code 2 counts against the plate although its text is empty: below, the pipe keeps its two
    // print views and the plate has none.
    joint->addMessage(2, "");
    // Render views were declared before the message was added. Both declarations are dropped so
    // that the next requests have to build them with the error in the list.
    joint->invalidate(PS_DISP, CV_RENDERPATHS, -1, 1);
    joint->invalidate(PS_DISP, CV_PRINTPATHS, -1, 1);
    joint->proc(joint->hwndDialog, WM_USER_DECLAREPRINTPATHS, ALL_COMPONENTS, PS_DISP);
    EXPECT_EQ(joint->paths.viewGroup(0).size(), 2u);
    EXPECT_TRUE(joint->paths.viewGroup(1).empty());

    joint->proc(joint->hwndDialog, WM_USER_DECLARERENDERPATHS, ALL_COMPONENTS, PS_DISP);
    EXPECT_EQ(joint->paths.rowViews(0, 0).size(), 1u);
    EXPECT_TRUE(joint->paths.rowViews(0, 1).empty());

    // An error of any component that sets the error flag: no render views.
    joint->addMessage(0x80FF, "broken");
    joint->invalidate(PS_DISP, CV_RENDERPATHS, -1, 1);
    joint->proc(joint->hwndDialog, WM_USER_DECLARERENDERPATHS, ALL_COMPONENTS, PS_DISP);
    EXPECT_TRUE(joint->paths.rowViews(0, 0).empty());
    EXPECT_TRUE(joint->paths.rowViews(1, 1).empty());
    // Holding the views back still completes the declaration, so it is marked valid although it is
    // empty.
    EXPECT_TRUE(joint->isvalid(PS_DISP, CV_RENDERPATHS, 1));
}
