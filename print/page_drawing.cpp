// Placeholder until the page scales land.
#include "print/print_layout.h"

void PrintLayout::drawPage(HDC, int, int, float, float, int) {}
