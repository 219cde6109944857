// libFuzzer target for the file reader: walks an arbitrary text, as it is and
// with its lines joined, the way the joint, project and settings readers do,
// three levels deep, and checks that every piece handed out lies inside the
// text it came from.
#include "app/files/doc_text.h"
#include "app/files/xml_element.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

void check(bool ok)
{
    if (!ok)
        std::abort();
}

void walk(const XmlElement& element, int depth)
{
    char buffer[60];
    XmlElement copy = element;
    for (const char* name : {"class", "version", "numjoints", "settings", ""}) {
        if (copy.attr(name))
            check(copy.valueCursor <= copy.attributes.size());
        check(std::strlen(copy.attrValue(buffer, sizeof buffer)) < sizeof buffer);
    }
    copy.find("joint");
    if (depth == 3)
        return;
    for (int i = 0; i < 100; ++i) {
        auto text = element.child(i);
        if (!text)
            break;
        check(!text->empty() && text->front() == '<');
        check(text->data() >= element.content.data() &&
              text->data() + text->size() == element.content.data() + element.content.size());
        XmlElement child(*text);
        check(child.content.size() <= text->size());
        walk(child, depth + 1);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    XmlElement root(text);
    check(root.content.size() <= size && root.attributes.size() <= size);
    walk(root, 0);
    // As the file readers see it: lines joined.
    const std::string joined = joined_lines(text);
    check(joined.size() <= size);
    walk(XmlElement(joined), 0);
    return 0;
}
