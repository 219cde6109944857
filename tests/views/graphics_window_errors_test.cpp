/*
 * Checks the panel shown in place of a drawing that has errors, first its text and then its
 * painting. errorpanel_text turns a message list and a row into a heading and lines: a row of 0 or
 * more picks one template's component, and -1 takes the whole joint. The text tests need no
 * window. The last test draws through graphicswindow_drawerrors into a recording device context
 * and reads the records back.
 */
#include "app/joint/joint_window.h"
#include "app/joint/message_list.h"
#include "platform/gdi/internal_gdi_recording.h"
#include "platform/win.h"
#include "views/graphics_window.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::string TEMPLATE_HEADING = "This template could not be drawn for the following reasons:\n\n";
const std::string JOINT_HEADING = "This joint could not be drawn for the following reasons:\n\n";

// The low byte of an error holds the component plus one, so component 0 is written as 1, and 0xFF
// stands for every component. Warnings keep the same number from bit 16 up.
constexpr int ERR0 = static_cast<int>(ML_ERROR) | 1;        // component 0, whole
constexpr int ERR1 = static_cast<int>(ML_ERROR) | 2;        // component 1
constexpr int ERR_ALL = static_cast<int>(ML_ERROR) | 0xFF;  // every component
constexpr int WARN0 = static_cast<int>(ML_WARNING | (1u << 16));
constexpr int WARN1 = static_cast<int>(ML_WARNING | (2u << 16));

// Messages go in through add, in the order given, which is the order the panel must keep.
MessageList list_of(std::initializer_list<Message> messages)
{
    MessageList list;
    for (const Message& m : messages)
        list.add(m.code, m.text.c_str());
    return list;
}

TEST(ErrorPanelText, LinesByKindAndRow)
{
    struct Case {
        const char* what;
        MessageList list;
        int row;
        std::string expected;
    };
    // A code with both kinds gives one line, as an error. Duplicates are judged on the finished
    // line with its prefix, so "Same" appears once as an error and once more as a warning. The
    // code 0x10 has neither kind and is left out even for the whole joint.
    const Case cases[] = {
        {"error prefixed", list_of({{ERR0, "Bad angle"}}), 0, TEMPLATE_HEADING + "Invalid Setting: Bad angle\n\n"},
        {"own error text", list_of({{ERR0, "error: too big"}}), 0, TEMPLATE_HEADING + "error: too big\n\n"},
        {"warning", list_of({{WARN0, "Thin wall"}}), 0, TEMPLATE_HEADING + "Warning: Thin wall\n\n"},
        {"error and warning at once", list_of({{ERR0 | WARN0, "Both"}}), 0,
         TEMPLATE_HEADING + "Invalid Setting: Both\n\n"},
        {"markers and empty texts hidden", list_of({{ERR0, "-RenderColor"}, {ERR0, ""}, {WARN0, "-x"}}), 0,
         TEMPLATE_HEADING},
        {"same line from two codes once", list_of({{ERR0, "Same"}, {ERR_ALL, "Same"}, {WARN0, "Same"}}), 0,
         TEMPLATE_HEADING + "Invalid Setting: Same\n\nWarning: Same\n\n"},
        {"other component left out", list_of({{ERR1, "Not mine"}, {WARN1, "Nor this"}, {ERR_ALL, "All"}}), 0,
         TEMPLATE_HEADING + "Invalid Setting: All\n\n"},
        {"whole joint takes every component", list_of({{ERR1, "One"}, {WARN0, "Two"}, {0x10, "no kind"}}), -1,
         JOINT_HEADING + "Invalid Setting: One\n\nWarning: Two\n\n"},
        {"order kept", list_of({{WARN0, "W"}, {ERR0, "E"}}), 0,
         TEMPLATE_HEADING + "Warning: W\n\nInvalid Setting: E\n\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(errorpanel_text(c.list, c.row), c.expected) << c.what;
}

TEST(ErrorPanelText, AtMostTwentyDistinctLines)
{
    MessageList list;
    for (int i = 0; i < 25; ++i)
        list.add(ERR0, ("Problem " + std::to_string(i)).c_str());
    list.add(WARN0, "Problem 3");  // a new line, but the list is full
    std::string expected = TEMPLATE_HEADING;
    // Problems 0 to 19 fill the list, and 20 to 24 are dropped without any note in the panel.
    for (int i = 0; i < 20; ++i)
        expected += "Invalid Setting: Problem " + std::to_string(i) + "\n\n";
    EXPECT_EQ(errorpanel_text(list, 0), expected);
}

TEST(ErrorPanelText, StopsNearTwoThousandCharacters)
{
    const std::string long500(500, 'a');
    const std::string long1000(1000, 'b');
    MessageList list;
    list.add(ERR0, (long500 + "1").c_str());
    list.add(ERR0, (long500 + "2").c_str());
    // The heading and two lines of 520 make 61 + 1040 = 1101 characters, which leaves 899, too few
    // for 1000. A text that does not fit is skipped and does not end the list, so "short" still
    // follows.
    list.add(ERR0, long1000.c_str());  // no longer fits
    list.add(ERR0, "short");           // still does
    const std::string text = errorpanel_text(list, 0);
    EXPECT_EQ(text, TEMPLATE_HEADING + "Invalid Setting: " + long500 + "1\n\nInvalid Setting: " + long500 +
                        "2\n\nInvalid Setting: short\n\n");

    // A last line may take the text past 2000 characters; then nothing more comes.
    MessageList full;
    std::string expected = TEMPLATE_HEADING;  // 61 characters
    for (int i = 0; i < 6; ++i) {
        const std::string t = std::string(300, 'c') + std::to_string(i);
        full.add(ERR0, t.c_str());
        expected += "Invalid Setting: " + t + "\n\n";  // 320 each: 1981 in all
    }
    full.add(ERR0, std::string(18, 'x').c_str());  // shorter than the 19 left
    expected += "Invalid Setting: " + std::string(18, 'x') + "\n\n";
    full.add(WARN0, "y");
    // The room left is compared with the bare message, not with its prefix and line breaks. At
    // 1981 there are 19 characters left and 18 pass, but the finished line is 17 + 18 + 2 = 37
    // long, which gives 2018.
    ASSERT_EQ(expected.size(), 2018u);
    EXPECT_EQ(errorpanel_text(full, 0), expected);
}

TEST(ErrorPanel, DrawsAWhiteBoxAndTheTextInsideIt)
{
    HWND window = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    HDC dc = tubrix_platform::createRecordingDC({400, 300, 96, 96, true});
    // A joint made on the stack is enough here, since the panel needs only its messages.
    JointWindow joint;
    joint.addMessage(ERR0, "Bad angle");
    graphicswindow_drawerrors(window, dc, &joint, 0);

    const auto* records = tubrix_platform::recordsOf(dc);
    ASSERT_NE(records, nullptr);
    ASSERT_GE(records->size(), 2u);
    // The box has to be the first record, otherwise it would cover the text. It keeps 5 pixels
    // from the window's top, right and bottom edges, and starts at 45 to stay clear of the 40
    // pixel strip of controls.
    const tubrix_platform::DrawRecord& box = records->front();
    EXPECT_EQ(box.op, tubrix_platform::DrawOp::Rectangle);
    ASSERT_EQ(box.logical.size(), 2u);
    EXPECT_EQ(box.logical[0].x, 45);
    EXPECT_EQ(box.logical[0].y, 5);
    EXPECT_EQ(box.logical[1].x, 395);
    EXPECT_EQ(box.logical[1].y, 295);
    EXPECT_EQ(box.brush.color, RGB(255, 255, 255));
    std::string shown;
    for (const auto& r : *records) {
        if (r.op != tubrix_platform::DrawOp::Text || r.text.empty())
            continue;
        // Only the start of each piece of text is checked against the inner margins, not its
        // extent.
        EXPECT_GE(r.logical[0].x, 100);
        EXPECT_GE(r.logical[0].y, 50);
        EXPECT_LT(r.logical[0].y, 250);
        shown += (shown.empty() ? "" : " ") + r.text;
    }
    // The panel breaks its text at blanks, so joining the pieces with one blank gives the same
    // string wherever the breaks fall.
    EXPECT_EQ(shown, "This template could not be drawn for the following reasons: Invalid Setting: Bad angle");
    // The records belong to the device context, and box refers into them, so it is deleted only
    // after the last check.
    DeleteDC(dc);
    DestroyWindow(window);
}

}  // namespace
