// The turn at the per-user history: a mutex named for the product.
#include "app/settings/history_turn.h"

#include "app/common/product_identity.h"

#include <string>

namespace {
constexpr DWORD TURN_WAIT_MS = 2000;
}

HistoryTurn::HistoryTurn()
{
    const std::string name = std::string(productName) + ".History";
    mutex_ = CreateMutexA(nullptr, FALSE, name.c_str());
    owned_ = mutex_ && WaitForSingleObject(mutex_, TURN_WAIT_MS) == WAIT_OBJECT_0;
}

HistoryTurn::~HistoryTurn()
{
    if (owned_)
        ReleaseMutex(mutex_);
    if (mutex_)
        CloseHandle(mutex_);
}
