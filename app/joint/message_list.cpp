// A joint's validation messages: adding (each (code, text) once), finding and
// clearing them by component and end.
#include "app/joint/message_list.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <string_view>

namespace {

unsigned errorComponent(unsigned code) { return code & 0xFFu; }
// The mask drops bit 15, the ML_ERROR flag. Code 0x8203 gives component byte 3 and end bits 2,
// which is component 2, end 1.
unsigned errorEnd(unsigned code) { return (code >> 8) & 0x7Fu; }
bool wholeComponent(unsigned end) { return end == 0 || end == 0x7F; }

std::size_t contentHash(int code, std::string_view text)
{
    const std::size_t h = std::hash<std::string_view>{}(text);
    // The code goes through unsigned first, so a negative code (bit 31 set) is not sign-extended.
    // Two messages may still share a hash; add compares the contents as well.
    return h ^ (static_cast<std::size_t>(static_cast<unsigned>(code)) * 0x9E3779B97F4A7C15ull);
}

}  // namespace

unsigned long long MessageList::nextGeneration()
{
    // Counting starts at 1 because generation 0 marks a memo that holds no answer yet.
    static std::atomic<unsigned long long> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

// generation_, memo_ and messages are left out on purpose: their default initializers give the
// copy a fresh generation, an empty memo and a reference to its own list_. A defaulted copy would
// bind messages to the other list.
MessageList::MessageList(const MessageList& other)
    : errorFlag(other.errorFlag), warningFlag(other.warningFlag), list_(other.list_),
      firstOfHalf_(other.firstOfHalf_), byContent_(other.byContent_), firstEvery_(other.firstEvery_), firstWhole_(other.firstWhole_)
{
}

MessageList& MessageList::operator=(const MessageList& other)
{
    errorFlag = other.errorFlag;
    warningFlag = other.warningFlag;
    list_ = other.list_;
    firstOfHalf_ = other.firstOfHalf_;
    byContent_ = other.byContent_;
    firstEvery_ = other.firstEvery_;
    firstWhole_ = other.firstWhole_;
    // The new number outdates the memo, which could otherwise match a different list of the same
    // length.
    generation_ = nextGeneration();
    return *this;
}

void MessageList::add(int code, const char* text)
{
    add(code, text, list_.size());
}

std::size_t MessageList::add(int code, const char* text, std::size_t hint)
{
    const std::string_view t = text ? text : "";
    const auto same = [code, t](const Message& m) { return m.code == code && m.text == t; };
    // A stale hint does no harm: it is range-checked and compared, then the hash look-up takes
    // over.
    if (hint < list_.size() && same(list_[hint]))
        return hint;
    // A message is kept once: at most one entry is the same.
    const std::size_t h = contentHash(code, t);
    const auto [from, to] = byContent_.equal_range(h);
    for (auto it = from; it != to; ++it)
        if (same(list_[it->second]))
            return it->second;
    const std::size_t at = list_.size();
    list_.push_back({code, std::string(t)});
    byContent_.emplace(h, at);
    const unsigned c = static_cast<unsigned>(code);
    const unsigned component = errorComponent(c), end = errorEnd(c);
    // emplace leaves an existing key alone, so the entry keeps the earliest position. Component
    // byte 3 with end bits 2 is stored under 3 * 128 + 2 = 386.
    firstOfHalf_.emplace((component << 7) | end, at);
    if (component == 0xFF && firstEvery_ == NONE)
        firstEvery_ = at;
    // Component byte 0 names no component in the error half, as in a code that carries just a
    // warning.
    if (component != 0 && wholeComponent(end) && firstWhole_ == NONE)
        firstWhole_ = at;
    if (c & ML_ERROR)
        errorFlag = 1;
    if (c & ML_WARNING)
        warningFlag = 1;
    return at;
}

void MessageList::clear()
{
    list_.clear();
    firstOfHalf_.clear();
    byContent_.clear();
    generation_ = nextGeneration();
    firstEvery_ = NONE;
    firstWhole_ = NONE;
    errorFlag = 0;
    warningFlag = 0;
}

std::size_t MessageList::firstOf(unsigned component, unsigned end) const
{
    // Larger end bits would spill into the component part of the key and hit another component's
    // entry.
    if (component > 0xFF || end > 0x7F)
        return NONE;
    const auto it = firstOfHalf_.find((component << 7) | end);
    return it == firstOfHalf_.end() ? NONE : it->second;
}

int MessageList::find(int component, int end, int flags) const
{
    FindMemo& m = memo_;
    // The count has to match too, since add lengthens the list without changing the generation.
    if (m.generation == generation_ && m.count == list_.size() && m.component == component && m.end == end &&
        m.flags == flags)
        return m.answer;
    m = {generation_, list_.size(), component, end, flags, findAnew(component, end, flags)};
    return m.answer;
}

// Picks the earliest matching position from the look-ups, then builds the answer from that
// message's code. Bit 0 of flags must be set, and an end without a component answers 0.
int MessageList::findAnew(int component, int end, int flags) const
{
    if (!(flags & 1) || (end >= 0 && component < 0))
        return 0;
    // The first message that answers; which of them it is, and so the
    // answer, is read from the message as a walk over the list would.
    const unsigned want = static_cast<unsigned>(component + 1);
    const unsigned atEnd = static_cast<unsigned>(end + 1);
    std::size_t first = NONE;
    // NONE is the largest size_t, so std::min passes over absent entries and yields NONE when all
    // are absent.
    if (end < 0 && component >= 0)
        first = std::min({firstEvery_, firstOf(want, 0), firstOf(want, 0x7F)});
    else if (end < 0)
        first = firstWhole_;
    else if (flags & 4)
        first = firstOf(want, atEnd);
    else
        first = std::min({firstEvery_, firstOf(want, 0), firstOf(want, 0x7F), firstOf(want, atEnd)});
    if (first == NONE)
        return 0;
    const unsigned code = static_cast<unsigned>(list_[first].code);
    const unsigned c = errorComponent(code);
    const unsigned e = errorEnd(code);
    if (end < 0 && component >= 0)
        return c == 0xFF ? 0xFF : static_cast<int>(want);
    if (end < 0)
        return static_cast<int>(c);
    if (flags & 4)
        return static_cast<int>(want | (e << 8));
    // With 0x8203 listed first, find(2, 1, 1) looks for component byte 3 and end bits 2 and
    // returns 0x203. A message for every component keeps 0xFF in the low byte instead.
    return static_cast<int>((e << 8) | (c == 0xFF ? 0xFFu : want));
}

// Applies find's matching rules to a single code, without testing the ML_ERROR bit. A negative end
// asks about the whole component, so 0x8203 matches (2, 1) with 0x203 but gives 0 for (2, -1).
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
    // With neither component nor end given, the answer is the component byte of a whole-component
    // error.
    if (end < 0 && c != 0 && wholeComponent(e))
        return static_cast<int>(c);
    return 0;
}
