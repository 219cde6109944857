// The helpers the union's tests share.
#include "union_fixture.h"

#include "modules/assembly/union.h"
#include "platform/testing/combo_driving.h"
#include "platform/testing/harness.h"
#include "platform/win.h"

// The helper's own assertions end only this call: a test goes on after a missing combo or entry,
// with the failure recorded.
void UnionTest::choose(JointWindow* joint, int comboId, const std::string& text)
{
    HWND combo = control(joint, comboId);
    ASSERT_NE(combo, nullptr) << comboId;
    // A start index of -1 searches from the first entry. Text that is absent gives a negative
    // result, which must be caught before it is used as an entry index.
    const LRESULT entry =
        SendMessageA(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text.c_str()));
    ASSERT_GE(entry, 0) << text;
    tubrix_test::chooseComboEntry(combo, static_cast<int>(entry));
    tubrix_test::pump();
}

void UnionTest::click(JointWindow* joint, int id)
{
    notify(joint, id, BN_CLICKED);
    tubrix_test::pump();
}

// Writes the five values of block n and leaves JointCount alone, so a further block also needs
// setCount to cover its number.
void UnionTest::setBlock(JointWindow* u, int n, const std::string& joint, const std::string& component,
                         const char* displacement, const char* rotation, const char* orientation)
{
    u->paramS(union_name("Joint_", n).c_str(), joint.c_str(), 0);
    u->paramS(union_name("Joint_JN_", n).c_str(), component.c_str(), 0);
    u->paramS(union_name("Displacement_", n).c_str(), displacement, 0);
    u->paramS(union_name("Rotation_", n).c_str(), rotation, 0);
    u->paramS(union_name("Orientation_", n).c_str(), orientation, 0);
}

void UnionTest::setCount(JointWindow* u, int count)
{
    u->paramI("JointCount", count, 0);
    // Counting starts at 2 because block 0 needs no call: a count of 4 calls with 2, 3 and 4, a
    // count of 1 not at all.
    for (int c = 2; c <= count; ++c)
        union_addjointblock(u, c);
}

bool UnionTest::hasMessage(JointWindow* j, int code, const std::string& text)
{
    for (const Message& m : j->messages.messages)
        if (m.code == code && m.text == text)
            return true;
    return false;
}

bool UnionTest::hasText(JointWindow* j, const std::string& text)
{
    for (const Message& m : j->messages.messages)
        if (m.text == text)
            return true;
    return false;
}
