// The DxfDrawing wrapper: current values, one adder per record kind, and
// the file, view and paint operations passed through to the store.
#include "dxf/dxf_drawing.h"

#include "dxf/drawing_extents.h"
#include "dxf/drawing_load.h"
#include "dxf/drawing_render.h"
#include "dxf/drawing_viewport.h"

// Wraps one drawing together with the values that new entities take on, such as layer, line type,
// color and active block. The setters change a shared entity header, the shape adders fill a
// payload, and addWithHeader stores the two in the active block. Names are turned into handles
// when they are set, so the layers, styles and blocks must already exist. Operations on the
// drawing are refused with 0 until create() has succeeded.
DxfDrawing::DxfDrawing() = default;

// A drawing already released through destroy() is null here, so it is not freed twice.
DxfDrawing::~DxfDrawing()
{
    if (drawing)
        drawing_destroy(drawing);
    drawing = nullptr;
    live = 0;
}

int DxfDrawing::isOpen() const
{
    return live == 1 && drawing ? 1 : 0;
}

int DxfDrawing::create()
{
    // A second create() is refused while a drawing is held, as overwriting the pointer would leak
    // it; destroy() has to come first.
    if (live != 1 || drawing)
        return 0;
    drawing = drawing_create();
    if (!drawing)
        return 0;
    // Handles belong to the drawing that issued them, so those chosen for an earlier drawing are
    // dropped.
    currentLayer = currentLineType = currentDimStyle = currentTextStyle = 0;
    color = DXF_COLOR_BYLAYER;
    thickness = 0;
    activeBlockHandle = 0;
    header = EntityHeader{};
    header.color = DXF_COLOR_BYLAYER;
    header.lineTypeScale = 1.0;
    return 1;
}

int DxfDrawing::destroy()
{
    if (live != 1)
        return 0;
    // With no drawing held, the store answers 0, so a repeated call is harmless and reports that
    // nothing was done.
    const int done = drawing_destroy(drawing);
    if (done)
        drawing = nullptr;
    return done;
}

int DxfDrawing::findByName(int kind, const char* name)
{
    if (!isOpen() || !name)
        return 0;
    DxfTableRecord record;
    switch (kind) {
    case DXF_TABLE_LAYER: record = DxfLayer{}; break;
    case DXF_TABLE_LTYPE: record = DxfLineType{}; break;
    case DXF_TABLE_STYLE: record = DxfTextStyle{}; break;
    default: record = DxfDimStyle{}; break;
    }
    // The record only carries the name into the search. The copy that comes back in it is dropped,
    // and the handle is the answer.
    std::visit([&](auto& r) { r.name = name; }, record);
    return drawing_findtable(drawing, kind, DXF_SEEK_BYNAME, record);
}

int DxfDrawing::setCurrentLayer(const char* name)
{
    const int layer = findByName(DXF_TABLE_LAYER, name);
    if (!layer)
        return 0;
    // The header's value is the one that reaches new entities. An unknown name returns before
    // this, leaving the former layer current.
    currentLayer = header.layer = static_cast<std::uint32_t>(layer);
    // Choosing a layer therefore cancels an earlier line type; a caller that wants its own must
    // call setCurrentLineType after this.
    setCurrentLineType(nullptr); // entities follow their layer's line type
    return 1;
}

int DxfDrawing::setCurrentLineType(const char* name)
{
    if (!isOpen())
        return 0;
    if (!name) {
        // Handle 0 in the header stands for the layer's line type.
        currentLineType = header.lineType = 0;
        return 1;
    }
    const int lineType = findByName(DXF_TABLE_LTYPE, name);
    if (!lineType)
        return 0;
    currentLineType = header.lineType = static_cast<std::uint32_t>(lineType);
    return 1;
}

int DxfDrawing::setCurrentTextStyle(const char* name)
{
    const int style = findByName(DXF_TABLE_STYLE, name);
    if (!style)
        return 0;
    // Text styles are not part of the entity header: addText copies this handle into each text, so
    // a change affects later texts only.
    currentTextStyle = static_cast<std::uint32_t>(style);
    return 1;
}

int DxfDrawing::setCurrentDimStyle(const char* name)
{
    const int style = findByName(DXF_TABLE_DIMSTYLE, name);
    if (!style)
        return 0;
    // Read by addDimension at the time of each call, so existing dimensions keep their style.
    currentDimStyle = static_cast<std::uint32_t>(style);
    return 1;
}

int DxfDrawing::setColor(std::int16_t newColor)
{
    if (!isOpen())
        return 0;
    color = header.color = newColor;
    return 1;
}

int DxfDrawing::setThickness(double newThickness)
{
    if (!isOpen())
        return 0;
    thickness = header.thickness = newThickness;
    return 1;
}

double DxfDrawing::setLineTypeScale(double scale)
{
    if (!isOpen())
        return 0;
    // The former scale is returned so that a caller can put it back after drawing a few entities.
    // The answer 0 also stands for no open drawing.
    const double previous = header.lineTypeScale;
    header.lineTypeScale = scale;
    return previous;
}

void DxfDrawing::setHeader(const char* text)
{
    if (isOpen())
        drawing_setheader(drawing, text);
}

int DxfDrawing::setHeaderVariable(const char* name, std::int16_t value)
{
    return isOpen() ? drawing_setheadervariable(drawing, name, value) : 0;
}

int DxfDrawing::addTableRecord(int kind, const DxfTableRecord& record)
{
    // The adders below share this check, and their records convert to the variant with the type
    // that their kind requires.
    return isOpen() ? drawing_addtable(drawing, kind, record) : 0;
}

int DxfDrawing::addLayer(const DxfLayer& layer) { return addTableRecord(DXF_TABLE_LAYER, layer); }
int DxfDrawing::addLineType(const DxfLineType& lineType) { return addTableRecord(DXF_TABLE_LTYPE, lineType); }
int DxfDrawing::addTextStyle(const DxfTextStyle& style) { return addTableRecord(DXF_TABLE_STYLE, style); }
int DxfDrawing::addDimStyle(const DxfDimStyle& style) { return addTableRecord(DXF_TABLE_DIMSTYLE, style); }

int DxfDrawing::removeTableRecord(int kind, std::uint32_t handle)
{
    return isOpen() ? drawing_removetable(drawing, kind, handle) : 0;
}

int DxfDrawing::removeLayer(std::uint32_t handle) { return removeTableRecord(DXF_TABLE_LAYER, handle); }
int DxfDrawing::removeLineType(std::uint32_t handle) { return removeTableRecord(DXF_TABLE_LTYPE, handle); }
int DxfDrawing::removeTextStyle(std::uint32_t handle) { return removeTableRecord(DXF_TABLE_STYLE, handle); }
int DxfDrawing::removeDimStyle(std::uint32_t handle) { return removeTableRecord(DXF_TABLE_DIMSTYLE, handle); }

int DxfDrawing::findTableRecord(int kind, int flags, DxfTableRecord& record)
{
    return isOpen() ? drawing_findtable(drawing, kind, flags, record) : 0;
}

int DxfDrawing::addBlock(const DxfBlock& block, const char* path)
{
    if (!isOpen())
        return 0;
    const int handle = drawing_addblock(drawing, block);
    if (handle && path) // the file's entities go into the new block
        drawing_load(drawing, static_cast<std::uint32_t>(handle), 0, path);
    // The answer is the block's handle whatever the load returned, so it tells only that the block
    // was added. With a null path the block starts without entities from a file.
    return handle;
}

int DxfDrawing::removeBlock(std::uint32_t handle)
{
    return isOpen() ? drawing_removeblock(drawing, handle) : 0;
}

int DxfDrawing::findBlock(int flags, DxfBlock& block)
{
    return isOpen() ? drawing_findblock(drawing, flags, block) : 0;
}

int DxfDrawing::setActiveBlock(std::uint32_t handle)
{
    if (!isOpen())
        return 0;
    // Handle 0 needs no lookup: it directs the adders back to the ENTITIES section.
    if (handle == 0) {
        activeBlockHandle = 0;
        return 1;
    }
    DxfBlock block;
    block.handle = handle;
    // The lookup proves that the block exists; for an unknown handle the former block stays
    // active.
    if (!drawing_findblock(drawing, DXF_SEEK_BYHANDLE, block))
        return 0;
    activeBlockHandle = handle;
    return 1;
}

int DxfDrawing::setActiveBlockByName(const char* name)
{
    if (!isOpen())
        return 0;
    // A null name selects the ENTITIES section, like handle 0 in setActiveBlock.
    if (!name) {
        activeBlockHandle = 0;
        return 1;
    }
    DxfBlock block;
    block.name = name;
    const int handle = drawing_findblock(drawing, DXF_SEEK_BYNAME, block);
    if (!handle)
        return 0;
    activeBlockHandle = static_cast<std::uint32_t>(handle);
    return 1;
}

std::uint32_t DxfDrawing::activeBlock() const
{
    return live == 1 ? activeBlockHandle : 0;
}

int DxfDrawing::addEntity(std::uint32_t block, EntityHeader& entityHeader, const DxfPayload& payload)
{
    // Takes the caller's own header and block, so the current values and the active block play no
    // part here.
    return isOpen() ? drawing_addentity(drawing, block, entityHeader, payload) : 0;
}

int DxfDrawing::eraseEntity(const char* blockName, std::uint32_t handle)
{
    return isOpen() ? drawing_eraseentity(drawing, blockName, handle) : 0;
}

int DxfDrawing::replaceEntity(const EntityHeader& entityHeader, const DxfPayload& payload,
                              const char* blockName)
{
    return isOpen() ? drawing_replaceentity(drawing, blockName, entityHeader, payload) : 0;
}

int DxfDrawing::findEntity(int flags, EntityHeader& entityHeader, DxfPayload& payload,
                           const char* blockName)
{
    return isOpen() ? drawing_findentity(drawing, blockName, entityHeader, payload, flags) : 0;
}

int DxfDrawing::addWithHeader(std::uint16_t kind, const DxfPayload& payload)
{
    // Only the kind changes from one entity to the next; the other header fields carry over. The
    // kind must match the type in the payload. The store writes the new entity's handle into this
    // same shared header.
    header.kind = kind;
    return addEntity(activeBlockHandle, header, payload);
}

int DxfDrawing::addLine(double x1, double y1, double x2, double y2)
{
    // Both ends get a z of 0, as the flat adders take only x and y.
    return addWithHeader(DXF_LINE, DxfLine{x1, y1, 0, x2, y2, 0});
}

int DxfDrawing::addCircle(double x, double y, double radius)
{
    return addWithHeader(DXF_CIRCLE, DxfCircle{x, y, 0, radius});
}

int DxfDrawing::addArc(double x, double y, double radius, double startAngle, double endAngle)
{
    return addWithHeader(DXF_ARC, DxfArc{x, y, 0, radius, startAngle, endAngle});
}

int DxfDrawing::addSolid(const DxfPoint3& corner1, const DxfPoint3& corner2, const DxfPoint3& corner3,
                         const DxfPoint3& corner4)
{
    // The corners keep the order given. A DXF solid is outlined 1, 2, 4, 3, so a rectangle is
    // passed in zigzag order, not around its edge.
    return addWithHeader(DXF_SOLID, DxfSolid{{corner1, corner2, corner3, corner4}});
}

int DxfDrawing::addText(const char* text, double x, double y, double alignX, double alignY, double height,
                        std::uint16_t justification, double rotation, double widthFactor)
{
    DxfText payload;
    payload.x = x;
    payload.y = y;
    payload.height = height;
    payload.rotation = rotation;
    payload.widthFactor = widthFactor;
    // The low byte is DXF group 72 and the high byte group 73. For 0x0102, right and bottom, the
    // text is drawn from the alignment point; for 0 it is drawn from (x, y).
    payload.justification = justification;
    payload.alignX = alignX;
    payload.alignY = alignY;
    payload.style = currentTextStyle;
    // A std::string cannot be built from a null pointer, so null becomes an empty text.
    payload.text = text ? text : "";
    return addWithHeader(DXF_TEXT, payload);
}

int DxfDrawing::addSimpleText(const char* text, double x, double y, double height, double rotation,
                              double widthFactor)
{
    // Justification 0 places the text by its left baseline at (x, y); the alignment point is set
    // to the same spot.
    return addText(text, x, y, x, y, height, 0, rotation, widthFactor);
}

int DxfDrawing::addPolyline(const DxfVertex* vertices, int count, std::uint16_t flags)
{
    // A negative count would give assign a reversed range. A count of 0 is let through even with a
    // null array and passes on a polyline without vertices.
    if (count < 0 || (count > 0 && !vertices))
        return 0;
    DxfPolyline payload;
    // The vertices are copied, so the caller's array need not outlive the call.
    if (count > 0)
        payload.vertices.assign(vertices, vertices + count);
    payload.flags = flags;
    return addWithHeader(DXF_POLYLINE, payload);
}

int DxfDrawing::addInsert(std::uint32_t block, double x, double y, double xScale, double yScale,
                          double rotation)
{
    DxfInsert payload;
    payload.x = x;
    payload.y = y;
    payload.xScale = xScale;
    payload.yScale = yScale;
    payload.rotation = rotation;
    // This is the block being placed; the INSERT itself is stored in the active block, which is a
    // separate choice.
    payload.block = block;
    return addWithHeader(DXF_INSERT, payload);
}

int DxfDrawing::addInsertByName(const char* blockName, double x, double y, double xScale, double yScale,
                                double rotation)
{
    // Checked here because the drawing is dereferenced below, before the check in addEntity is
    // reached.
    if (!isOpen() || !blockName)
        return 0;
    const int index = drawing_blockindexbyname(*drawing, blockName);
    if (index < 0)
        return 0;
    // An INSERT refers to its block by handle, so the position in the list is used only to fetch
    // it.
    return addInsert(drawing->blocks[static_cast<std::size_t>(index)]->record.handle, x, y, xScale, yScale,
                     rotation);
}

int DxfDrawing::addDimension(double x1, double y1, double x2, double y2, double dimLineX, double dimLineY,
                             double angle, const char* text)
{
    DxfDimension payload;
    payload.x1 = x1;
    payload.y1 = y1;
    payload.x2 = x2;
    payload.y2 = y2;
    payload.angle = angle;
    payload.dimLineX = dimLineX;
    payload.dimLineY = dimLineY;
    // This stays 0 until setCurrentDimStyle has succeeded for the present drawing.
    payload.dimStyle = currentDimStyle;
    payload.text = text ? text : "";
    return addWithHeader(DXF_DIMENSION, payload);
}

int DxfDrawing::save(const char* path, const DxfProgress& progress)
{
    return isOpen() ? drawing_save(drawing, path, progress) : 0;
}

int DxfDrawing::load(const char* path, const DxfProgress& progress)
{
    // The first 0 is the target block, so a file goes into the ENTITIES section even while another
    // block is active.
    return isOpen() ? drawing_load(drawing, 0, 0, path, progress) : 0;
}

int DxfDrawing::setViewport(int x, int y, int width, int height)
{
    return isOpen() ? drawing_setviewport(drawing, x, y, width, height) : 0;
}

int DxfDrawing::paint(HDC dc)
{
    return isOpen() ? drawing_paint(drawing, dc) : 0;
}

int DxfDrawing::getView(DrawingView& view)
{
    return isOpen() ? drawing_getview(drawing, view) : 0;
}

int DxfDrawing::setView(const DrawingView& view)
{
    return isOpen() ? drawing_setview(drawing, view) : 0;
}

int DxfDrawing::getExtents(DrawingBox& box)
{
    return isOpen() ? drawing_extents(drawing, box) : 0;
}

int DxfDrawing::zoomExtents()
{
    return isOpen() ? drawing_zoomextents(drawing) : 0;
}

double DxfDrawing::getZoom()
{
    DrawingView view;
    // The answer is also 0 for an open drawing whose viewport has not been set, since a new view
    // starts with zoom 0.
    return getView(view) ? view.zoom : 0;
}

int DxfDrawing::setZoom(double zoom)
{
    DrawingView view;
    if (!getView(view))
        return 0;
    // The drawing point at the centre of the rectangle stays where it is.
    const auto halfWidth = static_cast<double>((static_cast<std::int64_t>(view.right) - view.left) / 2);
    const auto halfHeight = static_cast<double>((static_cast<std::int64_t>(view.bottom) - view.top) / 2);
    // Drawing units per pixel at the old zoom, which must still be in the view when the centre is
    // worked out.
    const double k = 1 / (view.scale * view.zoom);
    const double centreX = view.originX + halfWidth * k;
    const double centreY = view.originY + halfHeight * k;
    view.zoom = zoom;
    // Steps back from the centre by half the width at the new zoom. With 800 pixels, scale 20,
    // origin 0 and zoom 1 the centre is 20; at zoom 2 half the width is 10 units, so the origin
    // becomes 10.
    view.originX = centreX - halfWidth * (1 / (view.scale * zoom));
    view.originY = centreY - halfHeight * (1 / (view.scale * zoom));
    // Stored through setView so that the right and top edges are recomputed for the new zoom.
    return setView(view);
}
