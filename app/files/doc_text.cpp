#include "app/files/doc_text.h"

#include <filesystem>
#include <fstream>
#include <system_error>

std::string with_crlf_lines(std::string_view text)
{
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (char c : text) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

std::string joined_lines(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\n' || (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n'))
            continue;
        out += c;
    }
    return out;
}

int read_doc_text(const char* path, std::string& text)
{
    text.clear();
    if (!path || !*path)
        return DOC_TEXT_CANNOT_OPEN;
    std::error_code error;
    if (std::filesystem::is_directory(path, error))
        return DOC_TEXT_CANNOT_OPEN;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return DOC_TEXT_CANNOT_OPEN;
    std::string raw;
    char chunk[65536];
    while (in) {
        in.read(chunk, sizeof chunk);
        raw.append(chunk, static_cast<std::size_t>(in.gcount()));
        if (raw.size() > DOC_TEXT_MAX)
            return DOC_TEXT_TOO_LARGE;
    }
    if (in.bad())
        return DOC_TEXT_CANNOT_OPEN;
    text = joined_lines(raw);
    return DOC_TEXT_OK;
}
