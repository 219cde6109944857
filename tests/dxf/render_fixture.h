// A drawing and a recording device context of 220 x 220 pixels for renderer
// tests. The view starts at origin 0, scale 20 and zoom 1, so the drawing
// point (x, y) falls on the pixel (20 x, 220 - 20 y).
#pragma once

#include "dxf/drawing_render.h"
#include "dxf/drawing_viewport.h"

#include "platform/gdi/internal_gdi_recording.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

using tubrix_platform::DrawOp;
using tubrix_platform::DrawRecord;

// Each test gets a new drawing and device context, so nothing carries over between tests. The
// usual course is to add records and entities, call paint, and then look at the recorded calls or
// the image.
class RenderFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        drawing = drawing_create();
        dc = tubrix_platform::createRecordingDC({220, 220, 96, 96, true});
        ASSERT_NE(dc, nullptr);
        // The viewport has the size of the device context, on which the pixel positions given
        // above depend.
        drawing_setviewport(drawing, 0, 0, 220, 220);
        DxfLineType continuous;
        continuous.name = "CONTINUOUS";
        // Must be done before the first addLayer, which gives this handle to every layer.
        solid = static_cast<std::uint32_t>(drawing_addtable(drawing, DXF_TABLE_LTYPE, continuous));
    }
    void TearDown() override
    {
        DeleteDC(dc);
        drawing_destroy(drawing);
    }

    std::uint32_t addLayer(const char* name, std::int16_t color)
    {
        DxfLayer layer;
        layer.name = name;
        layer.color = color;
        layer.lineType = solid;
        return static_cast<std::uint32_t>(drawing_addtable(drawing, DXF_TABLE_LAYER, layer));
    }

    // The dashes are assigned by index, so the list must fit into the record. The pattern length
    // is taken as given and not summed from the dashes.
    std::uint32_t addLineType(const char* name, std::vector<double> dashes, double patternLength)
    {
        DxfLineType lineType;
        lineType.name = name;
        lineType.dashCount = static_cast<std::uint16_t>(dashes.size());
        for (std::size_t i = 0; i < dashes.size(); ++i)
            lineType.dashes[i] = dashes[i];
        lineType.patternLength = patternLength;
        return static_cast<std::uint32_t>(drawing_addtable(drawing, DXF_TABLE_LTYPE, lineType));
    }

    // The handle is meant for the block argument of add, which puts an entity into that block.
    std::uint32_t addBlock(const char* name)
    {
        DxfBlock block;
        block.name = name;
        return static_cast<std::uint32_t>(drawing_addblock(drawing, block));
    }

    // Adds the payload with colour, layer and line type; answers its handle.
    std::uint32_t add(const DxfPayload& payload, std::int16_t color = 7, std::uint32_t layer = 0,
                      std::uint32_t block = 0, std::uint32_t lineType = 0, double lineTypeScale = 1)
    {
        EntityHeader header;
        // The kind is derived from the payload, so the two cannot disagree.
        header.kind = dxf_payload_kind(payload);
        header.color = color;
        header.layer = layer;
        header.lineType = lineType;
        header.lineTypeScale = lineTypeScale;
        return static_cast<std::uint32_t>(drawing_addentity(drawing, block, header, payload));
    }

    void setZoom(double zoom)
    {
        DrawingView view;
        // Reads the view first so that only the zoom changes and origin and scale stay as they
        // are.
        drawing_getview(drawing, view);
        view.zoom = zoom;
        drawing_setview(drawing, view);
    }

    void paint()
    {
        // Drops the records of earlier calls, so that recorded, pixels and pixelColours answer for
        // the latest paint alone.
        tubrix_platform::clearRecords(dc);
        ASSERT_EQ(drawing_paint(drawing, dc), 1);
    }

    // Returns copies in drawing order, so a result stays usable after the next paint clears the
    // records.
    std::vector<DrawRecord> recorded(DrawOp op) const
    {
        std::vector<DrawRecord> out;
        for (const auto& r : *tubrix_platform::recordsOf(dc))
            if (r.op == op)
                out.push_back(r);
        return out;
    }

    // The pixels set one by one, optionally only those of one colour.
    std::set<std::pair<int, int>> pixels() const
    {
        // A set counts a pixel once even when it is drawn several times.
        std::set<std::pair<int, int>> out;
        for (const auto& r : recorded(DrawOp::SetPixel))
            out.insert({r.device[0].x, r.device[0].y});
        return out;
    }
    // Covers only pixels set one by one; the colours of other drawing calls do not appear.
    std::set<COLORREF> pixelColours() const
    {
        std::set<COLORREF> out;
        for (const auto& r : recorded(DrawOp::SetPixel))
            out.insert(r.color);
        return out;
    }

    // True when any pixel within `reach` of (x, y) on the image is not black.
    bool litNear(int x, int y, int reach = 1) const
    {
        // Reads the image and not the records, so any kind of drawing call counts. The area is a
        // square: with reach 1 around (100, 120) it is the nine pixels from (99, 119) to (101,
        // 121).
        for (int dy = -reach; dy <= reach; ++dy)
            for (int dx = -reach; dx <= reach; ++dx)
                if (GetPixel(dc, x + dx, y + dy) != RGB(0, 0, 0))
                    return true;
        return false;
    }

    DrawingHandle drawing = nullptr;
    HDC dc = nullptr;
    std::uint32_t solid = 0;
};
