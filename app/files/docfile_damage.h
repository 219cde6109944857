// Damage in a joint or project file: what a file cut short, or with bytes
// changed in its tags, looks like to the file reader. The reader itself is
// lenient (a missing end tag makes an element run to the end), so a
// damaged file would open with some values silently left at their
// defaults; this check finds that first.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

class XmlElement;

struct DocfileDamage {
    std::size_t line;  // from 1, in the file as it is on disk
    std::string what;  // "<MainThick> has no end tag"
};

// The first damage of a product file's root element in reading order: an
// element of the root, of a joint element or the root itself without its
// end tag, or text that is neither blank nor an element between them. root
// was parsed from the joined text of raw. Nothing for a whole file.
std::optional<DocfileDamage> find_docfile_damage(const XmlElement& root, std::string_view raw);

// Whether a joined text that is not a product file is one cut off inside
// its root start tag ("<tubrix versi").
bool root_tag_cut_off(std::string_view joined);
