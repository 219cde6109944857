// Parents, owners, children and control ids.
#include "platform/window/internal_window.h"
#include "platform/window/window_widget.h"

#include <algorithm>

using namespace tubrix_platform;

// A child yields its parent, and its owner is looked at only when it has none. Null means an
// unknown handle or a window with neither.
HWND GetParent(HWND hwnd)
{
    Window* w = findWindow(hwnd);
    if (!w)
        return nullptr;
    return w->parent ? w->parent : w->owner;
}

// Climbs the parent links from hwnd, so any depth of nesting counts, but a window is not its own
// child and owner links are not followed.
BOOL IsChild(HWND parent, HWND hwnd)
{
    if (!parent)
        return FALSE;
    for (Window* w = findWindow(hwnd); w && w->parent; w = findWindow(w->parent))
        if (w->parent == parent)
            return TRUE;
    return FALSE;
}

// Returns the previous parent, so null can mean a refusal or a window that had none.
HWND SetParent(HWND hwnd, HWND newParent)
{
    Window* w = findWindow(hwnd);
    // Refusing a window's own descendant keeps the parent links free of cycles; the climbing loops
    // here and in IsChild and GetAncestor would otherwise not end.
    if (!w || hwnd == newParent || (newParent && (!findWindow(newParent) || IsChild(hwnd, newParent))))
        return nullptr;
    HWND old = w->parent;
    if (Window* p = findWindow(w->parent)) {
        auto& c = p->children;
        c.erase(std::remove(c.begin(), c.end(), hwnd), c.end());
        p->childByIdStale = true;
    }
    if (Window* o = findWindow(w->owner)) {
        auto& c = o->owned;
        c.erase(std::remove(c.begin(), c.end(), hwnd), c.end());
    }
    // The owner link goes even when newParent is null: the window becomes an unowned top-level
    // one, hence the false passed to topLevelFlags.
    w->owner = nullptr;
    w->parent = newParent;
    QWidget* parentWidget = nullptr;
    if (Window* p = findWindow(newParent)) {
        p->children.insert(p->children.begin(), hwnd);  // on top of its new siblings
        p->childByIdStale = true;
        parentWidget = childContainer(*p);
    }
    if (w->widget) {
        // While this flag is set, HostWidget's move and resize handlers don't feed geometry back
        // into the window. The earlier value is put back, so an enclosing change stays guarded.
        bool guard = layerChangingQt();
        layerChangingQt() = true;
        Qt::WindowFlags flags = parentWidget ? Qt::Widget : topLevelFlags(w->style, w->exStyle, false);
        w->widget->setParent(parentWidget, flags);
        applyGeometry(*w);
        // Qt hides a widget whose parent is set, so visibility is restored from the style, after
        // the geometry is in place.
        w->widget->setVisible((w->style & WS_VISIBLE) != 0);
        if (parentWidget)
            w->widget->raise();
        layerChangingQt() = guard;
    }
    if (w->style & WS_VISIBLE)
        invalidateWhole(*w, true, true);
    return old;
}

// Only marks the index; the next GetDlgItem rebuilds it, so a run of changes costs one rebuild.
void tubrix_platform::childrenChanged(HWND parent)
{
    if (Window* p = findWindowEvenDying(parent))
        p->childByIdStale = true;
}

// A dialog of many controls asks for each of them by id: one look in an
// index, not a walk through every child.
HWND GetDlgItem(HWND parent, int id)
{
    Window* p = findWindow(parent);
    if (!p)
        return nullptr;
    if (p->childByIdStale) {
        p->childById.clear();
        // emplace keeps the first entry for an id, so among duplicates the child nearest the front
        // of the list wins.
        for (HWND c : p->children)
            if (Window* w = findWindow(c))
                p->childById.emplace(w->id, c);
        p->childByIdStale = false;
    }
    auto found = p->childById.find(id);
    // A miss is final, with no walk through the children: a child added or given a new id must
    // have marked the index stale.
    if (found == p->childById.end())
        return nullptr;
    // The index may hold a child that has since died, moved or changed its id, so the hit is
    // checked against the window itself.
    if (Window* w = findWindow(found->second); w && w->parent == parent && w->id == id)
        return found->second;
    // The child died since: the next one of that id, if any.
    for (HWND c : p->children)
        if (Window* w = findWindow(c); w && w->id == id)
            return c;
    return nullptr;
}

int GetDlgCtrlID(HWND hwnd)
{
    Window* w = findWindow(hwnd);
    return w && w->parent ? w->id : 0;
}

namespace {
// For a top-level window the result points into the caller's topLevels, which must outlive its
// use.
const std::vector<HWND>* siblingsOf(const Window& w, std::vector<HWND>& topLevels)
{
    if (Window* p = findWindow(w.parent))
        return &p->children;
    topLevels = topLevelWindows();
    return &topLevels;
}
}  // namespace

HWND GetWindow(HWND hwnd, UINT relation)
{
    Window* w = findWindow(hwnd);
    if (!w)
        return nullptr;
    std::vector<HWND> topLevels;
    switch (relation) {
    case GW_CHILD:
        return w->children.empty() ? nullptr : w->children.front();
    case GW_OWNER:
        return w->owner;
    case GW_HWNDFIRST:
    case GW_HWNDLAST: {
        const auto* s = siblingsOf(*w, topLevels);
        if (s->empty())
            return nullptr;
        return relation == GW_HWNDFIRST ? s->front() : s->back();
    }
    case GW_HWNDNEXT:
    case GW_HWNDPREV: {
        const auto* s = siblingsOf(*w, topLevels);
        auto it = std::find(s->begin(), s->end(), hwnd);
        if (it == s->end())
            return nullptr;
        // With siblings A, B, C, next of B is C and previous is A; next of C and previous of A are
        // null.
        if (relation == GW_HWNDNEXT)
            return std::next(it) == s->end() ? nullptr : *std::next(it);
        return it == s->begin() ? nullptr : *std::prev(it);
    }
    default:
        return nullptr;
    }
}

HWND GetAncestor(HWND hwnd, UINT flags)
{
    Window* w = findWindow(hwnd);
    if (!w)
        return nullptr;
    switch (flags) {
    case GA_PARENT:
        return w->parent;
    case GA_ROOT:
    case GA_ROOTOWNER: {
        while (w->parent && findWindow(w->parent))
            w = findWindow(w->parent);
        // Owners are followed only after the topmost parent is reached.
        if (flags == GA_ROOTOWNER)
            while (w->owner && findWindow(w->owner))
                w = findWindow(w->owner);
        return w->handle;
    }
    default:
        return nullptr;
    }
}
