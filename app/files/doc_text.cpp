#include "app/files/doc_text.h"

#include <cerrno>
#include <cstdint>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

std::size_t line_of_joined_offset(std::string_view raw, std::size_t joined)
{
    std::size_t line = 1, at = 0;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        const char c = raw[i];
        if (c == '\n') {
            ++line;
            continue;
        }
        if (c == '\r' && i + 1 < raw.size() && raw[i + 1] == '\n')
            continue;
        if (at++ == joined)
            return line;
    }
    // Past the last character: the last line that has one, not an empty
    // line after the final line feed.
    return !raw.empty() && raw.back() == '\n' && line > 1 ? line - 1 : line;
}

int read_doc_text(const char* path, std::string& text, std::string* rawOut, int* error)
{
    text.clear();
    if (rawOut)
        rawOut->clear();
    if (error)
        *error = 0;
    if (!path || !*path)
        return DOC_TEXT_CANNOT_OPEN;
    // Only a regular file is a document. Opening without waiting keeps a
    // FIFO from blocking until a writer comes; the type is then checked on
    // what was opened, so nothing can be swapped in between.
    const int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        if (error)
            *error = errno;
        return DOC_TEXT_CANNOT_OPEN;
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        if (error)
            *error = errno;
        ::close(fd);
        return DOC_TEXT_CANNOT_OPEN;
    }
    if (!S_ISREG(status.st_mode)) {
        ::close(fd);
        return DOC_TEXT_NOT_A_FILE;
    }
    if (static_cast<std::uintmax_t>(status.st_size) > DOC_TEXT_MAX) {
        ::close(fd);
        return DOC_TEXT_TOO_LARGE;
    }
    std::string raw;
    raw.reserve(static_cast<std::size_t>(status.st_size));
    char chunk[65536];
    int result = DOC_TEXT_OK;
    for (;;) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            if (error)
                *error = errno;
            result = DOC_TEXT_CANNOT_OPEN;
            break;
        }
        if (got == 0)
            break;
        raw.append(chunk, static_cast<std::size_t>(got));
        if (raw.size() > DOC_TEXT_MAX) {  // it grew while being read
            result = DOC_TEXT_TOO_LARGE;
            break;
        }
    }
    ::close(fd);
    if (result == DOC_TEXT_OK) {
        text = joined_lines(raw);
        if (rawOut)
            *rawOut = std::move(raw);
    }
    return result;
}
