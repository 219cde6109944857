/*
 * Keeps a combo box's entries in a vector beside one selected index, and shifts that index as
 * entries come and go so that it stays on the same entry, or drops to npos when that entry is
 * removed. Adding works out a position and leaves the insertion to insert. Both searches share one
 * circular scan and differ only in the match they hand to it.
 */
#include "platform/controls/combo_list_model.h"

#include <QString>

namespace tubrix_platform {

int compareIgnoringCase(const std::string& a, const std::string& b)
{
    return QString::fromStdString(a).compare(QString::fromStdString(b), Qt::CaseInsensitive);
}

bool startsWithIgnoringCase(const std::string& text, const std::string& prefix)
{
    return QString::fromStdString(text).startsWith(QString::fromStdString(prefix), Qt::CaseInsensitive);
}

int ComboListModel::add(const std::string& text)
{
    if (!sorted_)
        return insert(npos, text);
    int index = 0;
    // Stops at the first greater entry, so adding "B" to "b", "D" passes the equal "b" and gives
    // 1.
    while (index < count() && compareIgnoringCase(entries_[static_cast<std::size_t>(index)], text) <= 0)
        ++index;
    return insert(index, text);
}

int ComboListModel::insert(int index, const std::string& text)
{
    if (index == npos)
        index = count();
    if (index < 0 || index > count())
        return npos;
    entries_.insert(entries_.begin() + index, text);
    // An entry put in at or before the selected one pushes it down: selection 2 becomes 3 after an
    // insertion at 2.
    if (selection_ != npos && index <= selection_)
        ++selection_;
    return index;
}

int ComboListModel::remove(int index)
{
    if (!valid(index))
        return npos;
    entries_.erase(entries_.begin() + index);
    if (selection_ == index)
        selection_ = npos;
    else if (selection_ > index)
        --selection_;
    return count();
}

void ComboListModel::clear()
{
    entries_.clear();
    selection_ = npos;
}

int ComboListModel::select(int index)
{
    selection_ = valid(index) ? index : npos;
    return selection_;
}

template <typename Match>
int ComboListModel::findFrom(int start, Match matches) const
{
    const int n = count();
    if (n == 0)
        return npos;
    // With three entries and start 2, first is 3 and the modulo visits 0, 1, 2: the start entry
    // comes last.
    int first = valid(start) ? start + 1 : 0;
    for (int step = 0; step < n; ++step) {
        int index = (first + step) % n;
        if (matches(entries_[static_cast<std::size_t>(index)]))
            return index;
    }
    return npos;
}

int ComboListModel::findPrefix(int start, const std::string& prefix) const
{
    return findFrom(start, [&](const std::string& entry) { return startsWithIgnoringCase(entry, prefix); });
}

int ComboListModel::findExact(int start, const std::string& text) const
{
    return findFrom(start, [&](const std::string& entry) { return compareIgnoringCase(entry, text) == 0; });
}

}  // namespace tubrix_platform
