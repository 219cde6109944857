// Checks a dialog resource as it opens, child by child in its order,
// against its specified layout: kind and style, id, text and place in
// dialog units, every child visible, nothing more.
#pragma once

#include <vector>

enum DialogRowKind { LABEL, EDIT, COMBO, LIST, GROUP };

struct DialogRow {
    int id;  // -1: no id of its own
    DialogRowKind kind;
    const char* text;
    int place[4];  // x, y, width, height
};

// The dialog of that name, created from the program's resources (registered
// by the caller), against the rows; its client area is 154 x height dialog units.
void expectDialogLayout(const char* name, const std::vector<DialogRow>& rows, int height = 300);
