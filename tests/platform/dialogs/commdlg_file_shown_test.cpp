// The file dialog as the user sees it (no script): each filter names its
// patterns once, and filters by them.
#include "platform/modal_hook.h"
#include "platform/testing/modal_script.h"
#include "platform/win_commdlg.h"

#include <QApplication>
#include <QFileDialog>
#include <QTimer>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The name filters of the Open dialog shown for this filter list; the
// dialog is cancelled as soon as it is up.
std::vector<std::string> shownFilters(const std::string& list)
{
    tubrix_platform::setModalHook({});
    std::vector<std::string> filters;
    QTimer::singleShot(0, [&] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            for (const QString& filter : dialog->nameFilters())
                filters.push_back(filter.toStdString());
            dialog->reject();
        }
    });
    char result[260] = {};
    OPENFILENAMEA request{};
    request.lStructSize = sizeof request;
    request.lpstrFilter = list.c_str();
    request.lpstrFile = result;
    request.nMaxFile = sizeof result;
    request.Flags = OFN_EXPLORER;
    EXPECT_FALSE(GetOpenFileNameA(&request));
    tubrix_test::installFailingModalHook();
    return filters;
}

TEST(ShownFileDialog, EachFilterNamesItsPatternsOnce)
{
    using namespace std::string_literals;
    const std::string joints = "Tubrix Files (*.kxj)\0*.kxj\0All Files (*.*)\0*.*\0\0"s;
    EXPECT_EQ(shownFilters(joints), (std::vector<std::string>{"Tubrix Files (*.kxj)", "All Files (*.*)"}));
    // A description without its patterns gets them; several are shown with blanks.
    const std::string images = "jpg image (.jpg)\0*.jpg\0Pictures\0*.png;*.bmp\0Both (*.a;*.b)\0*.a;*.b\0\0"s;
    EXPECT_EQ(shownFilters(images),
              (std::vector<std::string>{"jpg image (.jpg) (*.jpg)", "Pictures (*.png *.bmp)", "Both (*.a *.b)"}));
}

}  // namespace
