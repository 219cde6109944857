// Reading back what a print job wrote to a PDF file: a page rasterised by
// poppler's pdftoppm into a grey image, and the page contents inflated, so
// tests measure the printed page with a reader that is not ours. The fixture
// gives each test its own folder and a PDF printer writing into it.
#pragma once

#include "platform/testing/virtual_printer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace pdf_pages {

struct GreyImage {
    int width = 0, height = 0;
    std::vector<unsigned char> pixels;
    unsigned char at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
    bool dark(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height && at(x, y) < 128; }
};

bool havePoppler();
// The output of a shell command.
std::string run(const std::string& command);
// Rasterises one page (from 1) at 600 dpi into a grey image.
bool rasterise(const std::string& pdf, const std::filesystem::path& folder, GreyImage& image, int page = 1);
// The streams of a PDF file (page contents among them), inflated.
std::string inflatedContents(const std::string& pdf);
int occurrences(const std::string& text, const std::string& word);

struct PdfTest : ::testing::Test {
    void SetUp() override;
    void TearDown() override;
    std::filesystem::path folder;
    std::string file;
    std::unique_ptr<tubrix_platform::testing::PrinterScope> scope;
};

}  // namespace pdf_pages
