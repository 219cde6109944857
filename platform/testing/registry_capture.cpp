#include "platform/testing/registry_capture.h"
#include "platform/system/internal_registry_store.h"

namespace tubrix_test {

using namespace tubrix_platform;
using namespace tubrix_platform::shellarea;

namespace {
const RegistryKey* findKey(HKEY root, const std::string& keyPath)
{
    if (root != HKEY_CLASSES_ROOT && root != HKEY_CURRENT_USER)
        return nullptr;
    Hive hive = root == HKEY_CLASSES_ROOT ? Hive::ClassesRoot : Hive::CurrentUser;
    return RegistryStore::current().find(hive, keyLevels(keyPath));
}
}  // namespace

void useMemoryRegistry()
{
    RegistryStore::current().useMemory();
}

void useRegistryFile(const std::string& path)
{
    RegistryStore::current().useFile(path);
}

std::string registryNotice()
{
    return RegistryStore::current().notice();
}

std::optional<std::string> registryValue(HKEY root, const std::string& keyPath, const std::string& name)
{
    const RegistryKey* key = findKey(root, keyPath);
    if (!key)
        return std::nullopt;
    auto it = key->values.find(foldedName(name));
    if (it == key->values.end())
        return std::nullopt;
    return std::string(it->second.data.begin(), it->second.data.end());
}

bool registryKeyExists(HKEY root, const std::string& keyPath)
{
    return findKey(root, keyPath) != nullptr;
}

}  // namespace tubrix_test
