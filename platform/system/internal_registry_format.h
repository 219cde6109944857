// The tree of keys and values behind the registry calls, the limits of the
// store it stands in for, and its text form on disk: a header line, then a
// line per key ("K" and its full path, which makes every level of it)
// followed by one line per value ("V", name, type, data), every field
// written as ':' and its bytes with each byte outside printable ASCII (and
// '%') as %XX. The writer gives a key its line only when it holds values or
// has no subkeys.
#pragma once

#include "platform/wintypes.h"

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tubrix_platform::shellarea {

enum class Hive { ClassesRoot, CurrentUser };

// The limits of the store stood in for. A key, value or file beyond them is
// never written and, when met in a file, is taken as damage.
inline constexpr std::size_t REGISTRY_KEY_NAME_MAX = 255;       // characters of one level
inline constexpr std::size_t REGISTRY_DEPTH_MAX = 512;          // levels below a hive
inline constexpr std::size_t REGISTRY_VALUE_NAME_MAX = 16383;   // characters
inline constexpr std::size_t REGISTRY_VALUE_MAX = 1024 * 1024;  // bytes of one value
inline constexpr std::size_t REGISTRY_FILE_MAX = 64u * 1024 * 1024;

// Map keys are upper-cased names; each entry keeps its own spelling.
struct RegistryValue {
    std::string name;
    DWORD type = 0;
    std::vector<unsigned char> data;
};

struct RegistryKey {
    std::string name;
    std::map<std::string, RegistryValue> values;
    std::map<std::string, std::unique_ptr<RegistryKey>> subkeys;
};

struct RegistryTree {
    RegistryKey classesRoot, currentUser;
    RegistryKey& root(Hive which) { return which == Hive::ClassesRoot ? classesRoot : currentUser; }
    const RegistryKey& root(Hive which) const { return which == Hive::ClassesRoot ? classesRoot : currentUser; }
};

std::string foldedName(const std::string& name);
// Splits "A\\B\\C" into its levels, dropping empty ones.
std::vector<std::string> keyLevels(const std::string& path);
// Whether a key path below a hive, or a value, keeps to the limits.
bool keyWithinLimits(const std::vector<std::string>& levels);
bool valueWithinLimits(const std::string& name, std::size_t bytes);

// What reading a store's text found.
struct RegistryRead {
    bool ours = false;        // the header line is there; without it nothing is read
    std::size_t damaged = 0;  // lines left out: unreadable or beyond the limits
};

// Reads text into an empty tree. Line ends may be LF or CR LF; a '%' that
// begins no escape stands for itself. A line that cannot be read is left
// out and counted, with the values that belong to it; every other line is
// kept.
RegistryRead parseRegistryText(std::string_view text, RegistryTree& tree);
// The text of a tree: its keys depth first, each with its values.
std::string serializeRegistry(const RegistryTree& tree);

}  // namespace tubrix_platform::shellarea
