/*
 * Drives two combo boxes, one with an edit field and one a plain drop-down list, inside a dialog
 * built from a resource table. Most tests fill them and work them by window messages, others by Qt
 * key events or the combo driver, and then compare the returned values, the shown text and the
 * WM_COMMAND notifications the dialog's recorder kept. A central rule runs through them: selecting
 * or setting text by message stays silent, while the same change by the user notifies. Posted
 * messages and keys take effect only after drainQueue, and the dialog is shown before a list is
 * dropped.
 */
#include "platform/controls/combo_box_adapter.h"
#include "platform/dialogs/dialog_test_fixture.h"
#include "platform/testing/combo_driving.h"
#include "platform/testing/harness.h"
#include "platform/window/internal_window.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include <gtest/gtest.h>

using namespace dialog_test;
using tubrix_platform::DialogResource;

namespace {

constexpr int kSizeCombo = 1101, kListCombo = 1102;

// The table is a function-local static, so repeated SetUp calls register the same object and the
// returned reference stays valid for the whole run.
const DialogResource& comboDialog()
{
    static const DialogResource table = {
        "Combos", WS_POPUP | WS_CAPTION | DS_SETFONT, 0, 0, 150, 100, "MS Sans Serif", 8,
        {
            {"COMBOBOX", nullptr, kSizeCombo, 0x50210302 /* sorted editable drop-down */, 5, 5, 80, 90},
            {"COMBOBOX", nullptr, kListCombo, 0x50210003 /* drop-down list */, 5, 25, 80, 90},
        },
    };
    return table;
}

class ComboBox : public ::testing::Test {
protected:
    // The resource has to be registered before the dialog is created by its name. The recorder is
    // cleared last, so that what the dialog hears during creation is not counted in a test.
    void SetUp() override
    {
        tubrix_platform::registerDialogResource(nullptr, "IDD_TEST_COMBOS", comboDialog());
        dialog = CreateDialogParamA(nullptr, "IDD_TEST_COMBOS", nullptr, &Recorder::proc, 0);
        ASSERT_NE(dialog, nullptr);
        size = GetDlgItem(dialog, kSizeCombo);
        list = GetDlgItem(dialog, kListCombo);
        recorder.clear();
    }
    // Draining after the destruction keeps messages still in the queue from reaching the next
    // test.
    void TearDown() override
    {
        DestroyWindow(dialog);
        drainQueue();
    }
    // CB_INSERTSTRING at -1 appends and leaves the order as given even in the sorted combo, so
    // tests can rely on the indexes they write down. CB_ADDSTRING would sort.
    void fill(HWND combo, std::initializer_list<const char*> entries)
    {
        for (const char* e : entries)
            SendMessageA(combo, CB_INSERTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(e));
    }
    // A negative answer from CB_GETLBTEXT becomes "<err>", which keeps a bad index apart from an
    // empty entry; the buffer is read only when the call succeeded.
    std::string entry(HWND combo, int index)
    {
        char buffer[CB_GETLBTEXT_LIMIT];
        LRESULT n = SendMessageA(combo, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer));
        return n < 0 ? "<err>" : std::string(buffer);
    }
    LRESULT selectString(HWND combo, int start, const char* text)
    {
        return SendMessageA(combo, CB_SELECTSTRING, static_cast<WPARAM>(start), reinterpret_cast<LPARAM>(text));
    }
    int notifications(int id, int code) const
    {
        int n = 0;
        for (auto [cid, ccode] : recorder.commands())
            n += cid == id && ccode == code;
        return n;
    }

    Recorder recorder;
    HWND dialog = nullptr, size = nullptr, list = nullptr;
};

}  // namespace

TEST_F(ComboBox, SelectStringFindsAPrefixIgnoringCaseFromAfterStartAndWraps)
{
    fill(size, {"1/2\" 0.840", "3/4\" 1.050", "1\" 1.315", "1-1/4\" 1.660"});
    struct Case {
        int start;
        const char* text;
        LRESULT index;
        const char* editText;  // the editable box shows the entry found
    } cases[] = {
        {-1, "1", 0, "1/2\" 0.840"},
        {0, "1", 2, "1\" 1.315"},
        {2, "1", 3, "1-1/4\" 1.660"},
        {3, "1", 0, "1/2\" 0.840"},  // wraps past the end
        {-1, "3/4", 1, "3/4\" 1.050"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The search begins one past start, not at the current selection. "1" begins entries 0, 2
        // and 3: from 0 it passes 3/4" and finds 2, from 2 it finds 3, and from 3 it goes round to
        // 0.
        EXPECT_EQ(selectString(size, c.start, c.text), c.index);
        EXPECT_EQ(SendMessageA(size, CB_GETCURSEL, 0, 0), c.index);
        EXPECT_EQ(textOf(size), c.editText);
    }

    fill(list, {"NONE", "SOLID", "DASHED", "DOTTED"});
    EXPECT_EQ(selectString(list, -1, "dotted"), 3);
    EXPECT_EQ(textOf(list), "DOTTED");
    // No match: -1, and the selection and the shown text stay.
    EXPECT_EQ(selectString(list, -1, "Medium"), CB_ERR);
    EXPECT_EQ(SendMessageA(list, CB_GETCURSEL, 0, 0), 3);
    EXPECT_EQ(textOf(list), "DOTTED");
    SetWindowTextA(size, "typed");
    // A failed search must leave even text that matches no entry as it was.
    EXPECT_EQ(selectString(size, -1, "9"), CB_ERR);
    EXPECT_EQ(textOf(size), "typed");

    EXPECT_EQ(notifications(kSizeCombo, CBN_SELCHANGE) + notifications(kListCombo, CBN_SELCHANGE), 0)
        << "selecting by message never notifies";
    EXPECT_EQ(notifications(kSizeCombo, CBN_EDITCHANGE), 0) << "nor does setting the text";
}

TEST_F(ComboBox, InsertAtEndKeepsOrderUnderSortWhileAddSorts)
{
    fill(size, {"Sch 80", "Sch 10", "STD"});
    EXPECT_EQ(entry(size, 0), "Sch 80");
    EXPECT_EQ(entry(size, 1), "Sch 10");
    EXPECT_EQ(entry(size, 2), "STD");
    // The new entry goes before the first one greater than it: "Sch 40" sorts before "Sch 80", so
    // it lands at 0, although the smaller "Sch 10" stands further down. A halving search, which
    // needs a sorted list, would answer 2 here.
    EXPECT_EQ(SendMessageA(size, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("Sch 40")), 0);
    EXPECT_EQ(entry(size, 0), "Sch 40");
    EXPECT_EQ(SendMessageA(size, CB_GETCOUNT, 0, 0), 4);
    // The list is now Sch 40, Sch 80, Sch 10, STD, so index 3 is "STD" with three characters and
    // index 4 is the first one past the end.
    EXPECT_EQ(SendMessageA(size, CB_GETLBTEXTLEN, 3, 0), 3);
    EXPECT_EQ(SendMessageA(size, CB_GETLBTEXTLEN, 4, 0), CB_ERR);
    EXPECT_EQ(entry(size, 9), "<err>");
    EXPECT_EQ(SendMessageA(size, CB_GETCURSEL, 0, 0), CB_ERR) << "filling selects nothing";
}

TEST_F(ComboBox, ResetContentEmptiesTheListAndTheEditText)
{
    fill(size, {"0.109", "0.147"});
    SetWindowTextA(size, "0.2");
    // The selection replaces the text set just before, so the reset has both a selection and an
    // edit text to remove.
    SendMessageA(size, CB_SETCURSEL, 1, 0);
    EXPECT_EQ(textOf(size), "0.147");
    EXPECT_EQ(SendMessageA(size, CB_RESETCONTENT, 0, 0), CB_OKAY);
    EXPECT_EQ(SendMessageA(size, CB_GETCOUNT, 0, 0), 0);
    EXPECT_EQ(SendMessageA(size, CB_GETCURSEL, 0, 0), CB_ERR);
    EXPECT_EQ(textOf(size), "");
    EXPECT_EQ(GetWindowTextLengthA(size), 0);
}

TEST_F(ComboBox, SetTextOfAListSelectsTheEqualEntryOnly)
{
    fill(list, {"in", "mm"});
    EXPECT_EQ(SendMessageA(list, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("MM")), TRUE);
    EXPECT_EQ(SendMessageA(list, CB_GETCURSEL, 0, 0), 1);
    // "m" is only a prefix of "mm". Setting the text of a list wants the whole entry, ignoring
    // case, and on a miss the old selection stays.
    EXPECT_EQ(SendMessageA(list, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("m")), CB_ERR);
    EXPECT_EQ(SendMessageA(list, CB_GETCURSEL, 0, 0), 1);
}

TEST_F(ComboBox, LongEntriesAreCutOnACharacterBoundary)
{
    // The text is two bytes longer than the limit. Of the limit's bytes one goes to the
    // terminator, which leaves room for the a's and a single byte more: half of the first two-byte
    // character. That character is therefore dropped whole.
    std::string longEntry(CB_GETLBTEXT_LIMIT - 2, 'a');
    longEntry += "\xC3\xA9\xC3\xA9";  // two 2-byte characters across the limit
    SendMessageA(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(longEntry.c_str()));
    char buffer[CB_GETLBTEXT_LIMIT + 16];
    std::fill(std::begin(buffer), std::end(buffer), 'Z');
    SendMessageA(list, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(buffer));
    EXPECT_EQ(std::string(buffer), std::string(CB_GETLBTEXT_LIMIT - 2, 'a'));
    EXPECT_EQ(buffer[CB_GETLBTEXT_LIMIT], 'Z') << "nothing written past the limit";
}

TEST_F(ComboBox, ShowDropDownPostedDuringDropDownClosesTheOpeningList)
{
    // The way an empty wall-thickness list refuses to open.
    recorder.answer = [this](HWND, UINT message, WPARAM wParam, LPARAM lParam, INT_PTR&) {
        // The combo is told to close by a posted message, which waits in the queue until the
        // opening is finished. A sent one would be handled inside the notification, before the
        // list is open.
        if (message == WM_COMMAND && HIWORD(wParam) == CBN_DROPDOWN &&
            SendMessageA(reinterpret_cast<HWND>(lParam), CB_GETCOUNT, 0, 0) == 0)
            PostMessageA(reinterpret_cast<HWND>(lParam), CB_SHOWDROPDOWN, FALSE, 0);
        return false;
    };
    (void)this;
    ShowWindow(dialog, SW_SHOWNORMAL);
    SendMessageA(size, CB_SHOWDROPDOWN, TRUE, 0);
    EXPECT_EQ(notifications(kSizeCombo, CBN_DROPDOWN), 1) << "told before the list shows";
    EXPECT_EQ(SendMessageA(size, CB_GETDROPPEDSTATE, 0, 0), TRUE) << "the list opens first";
    drainQueue();
    EXPECT_EQ(SendMessageA(size, CB_GETDROPPEDSTATE, 0, 0), FALSE) << "then the posted message closes it";

    // With entries the list stays open.
    fill(size, {"0.109"});
    // Drops the first CBN_DROPDOWN so that the count below is the second opening's alone. The
    // combo now has an entry, so the handler posts nothing.
    recorder.clear();
    SendMessageA(size, CB_SHOWDROPDOWN, TRUE, 0);
    drainQueue();
    EXPECT_EQ(SendMessageA(size, CB_GETDROPPEDSTATE, 0, 0), TRUE);
    EXPECT_EQ(notifications(kSizeCombo, CBN_DROPDOWN), 1);
    SendMessageA(size, CB_SHOWDROPDOWN, FALSE, 0);
    EXPECT_EQ(SendMessageA(size, CB_GETDROPPEDSTATE, 0, 0), FALSE);
}

TEST_F(ComboBox, EmptyListLeftOpenByItsParentStillOpensOnceFilled)
{
    ShowWindow(dialog, SW_SHOWNORMAL);
    EXPECT_TRUE(tubrix_test::openComboList(size));  // nobody closes it; Qt shows nothing
    fill(size, {"0.109", "0.147"});
    EXPECT_TRUE(tubrix_test::openComboList(size));
    // The opening with no entries notified as well, hence two. The parent could fill the list at
    // that moment.
    EXPECT_EQ(notifications(kSizeCombo, CBN_DROPDOWN), 2);
    auto* box = tubrix_platform::adapterOf<tubrix_platform::ComboBoxAdapter>(size);
    ASSERT_TRUE(box && box->widget);
    EXPECT_TRUE(box->widget->view()->isVisible());
}

TEST_F(ComboBox, MissingOrDestroyedComboIsHarmless)
{
    EXPECT_EQ(SendDlgItemMessageA(dialog, 4242, CB_GETCOUNT, 0, 0), 0);
    HWND combo = list;
    DestroyWindow(combo);
    // The handle is stale by now. A message to it returns 0, the general answer for no window, and
    // not CB_ERR, which only a combo would give.
    EXPECT_EQ(SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("x")), 0);
    EXPECT_EQ(GetDlgItem(dialog, kListCombo), nullptr);
}

// What the user does on the box notifies; what the program does never does.
TEST_F(ComboBox, UserTypingAndChoosingNotifyOnce)
{
    fill(list, {"NONE", "SOLID", "DASHED"});
    fill(size, {"0.109", "0.147"});
    ShowWindow(dialog, SW_SHOWNORMAL);

    auto* sizeBox = tubrix_platform::adapterOf<tubrix_platform::ComboBoxAdapter>(size);
    ASSERT_TRUE(sizeBox && sizeBox->widget && sizeBox->widget->lineEdit());
    SetFocus(size);
    for (auto [key, text] : {std::pair{Qt::Key_0, "0"}, {Qt::Key_Period, "."}, {Qt::Key_2, "2"}}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString::fromLatin1(text));
        QApplication::sendEvent(sizeBox->widget->lineEdit(), &press);
        drainQueue();  // the key goes through the queue and back to the box
    }
    EXPECT_EQ(textOf(size), "0.2");
    // One notification for each of the three keys, sent as the text grows from "0" to "0." to
    // "0.2".
    EXPECT_EQ(notifications(kSizeCombo, CBN_EDITCHANGE), 3);
    EXPECT_EQ(SendMessageA(size, CB_GETCURSEL, 0, 0), CB_ERR) << "typing selects nothing";

    auto* listBox = tubrix_platform::adapterOf<tubrix_platform::ComboBoxAdapter>(list);
    ASSERT_TRUE(listBox && listBox->widget);
    // Selecting by message is silent, so the one CBN_SELCHANGE counted below can only come from
    // the Down key moving from entry 0 to 1.
    SendMessageA(list, CB_SETCURSEL, 0, 0);
    SetFocus(list);
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(listBox->widget, &down);
    drainQueue();
    EXPECT_EQ(SendMessageA(list, CB_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(textOf(list), "SOLID");
    EXPECT_EQ(notifications(kListCombo, CBN_SELCHANGE), 1);
    EXPECT_EQ(notifications(kSizeCombo, CBN_SELCHANGE), 0);
}

TEST_F(ComboBox, TestDriverOpensAndChoosesAsTheUser)
{
    fill(list, {"in", "mm", "points", "deg"});
    ShowWindow(dialog, SW_SHOWNORMAL);
    EXPECT_TRUE(tubrix_test::openComboList(list));
    EXPECT_EQ(notifications(kListCombo, CBN_DROPDOWN), 1);
    tubrix_test::chooseComboEntry(list, 2);
    EXPECT_EQ(SendMessageA(list, CB_GETDROPPEDSTATE, 0, 0), FALSE);
    EXPECT_EQ(SendMessageA(list, CB_GETCURSEL, 0, 0), 2);
    EXPECT_EQ(textOf(list), "points");
    EXPECT_EQ(notifications(kListCombo, CBN_SELCHANGE), 1);
    EXPECT_EQ(tubrix_test::controlState(list)["selection"], "2");
}

// A list filled entry by entry, as a pipe size list is: the shown list gains
// one row per entry (not the whole list again each time) and, through adds,
// inserts and deletes, shows the entries, the selection and the edit text
// the control holds.
TEST_F(ComboBox, TheShownListFollowsEachChangeByThatChangeAlone)
{
    auto* sizeBox = tubrix_platform::adapterOf<tubrix_platform::ComboBoxAdapter>(size);
    auto* listBox = tubrix_platform::adapterOf<tubrix_platform::ComboBoxAdapter>(list);
    ASSERT_TRUE(sizeBox && sizeBox->widget && listBox && listBox->widget);
    // Counts the rows both Qt models gain. Refilling a list on each change would make 1 + 2 + ...
    // + 40 = 820 rows for one combo, where adding single rows makes 40.
    int rowsMade = 0;
    for (auto* box : {sizeBox, listBox})
        QObject::connect(box->widget->model(), &QAbstractItemModel::rowsInserted,
                         [&](const QModelIndex&, int first, int last) { rowsMade += last - first + 1; });
    SetWindowTextA(size, "typed");
    constexpr int entries = 40;
    for (int i = entries; i > 0; --i) {
        // 41 is prime, so i * 7 % 41 gives each number from 1 to 40 once, in mixed order: 34 for i
        // = 40, then 27. The entries are thus distinct and the sorted combo has real sorting to
        // do.
        const std::string text = std::to_string(i * 7 % 41) + "\"";
        SendMessageA(size, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
        SendMessageA(list, CB_INSERTSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
    // Checked before the insert of "NEW" below, which would add one more row.
    EXPECT_EQ(rowsMade, 2 * entries);

    // The selection goes from 5 to 6 when "NEW" enters at 2, and back to 5 when entry 0 is
    // deleted.
    SendMessageA(list, CB_SETCURSEL, 5, 0);
    SendMessageA(list, CB_INSERTSTRING, 2, reinterpret_cast<LPARAM>("NEW"));
    SendMessageA(list, CB_DELETESTRING, 0, 0);
    SendMessageA(size, CB_DELETESTRING, 10, 0);
    SendMessageA(size, CB_DELETESTRING, 99, 0);  // none there: nothing changes
    for (auto [combo, box] : {std::pair{size, sizeBox}, {list, listBox}}) {
        const int count = static_cast<int>(SendMessageA(combo, CB_GETCOUNT, 0, 0));
        ASSERT_EQ(box->widget->count(), count);
        for (int i = 0; i < count; ++i)
            EXPECT_EQ(box->widget->itemText(i).toStdString(), entry(combo, i)) << "entry " << i;
        EXPECT_EQ(box->widget->currentIndex(), static_cast<int>(SendMessageA(combo, CB_GETCURSEL, 0, 0)));
    }
    EXPECT_EQ(SendMessageA(list, CB_GETCURSEL, 0, 0), 5) << "the selected entry moved with the changes before it";
    EXPECT_EQ(textOf(size), "typed");
    // Text order, not number order: the quote mark sorts before the digits, so 1" comes ahead of
    // 10".
    EXPECT_EQ(entry(size, 0), "1\"") << "sorted as text";
}

// A combo of a dialog holds the dialog's face from the start (the font sent
// at creation is the one it already shows), its drop list too; a different
// font sent later still reaches both.
TEST_F(ComboBox, ShowsTheDialogFontAndThenAFontSentLater)
{
    auto* combo = qobject_cast<QComboBox*>(tubrix_platform::findWindow(list)->widget);
    ASSERT_NE(combo, nullptr);
    QFont dialogFont;
    ASSERT_TRUE(tubrix_platform::fontResolver());
    ASSERT_TRUE(tubrix_platform::fontResolver()(reinterpret_cast<HFONT>(SendMessageA(dialog, WM_GETFONT, 0, 0)),
                                                dialogFont));
    EXPECT_EQ(combo->font().family(), dialogFont.family());
    EXPECT_EQ(combo->font().pixelSize(), dialogFont.pixelSize());
    EXPECT_EQ(combo->view()->font().pixelSize(), dialogFont.pixelSize());

    LOGFONTA larger{};
    // A negative height asks for the character height in pixels. The 10 stands in when the dialog
    // font has no pixel size, which Qt reports as -1.
    larger.lfHeight = -3 * (dialogFont.pixelSize() > 0 ? dialogFont.pixelSize() : 10);
    HFONT font = CreateFontIndirectA(&larger);
    ASSERT_NE(font, nullptr);
    QFont sent;
    ASSERT_TRUE(tubrix_platform::fontResolver()(font, sent));
    // Makes sure the two fonts differ in size; otherwise the checks below would pass even if
    // WM_SETFONT did nothing.
    ASSERT_NE(sent.pixelSize(), dialogFont.pixelSize());
    SendMessageA(list, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    EXPECT_EQ(combo->font().pixelSize(), sent.pixelSize());
    EXPECT_EQ(combo->view()->font().pixelSize(), sent.pixelSize());
    // The control goes before the font it was given is deleted. The null handle keeps TearDown
    // from destroying the same dialog a second time.
    DestroyWindow(dialog);
    dialog = nullptr;
    DeleteObject(font);
}
