/*
 * Words the page remark from a page count; one outside 1 to 10000 returns the default status,
 * unprintable and without text, whatever noPageSize says.
 */
#include "views/template_tab_status.h"

#include <utility>

PageStatus graphicswindow_pagestatus(long long pages, bool noPageSize)
{
    PageStatus status;
    if (pages < 1 || pages > PRINTABLE_PAGES_MAX)
        return status;
    status.printable = true;
    if (noPageSize)
        status.text = "No Page Size";
    else {
        std::string text = " ";  // appended: " " + std::string trips GCC 12's -Wrestrict at -O3
        text += std::to_string(pages);
        text += pages > 1 ? " pages" : " page";
        status.text = std::move(text);
    }
    return status;
}
