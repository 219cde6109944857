#include "app/joint/message_list.h"

namespace {

unsigned errorComponent(unsigned code) { return code & 0xFFu; }
unsigned errorEnd(unsigned code) { return (code >> 8) & 0x7Fu; }
bool wholeComponent(unsigned end) { return end == 0 || end == 0x7F; }

}  // namespace

std::string MessageList::key(int code, const std::string& text)
{
    std::string k(reinterpret_cast<const char*>(&code), sizeof code);
    k += text;
    return k;
}

void MessageList::catchUp()
{
    // Shortened, or its last indexed entry replaced (shortened, then added to).
    if (messages.size() < indexed_ ||
        (indexed_ > 0 && key(messages[indexed_ - 1].code, messages[indexed_ - 1].text) != lastKey_)) {
        index_.clear();
        indexed_ = 0;
    }
    for (; indexed_ < messages.size(); ++indexed_) {
        lastKey_ = key(messages[indexed_].code, messages[indexed_].text);
        index_.emplace(lastKey_, indexed_);
    }
}

void MessageList::add(int code, const char* text)
{
    const std::string t = text ? text : "";
    catchUp();
    const std::string k = key(code, t);
    const auto it = index_.find(k);
    if (it != index_.end()) {
        const Message& m = messages[it->second];
        if (m.code == code && m.text == t)
            return;
        // Rewritten from outside: look again from scratch.
        index_.clear();
        indexed_ = 0;
        catchUp();
        if (index_.count(k))
            return;
    }
    index_.emplace(k, messages.size());
    ++indexed_;
    lastKey_ = k;
    messages.push_back({code, t});
    const unsigned c = static_cast<unsigned>(code);
    if (c & ML_ERROR)
        errorFlag = 1;
    if (c & ML_WARNING)
        warningFlag = 1;
}

void MessageList::clear()
{
    messages.clear();
    index_.clear();
    indexed_ = 0;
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
