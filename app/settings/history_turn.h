// Takes turns with other instances of the program at the per-user history
// (recent files and usage counters): each change of it reads several values
// and writes them back, which two instances must not interleave, or one
// would write back a list without the other's entry.
#pragma once

#include "platform/win.h"

class HistoryTurn {
public:
    // Waits a little for another instance, never for ever: without the turn
    // the change is made all the same.
    HistoryTurn();
    ~HistoryTurn();
    HistoryTurn(const HistoryTurn&) = delete;
    HistoryTurn& operator=(const HistoryTurn&) = delete;

private:
    HANDLE mutex_ = nullptr;
    bool owned_ = false;
};
