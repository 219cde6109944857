// The kit's pipe checks taken one by one, as a module that interleaves the
// checks of two pipes calls them: each posts only its own text, with the
// pipe's word, in the order called.
#include "modules/kit/module_kit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/host/module_messages.h"
#include "app/joint/joint_window.h"
#include "app/joint/message_list.h"
#include "app/params/param.h"

namespace {

// Runs the pipe checks on bare joints that hold nothing but a Units parameter. A KitValidation is
// built over a joint, the checks are called on it with their numbers and words, and two outcomes
// are read back: the result code kept by the KitValidation and the messages gathered in the joint.
// texts() turns those messages into plain strings in list order, so a comparison also proves the
// order of the calls. Separate joints keep the cases apart, since messages pile up on a joint.
std::vector<std::string> texts(const MessageList& list)
{
    std::vector<std::string> out;
    for (const Message& m : list.messages)
        out.push_back(m.text);
    return out;
}

}  // namespace

TEST(KitChecks, EachCheckAloneWithItsWord)
{
    // The lambdas in the table capture nothing, which lets them convert to the plain function
    // pointer in run; the numbers and the word of a case therefore have to be written inside its
    // lambda.
    struct CheckCase {
        const char* what;
        void (*run)(KitValidation&, JointWindow*);
        const char* text;  // null: passes
    };
    // Cases sit on both sides of a limit. A wall of 3 on a diameter of 6 fails because 3 is not
    // less than 6 / 2, while 2.9 passes. A diameter of 999999 passes and 1000000 fails. Zero is
    // refused as a diameter but accepted as a wall.
    const CheckCase cases[] = {
        {"template passes", [](KitValidation& v, JointWindow* j) { kit_check_template_thickness(v, j, 6, "Cap"); },
         nullptr},
        {"template of a zero diameter",
         [](KitValidation& v, JointWindow* j) { kit_check_template_thickness(v, j, 0, "Cap"); },
         "Template Thickness is negative and more than the radius of the Cap."},
        {"wall half the diameter",
         [](KitValidation& v, JointWindow*) { kit_check_wall_against_diameter(v, 6, 3, "Cap"); },
         "Cap Thickness must be less than half the Cap Diameter"},
        {"wall below half", [](KitValidation& v, JointWindow*) { kit_check_wall_against_diameter(v, 6, 2.9f, "Cap"); },
         nullptr},
        {"diameter 0", [](KitValidation& v, JointWindow* j) { kit_check_diameter_bound(v, j, 0, "Pipe"); },
         "Pipe Diameter must be a positive number of reasonable size."},
        {"diameter at the bound", [](KitValidation& v, JointWindow* j) { kit_check_diameter_bound(v, j, 999999, "Pipe"); },
         nullptr},
        {"diameter past the bound",
         [](KitValidation& v, JointWindow* j) { kit_check_diameter_bound(v, j, 1000000, "Pipe"); },
         "Pipe Diameter must be a positive number of reasonable size."},
        {"wall half the diameter, own text",
         [](KitValidation& v, JointWindow*) { kit_check_wall_against_diameter_text(v, 6, 3, "too thick"); },
         "too thick"},
        {"wall below half, own text",
         [](KitValidation& v, JointWindow*) { kit_check_wall_against_diameter_text(v, 6, 2.999f, "too thick"); },
         nullptr},
        {"template of a zero diameter, own text",
         [](KitValidation& v, JointWindow* j) { kit_check_template_thickness_text(v, j, 0, "too deep"); },
         "too deep"},
        {"template passes, own text",
         [](KitValidation& v, JointWindow* j) { kit_check_template_thickness_text(v, j, 0.1f, "too deep"); },
         nullptr},
        {"wall 0", [](KitValidation& v, JointWindow* j) { kit_check_wall_bound(v, j, 0, "Cap"); }, nullptr},
        {"wall negative", [](KitValidation& v, JointWindow* j) { kit_check_wall_bound(v, j, -0.1f, "Cap"); },
         "Cap wall thickness must be a positive number of reasonable size."},
    };
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A new joint for each case, because the message list is compared whole and a text left by
        // an earlier case would fail it.
        JointWindow joint;
        joint.paramMap.add(new Param("Units", -1, "in", PV_TEXT, CK_NONE, 0));
        KitValidation v(&joint, 0);
        c.run(v, &joint);
        // The code and the text are checked together: a failing check has to raise the result and
        // post one message, a passing one has to leave both alone.
        EXPECT_EQ(v.result(), c.text ? ML_ERROR_ALL : 0);
        EXPECT_EQ(texts(joint.messages), c.text ? std::vector<std::string>{c.text} : std::vector<std::string>{});
    }
}

TEST(KitChecks, InterleavedChecksPostInCallOrderAndTheWholeSetMatchesKitCheckPipe)
{
    JointWindow joint;
    joint.paramMap.add(new Param("Units", -1, "in", PV_TEXT, CK_NONE, 0));
    KitValidation v(&joint, 0);
    // Both walls are exactly half their diameter, 1 of 2 and 2 of 4, so each fails on the boundary
    // itself. The two pipes share one KitValidation and differ just in the word passed.
    kit_check_wall_against_diameter(v, 2, 1, "Pipe");
    kit_check_wall_against_diameter(v, 4, 2, "Cap");
    kit_check_wall_bound(v, &joint, -1, "Pipe");
    EXPECT_EQ(texts(joint.messages),
              (std::vector<std::string>{"Pipe Thickness must be less than half the Pipe Diameter",
                                        "Cap Thickness must be less than half the Cap Diameter",
                                        "Pipe wall thickness must be a positive number of reasonable size."}));

    // The four in kit_check_pipe's order give what kit_check_pipe gives.
    JointWindow a, b;
    // One joint takes the combined call and the other the single calls, so that the two message
    // lists can be compared.
    for (JointWindow* j : {&a, &b})
        j->paramMap.add(new Param("Units", -1, "in", PV_TEXT, CK_NONE, 0));
    KitValidation va(&a, 0), vb(&b, 0);
    // The first word goes into the wall and diameter texts, the second into the template text, as
    // the separate calls below show.
    kit_check_pipe(va, &a, 0, -1, "Branch", "pipe");
    kit_check_template_thickness(vb, &b, 0, "pipe");
    // This call posts nothing: -1 is less than half of 0. The combined check reaches the wall
    // bound all the same, so a negative wall is reported there.
    kit_check_wall_against_diameter(vb, 0, -1, "Branch");
    kit_check_diameter_bound(vb, &b, 0, "Branch");
    kit_check_wall_bound(vb, &b, -1, "Branch");
    EXPECT_EQ(texts(a.messages), texts(b.messages));
    // The count keeps two empty lists from passing as equal. The three texts come from the
    // template, the diameter bound and the wall bound.
    EXPECT_EQ(texts(a.messages).size(), 3u);
}

TEST(KitChecks, TheWallBoundWithATextOfTheModulesOwn)
{
    // The same limits as the check with the built-in text: zero and 999999 pass, anything negative
    // or 1000000 fails.
    const std::pair<float, bool> cases[] = {{0.0f, false}, {-0.1f, true}, {999999.0f, false}, {1000000.0f, true}};
    for (const auto& [wall, fails] : cases) {
        SCOPED_TRACE(wall);
        JointWindow joint;
        joint.paramMap.add(new Param("Units", -1, "in", PV_TEXT, CK_NONE, 0));
        KitValidation v(&joint, 0);
        // The text is posted exactly as given; its capital "Wall" sets it apart from what
        // kit_check_wall_bound would write.
        kit_check_wall_bound_text(v, &joint, wall, "Pipe Wall thickness must be a positive number of reasonable size.");
        EXPECT_EQ(v.result(), fails ? ML_ERROR_ALL : 0);
        EXPECT_EQ(texts(joint.messages),
                  fails ? std::vector<std::string>{"Pipe Wall thickness must be a positive number of reasonable size."}
                        : std::vector<std::string>{});
    }
}
