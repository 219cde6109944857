#include "resources/drawn_picture.h"

void register_drawn(tubrix_platform::ResourceKind kind, LPCSTR id,
                    std::function<const tubrix_platform::BitmapResource*()> table)
{
    using namespace tubrix_platform;
    registerResourceMaker(nullptr, kind, ResourceId::of(id), [table = std::move(table)]() -> const void* { return table(); });
}

void register_drawn(tubrix_platform::ResourceKind kind, int id,
                    std::function<const tubrix_platform::BitmapResource*()> table)
{
    register_drawn(kind, MAKEINTRESOURCE(static_cast<WORD>(id)), std::move(table));
}

tubrix_platform::BitmapResource table_of(const LineArt& art)
{
    tubrix_platform::BitmapResource table;
    table.width = art.width();
    table.height = art.height();
    table.pixels = art.pixels().data();
    return table;
}
