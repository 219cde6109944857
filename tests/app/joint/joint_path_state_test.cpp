/*
 * Checks how a joint records messages and decides which paths are still good. Message codes pack a
 * component and an end, and find() is compared with a plain walk over the list. The frame tests
 * then drive validity flags, path generation, invalidation between joints and the status bar,
 * using the fixture's module record of what it was asked. Many steps build on the state left by
 * the previous ones, so their order matters.
 */
#include "support/frame_fixture.h"

#include "app/common/frame_windows.h"
#include "app/joint/joint_path_state.h"
#include "app/joint/message_list.h"
#include "app/joint/open_joints.h"
#include "app/host/module_messages.h"
#include "platform/testing/harness.h"
#include "platform/win.h"

#include <random>
#include <string>
#include <vector>

namespace {

std::string statusPart(int part)
{
    // The buffer starts zeroed, so a part without text reads as an empty string.
    char text[300] = {};
    SendMessageA(statusBar, SB_GETTEXTA, static_cast<WPARAM>(part), reinterpret_cast<LPARAM>(text));
    return text;
}

}  // namespace

TEST(MessageListFind, ErrorHalfMatchesByComponentAndEnd)
{
    MessageList list;
    list.add(0x0201, "end 1 of component 0");  // error end 2 = end 1
    // A question about the component alone is not answered by a message about one end. Only the
    // next question, which names end 1, finds it.
    EXPECT_EQ(list.find(0, -1, 1), 0);
    EXPECT_EQ(list.find(0, 1, 1), 0x0201);
    // Flags 5 is bit 0 for the error half plus bit 2 for an exact component and end.
    EXPECT_EQ(list.find(0, 1, 5), 0x0201);
    EXPECT_EQ(list.find(0, 0, 5), 0);
    EXPECT_EQ(list.find(-1, 1, 1), 0);
    EXPECT_EQ(list.errorFlag, 0);

    list.add(0x80FF, "");
    // Low byte 0xFF covers every component, so component 3 is answered with 0xFF. The 0x8000 bit
    // raises errorFlag and is left out of the answer.
    EXPECT_EQ(list.find(3, -1, 1), 0xFF);
    EXPECT_EQ(list.errorFlag, 1);
    // Warnings sit in the upper 16 bits with the same layout, so 0x10000 is a warning for
    // component 0. An error-only code such as 0x80FF matches no warning.
    EXPECT_EQ(mlcode_matchwarning(0x10000, 0, -1), 0x10000);
    EXPECT_EQ(mlcode_matchwarning(0x10000, 1, -1), 0);
    EXPECT_EQ(mlcode_matchwarning(0x80FF, 0, -1), 0);
}

TEST(MessageListAdd, SameCodeAndTextIsKeptOnce)
{
    MessageList list;
    list.add(1, "too short");
    list.add(1, "too short");
    // Code and text together identify a message, so the same text under another code is a second
    // entry.
    list.add(2, "too short");
    ASSERT_EQ(list.messages.size(), 2u);
    // The top bit belongs to the warning half: it raises warningFlag and leaves the error flag,
    // read with selector 1, at 0.
    list.add(static_cast<int>(0x80010000u), "-RenderColor");
    EXPECT_EQ(list.warningFlag, 1);
    EXPECT_EQ(messagelist_has(list, 0, "-RenderColor"), 1);
    EXPECT_EQ(messagelist_has(list, 1, "-RenderColor"), 0);
    EXPECT_EQ(messagelist_flag(list, 1), 0);
    EXPECT_EQ(messagelist_flag(list, 2), 1);
}

TEST(MessageListAdd, AHintIsBelievedOnlyWhereItsMessageStands)
{
    MessageList list;
    list.add(1, "a");
    list.add(2, "b");
    struct Case {
        const char* what;
        int code;
        const char* text;
        std::size_t hint;
        std::size_t at;  // where the message stands afterwards
    };
    // The rows run against one growing list, so their order counts. It starts as a at 0 and b at
    // 1; "c" is appended at 2, code 3 at 3 and the null text at 4. The last row finds that same
    // entry, because a null text is stored as an empty one.
    for (const Case& c : {Case{"right", 2, "b", 1, 1}, Case{"another message", 2, "b", 0, 1},
                          Case{"past the end", 1, "a", 99, 0}, Case{"same code, other text", 1, "c", 0, 2},
                          Case{"new past the end", 3, "a", 7, 3}, Case{"null text", 4, nullptr, 3, 4},
                          Case{"empty text", 4, "", 0, 4}}) {
        EXPECT_EQ(list.add(c.code, c.text, c.hint), c.at) << c.what;
        ASSERT_LT(c.at, list.messages.size()) << c.what;
        EXPECT_EQ(list.messages[c.at].code, c.code) << c.what;
    }
    EXPECT_EQ(list.messages.size(), 5u);
    // A hint from before a clear points past the end or at another message.
    list.clear();
    EXPECT_EQ(list.add(2, "b", 4), 0u);
    // Hint 0 now points at "b", which differs, so the new message is appended at 1.
    EXPECT_EQ(list.add(static_cast<int>(ML_ERROR), "x", 0), 1u);
    EXPECT_EQ(list.errorFlag, 1);
    EXPECT_EQ(list.messages.size(), 2u);
}

// A message found by its code and text among many, however they came; the
// generation moves whenever messages may have gone, never for an add, and
// no two lists share one.
TEST(MessageListAdd, ManyMessagesAreEachKeptOnceAndTheGenerationMarksWhatMayHaveGone)
{
    MessageList list;
    // The second round must find the 3000 entries of the first. Texts repeat every 1000 codes, so
    // 5, 1005 and 2005 share "5" and only the code separates them. The hint is 0 throughout and so
    // is nearly always wrong.
    for (int round = 0; round < 2; ++round)
        for (int i = 0; i < 3000; ++i) {
            const std::string text = std::to_string(i % 1000);
            EXPECT_EQ(list.add(i, text.c_str(), 0), static_cast<std::size_t>(i)) << round << ' ' << i;
        }
    EXPECT_EQ(list.messages.size(), 3000u);
    const unsigned long long g = list.generation();
    list.add(5, "5");
    list.add(99999, "new");
    EXPECT_EQ(list.generation(), g);
    MessageList copy(list);
    EXPECT_NE(copy.generation(), g);
    // The copy already holds this message at index 3000, so add returns its place and does not
    // append.
    EXPECT_EQ(copy.add(99999, "new", 0), 3000u);
    MessageList other;
    other = list;
    EXPECT_NE(other.generation(), g);
    EXPECT_NE(other.generation(), copy.generation());
    EXPECT_EQ(other.add(7, "7", 0), 7u);
    list.clear();
    EXPECT_NE(list.generation(), g);
    // The same message stood at 7 before the clear. An index remembered from the old generation
    // would now be wrong.
    EXPECT_EQ(list.add(7, "7", 0), 0u);
}

namespace {

// find answers from the first message, in the list's order, that covers
// what is asked: for a component and end, an error naming every component
// (low byte 0xFF), or that component with that end, end 0 or end 0x7F; for
// a component alone, every component or that component whole; for neither,
// any component whole; with flags bit 2, that component and that end alone.
int findByWalking(const MessageList& list, int component, int end, int flags)
{
    // Bit 0 of flags asks for the error half; without it the answer is 0. An end without a
    // component is refused too.
    if (!(flags & 1) || (end >= 0 && component < 0))
        return 0;
    // Components and ends are stored plus one, leaving 0 to mean none. Component 0xFE therefore
    // becomes 0xFF, the same byte as "every component".
    const unsigned want = static_cast<unsigned>(component + 1);
    for (const Message& m : list.messages) {
        // For 0x0203 this gives c = 3 and e = 2, that is component 2 and end 1. The 0x7F mask
        // strips the error bit from the end.
        const unsigned c = static_cast<unsigned>(m.code) & 0xFF, e = (static_cast<unsigned>(m.code) >> 8) & 0x7F;
        const bool whole = e == 0 || e == 0x7F;
        const bool thatEnd = end >= 0 && e == static_cast<unsigned>(end + 1);
        if (end < 0 && component >= 0) {
            if (c == 0xFF || (c == want && whole))
                return c == 0xFF ? 0xFF : static_cast<int>(want);
        } else if (end < 0) {
            if (c != 0 && whole)
                return static_cast<int>(c);
        } else if (flags & 4) {
            // The exact question takes neither whole-component messages nor 0xFF ones, except that
            // component 0xFE itself looks for 0xFF.
            if (c == want && thatEnd)
                return static_cast<int>(want | (e << 8));
        } else if (c == 0xFF || (c == want && (whole || thatEnd))) {
            // The end returned is the one stored, not the one asked. Code 0x7F02 answers a
            // question for component 1, end 1 with 0x7F02.
            return static_cast<int>((e << 8) | (c == 0xFF ? 0xFF : want));
        }
    }
    return 0;
}

}  // namespace

TEST(MessageListFind, AnswersAsAWalkOverTheListInItsOrder)
{
    // The fixed seed makes a failing round repeatable.
    std::mt19937 random(56);
    const std::vector<unsigned> components{0, 1, 2, 3, 0xFE, 0xFF};
    const std::vector<unsigned> ends{0, 1, 2, 0x7E, 0x7F};
    for (int round = 0; round < 60; ++round) {
        MessageList list;
        // List lengths run from 0 to 11, so empty lists are covered as well.
        const int count = round % 12;
        for (int i = 0; i < count; ++i) {
            const unsigned c = components[random() % components.size()];
            const unsigned e = ends[random() % ends.size()];
            // Some with an error bit, some with a warning half as well.
            const unsigned code = c | (e << 8) | ((random() % 2) ? ML_ERROR : 0u) | ((random() % 3) ? 0u : 0x20000u);
            list.add(static_cast<int>(code), (random() % 2) ? "" : "text");
            // One question again and again as the list grows.
            const int component = round % 3 - 1, end = round % 2 - 1;
            ASSERT_EQ(list.find(component, end, 1), findByWalking(list, component, end, 1))
                << "round " << round << " after add " << i;
        }
        // After a clear, an earlier answer must not survive. The list then restarts with one
        // message for component 2, end 1, and the full sweep below runs on that.
        if (round % 10 == 9) {
            list.clear();
            EXPECT_EQ(list.find(1, 1, 1), 0) << "round " << round << " cleared";
            list.add(0x0203, "");
        }
        // The values straddle the packed limits: 0xFD and 0xFE become 0xFE and 0xFF, 0x7D and 0x7E
        // become 0x7E and 0x7F, while 300 and 200 fit no field. Flags 3 has to answer like flags
        // 1, since the walk ignores bit 1.
        for (int component : {-1, 0, 1, 2, 0xFD, 0xFE, 300})
            for (int end : {-1, 0, 1, 0x7D, 0x7E, 200})
                for (int flags : {0, 1, 5, 3})
                    ASSERT_EQ(list.find(component, end, flags), findByWalking(list, component, end, flags))
                        << "round " << round << " component " << component << " end " << end << " flags " << flags;
    }
}

TEST_F(FrameTest, ValidityVectorsGrowOnDemandAndAllNeedsEveryEntry)
{
    ASSERT_TRUE(start());
    JointWindow* joint = newJoint("A");
    ASSERT_NE(joint, nullptr);
    joint->validity[PS_PRINT][CV_CUTPATHS].clear();
    // Index -1 asks whether every entry is valid. An empty vector answers 0, so nothing counts as
    // valid merely because nothing was recorded.
    EXPECT_EQ(joint->isvalid(PS_PRINT, CV_CUTPATHS, -1), 0);  // never filled
    joint->setvalid(PS_PRINT, CV_CUTPATHS, -1, 1);             // an empty vector stays empty
    EXPECT_TRUE(joint->validity[PS_PRINT][CV_CUTPATHS].empty());
    // Asking about index 2 grows the vector to three entries, the new ones invalid. Marking only 0
    // and 1 therefore leaves the -1 question at 0.
    EXPECT_EQ(joint->isvalid(PS_PRINT, CV_CUTPATHS, 2), 0);
    EXPECT_EQ(joint->validity[PS_PRINT][CV_CUTPATHS].size(), 3u);
    joint->markvalid(PS_PRINT, CV_CUTPATHS, 0);
    joint->markvalid(PS_PRINT, CV_CUTPATHS, 1);
    EXPECT_EQ(joint->isvalid(PS_PRINT, CV_CUTPATHS, -1), 0);
    joint->markvalid(PS_PRINT, CV_CUTPATHS, 2);
    EXPECT_EQ(joint->isvalid(PS_PRINT, CV_CUTPATHS, -1), 1);
    // Validation lives in the display row whatever set is named.
    joint->markvalid(PS_PRINT, CV_VALIDATION, 0);
    EXPECT_EQ(joint->isvalid(PS_DISP, CV_VALIDATION, 0), 1);
    // An unknown path set or validity kind answers 0.
    EXPECT_EQ(joint->isvalid(2, CV_CUTPATHS, 0), 0);
    EXPECT_EQ(joint->isvalid(PS_DISP, 7, 0), 0);
}

TEST_F(FrameTest, GenPathAsksOnlyForWhatIsNotValid)
{
    ASSERT_TRUE(start());
    JointWindow* joint = newJoint("A");
    ASSERT_NE(joint, nullptr);
    // Cut paths are already valid, so a request for both kinds shrinks to GP_2D. The repeated
    // request below finds both valid and never reaches the module.
    joint->markvalid(PS_DISP, CV_CUTPATHS, 0);
    joint->genPath(GP_BOTH, 0, PS_DISP, 90);
    EXPECT_EQ(module.genPathWhat, (std::vector<int>{GP_2D}));
    EXPECT_EQ(joint->isvalid(PS_DISP, CV_TEMPLATEPATHS, 0), 1);
    joint->genPath(GP_BOTH, 0, PS_DISP, 90);
    EXPECT_EQ(module.genPathCalls, 1);

    // pathsFor: validation once, then 3D and template lines; an error blocks.
    module.genPathWhat.clear();
    // Clearing everything drops the validation flag too, which is why the module gets one
    // WM_USER_VALIDATE before its paths are requested.
    joint->invalidate(PS_DISP, CV_ALL, -1);
    EXPECT_EQ(joint->pathsFor(1, PS_DISP), 0);
    EXPECT_EQ(module.genPathWhat, (std::vector<int>{GP_3D, GP_2D}));
    EXPECT_EQ(module.count(WM_USER_VALIDATE), 1);
    joint->invalidate(PS_DISP, CV_ALL, -1);
    joint->addMessage(0xFF, "");
    // The error code is returned and generation is skipped, so the two earlier requests remain the
    // only ones.
    EXPECT_EQ(joint->pathsFor(1, PS_DISP), 0xFF);
    EXPECT_EQ(module.genPathWhat.size(), 2u);
}

TEST_F(FrameTest, InvalidationReachesReferringJointsOnceInARing)
{
    ASSERT_TRUE(start());
    JointWindow* a = newJoint("A");
    JointWindow* b = newJoint("B");
    JointWindow* c = newJoint("C");
    ASSERT_TRUE(a && b && c);
    // A and B use each other, which would send the invalidation round forever if joints already
    // reached were asked again. C uses neither and has to stay valid.
    module.uses["A"] = {"B"};
    module.uses["B"] = {"A"};
    for (JointWindow* j : {a, b, c})
        j->markvalid(PS_DISP, CV_TEMPLATEPATHS, 0);
    a->invalidate(PS_DISP, CV_TEMPLATEPATHS, 0);
    EXPECT_EQ(a->isvalid(PS_DISP, CV_TEMPLATEPATHS, 0), 0);
    EXPECT_EQ(b->isvalid(PS_DISP, CV_TEMPLATEPATHS, 0), 0);
    EXPECT_EQ(c->isvalid(PS_DISP, CV_TEMPLATEPATHS, 0), 1);
    // B was asked about A once and A about B once: the wave ended.
    EXPECT_EQ(module.count(WM_USER_USESJOINT, "B"), 1);
    EXPECT_EQ(module.count(WM_USER_USESJOINT, "A"), 0);  // A started the wave
    EXPECT_EQ(module.count(WM_USER_USESJOINT, "C"), 2);  // asked about A, then about B

    module.seen.clear();
    b->markvalid(PS_DISP, CV_TEMPLATEPATHS, 0);
    // The last argument, 1, keeps the invalidation to this joint: B stays valid and no joint is
    // asked what it uses.
    a->invalidate(PS_DISP, CV_TEMPLATEPATHS, 0, 1);
    EXPECT_EQ(b->isvalid(PS_DISP, CV_TEMPLATEPATHS, 0), 1);
    EXPECT_EQ(module.count(WM_USER_USESJOINT), 0);
}

TEST_F(FrameTest, StatusShowsTheFirstErrorOrWarningButNoMarker)
{
    ASSERT_TRUE(start());
    JointWindow* joint = newJoint("A");
    ASSERT_NE(joint, nullptr);
    // Code 0 names neither an error nor a warning, so the message is not stored.
    joint->addMessage(0, "ignored");
    EXPECT_TRUE(joint->messages.messages.empty());

    // Neither entry reaches the status bar: the first has no text and the second concerns a single
    // end.
    joint->addMessage(0xFF, "");
    joint->addMessage(0x0201, "end only");
    joint->showStatus(0);
    EXPECT_EQ(statusPart(0), "");

    // A text beginning with "-" is a marker, so the next warning is displayed in its place.
    joint->addMessage(0x10000, "-RenderColor");
    joint->addMessage(0x10000, "thin wall");
    joint->showStatus(0);
    EXPECT_EQ(statusPart(0), "Warning: thin wall");
    // An error takes precedence over a warning although it was added later.
    joint->addMessage(1, "branch too large");
    joint->showStatus(0);
    EXPECT_EQ(statusPart(0), "Invalid Setting: branch too large");
    // Component 1 is covered only by the 0xFF entry, whose text is empty, so the old status text
    // is cleared.
    joint->showStatus(1);
    EXPECT_EQ(statusPart(0), "");
}
