// A DxfOutput set up with the layers of a DXF export, and a readable view of
// the entities it stored: kind, layer name and the stored coordinates.
#pragma once

#include "print/dxf_output.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <variant>
#include <vector>

struct CapturedEntity {
    std::uint16_t kind = 0;
    std::string layer; // "" for none
    std::vector<std::pair<double, double>> points; // polyline vertices, or a text's position
    const DxfText* text = nullptr;                  // for a TEXT
    const EntityHeader* header = nullptr;
};

class CapturedDxf {
public:
    explicit CapturedDxf(PrintLayout* layout = nullptr)
        : out(layout)
    {
        EXPECT_EQ(out.create(), 1);
        EXPECT_EQ(dxfoutput_addtables(out), 1);
    }

    std::string layerName(std::uint32_t handle) const
    {
        for (const DxfLayer& l : out.handle()->layers.records)
            if (l.handle == handle)
                return l.name;
        return "";
    }

    // The entities of the ENTITIES section in the order they were stored.
    std::vector<CapturedEntity> entities() const
    {
        std::vector<CapturedEntity> all;
        for (const StoredEntity& e : out.handle()->entities.records) {
            CapturedEntity c;
            c.kind = e.header.kind;
            c.layer = layerName(e.header.layer);
            c.header = &e.header;
            if (const auto* poly = std::get_if<DxfPolyline>(&e.payload))
                for (const DxfVertex& v : poly->vertices)
                    c.points.push_back({v.x, v.y});
            if (const auto* text = std::get_if<DxfText>(&e.payload)) {
                c.text = text;
                c.points.push_back({text->x, text->y});
            }
            all.push_back(c);
        }
        return all;
    }

    // After a flush: the polylines stored from entity `from` on that have
    // more than their start point.
    std::vector<std::vector<std::pair<double, double>>> drawnSince(std::size_t from = 0)
    {
        out.flush();
        std::vector<std::vector<std::pair<double, double>>> lines;
        const auto all = entities();
        for (std::size_t i = from; i < all.size(); ++i)
            if (all[i].kind == DXF_POLYLINE && all[i].points.size() > 1)
                lines.push_back(all[i].points);
        return lines;
    }

    std::size_t count() const { return out.handle()->entities.records.size(); }

    DxfOutput out;
};
