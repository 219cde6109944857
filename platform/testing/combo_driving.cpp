/*
 * Drives a combo box through its Qt widget and then pumps, so messages posted by the action have
 * been handled on return. Both entry points first resolve the window to its adapter; a window that
 * is no combo box fails the test and is left alone.
 */
#include "platform/testing/combo_driving.h"

#include "platform/controls/combo_box_adapter.h"
#include "platform/testing/harness.h"

#include <gtest/gtest.h>

namespace tubrix_test {

namespace {
tubrix_platform::ComboBoxAdapter* comboOf(HWND combo)
{
    auto* adapter = tubrix_platform::adapterOf<tubrix_platform::ComboBoxAdapter>(combo);
    if (!adapter || !adapter->widget)
        ADD_FAILURE() << "not a combo box";
    return adapter && adapter->widget ? adapter : nullptr;
}
}  // namespace

bool openComboList(HWND combo)
{
    auto* adapter = comboOf(combo);
    if (!adapter)
        return false;
    adapter->widget->showPopup();
    pump();
    return SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0) != FALSE;
}

void chooseComboEntry(HWND combo, int index)
{
    auto* adapter = comboOf(combo);
    if (!adapter)
        return;
    if (index < 0 || index >= adapter->model.count()) {
        ADD_FAILURE() << "no entry " << index << " in the combo box";
        return;
    }
    if (adapter->widget->listShown())
        adapter->widget->hidePopup();
    // The index is set before the signal, so its receivers read the new selection. QComboBox does
    // not emit activated for a change made by code.
    adapter->widget->setCurrentIndex(index);
    Q_EMIT adapter->widget->activated(index);  // what a click in the list emits
    pump();
}

}  // namespace tubrix_test
