// The page-selection dialog is not built yet: it offers no printer, so a
// print stops before any page.
#include "print/printer_setup.h"

HDC print_selectdialog()
{
    return nullptr;
}
