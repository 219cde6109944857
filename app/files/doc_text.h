// The program's text files on disk: lines end in CR LF when written, and a
// read joins the lines without separator whether they end in CR LF or LF.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Far beyond any joint, project or settings file the program writes; a
// larger file is not one of them and is not read into memory.
inline constexpr std::size_t DOC_TEXT_MAX = 16u * 1024 * 1024;

enum DocTextRead : int {
    DOC_TEXT_OK = 0,
    DOC_TEXT_CANNOT_OPEN = 1,
    DOC_TEXT_TOO_LARGE = 2,
};

// Every line feed of text as CR LF.
std::string with_crlf_lines(std::string_view text);
// The lines of text joined: each line feed and a CR just before it dropped.
std::string joined_lines(std::string_view text);
// Reads the file at path into text as joined_lines does. Only a regular file
// is read: a folder, a FIFO or a device cannot be opened, at once.
int read_doc_text(const char* path, std::string& text);
