/*
 * Reads the warning side of a joint's messages, whose component and end sit in the upper 16 bits
 * of a code.
 */
#include "app/joint/message_list.h"

#include <cstring>

int messagelist_flag(const MessageList& list, int which)
{
    return (which & 2) ? list.warningFlag : list.errorFlag;
}

int MessageList::flag(int which) const
{
    return messagelist_flag(*this, which);
}

int messagelist_has(const MessageList& list, int component, const char* text)
{
    // A negative component matches just the messages addressed to every component.
    const unsigned want = component < 0 ? 0xFFu : static_cast<unsigned>(component + 1);
    for (const Message& m : list.messages) {
        const unsigned c = (static_cast<unsigned>(m.code) >> 16) & 0xFFu;
        if ((c == want || c == 0xFF) && m.text == (text ? text : ""))
            return 1;
    }
    return 0;
}

int mlcode_matchwarning(int code, int component, int end)
{
    // The warning half is the error half moved up 16 bits.
    const int found = mlcode_matcherror(static_cast<unsigned>(code) >> 16, component, end);
    // Moved back up as unsigned, so 0x82030000 for (2, 1) gives 0x02030000.
    return static_cast<int>(static_cast<unsigned>(found) << 16);
}
