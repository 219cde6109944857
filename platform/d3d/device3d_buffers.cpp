// Vertex buffers and the back-buffer surface.
#include "platform/d3d/internal_device3d_environment.h"
#include "platform/d3d/internal_device3d_objects.h"

namespace tubrix_platform::device3d {

DWORD VertexBuffer::Release()
{
    // The count is copied out because delete destroys refs_ along with the object.
    const DWORD left = refs_.release();
    if (left == 0) delete this;
    return left;
}

HRESULT VertexBuffer::Lock(UINT offset, UINT size, void** data, DWORD)
{
    if (!data) return D3DERR_INVALIDCALL;
    *data = nullptr;
    Environment& env = environment();
    // An injected failure uses up one count and leaves the caller's pointer null.
    if (env.lockFailures > 0) {
        --env.lockFailures;
        return D3DERR_INVALIDCALL;
    }
    // Summed in 64 bits, so a large offset plus size cannot wrap round and pass the check. A size
    // of 0 checks the offset alone.
    const std::uint64_t end = static_cast<std::uint64_t>(offset) + (size == 0 ? 0 : size);
    if (offset > data_.size() || end > data_.size()) return D3DERR_INVALIDCALL;
    // Locks are counted, so each successful Lock needs its own Unlock.
    ++locks_;
    *data = data_.data() + offset;
    return D3D_OK;
}

HRESULT VertexBuffer::Unlock()
{
    if (locks_ == 0) return D3DERR_INVALIDCALL;
    --locks_;
    return D3D_OK;
}

// Holds a reference on the device and a share of the pixels, which therefore outlive a
// Device::Reset.
Surface::Surface(Device* device, std::shared_ptr<BackBuffer> buffer) : device_(device), buffer_(std::move(buffer))
{
    device_->AddRef();
}

Surface::~Surface() { device_->Release(); }

DWORD Surface::Release()
{
    const DWORD left = refs_.release();
    if (left == 0) delete this;
    return left;
}

HRESULT Surface::GetDesc(D3DSURFACE_DESC* desc)
{
    if (!desc) return D3DERR_INVALIDCALL;
    desc->Format = buffer_->format;
    desc->Pool = D3DPOOL_DEFAULT;
    desc->Width = static_cast<UINT>(buffer_->width);
    desc->Height = static_cast<UINT>(buffer_->height);
    return D3D_OK;
}

HRESULT Surface::LockRect(D3DLOCKED_RECT* locked, const RECT* rect, DWORD)
{
    // Only the whole surface can be locked.
    if (!locked || rect) return D3DERR_INVALIDCALL;
    // Four bytes per pixel: a width of 100 gives a pitch of 400. The caller writes straight into
    // the pixels, so UnlockRect has nothing to copy back.
    locked->Pitch = buffer_->width * 4;
    locked->pBits = buffer_->color.data();
    return D3D_OK;
}

HRESULT Surface::UnlockRect() { return D3D_OK; }

}  // namespace tubrix_platform::device3d
