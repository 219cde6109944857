// Test support for the 3D device: a repeatable environment (fixed display
// mode, calls and presented frames recorded), injected failures, pixel and
// image-file read-back.
#pragma once

#include "platform/device3d.h"
#include "platform/d3d/internal_device3d_environment.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace tubrix_platform::testing {

// While it lives: a 1920 x 1080 X8R8G8B8 display (or the size given), no
// injected failures, calls and presented frames recorded. Everything is reset
// again when it ends.
class Device3DEnvironment {
public:
    explicit Device3DEnvironment(UINT displayWidth = 1920, UINT displayHeight = 1080);
    ~Device3DEnvironment();
    Device3DEnvironment(const Device3DEnvironment&) = delete;
    Device3DEnvironment& operator=(const Device3DEnvironment&) = delete;

    void setDisplay(UINT width, UINT height);
    void failCreate();                             // Direct3DCreate9 answers null
    void failDisplayMode(int times = -1);          // -1: every read fails
    void scriptCreateDevice(std::initializer_list<HRESULT> results);
    void limitVideoMemory(std::uint64_t pixels);   // back-buffer pixels all devices may hold
    void losePresent(int times = 1);               // the device is lost at the next Present(s)
    void failVertexBuffers(int times = 1);
    void failLocks(int times = 1);
    // Threads the rasterizer draws with (0: the machine's cores, the default again at the end).
    void useRasterThreads(int threads);

    const std::vector<device3d::CreationAttempt>& attempts() const;
    const std::vector<std::string>& calls() const;
    void clearCalls();
    const device3d::PresentedFrame& lastFrame() const;
    int presentCount() const;
    const device3d::DrawTotals& draws() const;  // draw calls, primitives, culled, pixels
    int liveObjects() const;  // 3D objects not yet released
};

// 0x00RRGGBB of a pixel of the device's back buffer (through GetBackBuffer).
DWORD backBufferPixel(IDirect3DDevice9* device, int x, int y);
// Number of back-buffer pixels equal to colour (0x00RRGGBB).
int countBackBufferPixels(IDirect3DDevice9* device, DWORD color);
// 0x00RRGGBB of a pixel of the last presented frame.
DWORD presentedPixel(int x, int y);
// 0x00RRGGBB of a pixel of a window's backing image (client coordinates),
// 0xFFFFFFFF outside it or for a window without one.
DWORD windowPixel(HWND window, int x, int y);
// 0x00RRGGBB of a pixel of the window as it shows on screen (its widget rendered).
DWORD shownPixel(HWND window, int x, int y);

// Reads an image file back: its size and the format the reader found
// ("png", "jpeg", "bmp"); false when it is no readable image.
bool readImageFile(const char* path, int& width, int& height, std::string& format);

}  // namespace tubrix_platform::testing
