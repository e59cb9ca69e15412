// A small X11 client for the process-level smoke test:
//   xwin list          the titles of the mapped top-level windows, one a line
//   xwin close TITLE   asks the window with that title to close, as a window
//                      manager's close button does (WM_DELETE_WINDOW)
//   xwin wait TITLE    returns as soon as a window with that title is mapped
//                      (within 30 s), for timing a program's start
//   xwin drawn TITLE   the same, once its first frame is drawn as well

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>

#include <sys/select.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

std::string Title(Display *display, Window window)
{
    const Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom type;
    int format;
    unsigned long items, after;
    unsigned char *data = nullptr;
    std::string title;
    if (XGetWindowProperty(display, window, netName, 0, 1024, False, utf8, &type, &format, &items, &after, &data) ==
            Success &&
        data) {
        title.assign(reinterpret_cast<char *>(data), items);
        XFree(data);
    }
    return title;
}

std::vector<std::pair<Window, std::string>> MappedWindows(Display *display)
{
    Window root, parent, *children = nullptr;
    unsigned int count = 0;
    std::vector<std::pair<Window, std::string>> windows;
    XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count);
    for (unsigned int i = 0; i < count; ++i) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(display, children[i], &attributes) && attributes.map_state == IsViewable) {
            const std::string title = Title(display, children[i]);
            if (!title.empty())
                windows.emplace_back(children[i], title);
        }
    }
    if (children)
        XFree(children);
    return windows;
}

// Whether a window is on screen, by one of two measures: mapped, or mapped
// with its first frame drawn into it (what a person sees).
enum class Stage { Mapped, Drawn };

bool OnScreen(Display *display, Window window)
{
    XWindowAttributes attributes;
    return XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable;
}

// Waits for the window system to report the window rather than asking it
// over and over: a poll would load the display server and the processors of
// the very start-up being timed. A drawn frame is seen through the damage
// extension, watched from the moment each top-level window is created, so no
// drawing can slip past before the watch begins.
bool WaitForWindow(Display *display, const std::string &title, Stage stage, std::chrono::seconds timeout)
{
    int damageEvent = 0, damageError = 0;
    if (stage == Stage::Drawn && !XDamageQueryExtension(display, &damageEvent, &damageError)) {
        std::fprintf(stderr, "xwin: the display has no damage extension\n");
        return false;
    }
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);
    for (const auto &[window, name] : MappedWindows(display)) {
        if (name == title && stage == Stage::Mapped)
            return true;
    }
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    const int fd = ConnectionNumber(display);
    for (;;) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (stage == Stage::Mapped && event.type == MapNotify && Title(display, event.xmap.window) == title)
                return true;
            if (stage == Stage::Drawn && event.type == CreateNotify && event.xcreatewindow.parent == root)
                XDamageCreate(display, event.xcreatewindow.window, XDamageReportNonEmpty);
            if (stage == Stage::Drawn && event.type == damageEvent + XDamageNotify) {
                const auto &damage = reinterpret_cast<const XDamageNotifyEvent &>(event);
                if (OnScreen(display, damage.drawable) && Title(display, damage.drawable) == title)
                    return true;
                XDamageSubtract(display, damage.damage, None, None);
            }
        }
        const auto left = std::chrono::duration_cast<std::chrono::microseconds>(deadline -
                                                                                std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return false;
        timeval wait{static_cast<time_t>(left.count() / 1000000), static_cast<suseconds_t>(left.count() % 1000000)};
        fd_set readable;
        FD_ZERO(&readable);
        FD_SET(fd, &readable);
        select(fd + 1, &readable, nullptr, nullptr, &wait);
    }
}

} // namespace

int main(int argc, char **argv)
{
    // A window may go away between listing and asking about it; that is no
    // reason to stop.
    XSetErrorHandler([](Display *, XErrorEvent *) { return 0; });
    Display *display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "xwin: cannot open the display\n");
        return 2;
    }
    int status = 0;
    if (argc == 2 && std::strcmp(argv[1], "list") == 0) {
        for (const auto &[window, title] : MappedWindows(display))
            std::printf("%s\n", title.c_str());
    } else if (argc == 3 && std::strcmp(argv[1], "close") == 0) {
        status = 1;
        for (const auto &[window, title] : MappedWindows(display)) {
            if (title != argv[2])
                continue;
            XEvent event{};
            event.xclient.type = ClientMessage;
            event.xclient.window = window;
            event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
            event.xclient.format = 32;
            event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
            event.xclient.data.l[1] = CurrentTime;
            XSendEvent(display, window, False, NoEventMask, &event);
            XFlush(display);
            status = 0;
        }
    } else if (argc == 3 && (std::strcmp(argv[1], "wait") == 0 || std::strcmp(argv[1], "drawn") == 0)) {
        const Stage stage = std::strcmp(argv[1], "wait") == 0 ? Stage::Mapped : Stage::Drawn;
        status = WaitForWindow(display, argv[2], stage, std::chrono::seconds(30)) ? 0 : 1;
    } else {
        std::fprintf(stderr, "usage: xwin list | xwin close TITLE | xwin wait TITLE | xwin drawn TITLE\n");
        status = 2;
    }
    XCloseDisplay(display);
    return status;
}
