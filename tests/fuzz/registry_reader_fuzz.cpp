// libFuzzer target for the settings store's reader: reads an arbitrary text
// as the store reads its file, checks that what it kept keeps to the
// registry's limits, and that writing it and reading that back gives the
// same tree, whole, with nothing taken as damage.
#include "platform/system/internal_registry_format.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

using namespace tubrix_platform::shellarea;

namespace {

void check(bool ok)
{
    if (!ok)
        std::abort();
}

void checkLimits(const RegistryKey& root)
{
    struct Level {
        const RegistryKey* key;
        std::size_t depth;
    };
    std::vector<Level> stack{{&root, 0}};
    while (!stack.empty()) {
        const Level next = stack.back();
        stack.pop_back();
        check(next.depth <= REGISTRY_DEPTH_MAX);
        check(next.depth == 0 || (!next.key->name.empty() && next.key->name.size() <= REGISTRY_KEY_NAME_MAX));
        for (const auto& [folded, value] : next.key->values) {
            check(folded == foldedName(value.name));
            check(valueWithinLimits(value.name, value.data.size()));
        }
        for (const auto& [folded, sub] : next.key->subkeys) {
            check(folded == foldedName(sub->name));
            stack.push_back({sub.get(), next.depth + 1});
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    RegistryTree tree;
    const RegistryRead read = parseRegistryText(text, tree);
    std::size_t lines = 1;
    for (char c : text)
        lines += c == '\n';
    check(read.damaged < lines);
    checkLimits(tree.currentUser);
    checkLimits(tree.classesRoot);

    const std::string written = serializeRegistry(tree);
    RegistryTree again;
    const RegistryRead reread = parseRegistryText(written, again);
    check(reread.ours && reread.damaged == 0);
    check(serializeRegistry(again) == written);
    return 0;
}
