// Finding damage in a joint or project file before any joint is made from it.
#include "app/files/docfile_damage.h"

#include "app/files/doc_text.h"
#include "app/files/xml_element.h"

namespace {

bool blank(std::string_view text)
{
    return text.find_first_not_of(" \t\r") == std::string_view::npos;
}

std::string startTag(const std::string& name)
{
    return "<" + name + ">";
}

// Offsets below are into the joined text the root was parsed from.
struct Walk {
    std::string_view raw;
    std::optional<DocfileDamage> found;

    void note(std::size_t at, std::string what)
    {
        if (!found)
            found = DocfileDamage{line_of_joined_offset(raw, at), std::move(what)};
    }

    // The children of element, whose content begins at contentAt; with
    // inner set each joint child's children are walked too.
    void children(const XmlElement& element, std::size_t contentAt, bool inner)
    {
        const std::string_view content(element.content);
        std::size_t previousEnd = 0;
        for (int i = 0; !found; ++i) {
            const auto text = element.child(i);
            if (!text)
                break;
            const std::size_t start = static_cast<std::size_t>(text->data() - content.data());
            if (!blank(content.substr(previousEnd, start - previousEnd)))
                return note(contentAt + previousEnd, "text stands where an element should begin");
            const XmlElement child(*text);
            if (child.tagName.empty() || text->size() < 2 || (*text)[1] == '/')
                return note(contentAt + start, "text stands where an element should begin");
            // Inside first: a file cut in a joint's parameter is told there.
            if (inner && child.tagName == "joint")
                children(child, contentAt + start + child.contentStart, false);
            if (!child.closed)
                return note(contentAt + start, startTag(child.tagName) + " has no end tag");
            previousEnd = start + child.contentStart + child.content.size() + child.tagName.size() + 3;
        }
        if (!found && previousEnd < content.size() && !blank(content.substr(previousEnd)))
            note(contentAt + previousEnd, "text stands where an element should begin");
    }
};

}  // namespace

std::optional<DocfileDamage> find_docfile_damage(const XmlElement& root, std::string_view raw)
{
    Walk walk{raw, std::nullopt};
    walk.children(root, root.contentStart, true);
    if (!walk.found && !root.closed)
        walk.note(std::string_view::npos, "the file ends before </" + root.tagName + ">");
    return walk.found;
}

bool root_tag_cut_off(std::string_view joined)
{
    for (std::string_view root : {"<tubrix", "<korvadex"}) {
        if (!joined.starts_with(root))
            continue;
        const std::string_view rest = joined.substr(root.size());
        if ((rest.empty() || rest[0] == ' ' || rest[0] == '\t') && rest.find('>') == std::string_view::npos)
            return true;
    }
    return false;
}
