#include "views/template_tab_status.h"

PageStatus graphicswindow_pagestatus(long long pages, bool noPageSize)
{
    PageStatus status;
    if (pages < 1 || pages > PRINTABLE_PAGES_MAX)
        return status;
    status.printable = true;
    if (noPageSize)
        status.text = "No Page Size";
    else
        status.text = " " + std::to_string(pages) + " page" + (pages > 1 ? "s" : "");
    return status;
}
