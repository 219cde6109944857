// The tree behind the registry calls: two hives of keys with values, kept in
// memory and, unless a test asked for a memory-only store, mirrored to one
// file that is rewritten whole and atomically after every change.
#pragma once

#include "platform/wintypes.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace tubrix_platform::shellarea {

enum class Hive { ClassesRoot, CurrentUser };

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

std::string foldedName(const std::string& name);
// Splits "A\\B\\C" into its levels, dropping empty ones.
std::vector<std::string> keyLevels(const std::string& path);

class RegistryStore {
public:
    // The store of the process: file-backed at the configured location.
    static RegistryStore& current();

    RegistryKey& hive(Hive which);
    // Null when a level is missing.
    RegistryKey* find(Hive which, const std::vector<std::string>& levels);
    // Creates missing levels; `created` tells whether the last one is new.
    RegistryKey& create(Hive which, const std::vector<std::string>& levels, bool& created);

    // After a change: rewrites the file (memory-only stores keep it to themselves).
    void changed();

    // Drops everything and keeps the store in memory only.
    void useMemory();
    // Reads the store from `path` (empty when the file does not exist) and
    // writes every later change back to it.
    void useFile(const std::string& path);
    const std::string& filePath() const { return path_; }

    std::string serialize() const;
    void parse(const std::string& text);

private:
    RegistryStore();
    void ensureLoaded();
    bool save() const;

    bool loaded_ = false;
    std::string path_;
    RegistryKey classesRoot_, currentUser_;
};

// Default location: $XDG_CONFIG_HOME/tubrix/registry, else
// ~/.config/tubrix/registry.
std::string defaultRegistryPath();

}  // namespace tubrix_platform::shellarea
