// Qt's part of a template tab's repaint: the graphics window of a miter's
// first template tab, already drawn through WM_PAINT, shown again by Qt
// (its widget repainted in the frame's window), beside a bare widget of the
// same size drawing the same picture as an opaque image; then the program's
// own part, the tab drawn again through WM_PAINT.
// Run: build/tests/composite_benchmark [repaints] [runs]
#include "bench_figures.h"
#include "bench_program.h"

#include "platform/window/internal_window.h"
#include "platform/win.h"

#include <QPaintEvent>
#include <QPainter>
#include <QBackingStore>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

class PictureWidget : public QWidget {
public:
    explicit PictureWidget(QImage picture) : picture_(std::move(picture)) { resize(picture_.size()); }
    int paints = 0;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        ++paints;
        QPainter p(this);
        p.setClipRegion(event->region());
        p.drawImage(QPoint(0, 0), picture_);
    }

private:
    QImage picture_;
};

}  // namespace

int main(int argc, char** argv)
{
    bench::startLayer(argc, argv);
    const int repaints = argc > 1 ? std::atoi(argv[1]) : 50;
    const int runs = argc > 2 ? std::atoi(argv[2]) : 7;
    if (!bench::startProgram())
        return 1;
    JointWindow* joint = bench::newJointOf("miter");
    if (!joint || !joint->hwndTabs || !joint->hwndGraphics)
        return 1;
    ShowWindow(joint->hwndChild, SW_MAXIMIZE);
    SendMessageA(joint->hwndTabs, TCM_SETCURFOCUS, 1, 0);
    bench::settle();
    tubrix_platform::Window* graphics = tubrix_platform::findWindow(joint->hwndGraphics);
    if (!graphics || !graphics->widget || graphics->backing.isNull())
        return 1;
    QWidget* shown = graphics->widget;
    PictureWidget bare(graphics->backing.convertToFormat(QImage::Format_RGB32));
    bare.show();
    bench::settle();

    std::vector<double> ours, reference, program;
    for (int i = 0; i < runs; ++i) {
        ours.push_back(bench::millisecondsOf([&] {
                           for (int k = 0; k < repaints; ++k)
                               shown->repaint();
                       }) /
                       repaints);
        reference.push_back(bench::millisecondsOf([&] {
                                for (int k = 0; k < repaints; ++k)
                                    bare.repaint();
                            }) /
                            repaints);
    }
    // The program's part: the whole tab drawn again through WM_PAINT.
    for (int i = 0; i < runs; ++i)
        program.push_back(bench::millisecondsOf([&] {
                              for (int k = 0; k < repaints; ++k)
                                  RedrawWindow(joint->hwndGraphics, nullptr, nullptr,
                                               RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
                          }) /
                          repaints);
    if (bare.paints < runs * repaints)
        std::fprintf(stderr, "the reference painted %d times, not %d\n", bare.paints, runs * repaints);
    if (std::getenv("TUBRIX_BENCH_FORMATS"))
        for (QWidget* widget : {shown->window(), static_cast<QWidget*>(&bare)})
            if (auto* image = dynamic_cast<QImage*>(widget->backingStore()->paintDevice()))
                std::printf("backing store of %s: format %d, %dx%d\n", widget == &bare ? "reference" : "frame",
                            static_cast<int>(image->format()), image->width(), image->height());
    std::printf("%d x %d pixels, %d repaints a run, median of %d runs\n", shown->width(), shown->height(), repaints,
                runs);
    bench::printRatio("template tab composite", bench::median(ours), bench::median(reference), "ms", 2);
    std::printf("%-40s %10.3f ms\n", "template tab drawn through WM_PAINT", bench::median(program));
    bare.hide();
    bench::stopProgram();
    bench::endLayer();
    return 0;
}
