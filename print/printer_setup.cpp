// Until printing lands there is no printer: nothing is fetched and every
// dialog is left unshown.
#include "print/printer_setup.h"

PRINTDLGA printDlgRecord{};

void print_initprinter() {}

void print_getdevicemetrics(HDC) {}

HDC print_selectdialog()
{
    return nullptr;
}

void print_setupdialog() {}

int print_pagesetupdialog()
{
    return 0;
}
