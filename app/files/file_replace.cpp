#include "app/files/file_replace.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// A link is followed, so the file it names is replaced and the link stays.
fs::path final_target(const fs::path& path)
{
    std::error_code error;
    if (!fs::is_symlink(path, error))
        return path;
    const fs::path resolved = fs::weakly_canonical(path, error);
    return error ? path : resolved;
}

// A name beside target that no file has yet.
fs::path unused_temporary_beside(const fs::path& target)
{
    static unsigned counter = 0;
    for (;;) {
        fs::path candidate = target;
        candidate += ".saving" + std::to_string(++counter);
        std::error_code error;
        if (!fs::exists(fs::symlink_status(candidate, error)))
            return candidate;
    }
}

bool write_all(const fs::path& path, std::string_view bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out)
        return false;
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    return !out.fail();
}

}  // namespace

int write_file_replacing(const char* path, std::string_view bytes)
{
    if (!path || !*path)
        return 1;
    const fs::path target = final_target(path);
    std::error_code error;
    if (fs::is_directory(target, error))
        return 1;
    // Renaming over a file would bypass its write protection, which opening
    // it for writing respects.
    const auto existing = fs::status(target, error);
    if (!error && fs::exists(existing) && (existing.permissions() & fs::perms::owner_write) == fs::perms::none)
        return 1;
    const fs::path temporary = unused_temporary_beside(target);
    if (!write_all(temporary, bytes)) {
        fs::remove(temporary, error);
        return 1;
    }
    // The new file keeps the permissions of the one it replaces.
    const auto old = fs::status(target, error);
    if (!error && fs::exists(old))
        fs::permissions(temporary, old.permissions(), error);
    fs::rename(temporary, target, error);
    if (error) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        return 1;
    }
    return 0;
}
