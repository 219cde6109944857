#include "platform/system/internal_registry_store.h"
#include "platform/system/internal_shell_record.h"
#include "platform/window/internal_window.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

namespace tubrix_platform::shellarea {

namespace {
const char* const fileHeader = "tubrix registry 1";

const char* hiveName(Hive which)
{
    return which == Hive::ClassesRoot ? "HKEY_CLASSES_ROOT" : "HKEY_CURRENT_USER";
}

// Field encoding of the file: ':' then the bytes, each byte outside the
// printable ASCII range (and '%' itself) written as %XX, so names and data
// may hold blanks, NULs and UTF-8 and the file stays one record per line.
std::string encode(const std::string& bytes)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string out = ":";
    for (unsigned char c : bytes) {
        if (c > 0x20 && c < 0x7F && c != '%') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

bool decode(const std::string& field, std::string& bytes)
{
    if (field.empty() || field[0] != ':')
        return false;
    bytes.clear();
    for (std::size_t i = 1; i < field.size(); ++i) {
        if (field[i] != '%') {
            bytes += field[i];
            continue;
        }
        if (i + 2 >= field.size())
            return false;
        auto digit = [](char c) -> int {
            if (c >= '0' && c <= '9') return c - '0';
            if (c >= 'A' && c <= 'F') return c - 'A' + 10;
            if (c >= 'a' && c <= 'f') return c - 'a' + 10;
            return -1;
        };
        int high = digit(field[i + 1]), low = digit(field[i + 2]);
        if (high < 0 || low < 0)
            return false;
        bytes += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return true;
}

void writeKey(std::ostringstream& out, const RegistryKey& key, const std::string& path)
{
    out << "K " << encode(path) << '\n';
    for (const auto& [folded, value] : key.values) {
        (void)folded;
        out << "V " << encode(value.name) << ' ' << value.type << ' '
            << encode(std::string(value.data.begin(), value.data.end())) << '\n';
    }
    for (const auto& [folded, sub] : key.subkeys) {
        (void)folded;
        writeKey(out, *sub, path + '\\' + sub->name);
    }
}

}  // namespace

std::string foldedName(const std::string& name)
{
    std::string folded = name;
    for (char& c : folded)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return folded;
}

std::vector<std::string> keyLevels(const std::string& path)
{
    std::vector<std::string> levels;
    std::string level;
    for (char c : path) {
        if (c == '\\') {
            if (!level.empty())
                levels.push_back(level);
            level.clear();
        } else {
            level += c;
        }
    }
    if (!level.empty())
        levels.push_back(level);
    return levels;
}

std::string defaultRegistryPath()
{
    const char* config = std::getenv("XDG_CONFIG_HOME");
    std::string base;
    if (config && config[0] == '/') {
        base = config;
    } else {
        const char* home = std::getenv("HOME");
        if (!home || !*home)
            return std::string();
        base = std::string(home) + "/.config";
    }
    return base + "/tubrix/registry";
}

RegistryStore::RegistryStore() = default;

RegistryStore& RegistryStore::current()
{
    static RegistryStore store;
    return store;
}

void RegistryStore::ensureLoaded()
{
    if (loaded_)
        return;
    // Under the test harness the store starts in memory: tests never read or
    // write the settings of the machine they run on.
    if (headlessMode())
        useMemory();
    else
        useFile(defaultRegistryPath());
}

RegistryKey& RegistryStore::hive(Hive which)
{
    ensureLoaded();
    return which == Hive::ClassesRoot ? classesRoot_ : currentUser_;
}

RegistryKey* RegistryStore::find(Hive which, const std::vector<std::string>& levels)
{
    RegistryKey* key = &hive(which);
    for (const std::string& level : levels) {
        auto it = key->subkeys.find(foldedName(level));
        if (it == key->subkeys.end())
            return nullptr;
        key = it->second.get();
    }
    return key;
}

RegistryKey& RegistryStore::create(Hive which, const std::vector<std::string>& levels, bool& created)
{
    RegistryKey* key = &hive(which);
    created = false;
    for (const std::string& level : levels) {
        auto& slot = key->subkeys[foldedName(level)];
        created = !slot;
        if (!slot) {
            slot = std::make_unique<RegistryKey>();
            slot->name = level;
        }
        key = slot.get();
    }
    return *key;
}

void RegistryStore::changed()
{
    if (!path_.empty())
        save();
}

void RegistryStore::useMemory()
{
    loaded_ = true;
    path_.clear();
    classesRoot_ = RegistryKey();
    currentUser_ = RegistryKey();
}

void RegistryStore::useFile(const std::string& path)
{
    useMemory();
    path_ = path;
    if (path_.empty())
        return;
    std::ifstream in(path_, std::ios::binary);
    if (in)
        parse(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
}

std::string RegistryStore::serialize() const
{
    std::ostringstream out;
    out << fileHeader << '\n';
    for (Hive which : {Hive::CurrentUser, Hive::ClassesRoot}) {
        const RegistryKey& root = which == Hive::ClassesRoot ? classesRoot_ : currentUser_;
        writeKey(out, root, hiveName(which));
    }
    return out.str();
}

void RegistryStore::parse(const std::string& text)
{
    std::istringstream in(text);
    std::string line;
    if (!std::getline(in, line) || line != fileHeader)
        return;  // not ours: start empty rather than guess
    RegistryKey* key = nullptr;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string tag, first;
        fields >> tag >> first;
        std::string decoded;
        if (tag == "K" && decode(first, decoded)) {
            std::vector<std::string> levels = keyLevels(decoded);
            key = nullptr;
            if (levels.empty())
                continue;
            Hive which;
            if (levels[0] == hiveName(Hive::ClassesRoot))
                which = Hive::ClassesRoot;
            else if (levels[0] == hiveName(Hive::CurrentUser))
                which = Hive::CurrentUser;
            else
                continue;
            levels.erase(levels.begin());
            RegistryKey* root = which == Hive::ClassesRoot ? &classesRoot_ : &currentUser_;
            key = root;
            for (const std::string& level : levels) {
                auto& slot = key->subkeys[foldedName(level)];
                if (!slot) {
                    slot = std::make_unique<RegistryKey>();
                    slot->name = level;
                }
                key = slot.get();
            }
        } else if (tag == "V" && key && decode(first, decoded)) {
            RegistryValue value;
            value.name = decoded;
            std::string field, data;
            if (!(fields >> value.type) || !(fields >> field) || !decode(field, data))
                continue;
            value.data.assign(data.begin(), data.end());
            key->values[foldedName(value.name)] = std::move(value);
        }
    }
}

bool RegistryStore::save() const
{
    // Written beside the store and renamed over it: a crash leaves either the
    // old file or the new one, never half of one.
    return writeFileAtomically(path_, serialize());
}

}  // namespace tubrix_platform::shellarea
