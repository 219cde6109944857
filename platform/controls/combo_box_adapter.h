// The combo box control: a QComboBox behind the CB_* messages. The list
// model holds the entries and the selection; the widget mirrors it, and
// only what the user does on the widget becomes a notification.
#pragma once

#include "platform/controls/combo_list_model.h"
#include "platform/window/internal_window.h"

#include <QComboBox>
#include <QPointer>

namespace tubrix_platform {

class ComboBoxWidget;

class ComboBoxAdapter : public WindowAdapter {
public:
    ComboBoxAdapter(HWND hwnd, bool editable, bool sorted) : hwnd(hwnd), editable(editable), model(sorted) {}

    QWidget* focusWidget() override;
    std::map<std::string, std::string> describeState() const override;

    // The text the control shows: the edit text of an editable combo box,
    // else the selected entry.
    std::string shownText() const;
    void setEditText(const std::string& text);
    // Puts the model's entries and selection into the widget, keeping the
    // edit text, with no signal reaching the program.
    void mirrorModel();
    // The same for one entry the model has just gained or lost at this index.
    void mirrorInserted(int at);
    void mirrorRemoved(int at);
    void selectEntry(int index);  // selection and, for an editable box, its edit text
    bool dropped() const;

    HWND hwnd;
    bool editable;
    ComboListModel model;
    QPointer<ComboBoxWidget> widget;
};

// QComboBox that tells its parent before the list shows.
class ComboBoxWidget : public QComboBox {
public:
    ComboBoxWidget(HWND hwnd, QWidget* parent) : QComboBox(parent), hwnd_(hwnd) {}

    void showPopup() override;
    void hidePopup() override;
    bool listShown() const { return listShown_; }

private:
    HWND hwnd_;
    bool listShown_ = false;
};

void registerComboBoxClass();

}  // namespace tubrix_platform
