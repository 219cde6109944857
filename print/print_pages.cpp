// Printing a template full size: the template is recorded once into a
// metafile, then every chosen page tile of every copy is one sheet with its
// alignment marks, footer and scales, and the metafile replayed through a
// window that shows exactly that tile at 1:1.
#include "app/host/module_messages.h"
#include "app/joint/joint_window.h"
#include "app/joint/message_list.h"
#include "app/joint/open_joints.h"
#include "app/common/product_identity.h"
#include "print/page_metrics.h"
#include "print/page_placement.h"
#include "print/page_selection.h"
#include "print/print_job.h"
#include "print/print_layout.h"
#include "print/print_paths.h"
#include "print/printer_records.h"

#include <cmath>
#include <string>

namespace {

const char* const PAGE_REFUSED_TEXT = "error: The printer did not take a page, so the print job was abandoned.";

// The template's recording: an enhanced metafile, or an old-style one on old systems.
struct Recording {
    HENHMETAFILE enhanced = nullptr;
    HMETAFILE old = nullptr;
    HDC open = nullptr;  // while recording

    HDC begin()
    {
        if (oldWindowsVersion == 1) {
            open = CreateMetaFileA(nullptr);
        } else {
            HDC screen = GetDC(nullptr);
            open = CreateEnhMetaFileA(screen, nullptr, nullptr, nullptr);
            ReleaseDC(nullptr, screen);
        }
        return open;
    }
    void close()
    {
        if (!open)
            return;
        if (oldWindowsVersion == 1)
            old = CloseMetaFile(open);
        else
            enhanced = CloseEnhMetaFile(open);
        open = nullptr;
    }
    void play(HDC dc) const
    {
        if (old) {
            PlayMetaFile(dc, old);
        } else if (enhanced) {
            ENHMETAHEADER header{};
            GetEnhMetaFileHeader(enhanced, sizeof header, &header);
            const RECT bounds{header.rclBounds.left, header.rclBounds.top, header.rclBounds.right,
                              header.rclBounds.bottom};
            PlayEnhMetaFile(dc, enhanced, &bounds);
        }
    }
    ~Recording()
    {
        close();
        if (enhanced)
            DeleteEnhMetaFile(enhanced);
        if (old)
            DeleteMetaFile(old);
    }
};

}  // namespace

void PrintLayout::printPages()
{
    const PageMetrics& m = pageMetrics;
    dxfOut = nullptr;
    if (printPaths)
        printPaths->hdc = hdc;
    pageDivisor = 1;
    viewExtX = m.horzRes;
    viewExtY = m.vertRes;
    devScaleX = m.dpiX;
    devScaleY = m.dpiY;

    Recording recording;
    HRGN clip = nullptr;
    bool started = false;   // StartDoc succeeded
    bool finished = false;  // EndDoc or AbortDoc done

    // Every way out: region and metafile gone, the printer context deleted,
    // the job ended, the metrics of the current printer read again and the
    // previews repainted.
    auto endOfJob = [&] {
        if (started && !finished)
            AbortDoc(hdc);
        if (clip)
            DeleteObject(clip);
        clip = nullptr;
        if (printPaths)
            printPaths->hdc = nullptr;
        if (hdc) {
            if (ownedDc_ == hdc)
                ownedDc_ = nullptr;
            DeleteDC(hdc);
            hdc = nullptr;
        }
        print_jobend(*this);
        print_getdevicemetrics(nullptr);
        joints_repaint(0);
    };

    try {
        if (!print_jobstart(*this)) {
            endOfJob();
            return;
        }
        scale = chooseScale(extents);
        if (scale < 100) {
            if (joint)
                joint->addMessage(static_cast<int>(static_cast<unsigned>(part + 1) | ML_ERROR), PRINT_TOO_LARGE_TEXT);
            endOfJob();
            return;
        }
        originX = extents.x;
        originY = extents.y;
        createPens(0.01f);

        // The template once, in drawing units.
        HDC recorder = recording.begin();
        drawTemplate(recorder);
        if (printPaths) {
            printPaths->hdc = recorder;
            printPaths->draw();
            printPaths->hdc = hdc;
        }
        recording.close();

        DOCINFOA info;
        print_initdocinfo(&info, productName);

        // The sheet's frame: page space starts at the tile corner, inside the
        // margins and the gutter; drawing is clipped to the area inside the margins.
        SetMapMode(hdc, MM_ANISOTROPIC);
        SetViewportExtEx(hdc, m.horzRes, m.vertRes, nullptr);
        SetViewportOrgEx(hdc, static_cast<int>(std::ceil((print_extraleft() + PRINT_GUTTER) * m.dpiX)),
                         static_cast<int>(std::ceil((print_extratop() + PRINT_GUTTER) * m.dpiY)), nullptr);
        reportOriginX = static_cast<int>(std::ceil(print_extraleft() * m.dpiX));
        reportOriginY = static_cast<int>(std::ceil(print_extratop() * m.dpiY));
        clip = CreateRectRgn(reportOriginX, reportOriginY, reportOriginX + m.areaWidthPx,
                             reportOriginY + m.areaHeightPx);

        SetLastError(ERROR_SUCCESS);
        if (StartDocA(hdc, &info) <= 0) {
            const std::string fileFailure = print_filefailure();
            endOfJob();
            if (fileFailure.empty())
                MessageBoxA(nullptr, "Error starting print job", "Error", MB_OK);
            else
                MessageBoxA(nullptr, fileFailure.c_str(), PRINT_FILE_FAILED_CAPTION, MB_ICONINFORMATION);
            return;
        }
        started = true;
        int printFlags = 0;
        if (joint)
            joint->proc(joint->hwndDialog, WM_USER_GET_PRINTFLAGS, static_cast<WPARAM>(part),
                        reinterpret_cast<LPARAM>(&printFlags));
        const bool allPages = (printFlags & PL_ALLPAGES) != 0;

        const int cols = pageCols, rows = pageRows;
        const int copies = printDlg.nCopies;
        bool stopped = false;
        std::string fileFailure;  // a file the printer could not write
        for (int copy = 0; copy < copies && !stopped; ++copy) {
            for (int r = 0; r < rows && !stopped; ++r) {
                for (int c = 0; c < cols && !stopped; ++c) {
                    if (printCancelled) {
                        stopped = true;
                        break;
                    }
                    const int p = r * cols + c + 1;
                    const auto entry = static_cast<std::size_t>(p - 1);
                    if (!allPages && entry < pageSelection.size() && pageSelection[entry] == 0)
                        continue;
                    SetLastError(ERROR_SUCCESS);
                    if (StartPage(hdc) <= 0) {
                        fileFailure = print_filefailure();
                        stopped = true;
                        break;
                    }
                    SelectClipRgn(hdc, clip);
                    // Only the live dialog hears of the page: a cancel has closed it.
                    progressDialog = printProgressDlg;
                    if (printProgressDlg)
                        SendMessageA(printProgressDlg, WM_USER_PRINTPROGRESS, static_cast<WPARAM>(p),
                                     static_cast<LPARAM>(cols) * rows);

                    SetWindowExtEx(hdc, viewExtX, viewExtY, nullptr);
                    SetWindowOrgEx(hdc, 0, 0, nullptr);
                    HPEN pen = CreatePen(PS_SOLID, 0, lineColor(LK_AXIS));
                    HGDIOBJ penBefore = SelectObject(hdc, pen);
                    if (!allPages)
                        drawPageMarks(hdc, c, r, cols, rows);
                    if (!(printFlags & PL_NOFOOTER))
                        drawFooter(hdc, c, r, placedY, 0);
                    SelectObject(hdc, penBefore);
                    DeleteObject(pen);
                    drawPage(hdc, c, r, placedX, placedY, 0);

                    SetWindowExtEx(hdc, print_truncint(scale * m.printableWidth),
                                   print_truncint(scale * m.printableHeight), nullptr);
                    SetWindowOrgEx(hdc, print_truncint((fromUnits(extents.x - originX) + c * m.tileWidth) * scale),
                                   print_truncint((fromUnits(extents.y - originY) + r * m.tileHeight) * scale),
                                   nullptr);
                    recording.play(hdc);
                    if (EndPage(hdc) <= 0)
                        stopped = true;
                }
            }
        }
        if (stopped || printCancelled) {
            AbortDoc(hdc);
            // A file that could not be written is told as such, not as a
            // page the printer refused.
            if (!printCancelled && fileFailure.empty() && joint)
                joint->addMessage(static_cast<int>(static_cast<unsigned>(part + 1) | ML_ERROR), PAGE_REFUSED_TEXT);
        } else {
            SetLastError(ERROR_SUCCESS);
            if (EndDoc(hdc) <= 0)
                fileFailure = print_filefailure();
        }
        finished = true;
        endOfJob();
        if (!fileFailure.empty())
            MessageBoxA(nullptr, fileFailure.c_str(), PRINT_FILE_FAILED_CAPTION, MB_ICONINFORMATION);
    } catch (...) {
        // A drawing that fails part way leaves no half document behind.
        endOfJob();
        throw;
    }
}
