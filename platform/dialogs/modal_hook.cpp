/*
 * Keeps one modal hook for the whole process, set or replaced by setModalHook; askModalHook passes
 * events to it and answers false without one.
 */
#include "platform/modal_hook.h"

namespace tubrix_platform {

namespace {
ModalHook& currentHook()
{
    static ModalHook hook;
    return hook;
}
}  // namespace

void setModalHook(ModalHook hook) { currentHook() = std::move(hook); }

bool modalHookInstalled() { return static_cast<bool>(currentHook()); }

bool askModalHook(const ModalEvent& event, ModalAnswer& answer)
{
    if (!currentHook())
        return false;
    return currentHook()(event, answer);
}

}  // namespace tubrix_platform
