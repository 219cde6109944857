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
    DOC_TEXT_NOT_A_FILE = 3,  // a folder, a FIFO, a device or a socket
};

// Every line feed of text as CR LF.
std::string with_crlf_lines(std::string_view text);
// The lines of text joined: each line feed and a CR just before it dropped.
std::string joined_lines(std::string_view text);
// Reads the file at path into text as joined_lines does. Only a regular file
// is read: a folder, a FIFO or a device is refused at once. With raw given,
// it receives the bytes as they are on disk (for telling lines apart), and
// error the errno of an open or read that failed.
int read_doc_text(const char* path, std::string& text, std::string* raw = nullptr, int* error = nullptr);
// The line (from 1) of the raw text that holds the character at offset
// `joined` of its joined_lines text; the last line for an offset at or
// beyond the end.
std::size_t line_of_joined_offset(std::string_view raw, std::size_t joined);
