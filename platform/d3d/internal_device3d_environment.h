// What the 3D device reads of its surroundings and what it reports about
// itself: the display mode, injected failures (no 3D service, no display
// mode, video memory running short, a lost device, buffers that cannot be
// made) and, when asked, a record of calls and of the presented frames.
// Tests set it through platform/testing/device3d_testing.h.
#pragma once

#include "platform/device3d.h"

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace tubrix_platform::device3d {

struct CreationAttempt {
    HWND window = nullptr;
    UINT width = 0;
    UINT height = 0;
    HRESULT result = D3D_OK;
};

struct PresentedFrame {
    HWND window = nullptr;
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;  // 0xFFRRGGBB, row by row
};

struct DrawTotals {
    int drawCalls = 0;                    // DrawPrimitive calls that drew
    std::uint64_t triangles = 0;          // triangles submitted
    std::uint64_t trianglesCulled = 0;
    std::uint64_t lines = 0;              // lines submitted
    std::uint64_t pixelsWritten = 0;
};

struct Environment {
    // Display mode; without an override the primary screen's size in device pixels.
    bool displayOverride = false;
    UINT displayWidth = 0;
    UINT displayHeight = 0;
    D3DFORMAT displayFormat = D3DFMT_X8R8G8B8;

    // Injected failures.
    bool createFails = false;             // Direct3DCreate9 answers null
    int displayModeFailures = 0;          // so many display-mode reads fail; -1 = all
    std::deque<HRESULT> createDeviceScript;  // results of the next CreateDevice calls; D3D_OK = go on
    std::uint64_t videoMemoryPixels = 0;  // back-buffer pixels all live devices may hold; 0 = no limit
    int presentLostCount = 0;             // so many next Presents lose the device (until Reset)
    int vertexBufferFailures = 0;         // so many next CreateVertexBuffer calls run out of memory
    int lockFailures = 0;                 // so many next vertex-buffer Locks fail

    // Observation.
    bool recordCalls = false;
    std::vector<std::string> calls;       // "Clear(0,null,TARGET,0x00112233,1,0)", ...
    bool recordFrames = false;
    PresentedFrame lastFrame;
    int presentCount = 0;
    std::vector<CreationAttempt> attempts;
    DrawTotals draws;                     // over every device since the last reset
    std::uint64_t livePixels = 0;         // back-buffer pixels of the live devices
    int liveObjects = 0;                  // 3D objects not yet released
};

Environment& environment();
void resetEnvironment();

// Appends a call to the record when recording (printf-style).
void recordCall(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The display mode, or false when it cannot be read.
bool readDisplayMode(D3DDISPLAYMODE& mode);

}  // namespace tubrix_platform::device3d
