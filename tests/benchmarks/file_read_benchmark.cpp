// Time to take in files near the size cap: a joint file of two million
// parameters in 16 MB opened from the frame until the program is idle again,
// and every child of a 16 MB text walked as the joint reader walks it. The
// goal of each is absolute (at most 1 s); beside each, as the machine's own
// measure, a plain pass over the same bytes (reading the file; counting the
// text's '<') and the ratio to it.
// Run: build/tests/file_read_benchmark [runs]
#include "bench_figures.h"
#include "bench_program.h"

#include "app/files/doc_text.h"
#include "app/files/xml_element.h"
#include "app/joint/open_joints.h"
#include "app/common/frame_windows.h"
#include "shell/frame_window.h"
#include "shell/startup.h"

#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

// As the joint file test makes it: the last parameter is the one to check.
std::string nearCapJointFile()
{
    std::string bytes = "<tubrix version=\"1.0\" numjoints=\"1\">\r\n<joint class=\"miter\" version=\"1.0\">\r\n";
    int made = 0;
    while (bytes.size() < DOC_TEXT_MAX - 64) {
        bytes += "<A>" + std::to_string(made % 10) + "</A>";
        ++made;
    }
    return bytes + "<Theta>77</Theta>\r\n</joint>\r\n</tubrix>\r\n";
}

std::string nearCapText()
{
    std::string text = "<tubrix><joint class=\"miter\">";
    for (int made = 0; text.size() < 16u * 1000 * 1000 - 32; ++made) {
        const char name = static_cast<char>('A' + made % 26);
        text += std::string("<") + name + ">" + std::to_string(made % 10) + "</" + name + ">";
    }
    return text + "</joint></tubrix>";
}

void closeAll()
{
    for (int i = 0; i < 20 && !joints.empty(); ++i) {
        frame_command(frameWindow, 2012);
        bench::settle();
    }
}

}  // namespace

int main(int argc, char** argv)
{
    bench::startLayer(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    QTemporaryDir folder;
    const std::string path = folder.filePath("big.kxj").toStdString();
    std::ofstream(path, std::ios::binary) << nearCapJointFile();
    if (!bench::startProgram())
        return 1;

    std::vector<double> opens, reads;
    for (int i = 0; i < runs; ++i) {
        reads.push_back(bench::millisecondsOf([&] {
            std::string text;
            if (read_doc_text(path.c_str(), text) != DOC_TEXT_OK)
                std::fprintf(stderr, "the file was not read\n");
        }));
        opens.push_back(bench::millisecondsOf([&] {
            JointWindow* opened = nullptr;
            if (docfileOpener(path.c_str(), &opened, nullptr, 0) != 0)
                std::fprintf(stderr, "the joint file did not open\n");
            activate_opened(opened);
            bench::settle();
        }));
        if (joints.size() != 1 || std::string(joints[0]->getS("Theta")) != "77")
            std::fprintf(stderr, "the joint was not opened whole\n");
        closeAll();
    }

    const std::string text = nearCapText();
    std::vector<double> walks, scans;
    for (int i = 0; i < runs; ++i) {
        long long marks = 0;
        scans.push_back(bench::millisecondsOf([&] { marks = std::count(text.begin(), text.end(), '<'); }));
        int count = 0;
        walks.push_back(bench::millisecondsOf([&] {
            const XmlElement root(text);
            const XmlElement joint(*root.child(0));
            for (;; ++count) {
                const auto child = joint.child(count);
                if (!child)
                    break;
                const XmlElement param(*child);
                (void)param;
            }
        }));
        if (count * 2 + 4 != marks)
            std::fprintf(stderr, "%d children for %lld marks\n", count, marks);
    }

    std::printf("files near the size cap, median of %d runs\n", runs);
    bench::printFigure("open a 16 MB joint file, to idle", bench::median(opens), "ms", 1000);
    std::printf("  reference: the plain read of its bytes %.3f ms, ratio %.2f\n", bench::median(reads),
                bench::median(reads) > 0 ? bench::median(opens) / bench::median(reads) : 0.0);
    bench::printFigure("walk every child of a 16 MB text", bench::median(walks), "ms", 1000);
    std::printf("  reference: one pass counting its '<' %.3f ms, ratio %.2f\n", bench::median(scans),
                bench::median(scans) > 0 ? bench::median(walks) / bench::median(scans) : 0.0);
    bench::stopProgram();
    bench::endLayer();
    return 0;
}
