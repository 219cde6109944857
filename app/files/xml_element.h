// The reader of the program's own joint, project and settings files. It is
// no general XML parser: it finds a start tag, its double-quoted attributes,
// its content and its child elements by plain substring search, unescapes and
// trims nothing, and never fails: a missing piece reads as an empty text,
// false or no child, and the callers decide what that means.
//
// Each element keeps its own copies of its tag name, attribute text and
// content; children are located inside the content and built as elements of
// their own, one at a time.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class XmlElement {
public:
    // Parses the element that starts at text[0]. The text runs on to its end
    // (or to a NUL byte, which ends it), normally beyond the element's own
    // end tag.
    explicit XmlElement(std::string_view text);

    void parse(std::string_view text);
    // Takes the tag name after a leading "<"; without one the name stays as
    // it was. Returns the length of the name.
    int readTagName(std::string_view text);

    // Looks for name="..." in the attribute text; on success valueCursor
    // marks the value's first character.
    bool attr(std::string_view name);
    // The value attr found, cut to capacity - 1 characters, in buffer; a
    // constant empty text (buffer untouched) when there is none.
    const char* attrValue(char* buffer, std::size_t capacity) const;

    // The text from the "<" of child n (0-based) to the end of the content;
    // nothing when there are not that many children.
    std::optional<std::string_view> child(int n) const;
    // The text from the first start tag "<name " in the content on; with an
    // empty name the whole content.
    std::optional<std::string_view> find(std::string_view name) const;

    static constexpr std::size_t NO_VALUE = std::string::npos;

    std::size_t valueCursor = NO_VALUE;  // index into attributes
    // Where the content began in the parsed text, and whether the element's
    // end tag was found there (without it the content runs to the text's end).
    std::size_t contentStart = 0;
    bool closed = false;
    std::string tagName;
    std::string attributes;
    std::string content;

private:
    // Starts of the children found so far; child(n) only ever scans past the
    // last of them, so walking every child stays linear in the content.
    mutable std::vector<std::size_t> childStarts_;
    mutable bool childrenEnded_ = false;
    bool scanNextChild() const;
};
