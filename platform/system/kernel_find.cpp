// FindFirstFileA/FindNextFileA: the whole folder is read at the first call,
// filtered by the pattern and sorted, so the order never depends on the file
// system.
#include "platform/win_kernel.h"
#include "platform/system/internal_kernel_handles.h"
#include "platform/system/internal_shell_text.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

using namespace tubrix_platform;

namespace {
// A name with the status stat gave for it, so a symbolic link shows the type and size of its
// target.
struct Found {
    std::string name;
    struct stat info;
};

// A snapshot of the matching entries; next is the index of the one FindNextFileA hands out, and
// files made later do not appear.
struct Search : shellarea::KernelObject {
    std::vector<Found> entries;
    std::size_t next = 0;
};

bool sameLetter(char a, char b)
{
    // tolower is defined only for unsigned char values and EOF, so a byte above 127 must not reach
    // it as a negative char.
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
}

// '*' any run, '?' one character, letters compared without regard to case.
bool matches(const char* pattern, const char* name)
{
    // The last star seen and the place in the name where its run currently ends; this is all the
    // backtracking needs.
    const char* starPattern = nullptr;
    const char* starName = nullptr;
    while (*name) {
        if (*pattern == '*') {
            // The star first stands for nothing; the mismatch branch below lengthens its run when
            // needed.
            starPattern = ++pattern;
            starName = name;
        } else if (*pattern == '?' || (*pattern && sameLetter(*pattern, *name))) {
            ++pattern;
            ++name;
        } else if (starPattern) {
            // Lets the star take one more character and tries the rest again. For "*.txt" and
            // "a.b.txt" the first dot matches, 'b' fails against 't', and the retries move on to
            // the second dot, where ".txt" fits to the end.
            pattern = starPattern;
            name = ++starName;
        } else {
            return false;
        }
    }
    // Stars left over match nothing, so "a*" accepts "a".
    while (*pattern == '*')
        ++pattern;
    return *pattern == '\0';
}

void fill(const Found& found, WIN32_FIND_DATAA* data)
{
    // Fields not set below read as zero instead of what the caller's buffer held.
    std::memset(data, 0, sizeof *data);
    data->dwFileAttributes = S_ISDIR(found.info.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_NORMAL;
    // Replaces the normal attribute rather than adding to it; only the owner's write bit counts,
    // and folders are never marked read-only.
    if (!S_ISDIR(found.info.st_mode) && (found.info.st_mode & S_IWUSR) == 0)
        data->dwFileAttributes = FILE_ATTRIBUTE_READONLY;
    // A file of 5 GiB (0x140000000 bytes) gives high 1 and low 0x40000000.
    auto size = static_cast<std::uint64_t>(found.info.st_size);
    data->nFileSizeLow = static_cast<DWORD>(size & 0xFFFFFFFFu);
    data->nFileSizeHigh = static_cast<DWORD>(size >> 32);
    shellarea::copyToBuffer(found.name, data->cFileName, sizeof data->cFileName);
}
}  // namespace

HANDLE FindFirstFileA(LPCSTR pattern, WIN32_FIND_DATAA* data)
{
    std::string native = shellarea::nativePath(pattern);
    if (native.empty() || !data) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    std::size_t slash = native.rfind('/');
    std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : native.substr(0, slash));
    std::string namePattern = slash == std::string::npos ? native : native.substr(slash + 1);

    DIR* dir = opendir(folder.c_str());
    if (!dir) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    auto search = std::make_unique<Search>();
    while (dirent* entry = readdir(dir)) {
        // Left out before matching, so "*" in an empty folder finds no file.
        if (!std::strcmp(entry->d_name, ".") || !std::strcmp(entry->d_name, ".."))
            continue;
        if (!matches(namePattern.c_str(), entry->d_name))
            continue;
        Found found{entry->d_name, {}};
        // An entry that vanished since it was listed, or a link whose target is missing, is
        // skipped without failing the search.
        if (stat((folder + '/' + found.name).c_str(), &found.info) != 0)
            continue;
        search->entries.push_back(std::move(found));
    }
    closedir(dir);
    if (search->entries.empty()) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    // Names compare byte by byte, so "B" comes before "a" although matching ignores case.
    std::sort(search->entries.begin(), search->entries.end(),
              [](const Found& a, const Found& b) { return a.name < b.name; });
    fill(search->entries[0], data);
    // Entry 0 has just been returned with the handle, so the next call continues at 1.
    search->next = 1;
    return shellarea::addKernelObject(std::move(search));
}

BOOL FindNextFileA(HANDLE handle, WIN32_FIND_DATAA* data)
{
    auto* search = shellarea::kernelObject<Search>(handle);
    if (!search || !data) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    // The search stays in the table after its last entry; FindClose is still needed to free it.
    if (search->next >= search->entries.size()) {
        SetLastError(ERROR_NO_MORE_FILES);
        return FALSE;
    }
    fill(search->entries[search->next++], data);
    return TRUE;
}

BOOL FindClose(HANDLE handle)
{
    // The type is checked before removal, so a handle of an open file is refused here and stays
    // open.
    if (!shellarea::kernelObject<Search>(handle)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return shellarea::removeKernelObject(handle) ? TRUE : FALSE;
}
