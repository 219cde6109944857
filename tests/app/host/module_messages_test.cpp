/*
 * Checks the numbering that message forwarding relies on: module messages are distinct and lie
 * inside the forwarded range, the gaps stay free, and the joint windows' own messages lie above
 * it.
 */
#include "app/host/module_messages.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(ModuleMessages, NumbersAreDistinctAndInTheForwardedRange)
{
    const UINT moduleMessages[] = {
        WM_USER_REFRESHDLG, WM_USER_INITDLL, WM_USER_VALIDATE, WM_USER_HASTEMPLATE, WM_USER_SETUNITS,
        WM_USER_DECLAREPRINTPATHS, WM_USER_GET_PRINTLABELS, WM_USER_GET_COMPONENTNAME, WM_USER_GET_PATHMODE,
        WM_USER_GET_ODPARAM, WM_USER_GET_WALLPARAM, WM_USER_GET_BITMAPID, WM_USER_GET_SCROLLMODE,
        WM_USER_GET_VIEWTABS, WM_USER_GET_PARAM, WM_USER_BUILD3D, WM_USER_DECLARERENDERPATHS,
        WM_USER_JOINTRENAMED, WM_USER_JOINTCHANGED, WM_USER_USESJOINT, WM_USER_GET_KEYWORD,
        WM_USER_GET_DISPLAYTEXT, WM_USER_CANEXPLODE, WM_USER_GET_COMPONENTTYPE, WM_USER_PARAMSCHANGED,
        WM_USER_JOINTDESTROY, WM_USER_JOINTCLOSING, WM_USER_GET_SHAPEPARAMS, WM_USER_TIMER,
        WM_USER_GET_EXPLODE, WM_USER_GET_ROTATION, WM_USER_GET_PRINTFLAGS, WM_USER_DRAWPRINTPAGE,
        WM_USER_DRAWPRINTTEMPLATE, WM_USER_PRINTSELF, WM_USER_DRAWPRINTEXTRAS};
    // insert reports false for a number already present, so a duplicate fails at the message that
    // repeats it.
    std::set<UINT> seen;
    for (UINT message : moduleMessages) {
        EXPECT_TRUE(seen.insert(message).second) << std::hex << message;
        // The lower bound is one above WM_USER_MODULE_FIRST, so none of the listed messages may
        // use that first number itself.
        EXPECT_GE(message, WM_USER_MODULE_FIRST + 1) << std::hex << message;
        EXPECT_LE(message, WM_USER_MODULE_LAST) << std::hex << message;
    }
    // The size matches the 36 names in the list above; a message added there needs this count
    // raised too.
    EXPECT_EQ(seen.size(), 36u);
    // 0x801D, 0x801E, 0x8022, 0x8027 and 0x8028 carry no message.
    for (UINT unused : {0x801Du, 0x801Eu, 0x8022u, 0x8027u, 0x8028u})
        EXPECT_EQ(seen.count(unused), 0u) << std::hex << unused;

    // The joint windows' own messages never reach a module.
    for (UINT message : {WM_USER_REFRESH, WM_USER_RECREATEDLG, WM_USER_NAMECHANGED})
        EXPECT_GT(message, WM_USER_MODULE_LAST);
}

}  // namespace
