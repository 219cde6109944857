// The running program with a virtual printer (or a PDF printer) as its
// current printer, a miter to print, and a watch on the miter's module that
// sees what the print job does while it runs: the progress text and the
// frame's state at every sheet, and the label lines the layout was given.
#pragma once

#include "frame_commands_fixture.h"

#include "app/host/joint_module.h"
#include "platform/gdi/internal_print_devices.h"
#include "platform/testing/virtual_printer.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class PrintLayout;

class PrintJobTest : public FrameCommandsTest {
public:
    // The watch on the miter's module: label lines handed to a layout, and
    // a print-flags question asked while a job runs.
    void onLabels(PrintLayout* layout);
    void onFlags(HWND dialog);

protected:
    void SetUp() override;
    void TearDown() override;

    // The printers installed, the first made the program's current printer.
    void usePrinters(std::vector<tubrix_platform::PrinterModel> printers);
    // A miter of the given outside diameter (12.75: six Letter pages).
    JointWindow* miterOf(const char* od);
    // Print > component from the menu bar; false when the item is not enabled.
    bool printFromMenu(int component);

    // The texts drawn on a captured sheet, in order.
    static std::vector<std::string> textsOf(const tubrix_platform::CapturedPage& page);
    static bool hasText(const tubrix_platform::CapturedPage& page, const std::string& text);
    // The page number its footer names ("page n of m"), 0 for none.
    static int pageNumberOf(const tubrix_platform::CapturedPage& page);

    // What the watch saw at each sheet's page drawing while a job ran.
    struct Sheet {
        std::string progress;  // control 1000 of the progress dialog
        bool frameEnabled = true;
    };
    std::vector<Sheet> sheets;
    std::vector<std::string> labels;  // the label lines the last layout got
    int templatePasses = 0;           // template drawings while a job ran
    // Runs at each sheet's page drawing while a job runs (sheet index from 0).
    std::function<void(int sheet)> duringSheet;
    // Runs at every print-flags question while a job runs (the report's too).
    std::function<void()> duringJob;

    std::unique_ptr<tubrix_platform::testing::PrinterScope> printerScope;
    JointModule* watched = nullptr;
};
