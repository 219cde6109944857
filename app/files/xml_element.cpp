#include "app/files/xml_element.h"

#include <algorithm>

namespace {

// Characters that end a tag name: blank, ">", "<", "/" and tab; and the NUL
// that ends the text.
constexpr std::string_view TAG_NAME_DELIMITERS(" ></\t\0", 6);

// The text ends at its first NUL, as a C string of it would. No part of the
// reader scans the text for it up front: each search is checked for a NUL in
// the stretch it covered only, so reading every child of a large text stays
// linear in the text.
bool nul_within(std::string_view text, std::size_t from, std::size_t to)
{
    return text.substr(from, to - from).find('\0') != std::string_view::npos;
}

// The position of the first `c` before the text's end, or npos.
std::size_t find_before_end(std::string_view text, char c)
{
    const char both[2] = {c, '\0'};
    const auto at = text.find_first_of(std::string_view(both, 2));
    return at == std::string_view::npos || text[at] == '\0' ? std::string_view::npos : at;
}

// The text from `from` up to its end.
std::string_view rest_of(std::string_view text, std::size_t from)
{
    const auto tail = text.substr(from);
    return tail.substr(0, tail.find('\0'));
}

std::string end_tag_of(std::string_view name)
{
    std::string tag = "</";
    tag += name;
    tag += '>';
    return tag;
}

// The name after the "<" at text[at], up to its first delimiter.
std::string_view name_after(std::string_view text, std::size_t at)
{
    const auto start = at + 1;
    const auto stop = text.find_first_of(TAG_NAME_DELIMITERS, start);
    return text.substr(start, (stop == std::string_view::npos ? text.size() : stop) - start);
}

}  // namespace

XmlElement::XmlElement(std::string_view text)
{
    parse(text);
}

int XmlElement::readTagName(std::string_view text)
{
    if (!text.empty() && text[0] == '<')
        tagName = name_after(text, 0);
    return static_cast<int>(tagName.size());
}

void XmlElement::parse(std::string_view text)
{
    childStarts_.clear();
    childrenEnded_ = false;
    valueCursor = NO_VALUE;
    contentStart = 0;
    closed = false;

    const auto n = static_cast<std::size_t>(readTagName(text));
    const auto gt = find_before_end(text, '>');
    if (gt == std::string_view::npos) {
        tagName.clear();
        attributes.clear();
        content.clear();
        return;
    }
    // "<", the name and one separator come before the attributes.
    attributes = gt < n + 2 ? std::string() : std::string(text.substr(n + 2, gt - (n + 2)));

    // The first end tag of this name closes the element. Elements of one name
    // are never nested in the program's files, so depth is not counted: an
    // opening of the same name before it cannot move it, because the search
    // always resumes before the end tag already found.
    const std::string endTag = end_tag_of(tagName);
    auto close = text.find(endTag, gt);
    if (close != std::string_view::npos && nul_within(text, gt, close + endTag.size()))
        close = std::string_view::npos;  // it lies beyond the text's end
    contentStart = gt + 1;
    closed = close != std::string_view::npos;
    content = close == std::string_view::npos ? std::string(rest_of(text, contentStart))
                                               : std::string(text.substr(contentStart, close - contentStart));
}

bool XmlElement::attr(std::string_view name)
{
    std::string pattern = " ";
    pattern += name;
    pattern += "=\"";
    const auto found = attributes.find(pattern);
    if (found != std::string::npos) {
        valueCursor = found + pattern.size();
        return true;
    }
    // The first attribute has no blank in front of it.
    if (std::string_view(attributes).starts_with(std::string_view(pattern).substr(1))) {
        valueCursor = name.size() + 2;
        return true;
    }
    valueCursor = NO_VALUE;
    return false;
}

const char* XmlElement::attrValue(char* buffer, std::size_t capacity) const
{
    if (valueCursor == NO_VALUE || valueCursor > attributes.size() || !buffer || capacity == 0)
        return "";
    const auto quote = attributes.find('"', valueCursor);
    if (quote == std::string::npos)
        return "";
    const auto length = std::min(quote - valueCursor, capacity - 1);
    attributes.copy(buffer, length, valueCursor);
    buffer[length] = '\0';
    return buffer;
}

bool XmlElement::scanNextChild() const
{
    if (childrenEnded_)
        return false;
    std::size_t cursor = 0;
    if (!childStarts_.empty()) {
        // Step over the last child found: its name, its start tag's ">", and
        // its end tag.
        const std::string_view text(content);
        const auto p = childStarts_.back();
        const auto name = name_after(text, p);
        const auto gt = text.find('>', p + 1);
        const auto close = gt == std::string_view::npos ? gt : text.find(end_tag_of(name), gt);
        if (close == std::string_view::npos) {
            childrenEnded_ = true;
            return false;
        }
        cursor = close + name.size() + 3;
    }
    const auto next = content.find('<', cursor);
    if (next == std::string::npos) {
        childrenEnded_ = true;
        return false;
    }
    childStarts_.push_back(next);
    return true;
}

std::optional<std::string_view> XmlElement::child(int n) const
{
    if (n < 0)
        return std::nullopt;
    const auto wanted = static_cast<std::size_t>(n);
    while (childStarts_.size() <= wanted)
        if (!scanNextChild())
            return std::nullopt;
    return std::string_view(content).substr(childStarts_[wanted]);
}

std::optional<std::string_view> XmlElement::find(std::string_view name) const
{
    if (name.empty())
        return std::string_view(content);
    std::string pattern = "<";
    pattern += name;
    pattern += ' ';
    const auto found = content.find(pattern);
    if (found == std::string::npos)
        return std::nullopt;
    return std::string_view(content).substr(found);
}
