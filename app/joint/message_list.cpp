// A joint's validation messages: adding (each (code, text) once), finding and
// clearing them by component and end.
#include "app/joint/message_list.h"

#include <string_view>

namespace {

unsigned errorComponent(unsigned code) { return code & 0xFFu; }
unsigned errorEnd(unsigned code) { return (code >> 8) & 0x7Fu; }
bool wholeComponent(unsigned end) { return end == 0 || end == 0x7F; }

}  // namespace

void MessageList::add(int code, const char* text)
{
    add(code, text, messages.size());
}

std::size_t MessageList::add(int code, const char* text, std::size_t hint)
{
    const std::string_view t = text ? text : "";
    const auto same = [code, t](const Message& m) { return m.code == code && m.text == t; };
    if (hint < messages.size() && same(messages[hint]))
        return hint;
    for (std::size_t i = 0; i < messages.size(); ++i) {
        if (same(messages[i]))
            return i;
    }
    messages.push_back({code, std::string(t)});
    const unsigned c = static_cast<unsigned>(code);
    if (c & ML_ERROR)
        errorFlag = 1;
    if (c & ML_WARNING)
        warningFlag = 1;
    return messages.size() - 1;
}

void MessageList::clear()
{
    messages.clear();
    errorFlag = 0;
    warningFlag = 0;
}

int MessageList::find(int component, int end, int flags) const
{
    if (!(flags & 1) || (end >= 0 && component < 0))
        return 0;
    const unsigned want = static_cast<unsigned>(component + 1);
    for (const Message& m : messages) {
        const unsigned code = static_cast<unsigned>(m.code);
        const unsigned c = errorComponent(code);
        const unsigned e = errorEnd(code);
        if (end < 0 && component >= 0) {
            if (c == 0xFF)
                return 0xFF;
            if (c == want && wholeComponent(e))
                return static_cast<int>(want);
        } else if (end < 0) {
            if (c != 0 && wholeComponent(e))
                return static_cast<int>(c);
        } else if (flags & 4) {
            if (c == want && e == static_cast<unsigned>(end + 1))
                return static_cast<int>(want | (e << 8));
        } else {
            if (c == 0xFF)
                return static_cast<int>((e << 8) | 0xFF);
            if (c == want && (wholeComponent(e) || e == static_cast<unsigned>(end + 1)))
                return static_cast<int>((e << 8) | want);
        }
    }
    return 0;
}

int mlcode_matcherror(unsigned code, int component, int end)
{
    const unsigned c = errorComponent(code);
    const unsigned e = errorEnd(code);
    const unsigned want = static_cast<unsigned>(component + 1);
    if (component >= 0 && end >= 0) {
        if (c == 0xFF || (c == want && (wholeComponent(e) || e == static_cast<unsigned>(end + 1))))
            return static_cast<int>(code & 0x7FFFu);
        return 0;
    }
    if (component >= 0) {
        if (c == 0xFF)
            return 0xFF;
        if (c == want && wholeComponent(e))
            return static_cast<int>(want);
        return 0;
    }
    if (end < 0 && c != 0 && wholeComponent(e))
        return static_cast<int>(c);
    return 0;
}
