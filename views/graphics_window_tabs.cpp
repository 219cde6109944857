// The joint's tab control: "prompt", one tab per component with a template,
// "3D", kept in step with the module's components together with the view
// records of the tabs.
#include "views/graphics_window.h"

#include "app/joint/joint_window.h"
#include "app/host/module_messages.h"
#include "platform/win.h"

#include <string>

namespace {

constexpr int TAB_TEXT_SIZE = 64;
const char* const PROMPT_TAB = "prompt";
const char* const TAB_3D = "3D";

int view_tabs(JointWindow* joint)
{
    int bits = 0;
    joint->proc(joint->hwndDialog, WM_USER_GET_VIEWTABS, 0, reinterpret_cast<LPARAM>(&bits));
    return bits;
}

int tab_count(HWND tabs)
{
    return static_cast<int>(SendMessageA(tabs, TCM_GETITEMCOUNT, 0, 0));
}

std::string tab_text(HWND tabs, int at)
{
    char text[TAB_TEXT_SIZE] = {};
    TCITEMA item{};
    item.mask = TCIF_TEXT;
    item.pszText = text;
    item.cchTextMax = TAB_TEXT_SIZE;
    if (!SendMessageA(tabs, TCM_GETITEMA, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(&item)))
        return std::string();
    return text;
}

bool insert_tab(HWND tabs, int at, const std::string& text)
{
    TCITEMA item{};
    item.mask = TCIF_TEXT;
    item.pszText = const_cast<char*>(text.c_str());
    return SendMessageA(tabs, TCM_INSERTITEMA, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(&item)) >= 0;
}

void set_tab_text(HWND tabs, int at, const std::string& text)
{
    TCITEMA item{};
    item.mask = TCIF_TEXT;
    item.pszText = const_cast<char*>(text.c_str());
    SendMessageA(tabs, TCM_SETITEMA, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(&item));
}

// A refused change leaves the joint without a tab control.
void drop_tabs(JointWindow* joint, HWND tabs)
{
    DestroyWindow(tabs);
    if (joint->hwndTabs == tabs)
        joint->hwndTabs = nullptr;
}

// The tab position of template 0 and the number of template tabs shown.
struct TemplateTabs {
    int first = 0;
    int count = 0;
};

TemplateTabs template_tabs(JointWindow* joint, HWND tabs)
{
    const int bits = view_tabs(joint);
    TemplateTabs result;
    result.first = (bits & VT_PROMPT) ? 1 : 0;
    result.count = tab_count(tabs) - result.first - ((bits & VT_3D) ? 1 : 0);
    if (result.count < 0)
        result.count = 0;
    return result;
}

// The records of the templates from t on move down one place: template t
// takes the record of t + 1 and so on up to the last record.
void records_close_gap(JointWindow* joint, int t)
{
    for (int r = t + VIEW_RECORD_TEMPLATE0; r < VIEW_RECORD_LAST; ++r)
        joint->views[r].copyTab(joint->views[r + 1]);
}

// Brings template tabs from position first on in line with the components.
// A tab whose text is neither the component's name nor "3D" is a leftover:
// when the name shows on a later template tab, the tabs in between go (their
// records with them); otherwise the tab is renamed and starts afresh.
bool sync_template_tabs(JointWindow* joint, HWND tabs, int first)
{
    for (int t = 0; t < VIEW_TEMPLATE_MAX; ++t) {
        const std::string name = joint->componentName(t);
        if (name.empty() || name[0] == '-')
            return true;
        const int p = first + t;
        ViewState& record = joint->views[t + VIEW_RECORD_TEMPLATE0];
        const int count = tab_count(tabs);
        const std::string text = p < count ? tab_text(tabs, p) : std::string();
        if (p < count && text == name)
            continue;
        if (p >= count || text == TAB_3D) {
            if (!insert_tab(tabs, p, name))
                return false;
            record.setTemplateDefaults();
            continue;
        }
        int found = -1;
        for (int q = p + 1; q < count; ++q) {
            const std::string later = tab_text(tabs, q);
            if (later == TAB_3D)
                break;
            if (later == name) {
                found = q;
                break;
            }
        }
        if (found < 0) {
            set_tab_text(tabs, p, name);
            record.setTemplateDefaults();
            continue;
        }
        for (int gone = found - p; gone > 0; --gone) {
            if (!SendMessageA(tabs, TCM_DELETEITEM, static_cast<WPARAM>(p), 0))
                return false;
            records_close_gap(joint, t);
        }
    }
    return true;
}

}  // namespace

HWND graphicswindow_updatetabs(JointWindow* joint, HWND parent)
{
    if (!joint)
        return nullptr;
    const int bits = view_tabs(joint);
    if (bits == 0)
        return nullptr;
    HWND tabs = joint->hwndTabs;
    if (!tabs) {
        RECT client{};
        GetClientRect(parent, &client);
        tabs = CreateWindowExA(0, WC_TABCONTROLA, "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0, 0,
                               client.right - client.left, client.bottom - client.top, parent, nullptr, nullptr,
                               nullptr);
        if (!tabs)
            return nullptr;
    }
    SendMessageA(tabs, WM_SETFONT, reinterpret_cast<WPARAM>(tabfont_get()), FALSE);

    bool ok = true;
    if (bits & VT_PROMPT) {
        if (tab_count(tabs) == 0 || tab_text(tabs, 0) != PROMPT_TAB) {
            ok = insert_tab(tabs, 0, PROMPT_TAB);
            joint->views[VIEW_RECORD_PROMPT].setTab(0, 0, 0);
        }
    }
    if (ok && (bits & VT_TEMPLATES))
        ok = sync_template_tabs(joint, tabs, (bits & VT_PROMPT) ? 1 : 0);
    if (ok && (bits & VT_3D)) {
        const int count = tab_count(tabs);
        if (count == 0 || tab_text(tabs, count - 1) != TAB_3D) {
            ok = insert_tab(tabs, count, TAB_3D);
            joint->views[VIEW_RECORD_3D].set3DDefaults();
        }
    }
    if (!ok) {
        drop_tabs(joint, tabs);
        return nullptr;
    }
    return tabs;
}

int graphicswindow_inserttab(JointWindow* joint, int t)
{
    if (!joint || !joint->hwndTabs || t < 0)
        return 0;
    const std::string name = joint->componentName(t);
    if (name.empty())
        return 0;
    HWND tabs = joint->hwndTabs;
    const TemplateTabs shown = template_tabs(joint, tabs);
    // Every template needs a record of its own: a 70th is refused.
    if (t >= VIEW_TEMPLATE_MAX || shown.count >= VIEW_TEMPLATE_MAX)
        return 1;
    if (!insert_tab(tabs, shown.first + t, name)) {
        drop_tabs(joint, tabs);
        return 1;
    }
    const int highest = shown.count - 1 + VIEW_RECORD_TEMPLATE0;
    for (int k = highest; k >= t + VIEW_RECORD_TEMPLATE0; --k)
        if (k + 1 <= VIEW_RECORD_LAST)
            joint->views[k + 1].copyTab(joint->views[k]);
    joint->views[t + VIEW_RECORD_TEMPLATE0].setTemplateDefaults();
    return 0;
}

int graphicswindow_deletetab(JointWindow* joint, int t)
{
    if (!joint || !joint->hwndTabs)
        return 0;
    HWND tabs = joint->hwndTabs;
    const TemplateTabs shown = template_tabs(joint, tabs);
    // Only a template tab goes: never "prompt" or "3D".
    if (t < 0 || t >= shown.count)
        return 0;
    if (!SendMessageA(tabs, TCM_DELETEITEM, static_cast<WPARAM>(shown.first + t), 0)) {
        drop_tabs(joint, tabs);
        return 1;
    }
    const int left = shown.count - 1;
    for (int i = t; i < left; ++i) {
        set_tab_text(tabs, shown.first + i, joint->componentName(i));
        joint->views[i + VIEW_RECORD_TEMPLATE0].copyTab(joint->views[i + VIEW_RECORD_TEMPLATE0 + 1]);
    }
    return 0;
}
