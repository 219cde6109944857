// The settings file's writer and reader. The header carries the product
// code that start-up fills in.
#include "shell/settings_file.h"

#include "app/files/doc_text.h"
#include "app/files/file_replace.h"
#include "app/files/xml_element.h"
#include "app/settings/settings.h"
#include "shell/startup.h"

#include <cstring>
#include <string>

namespace {

constexpr int ROOT_CHILDREN_LOOKED_AT = 3;
// Transient state of a running print; a file that names it must not freeze
// the previews.
constexpr const char* TRANSIENT_KEY = "DOINGPRINTNOW";

}  // namespace

int settings_write(const char* path)
{
    std::string text = "<tubrix version=\"1.0\" settings=\"";
    text += productCode;
    text += "\">\n<settings>\n";
    for (const auto& [key, param] : settings) {
        // The same test decides which settings the Options dialog handles, so the file holds just
        // the settings shown there.
        if (param->flags & PF_HIDDEN)
            continue;
        text += "  <";
        text += key;
        text += ">";
        text += param->value;
        text += "</";
        text += key;
        text += ">\n";
    }
    text += "</settings>\n</tubrix>\n";
    // The text is built with bare line feeds and converted here in one go. Any failure code
    // becomes 1.
    return write_file_replacing(path, with_crlf_lines(text)) == 0 ? 0 : 1;
}

// The file is read and its root checked before the first setting is touched, so a refused file
// leaves the map as it was.
int settings_read(const char* path)
{
    std::string text;
    switch (read_doc_text(path, text)) {
    case DOC_TEXT_OK: break;
    // A file over the reader's size limit is reported like one of another product, not as one that
    // cannot be opened.
    case DOC_TEXT_TOO_LARGE: return SETTINGS_NOT_PRODUCT;
    default: return SETTINGS_CANNOT_OPEN;
    }
    const XmlElement root(text);
    // Both root names are accepted here, while settings_write produces only "tubrix".
    if (root.tagName != "tubrix" && root.tagName != "korvadex")
        return SETTINGS_NOT_PRODUCT;
    for (int n = 0; n < ROOT_CHILDREN_LOOKED_AT; ++n) {
        const auto childText = root.child(n);
        if (!childText)
            break;
        const XmlElement block(*childText);
        if (block.tagName != "settings")
            continue;
        // There is no limit on entries: the loop ends at the first index without a child. Entries
        // are applied in file order, so a key that occurs twice is set twice.
        for (int k = 0;; ++k) {
            const auto entryText = block.child(k);
            if (!entryText)
                break;
            const XmlElement entry(*entryText);
            if (entry.tagName == TRANSIENT_KEY)
                continue;
            if (Param* setting = settings.get(entry.tagName.c_str()))
                setting->set(entry.content.c_str(), 0);
        }
    }
    return SETTINGS_READ;
}
