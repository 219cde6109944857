// Reading back a PDF file: pages rasterised by pdftoppm, contents inflated.
#include "pdf_pages.h"

#include <QByteArray>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace pdf_pages {

namespace {
// Reads a binary PGM (P5, 8-bit) as pdftoppm -gray writes it.
bool readPgm(const std::string& path, GreyImage& image)
{
    // A file that cannot be opened leaves magic empty, so the header check below rejects it
    // without a test of its own.
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int maxValue = 0;
    in >> magic >> image.width >> image.height >> maxValue;
    if (magic != "P5" || maxValue != 255 || image.width <= 0 || image.height <= 0)
        return false;
    // The header extraction stops before the one whitespace byte that ends it. Exactly one byte is
    // skipped, since a pixel may itself have a whitespace value.
    in.get();
    image.pixels.resize(static_cast<std::size_t>(image.width) * image.height);
    in.read(reinterpret_cast<char*>(image.pixels.data()), static_cast<std::streamsize>(image.pixels.size()));
    // A file shorter than width times height sets the fail bit and gives false; image has been
    // resized by then, so callers must go by the result.
    return static_cast<bool>(in);
}
}  // namespace

bool havePoppler() { return std::system("command -v pdftoppm >/dev/null 2>&1 && command -v pdfinfo >/dev/null 2>&1") == 0; }

std::string run(const std::string& command)
{
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[256];
        while (fgets(buffer, sizeof buffer, pipe))
            output += buffer;
        pclose(pipe);
    }
    return output;
}

bool rasterise(const std::string& pdf, const std::filesystem::path& folder, GreyImage& image, int page)
{
    // A folder for each page number keeps the search below from picking up another page. The
    // search goes by extension because pdftoppm adds its own page suffix to the prefix.
    const std::filesystem::path pages = folder / ("page" + std::to_string(page));
    std::filesystem::create_directories(pages);
    const std::string number = std::to_string(page);
    if (std::system(("pdftoppm -r 600 -gray -f " + number + " -l " + number + " '" + pdf + "' '" +
                     (pages / "page").string() + "'").c_str()) != 0)
        return false;
    for (const auto& entry : std::filesystem::directory_iterator(pages))
        if (entry.path().extension() == ".pgm")
            return readPgm(entry.path().string(), image);
    return false;
}

std::string inflatedContents(const std::string& pdf)
{
    std::ifstream in(pdf, std::ios::binary);
    std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string contents;
    for (std::size_t at = data.find("stream\n"); at != std::string::npos; at = data.find("stream\n", at)) {
        at += 7;
        const std::size_t end = data.find("endstream", at);
        if (end == std::string::npos)
            break;
        // qUncompress expects a big-endian length in four bytes before the data: 0x10 in the
        // second byte makes 0x00100000, or 1,048,576.
        QByteArray packed(4, '\0');
        packed[1] = 0x10;  // a size hint of 1 MiB; the reader grows past it
        packed += QByteArray::fromRawData(data.data() + at, static_cast<qsizetype>(end - at));
        // Data that does not inflate yields an empty array, so such a stream adds nothing.
        contents += qUncompress(packed).toStdString();
        // Without this jump the next search would match the tail of "endstream\n" as a new stream.
        at = end + 9;  // past "endstream"
    }
    return contents;
}

int occurrences(const std::string& text, const std::string& word)
{
    int n = 0;
    // Advancing by one character counts overlapping matches too: "aa" occurs twice in "aaa".
    for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1))
        ++n;
    return n;
}

void PdfTest::SetUp()
{
    folder = std::filesystem::temp_directory_path() / ("tubrix_pdf_" + std::to_string(::getpid()) + "_" +
                                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder);
    file = (folder / "job.pdf").string();
    scope = std::make_unique<tubrix_platform::testing::PrinterScope>(
        std::vector<tubrix_platform::PrinterModel>{tubrix_platform::testing::pdfPrinter("PDF", file)});
}

void PdfTest::TearDown()
{
    // The printer writes into the folder, so its scope ends before the folder is removed.
    scope.reset();
    std::filesystem::remove_all(folder);
}

}  // namespace pdf_pages
