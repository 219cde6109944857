/*
 * Prepares a shared device environment for tests and reads back what was drawn. The constructor
 * resets it, fixes the display size and turns recording on; the setters then place limits and
 * failures in it, and the accessors return what it has gathered. The free functions read pixels
 * with the top byte masked off, so their miss value 0xFFFFFFFF cannot be mistaken for a colour. As
 * the environment is shared, the end of one Device3DEnvironment also resets what another one set.
 */
#include "platform/testing/device3d_testing.h"

#include "platform/d3d/raster_threads.h"
#include "platform/window/internal_window.h"
#include "platform/testing/harness.h"

#include <QImageReader>
#include <QString>

namespace tubrix_platform::testing {

using device3d::environment;

Device3DEnvironment::Device3DEnvironment(UINT displayWidth, UINT displayHeight)
{
    // The reset has to come first, or it would wipe the display and recording settings made below.
    device3d::resetEnvironment();
    setDisplay(displayWidth, displayHeight);
    environment().recordCalls = true;
    environment().recordFrames = true;
}

Device3DEnvironment::~Device3DEnvironment()
{
    device3d::resetEnvironment();
    // The thread count is set through the rasterizer rather than the environment, so it is given
    // back by a call of its own.
    raster::setRasterThreadCount(0);
}

void Device3DEnvironment::useRasterThreads(int threads) { raster::setRasterThreadCount(threads); }

void Device3DEnvironment::setDisplay(UINT width, UINT height)
{
    environment().displayOverride = true;
    environment().displayWidth = width;
    environment().displayHeight = height;
}

// No setter takes this back; it is set until the environment is reset.
void Device3DEnvironment::failCreate() { environment().createFails = true; }
void Device3DEnvironment::failDisplayMode(int times) { environment().displayModeFailures = times; }

void Device3DEnvironment::scriptCreateDevice(std::initializer_list<HRESULT> results)
{
    // Replaces an earlier script instead of adding to it.
    environment().createDeviceScript.assign(results.begin(), results.end());
}

void Device3DEnvironment::limitVideoMemory(std::uint64_t pixels) { environment().videoMemoryPixels = pixels; }
void Device3DEnvironment::losePresent(int times) { environment().presentLostCount = times; }
void Device3DEnvironment::failVertexBuffers(int times) { environment().vertexBufferFailures = times; }
void Device3DEnvironment::failLocks(int times) { environment().lockFailures = times; }

// The references returned here look into the live environment and are no snapshots: clearCalls()
// also empties the list for a caller that still holds the result of calls(). Copy what must
// survive a reset.
const std::vector<device3d::CreationAttempt>& Device3DEnvironment::attempts() const { return environment().attempts; }
const std::vector<std::string>& Device3DEnvironment::calls() const { return environment().calls; }
void Device3DEnvironment::clearCalls() { environment().calls.clear(); }
const device3d::PresentedFrame& Device3DEnvironment::lastFrame() const { return environment().lastFrame; }
int Device3DEnvironment::presentCount() const { return environment().presentCount; }
const device3d::DrawTotals& Device3DEnvironment::draws() const { return environment().draws; }
int Device3DEnvironment::liveObjects() const { return environment().liveObjects; }

namespace {

// Runs f(pixels, width, height) on the back buffer; false when there is none.
template <typename F>
bool withBackBuffer(IDirect3DDevice9* device, F f)
{
    IDirect3DSurface9* surface = nullptr;
    // A successful GetBackBuffer hands over a reference, which the Release below gives back even
    // when the lock fails.
    if (!device || FAILED(device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &surface))) return false;
    D3DSURFACE_DESC desc{};
    D3DLOCKED_RECT locked{};
    surface->GetDesc(&desc);
    const bool ok = SUCCEEDED(surface->LockRect(&locked, nullptr, 0));
    if (ok) {
        f(static_cast<const DWORD*>(locked.pBits), static_cast<int>(desc.Width), static_cast<int>(desc.Height));
        surface->UnlockRect();
    }
    surface->Release();
    return ok;
}

}  // namespace

DWORD backBufferPixel(IDirect3DDevice9* device, int x, int y)
{
    // This miss value stays when there is no device, the lock fails or the point lies outside the
    // buffer.
    DWORD value = 0xFFFFFFFFu;
    withBackBuffer(device, [&](const DWORD* pixels, int width, int height) {
        if (x >= 0 && y >= 0 && x < width && y < height)
            value = pixels[static_cast<std::size_t>(y) * width + x] & 0x00FFFFFFu;
    });
    return value;
}

int countBackBufferPixels(IDirect3DDevice9* device, DWORD color)
{
    // Stays 0 when there is no back buffer to read. The top byte is ignored on both sides, so
    // 0xFF00FF00 and 0x0000FF00 count the same pixels.
    int count = 0;
    withBackBuffer(device, [&](const DWORD* pixels, int width, int height) {
        const std::size_t n = static_cast<std::size_t>(width) * height;
        for (std::size_t i = 0; i < n; ++i)
            if ((pixels[i] & 0x00FFFFFFu) == (color & 0x00FFFFFFu)) ++count;
    });
    return count;
}

DWORD presentedPixel(int x, int y)
{
    const device3d::PresentedFrame& frame = environment().lastFrame;
    if (x < 0 || y < 0 || x >= frame.width || y >= frame.height) return 0xFFFFFFFFu;
    // Pixels lie row by row: in a frame 640 wide, (2, 3) is entry 3 * 640 + 2 = 1922.
    return frame.pixels[static_cast<std::size_t>(y) * frame.width + x] & 0x00FFFFFFu;
}

DWORD windowPixel(HWND window, int x, int y)
{
    const Window* w = findWindow(window);
    if (!w || w->backing.isNull() || !w->backing.rect().contains(x, y)) return 0xFFFFFFFFu;
    return static_cast<DWORD>(w->backing.pixel(x, y)) & 0x00FFFFFFu;
}

DWORD shownPixel(HWND window, int x, int y)
{
    // Rendering the widget includes its child widgets, so the result can differ from
    // windowPixel(), which reads only the window's own backing image.
    const QImage shown = tubrix_test::pixels(window);
    if (shown.isNull() || !shown.rect().contains(x, y)) return 0xFFFFFFFFu;
    return static_cast<DWORD>(shown.pixel(x, y)) & 0x00FFFFFFu;
}

bool readImageFile(const char* path, int& width, int& height, std::string& format)
{
    QImageReader reader(QString::fromUtf8(path));
    // The content decides and not the file name, so a PNG saved under a .bmp name is reported as
    // png.
    reader.setDecideFormatFromContent(true);
    format = reader.format().toStdString();  // read from the file's content, before decoding
    const QImage image = reader.read();
    // On failure width and height keep the caller's values, but format has already been
    // overwritten.
    if (image.isNull()) return false;
    width = image.width();
    height = image.height();
    return true;
}

}  // namespace tubrix_platform::testing
