// Placeholder until the page view lands.
#include "print/print_layout.h"

void PrintLayout::drawPageView(HDC, RECT) {}
