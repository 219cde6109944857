// The list of a combo box as plain data: entries, the selection and the
// search rules of the CB_* messages. The combo box adapter keeps its Qt
// widget in step with this model; the rules live here so they can be
// checked without a window.
#pragma once

#include <string>
#include <vector>

namespace tubrix_platform {

class ComboListModel {
public:
    static constexpr int npos = -1;  // CB_ERR: no entry

    explicit ComboListModel(bool sorted = false) : sorted_(sorted) {}

    int count() const { return static_cast<int>(entries_.size()); }
    int selection() const { return selection_; }
    bool valid(int index) const { return index >= 0 && index < count(); }
    const std::string& entry(int index) const { return entries_.at(static_cast<std::size_t>(index)); }
    const std::vector<std::string>& entries() const { return entries_; }

    // CB_ADDSTRING: in case-insensitive order when sorted (after entries
    // that compare equal), else at the end. Returns the new index.
    int add(const std::string& text);
    // CB_INSERTSTRING: at `index`, or at the end for -1, never sorted.
    // Returns the new index, or npos when `index` lies past the end.
    int insert(int index, const std::string& text);
    // CB_DELETESTRING: returns the remaining count, or npos.
    int remove(int index);
    // CB_RESETCONTENT.
    void clear();
    // CB_SETCURSEL: an index out of range clears the selection and gives npos.
    int select(int index);

    // First entry after `start` (-1: from the top) that begins with `prefix`
    // (CB_FINDSTRING) or equals `text` (CB_FINDSTRINGEXACT), ignoring case
    // and wrapping past the end; every entry is looked at once at most.
    int findPrefix(int start, const std::string& prefix) const;
    int findExact(int start, const std::string& text) const;

private:
    template <typename Match>
    int findFrom(int start, Match matches) const;

    bool sorted_;
    std::vector<std::string> entries_;
    int selection_ = npos;
};

// Case-insensitive comparisons of UTF-8 texts, as the list sorts and searches.
int compareIgnoringCase(const std::string& a, const std::string& b);
bool startsWithIgnoringCase(const std::string& text, const std::string& prefix);

}  // namespace tubrix_platform
