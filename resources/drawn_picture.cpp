// Drawn pictures registered with a maker that draws each one at its first
// lookup and keeps it for the program's life.
#include "resources/drawn_picture.h"

#include <map>
#include <memory>
#include <utility>

namespace {

// The table's pixel pointer leads into the art member's own buffer, so the two must live together.
// A plain copy would still point into the original's pixels.
struct Kept {
    explicit Kept(LineArt drawn) : art(std::move(drawn))
    {
        table.width = art.width();
        table.height = art.height();
        table.pixels = art.pixels().data();
    }
    LineArt art;
    tubrix_platform::BitmapResource table;
};

const tubrix_platform::BitmapResource* keptDrawing(ArtDrawing draw, int variant)
{
    static std::map<std::pair<ArtDrawing, int>, std::unique_ptr<Kept>> kept;
    // A first lookup inserts an empty slot. If the drawing throws, the slot stays empty and the
    // next lookup tries again.
    std::unique_ptr<Kept>& slot = kept[{draw, variant}];
    if (!slot)
        slot = std::make_unique<Kept>(draw(variant));
    return &slot->table;
}

}  // namespace

void register_drawn(tubrix_platform::ResourceKind kind, LPCSTR id, ArtDrawing draw, int variant)
{
    using namespace tubrix_platform;
    registerResourceMaker(nullptr, kind, ResourceId::of(id),
                          [draw, variant]() -> const void* { return keptDrawing(draw, variant); });
}

void register_drawn(tubrix_platform::ResourceKind kind, int id, ArtDrawing draw, int variant)
{
    // The cast keeps the low 16 bits, so 65537 would register as 1.
    register_drawn(kind, MAKEINTRESOURCE(static_cast<WORD>(id)), draw, variant);
}
