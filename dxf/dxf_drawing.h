// DxfDrawing: one in-memory drawing with the current layer, line type, text
// style, dimension style, colour, thickness and active block, and one call per
// kind of table record and entity. Every call answers 0 when the object holds
// no drawing or the store refuses.
#pragma once

#include "dxf/drawing_save.h"
#include "dxf/drawing_store.h"
#include "platform/wintypes.h"

#include <cstdint>

class DxfDrawing {
public:
    DxfDrawing();
    ~DxfDrawing();
    DxfDrawing(const DxfDrawing&) = delete;
    DxfDrawing& operator=(const DxfDrawing&) = delete;

    int isOpen() const;
    int create();
    int destroy();

    // Current values; a name that is not found answers 0 and changes nothing.
    int setCurrentLayer(const char* name);    // also clears the current line type
    int setCurrentLineType(const char* name); // null: entities follow their layer
    int setCurrentTextStyle(const char* name);
    int setCurrentDimStyle(const char* name);
    int setColor(std::int16_t color);
    int setThickness(double thickness);
    double setLineTypeScale(double scale); // answers the previous scale
    void setHeader(const char* text);
    // A header variable with a group-70 value ("$INSUNITS" 1); 0 when refused.
    int setHeaderVariable(const char* name, std::int16_t value);

    // Tables.
    int addTableRecord(int kind, const DxfTableRecord& record);
    int addLayer(const DxfLayer& layer);
    int addLineType(const DxfLineType& lineType);
    int addTextStyle(const DxfTextStyle& style);
    int addDimStyle(const DxfDimStyle& style);
    int removeTableRecord(int kind, std::uint32_t handle);
    int removeLayer(std::uint32_t handle);
    int removeLineType(std::uint32_t handle);
    int removeTextStyle(std::uint32_t handle);
    int removeDimStyle(std::uint32_t handle);
    int findTableRecord(int kind, int flags, DxfTableRecord& record);

    // Blocks; the active block receives new entities, 0 = the ENTITIES section.
    int addBlock(const DxfBlock& block, const char* path = nullptr);
    int removeBlock(std::uint32_t handle);
    int findBlock(int flags, DxfBlock& block);
    int setActiveBlock(std::uint32_t handle);
    int setActiveBlockByName(const char* name);
    std::uint32_t activeBlock() const;

    // Entities; a null block name means the ENTITIES section.
    int addEntity(std::uint32_t block, EntityHeader& header, const DxfPayload& payload);
    int eraseEntity(const char* blockName, std::uint32_t handle);
    int replaceEntity(const EntityHeader& header, const DxfPayload& payload, const char* blockName);
    int findEntity(int flags, EntityHeader& header, DxfPayload& payload, const char* blockName);

    // Entity adders: each answers the new entity's handle or 0.
    int addLine(double x1, double y1, double x2, double y2);
    int addCircle(double x, double y, double radius);
    int addArc(double x, double y, double radius, double startAngle, double endAngle);
    int addSolid(const DxfPoint3& corner1, const DxfPoint3& corner2, const DxfPoint3& corner3,
                 const DxfPoint3& corner4);
    int addText(const char* text, double x, double y, double alignX, double alignY, double height,
                std::uint16_t justification, double rotation, double widthFactor);
    int addSimpleText(const char* text, double x, double y, double height, double rotation,
                      double widthFactor);
    int addPolyline(const DxfVertex* vertices, int count, std::uint16_t flags);
    int addInsert(std::uint32_t block, double x, double y, double xScale, double yScale, double rotation);
    int addInsertByName(const char* blockName, double x, double y, double xScale, double yScale,
                        double rotation);
    int addDimension(double x1, double y1, double x2, double y2, double dimLineX, double dimLineY,
                     double angle, const char* text);

    // Files.
    int save(const char* path, const DxfProgress& progress = {});
    int load(const char* path, const DxfProgress& progress = {});

    // View and painting.
    int setViewport(int x, int y, int width, int height);
    int paint(HDC dc);
    int getView(DrawingView& view);
    int setView(const DrawingView& view);
    int getExtents(DrawingBox& box);
    int zoomExtents();
    double getZoom();
    int setZoom(double zoom);

    DrawingHandle handle() const { return drawing; }

protected:
    DrawingHandle drawing = nullptr;
    std::uint8_t live = 1; // 0 once destroyed
    std::uint32_t currentLayer = 0;
    std::uint32_t currentLineType = 0;
    std::uint32_t currentDimStyle = 0;
    std::uint32_t currentTextStyle = 0;
    std::int16_t color = DXF_COLOR_BYLAYER;
    double thickness = 0;
    std::uint32_t activeBlockHandle = 0; // 0 = the ENTITIES section
    EntityHeader header; // the template of every new entity

private:
    int findByName(int kind, const char* name);
    int addWithHeader(std::uint16_t kind, const DxfPayload& payload);
};
