/*
 * Creates device contexts that log their drawing as DrawRecord entries and hands those logs back
 * to callers. createRecordingDC registers a context and returns its handle; the lookup functions
 * then find that context, or an enhanced metafile, by handle and return null when there is none.
 * The returned vectors stay owned by the object behind the handle, so clearRecords empties the
 * same log a caller may be reading.
 */
#include "platform/gdi/internal_gdi_recording.h"

#include "platform/gdi/internal_gdi_dc.h"

namespace tubrix_platform {

namespace {
class RecordingContext : public DeviceContext {
public:
    explicit RecordingContext(const RecordingOptions& options) : DeviceContext(DcKind::Recording)
    {
        dpiX = options.dpiX;
        dpiY = options.dpiY;
        deviceSize = QSize(options.width, options.height);
        // The pointer leads into this same object, so a context must not be copied or moved once
        // built.
        records = &own;
        if (options.withImage) {
            image = QImage(options.width, options.height, QImage::Format_RGB32);
            image.fill(Qt::white);
            // The lambda captures this, so the target must not outlive the context.
            target = std::make_unique<ImageTarget>([this]() { return &image; });
        }
    }
    std::vector<DrawRecord> own;
    QImage image;
};
}  // namespace

HDC createRecordingDC(const RecordingOptions& options)
{
    if (options.width <= 0 || options.height <= 0 || options.dpiX <= 0 || options.dpiY <= 0)
        return nullptr;
    return registerDc(std::make_shared<RecordingContext>(options));
}

const std::vector<DrawRecord>* recordsOf(HDC dc)
{
    DeviceContext* context = findDc(dc);
    return context ? context->records : nullptr;
}

void clearRecords(HDC dc)
{
    DeviceContext* context = findDc(dc);
    if (context && context->records)
        context->records->clear();
}

const std::vector<DrawRecord>* recordsOf(HENHMETAFILE metafile)
{
    auto object = findObjectAs<EnhMetafileObject>(metafile, GdiKind::EnhMetafile);
    return object ? &object->records : nullptr;
}

std::size_t liveObjectsOfType(DWORD objectType)
{
    // Types not listed, such as OBJ_DC, give 0 even while such objects exist.
    switch (objectType) {
    case OBJ_PEN: return liveObjectCount(GdiKind::Pen);
    case OBJ_BRUSH: return liveObjectCount(GdiKind::Brush);
    case OBJ_FONT: return liveObjectCount(GdiKind::Font);
    case OBJ_REGION: return liveObjectCount(GdiKind::Region);
    case OBJ_BITMAP: return liveObjectCount(GdiKind::Bitmap);
    default: return 0;
    }
}

}  // namespace tubrix_platform
