// A joint's validation messages: (code, text) pairs in insertion order. The
// low half of a code names the component and end of an error, the high half
// those of a warning (each: component + 1, 0xFF every component; end + 1, 0
// or 0x7F the whole component).
#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

inline constexpr unsigned ML_ERROR = 0x8000u;
inline constexpr unsigned ML_WARNING = 0x80000000u;
// An error, or a warning, for every component.
inline constexpr int ML_ERROR_ALL = 0xFFFF;
inline constexpr unsigned ML_WARNING_ALL = 0xFFFF0000u;

struct Message {
    int code = 0;
    std::string text;
};

class MessageList {
public:
    MessageList() = default;
    MessageList(const MessageList& other);
    MessageList& operator=(const MessageList& other);

    int errorFlag = 0;
    int warningFlag = 0;
    // In insertion order; changed only by add and clear, which keep the
    // look-ups of find in step with it.
    const std::vector<Message>& messages = list_;

    // Kept once per code and text; bit 15 sets errorFlag, bit 31 warningFlag.
    void add(int code, const char* text);
    // The same for a caller that posts one message again and again: hint is
    // where the message stood when last posted (looked at first, believed
    // only when that very message is there); returns where it stands now.
    std::size_t add(int code, const char* text, std::size_t hint);
    void clear();
    // Changes whenever messages may have gone (a list made, cleared or
    // assigned), and is never the same for two lists: while it stays, the
    // list has only grown, and every message stands where it stood.
    unsigned long long generation() const { return generation_; }
    // Error-half search; flags bit 2 asks for the exact end.
    int find(int component, int end, int flags) const;
    // flag(1) the error flag; a which with bit 1 set the warning flag.
    int flag(int which) const;

private:
    std::vector<Message> list_;
    // Where find's answers lie: the first message of each error half
    // (component byte << 7 | end bits), the first naming every component,
    // the first naming a whole component. A sweep asks find at every point,
    // with thousands of messages listed for a node of many branches.
    std::unordered_map<unsigned, std::size_t> firstOfHalf_;
    // Every message by a hash of its code and text: add finds a message
    // posted before without walking the list.
    std::unordered_multimap<std::size_t, std::size_t> byContent_;
    unsigned long long generation_ = nextGeneration();
    static unsigned long long nextGeneration();
    std::size_t firstEvery_ = NONE;
    std::size_t firstWhole_ = NONE;
    static constexpr std::size_t NONE = static_cast<std::size_t>(-1);
    std::size_t firstOf(unsigned component, unsigned end) const;
    // find's last question and answer, good while the generation and the
    // count stand: a list that has only grown by nothing answers alike.
    // (A sweep asks the same at every point; lists are read on one thread.)
    struct FindMemo {
        unsigned long long generation = 0;  // no list's
        std::size_t count = 0;
        int component = 0, end = 0, flags = 0;
        int answer = 0;
    };
    mutable FindMemo memo_;
    int findAnew(int component, int end, int flags) const;
};

// Non-zero when the error half of code covers (component, end).
int mlcode_matcherror(unsigned code, int component, int end);

// The warning half of the list: flag(which) gives errorFlag when bit 1 of
// which is clear, else warningFlag; has is 1 when an entry of the
// component's warning half (or of every component) has exactly that text.
int messagelist_flag(const MessageList& list, int which);
int messagelist_has(const MessageList& list, int component, const char* text);
// Non-zero when the warning half of code covers (component, end); results
// in the warning bits.
int mlcode_matchwarning(int code, int component, int end);
