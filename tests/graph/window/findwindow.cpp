/*
 * Searches the window tree depth first, testing a window's own title before those of its children,
 * and stops at the first match.
 */
#include "findwindow.h"

#include <X11/Xutil.h>

#include <cstring>

Window find_window(Display* dpy, Window w) {
    char* name = nullptr;
    if (XFetchName(dpy, w, &name) && name) {
        const bool match = std::strcmp(name, "quendaro") == 0;
        // The name must outlive the comparison, so only its result is kept.
        XFree(name);
        if (match) return w;
    }
    Window root, parent, *children = nullptr;
    unsigned n = 0;
    if (!XQueryTree(dpy, w, &root, &parent, &children, &n)) return 0;
    Window found = 0;
    for (unsigned i = 0; i < n && !found; ++i) found = find_window(dpy, children[i]);
    if (children) XFree(children);
    return found;
}
